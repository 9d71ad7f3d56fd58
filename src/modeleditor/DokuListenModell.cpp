/*
 * Holds the documents list's rows in a vector and its headings in a string list, and serves them
 * to Qt views through the table model interface. SetzeTitel and SetzeZeilen replace everything
 * with a model reset. AendereZeile and in-place edits through setData change single cells and
 * report them with dataChanged, and setData also reports them with ZelleGeaendert. The column
 * count follows the number of headings, while data fills only the first three columns. sort
 * reorders the vector itself and carries persistent indexes along.
 */
#include "DokuListenModell.h"

#include "widgets/DialogHilfsroutinen.h"

#include <algorithm>

DokuListenModell::DokuListenModell(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void DokuListenModell::SetzeTitel(const QString &titel)
{
    beginResetModel();
    // One column per tab-separated piece: "Kind\tTitle\tText" gives three columns, and an empty
    // text still gives one empty heading.
    m_titel = titel.split(u'\t');
    endResetModel();
}

void DokuListenModell::SetzeZeilen(std::vector<DokuZeile> zeilen)
{
    beginResetModel();
    m_zeilen = std::move(zeilen);
    endResetModel();
}

int DokuListenModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_zeilen.size());
}

int DokuListenModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titel.size());
}

QVariant DokuListenModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const DokuZeile &zeile = m_zeilen[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case 0:
            return zeile.artName;
        case 1:
            return zeile.titel;
        case 2:
            return zeile.text;
        default:
            return {};
        }
    case IdRolle:
        return zeile.id;
    case ArtRolle:
        return zeile.art;
    case UrlRolle:
        return zeile.url;
    case StyledRolle:
        return zeile.styled;
    case Qt::BackgroundRole:
        // Rows that get no colour from ListenHintergrund fall back to the view's default
        // background.
        if (auto farbe = DialogHilfsroutinen::ListenHintergrund(index.row()))
            return *farbe;
        return {};
    default:
        return {};
    }
}

bool DokuListenModell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    DokuZeile &zeile = m_zeilen[size_t(index.row())];
    // flags allows edits only in columns 1 and 2, so any column other than 1 is the text.
    QString &zelle = index.column() == 1 ? zeile.titel : zeile.text;
    // An unchanged value reports nothing, so ZelleGeaendert fires only on real edits.
    if (zelle == value.toString())
        return false;
    zelle = value.toString();
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    Q_EMIT ZelleGeaendert(index.row(), index.column());
    return true;
}

Qt::ItemFlags DokuListenModell::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool notizText = index.column() == 2 && m_zeilen[size_t(index.row())].art == Notiz;
    if ((index.column() == 1 || index.column() == 2) && !notizText)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant DokuListenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titel.size())
        return m_titel[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void DokuListenModell::AendereZeile(int row, const QString &titel, const QString &text, const QString &styled)
{
    if (row < 0 || row >= rowCount())
        return;
    DokuZeile &zeile = m_zeilen[size_t(row)];
    zeile.titel = titel;
    zeile.text = text;
    zeile.styled = styled;
    // Only title and text are shown; the styled text has no column to refresh.
    Q_EMIT dataChanged(index(row, 1), index(row, 2), {Qt::DisplayRole, Qt::EditRole});
}

void DokuListenModell::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList vorher = persistentIndexList();
    std::vector<std::pair<QString, size_t>> schluessel;
    schluessel.reserve(m_zeilen.size());
    for (size_t r = 0; r < m_zeilen.size(); ++r)
        schluessel.emplace_back(data(index(int(r), column)).toString().toCaseFolded(), r);
    std::stable_sort(schluessel.begin(), schluessel.end(), [order](const auto &a, const auto &b) {
        // Descending swaps the operands instead of negating the result, so equal keys still keep
        // their order.
        return order == Qt::DescendingOrder ? b.first < a.first : a.first < b.first;
    });
    std::vector<DokuZeile> sortiert;
    std::vector<int> neuePosition(m_zeilen.size());
    sortiert.reserve(m_zeilen.size());
    // Example: keys b, a, a sorted ascending give old rows 1, 2, 0, so neuePosition[1]=0,
    // neuePosition[2]=1 and neuePosition[0]=2.
    for (size_t i = 0; i < schluessel.size(); ++i) {
        neuePosition[schluessel[i].second] = int(i);
        sortiert.push_back(std::move(m_zeilen[schluessel[i].second]));
    }
    m_zeilen = std::move(sortiert);
    QModelIndexList nachher;
    for (const QModelIndex &alt : vorher)
        nachher.append(index(neuePosition[size_t(alt.row())], alt.column()));
    // Persistent indexes, such as the current row or the selection, move with their rows.
    changePersistentIndexList(vorher, nachher);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
