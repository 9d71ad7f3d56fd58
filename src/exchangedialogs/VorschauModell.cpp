/*
 * Shows the preview rows of a tabular import as a table of read cells, one row per record and one
 * column per mapped field. Neu swaps in a whole new preview, Geaendert repaints after the marks
 * were changed in place through Daten(), and Entferne drops rows. The data roles turn each row's
 * per-column error marks and messages and its replace flag into bold, light red, tool tips and
 * blue text.
 */
#include "VorschauModell.h"

#include "core/StringUtils.h"
#include "exchange/ImportFelder.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QColor>
#include <QFont>

#include <algorithm>

VorschauModell::VorschauModell(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// A model reset, so views drop their selection and current index along with the old rows.
void VorschauModell::Neu(Vorschau vorschau)
{
    beginResetModel();
    m_vorschau = std::move(vorschau);
    endResetModel();
}

// Empty preview: index(-1, ...) would be invalid, so no signal is sent.
void VorschauModell::Geaendert()
{
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void VorschauModell::Entferne(QList<int> zeilen)
{
    // Largest index first, so each removal leaves the smaller indices still pointing at their
    // rows: for {1, 3}, row 3 goes first and row 1 is still row 1.
    std::sort(zeilen.begin(), zeilen.end(), std::greater<int>());
    for (int z : zeilen) {
        if (z < 0 || z >= rowCount())
            continue;
        beginRemoveRows({}, z, z);
        m_vorschau.zeilen.removeAt(z);
        endRemoveRows();
    }
}

int VorschauModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_vorschau.zeilen.size());
}

int VorschauModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_vorschau.spaltenNummer.size());
}

QVariant VorschauModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const VorschauZeile &z = m_vorschau.zeilen[index.row()];
    // value() gives false for a column past the end of the mark list, so a shorter list leaves
    // those cells unmarked.
    const bool fehler = z.fehler.value(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return z.zellen.value(index.column());
    case Qt::FontRole:
        if (fehler) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ToolTipRole:
        return fehler ? QVariant(z.meldungen.value(index.column())) : QVariant();
    case Qt::BackgroundRole:
        if (fehler)
            return DialogHilfsroutinen::HellRot();
        if (auto farbe = DialogHilfsroutinen::ListenHintergrund(index.row()))
            return *farbe;
        return {};
    case Qt::ForegroundRole:
        return z.ersetzen ? QColor(0, 0, 255) : QColor(0, 0, 0);
    default:
        return {};
    }
}

QVariant VorschauModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The header maps the column through spaltenNummer to its field number; a section past the end
    // reads as field 0.
    return StringUtils::KategorienNamenErsetzung(ImportFelder::Titel(m_vorschau.spaltenNummer.value(section)));
}
