#include "ListenModell.h"

#include "widgets/DialogHilfsroutinen.h"
#include "core/StringUtils.h"
#include "core/ZeitUtils.h"

#include <algorithm>
#include <numeric>

ListenModell::ListenModell(QObject *parent) : QAbstractTableModel(parent) {}

void ListenModell::SetzeSpalten(const QStringList &titles, const QList<SpaltenArt> &kinds)
{
    beginResetModel();
    m_titles = titles;
    m_kinds = kinds;
    m_rows.clear();
    endResetModel();
}

ListenModell::Schluessel ListenModell::BerechneSchluessel(const QString &cell, SpaltenArt kind) const
{
    Schluessel key;
    switch (kind) {
    case SpaltenArt::Text:
        key.text = cell.toCaseFolded();
        break;
    case SpaltenArt::Zahl:
        key.leer = cell.trimmed().isEmpty();
        key.zahl = StringUtils::Text2Double(cell);
        break;
    case SpaltenArt::Betrag: {
        key.leer = cell.trimmed().isEmpty();
        key.zahl = double(StringUtils::Text2Betrag(cell));
        break;
    }
    case SpaltenArt::Datum: {
        QDate date;
        key.leer = !ZeitUtils::ParseDatum(cell, date);
        key.zahl = key.leer ? 0 : double(date.toJulianDay());
        break;
    }
    }
    return key;
}

void ListenModell::SetzeZeilen(std::vector<ListenZeile> rows)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    const int columns = int(m_titles.size());
    for (ListenZeile &row : rows) {
        Eintrag entry{std::move(row), {}};
        entry.schluessel.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c)
            entry.schluessel.push_back(BerechneSchluessel(entry.zeile.zellen.value(c), m_kinds.value(c, SpaltenArt::Text)));
        m_rows.push_back(std::move(entry));
    }
    endResetModel();
}

QString ListenModell::Id(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].zeile.id : QString();
}

int ListenModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListenModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant ListenModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ListenZeile &row = m_rows[size_t(index.row())].zeile;
    switch (role) {
    case Qt::DisplayRole:
        return row.zellen.value(index.column());
    case IdRolle:
        return row.id;
    case Qt::BackgroundRole:
        if (auto colour = DialogHilfsroutinen::ListenHintergrund(index.row()))
            return *colour;
        return {};
    default:
        return {};
    }
}

QVariant ListenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titles.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ListenModell::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> order_(m_rows.size());
    std::iota(order_.begin(), order_.end(), 0);
    const bool descending = order == Qt::DescendingOrder;
    const auto c = size_t(column);
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const Schluessel &ka = m_rows[size_t(a)].schluessel[c];
        const Schluessel &kb = m_rows[size_t(b)].schluessel[c];
        if (ka.leer != kb.leer)
            return kb.leer; // empty cells last in either order
        const int cmp = ka.text != kb.text ? (ka.text < kb.text ? -1 : 1)
                                           : (ka.zahl < kb.zahl ? -1 : ka.zahl > kb.zahl ? 1 : 0);
        return descending ? cmp > 0 : cmp < 0;
    });
    std::vector<Eintrag> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> newRowOf(m_rows.size());
    for (size_t i = 0; i < order_.size(); ++i) {
        newRowOf[size_t(order_[i])] = int(i);
        sorted.push_back(std::move(m_rows[size_t(order_[i])]));
    }
    m_rows = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(index.isValid() ? this->index(newRowOf[size_t(index.row())], index.column()) : QModelIndex());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
