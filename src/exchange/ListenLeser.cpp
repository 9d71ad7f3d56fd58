/*
 * Fixes at construction which rows an export takes, then reads headings, cells and IDs from the
 * model on demand. The ExportQuelle is held by reference, so it and its model must outlive the
 * reader and keep their rows unchanged.
 */
#include "ListenLeser.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>

ListenLeser::ListenLeser(const ExportQuelle &quelle)
    : m_quelle(quelle)
{
    const QAbstractItemModel *modell = quelle.modell;
    if (!modell)
        return;
    const int anzahl = modell->rowCount();
    m_zeilen.reserve(size_t(anzahl));
    for (int zeile = 0; zeile < anzahl; ++zeile) {
        // With nurMarkierte set but no selection model, no row is taken.
        if (!quelle.nurMarkierte || (quelle.auswahl && quelle.auswahl->isRowSelected(zeile)))
            m_zeilen.push_back(zeile);
    }
}

int ListenLeser::Spalten() const
{
    return m_quelle.modell ? m_quelle.modell->columnCount() : 0;
}

QString ListenLeser::Titel(int spalte) const
{
    // Titel and Zelle expect a model. ZellenZeile calls them only when Spalten is above 0, which
    // needs one.
    return m_quelle.modell->headerData(spalte, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString ListenLeser::Zelle(int zeile, int spalte) const
{
    return m_quelle.modell->index(zeile, spalte).data(Qt::DisplayRole).toString();
}

std::optional<QString> ListenLeser::ModellId(int zeile) const
{
    if (m_quelle.idRolle < 0)
        return std::nullopt;
    // The ID is read from column 0 of the row, under the caller's role.
    const QVariant id = m_quelle.modell->index(zeile, 0).data(m_quelle.idRolle);
    if (!id.isValid())
        return std::nullopt;
    return id.toString();
}

QString ListenLeser::TitelZeile(const QString &trenner, FeldForm form) const
{
    return ZellenZeile(-1, trenner, form);
}

QString ListenLeser::ZellenZeile(int zeile, const QString &trenner, FeldForm form) const
{
    QString text;
    for (int spalte = 0, n = Spalten(); spalte < n; ++spalte) {
        if (spalte > 0)
            text += trenner;
        // Row -1 stands for the headings.
        const QString feld = zeile < 0 ? Titel(spalte) : Zelle(zeile, spalte);
        // Example: cells "a" and "b" with ";" give "a;b". When a form is given, each cell is
        // passed through it first.
        text += form ? form(feld, trenner) : feld;
    }
    return text;
}
