// The rows of the model list, kept compact: one text per row holding all its
// cells, the record IDs, and for each column that sorts by value one number
// per row, computed once when the row is made. A list of 100,000 models with
// every column fits in about 150 MB this way.
#pragma once

#include "modellist/ModellSpalten.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUtf8StringView>

#include <vector>

class ModellListenDaten
{
public:
    // Empties the rows and takes the column keys; a key the list does not know
    // keeps an empty column.
    void Beginne(const QStringList &schluessel);

    // Appends a row: its cells are added in column order, then it is closed.
    void NeueZeile(const QString &id);
    void Zelle(QStringView text);
    void Zelle(QUtf8StringView text);
    void SetzeSortWert(int spalte, double wert);
    void SchliesseZeile();

    int Zeilen() const { return int(m_ids.size()); }
    int Spalten() const { return int(m_spalten.size()); }
    const QStringList &Schluessel() const { return m_schluessel; }
    // The rule of a column; nullptr for an unknown key.
    const ModellSpalten::Spalte *Spalte(int spalte) const { return m_spalten[size_t(spalte)]; }

    QStringView Zelle(int zeile, int spalte) const;
    const QString &Id(int zeile) const { return m_ids[size_t(zeile)]; }
    // The value a number, amount or date column sorts by; NaN for an empty date.
    double SortWert(int zeile, int spalte) const { return m_werte[size_t(spalte)][size_t(zeile)]; }
    // Whether the column sorts by value (numbers, amounts, dates).
    bool SortiertNachWert(int spalte) const;

private:

    QStringList m_schluessel;
    std::vector<const ModellSpalten::Spalte *> m_spalten;
    std::vector<QString> m_texte;    // per row: its cells one after the other
    std::vector<quint32> m_enden;    // per row and column: where the cell ends in the row's text
    std::vector<QString> m_ids;
    std::vector<std::vector<double>> m_werte; // per column; empty for text columns
    QString m_puffer;                // the row being made
};
