/*
 * A flat row list for a table with folders: each open folder's children follow it directly with a
 * depth one greater, so a folder's subtree is always the contiguous run of deeper rows after it.
 * Opening fetches the children from the m_kinder callback and inserts them; closing removes that
 * run. Opening every folder builds a whole new list in one pass and resets the model once. Sorting
 * first drops every child row, then stable-sorts the top rows by number or by case-folded text.
 * data serves the display, font, alignment and background roles plus the depth, indent, folder and
 * open roles the delegate draws from.
 */
#include "OrdnerListenModell.h"

#include "widgets/DialogHilfsroutinen.h"
#include "widgets/ListenModell.h"

#include <QFont>

#include <algorithm>

OrdnerListenModell::OrdnerListenModell(QObject *parent) : QAbstractTableModel(parent) {}

// The rows are cleared too, so the columns have to be set before the rows.
void OrdnerListenModell::SetzeSpalten(const QStringList &titel, const QSet<int> &zahlSpalten,
                                      const QSet<int> &mitteSpalten)
{
    beginResetModel();
    m_titel = titel;
    m_zahlSpalten = zahlSpalten;
    m_mitteSpalten = mitteSpalten;
    m_zeilen.clear();
    endResetModel();
}

void OrdnerListenModell::SetzeZeilen(std::vector<Zeile> zeilen)
{
    beginResetModel();
    m_zeilen = std::move(zeilen);
    // Whatever depth and open state the caller set is overwritten: every row becomes a closed top
    // row.
    for (Zeile &z : m_zeilen) {
        z.tiefe = 0;
        z.offen = false;
    }
    endResetModel();
}

void OrdnerListenModell::Oeffne(int row)
{
    if (row < 0 || row >= rowCount() || !m_zeilen[size_t(row)].ordner || m_zeilen[size_t(row)].offen)
        return;
    // Marked open before the children are read, so a folder without children still shows as open;
    // dataChanged repaints its arrow.
    m_zeilen[size_t(row)].offen = true;
    std::vector<Zeile> kinder = m_kinder ? m_kinder(m_zeilen[size_t(row)]) : std::vector<Zeile>();
    const int tiefe = m_zeilen[size_t(row)].tiefe + 1;
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    if (kinder.empty())
        return;
    for (Zeile &k : kinder) {
        k.tiefe = tiefe;
        k.offen = false;
    }
    // Example: row 3 with two children inserts rows 4 to 5, the last index being inclusive.
    beginInsertRows({}, row + 1, row + int(kinder.size()));
    m_zeilen.insert(m_zeilen.begin() + row + 1, std::make_move_iterator(kinder.begin()),
                    std::make_move_iterator(kinder.end()));
    endInsertRows();
}

void OrdnerListenModell::Schliesse(int row)
{
    if (row < 0 || row >= rowCount() || !m_zeilen[size_t(row)].offen)
        return;
    m_zeilen[size_t(row)].offen = false;
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    const int tiefe = m_zeilen[size_t(row)].tiefe;
    int ende = row + 1;
    // Example: folder at depth 0 in row 2, then rows of depth 1, 2, 0 → ende stops at 5 and rows 3
    // to 4 go. Open subfolders leave with their parent, and their open state is lost.
    while (ende < rowCount() && m_zeilen[size_t(ende)].tiefe > tiefe)
        ++ende;
    // An open folder with no children only loses its flag.
    if (ende == row + 1)
        return;
    beginRemoveRows({}, row + 1, ende - 1);
    m_zeilen.erase(m_zeilen.begin() + row + 1, m_zeilen.begin() + ende);
    endRemoveRows();
}

void OrdnerListenModell::OeffneAlle(const std::function<void()> &schritt)
{
    // The rows are laid out anew in one vector: a folder's children follow
    // it and are opened in turn, as a walk down the list would open them,
    // without moving the rows below at every folder.
    std::vector<Zeile> alle;
    alle.reserve(m_zeilen.size());
    // A std::function so that the lambda can call itself. Each row is appended, and a folder
    // opened here has its children appended depth-first right after it. A folder that was already
    // open is not read again: its existing children follow it in m_zeilen and are copied in their
    // turn, and closed folders among them are opened.
    const std::function<void(Zeile &&)> lege = [&](Zeile &&zeile) {
        const bool oeffnen = zeile.ordner && !zeile.offen;
        zeile.offen = zeile.offen || zeile.ordner;
        alle.push_back(std::move(zeile));
        if (schritt)
            schritt();
        if (!oeffnen || !m_kinder)
            return;
        // The folder is reached by index, and its depth read before the loop, because the
        // recursive push_back calls can reallocate alle.
        const size_t ordner = alle.size() - 1;
        std::vector<Zeile> kinder = m_kinder(alle[ordner]);
        const int tiefe = alle[ordner].tiefe + 1;
        for (Zeile &k : kinder) {
            k.tiefe = tiefe;
            k.offen = false;
            lege(std::move(k));
        }
    };
    // Each row is copied because m_zeilen must stay intact while the view still shows it during
    // the walk. The new list replaces it in a single reset.
    for (Zeile &zeile : m_zeilen)
        lege(Zeile(zeile));
    beginResetModel();
    m_zeilen = std::move(alle);
    endResetModel();
}

void OrdnerListenModell::SchliesseAlle()
{
    beginResetModel();
    // Only the top rows remain, all closed.
    std::erase_if(m_zeilen, [](const Zeile &z) { return z.tiefe > 0; });
    for (Zeile &z : m_zeilen)
        z.offen = false;
    endResetModel();
}

void OrdnerListenModell::Umschalten(int row)
{
    // An out-of-range row goes to Oeffne, which ignores it.
    if (row >= 0 && row < rowCount() && m_zeilen[size_t(row)].offen)
        Schliesse(row);
    else
        Oeffne(row);
}

int OrdnerListenModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_zeilen.size());
}

int OrdnerListenModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titel.size());
}

QVariant OrdnerListenModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Zeile &z = m_zeilen[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return z.zellen.value(index.column());
    case Qt::FontRole:
        if (z.fett) {
            QFont fett;
            fett.setBold(true);
            return fett;
        }
        return {};
    // A column in both sets is right-aligned, since the numeric set is checked first.
    case Qt::TextAlignmentRole:
        if (m_zahlSpalten.contains(index.column()))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (m_mitteSpalten.contains(index.column()))
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // The background depends only on the row's position, so after an open or close the colours
        // follow positions, not rows.
        if (auto farbe = DialogHilfsroutinen::ListenHintergrund(index.row()))
            return *farbe;
        return {};
    case TiefeRolle:
        return z.tiefe;
    case ListenModell::EinzugRolle:
        // The first cell stands behind the arrow and the depth's steps.
        return index.column() == 0 ? (z.tiefe + 1) * Einzug : 0;
    case OrdnerRolle:
        return z.ordner;
    case OffenRolle:
        return z.offen;
    default:
        return {};
    }
}

QVariant OrdnerListenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titel.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool OrdnerListenModell::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    // Only horizontal headings of existing columns change, and only through EditRole.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_titel.size() || role != Qt::EditRole)
        return false;
    m_titel[section] = value.toString();
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

void OrdnerListenModell::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount() || m_zeilen.empty())
        return;
    beginResetModel();
    // Children are read anew when their folder opens again.
    std::erase_if(m_zeilen, [](const Zeile &z) { return z.tiefe > 0; });
    for (Zeile &z : m_zeilen)
        z.offen = false;
    const bool ab = order == Qt::DescendingOrder;
    const size_t c = size_t(column);
    if (m_zahlSpalten.contains(column)) {
        std::stable_sort(m_zeilen.begin(), m_zeilen.end(), [&](const Zeile &a, const Zeile &b) {
            // A row without a number for the column counts as 0. Descending swaps the operands
            // instead of reversing the result, so equal rows keep their order in both directions.
            const qint64 wa = c < a.zahlen.size() ? a.zahlen[c] : 0, wb = c < b.zahlen.size() ? b.zahlen[c] : 0;
            return ab ? wb < wa : wa < wb;
        });
    } else {
        // The case-folded keys are computed once per row rather than once per comparison; an index
        // permutation is sorted and the rows are then moved into their new order.
        std::vector<QString> schluessel;
        for (Zeile &z : m_zeilen)
            schluessel.push_back(z.zellen.value(column).toCaseFolded());
        std::vector<int> ordnung(m_zeilen.size());
        for (size_t i = 0; i < ordnung.size(); ++i)
            ordnung[i] = int(i);
        std::stable_sort(ordnung.begin(), ordnung.end(), [&](int a, int b) {
            const QString &ta = schluessel[size_t(a)], &tb = schluessel[size_t(b)];
            // QString's < compares UTF-16 code units, not by locale.
            return ab ? tb < ta : ta < tb;
        });
        std::vector<Zeile> sortiert;
        sortiert.reserve(m_zeilen.size());
        for (int i : ordnung)
            sortiert.push_back(std::move(m_zeilen[size_t(i)]));
        m_zeilen = std::move(sortiert);
    }
    endResetModel();
}
