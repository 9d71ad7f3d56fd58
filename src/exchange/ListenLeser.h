// Reads a list for an export: the chosen rows in list order, the cell texts
// (display role), the column headings and the record ID of a row, which
// only lists of models answer (under the role the caller names).
#pragma once

#include "exchange/ExportFormat.h"

#include <QString>

#include <optional>
#include <vector>

class ListenLeser
{
public:
    explicit ListenLeser(const ExportQuelle &quelle);

    // The rows to export, from the first to the last: every row, or only
    // the selected ones.
    const std::vector<int> &Zeilen() const { return m_zeilen; }
    int Spalten() const;
    QString Titel(int spalte) const;
    QString Zelle(int zeile, int spalte) const;
    // How a text is written between separators; nullptr: as it is.
    using FeldForm = QString (*)(const QString &text, const QString &trenner);
    // The headings, or the cells of a row, joined by the separator.
    QString TitelZeile(const QString &trenner, FeldForm form = nullptr) const;
    QString ZellenZeile(int zeile, const QString &trenner, FeldForm form = nullptr) const;
    // The model ID of the row; nothing when the list keeps none.
    std::optional<QString> ModellId(int zeile) const;

private:
    const ExportQuelle &m_quelle;
    std::vector<int> m_zeilen;
};
