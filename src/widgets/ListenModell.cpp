/*
 * Holds the rows of a table as cell texts with record IDs, and sorts them by keys made per column
 * only on the first sort by that column. SetzeSpalten, SetzeZeilen and SetzeZeile throw all keys
 * away, so the next sort computes them from the current texts. sort orders row numbers by the
 * keys, then Umordnen applies that one permutation to the rows and to every key vector, which
 * keeps the keys row-aligned until the next change. m_keys has one entry per title, so the columns
 * must be set before sorting.
 */
#include "ListenModell.h"

#include "widgets/DialogHilfsroutinen.h"
#include "core/StringUtils.h"
#include "core/ZeitUtils.h"

#include <algorithm>
#include <numeric>

namespace {

// Case-folded sort keys. Names looked up from a cache share their text with
// every row that shows them: each of the last few distinct ones is folded once.
class Gefaltet
{
public:
    // Returns the folded key, reusing a cached one only when the text uses the very same buffer
    // and length as a cached text. Equal texts in separate buffers are folded anew. The returned
    // copy shares its data with the cached key, so rows showing one cached name get keys with one
    // buffer; sort relies on this.
    QString Falte(const QString &text)
    {
        if (text.isEmpty())
            return {};
        for (const Eintrag &e : m_zuletzt)
            if (e.daten == text.constData() && e.laenge == text.size())
                return e.schluessel;
        QString schluessel = text.toCaseFolded();
        // Only the first 16 distinct texts are cached, which keeps the linear scan short; later
        // texts are folded on every call.
        if (m_zuletzt.size() < 16)
            m_zuletzt.push_back({text.constData(), text.size(), schluessel});
        return schluessel;
    }

private:
    // The texts stay in the rows while the keys are made.
    struct Eintrag {
        const QChar *daten;
        qsizetype laenge;
        QString schluessel;
    };
    std::vector<Eintrag> m_zuletzt;
};

} // namespace

ListenModell::ListenModell(QObject *parent) : QAbstractTableModel(parent) {}

void ListenModell::SetzeSpalten(const QStringList &titles, const QList<SpaltenArt> &kinds, const QList<int> &rechts)
{
    beginResetModel();
    m_titles = titles;
    m_kinds = kinds;
    m_rechts = rechts;
    m_rows.clear();
    // Each column gets an empty, uncomputed key set, and the rows go with them.
    m_keys.assign(size_t(titles.size()), {});
    endResetModel();
}

void ListenModell::SetzeZeilen(std::vector<ListenZeile> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // The old keys belong to the old rows and would sort the new ones wrongly.
    m_keys.assign(size_t(m_titles.size()), {});
    endResetModel();
}

void ListenModell::SetzeZeile(int row, ListenZeile zeile)
{
    // An out-of-range row is ignored without a signal.
    if (row < 0 || row >= rowCount())
        return;
    m_rows[size_t(row)] = std::move(zeile);
    m_keys.assign(size_t(m_titles.size()), {}); // the next sort makes them anew
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void ListenModell::BerechneSchluessel(int column)
{
    SpaltenSchluessel &keys = m_keys[size_t(column)];
    // A column beyond the kinds list sorts as text.
    const SpaltenArt kind = m_kinds.value(column, SpaltenArt::Text);
    const size_t n = m_rows.size();
    // Only the vectors of the column's kind are sized: a text column leaves zahl and leer empty,
    // and sort picks its comparator by that.
    if (kind == SpaltenArt::Text)
        keys.text.resize(n);
    else {
        keys.zahl.resize(n);
        keys.leer.resize(n);
    }
    const QDate today = QDate::currentDate(); // once: each call reads the time zone
    Gefaltet gefaltet;
    for (size_t r = 0; r < n; ++r) {
        // A row with fewer cells yields an empty text here, so it counts as an empty cell.
        const QString cell = m_rows[r].zellen.value(column);
        switch (kind) {
        case SpaltenArt::Text:
            keys.text[r] = gefaltet.Falte(cell);
            break;
        case SpaltenArt::Zahl:
        case SpaltenArt::ZahlLeerNull:
            // Only Zahl marks a blank cell empty, which sorts last; ZahlLeerNull sorts it by
            // whatever Text2Double makes of it.
            keys.leer[r] = kind == SpaltenArt::Zahl && cell.trimmed().isEmpty();
            keys.zahl[r] = StringUtils::Text2Double(cell);
            break;
        case SpaltenArt::Betrag:
        case SpaltenArt::BetragLeerNull:
            keys.leer[r] = kind == SpaltenArt::Betrag && cell.trimmed().isEmpty();
            keys.zahl[r] = double(StringUtils::Text2Betrag(cell));
            break;
        case SpaltenArt::Datum: {
            QDate date;
            // A cell ParseDatum rejects counts as empty; a date becomes its Julian day, so 2
            // January sorts one above 1 January.
            keys.leer[r] = !ZeitUtils::ParseDatum(cell, date, today);
            keys.zahl[r] = keys.leer[r] ? 0 : double(date.toJulianDay());
            break;
        }
        }
    }
    keys.berechnet = true;
}

QString ListenModell::Id(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].id : QString();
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
    const ListenZeile &row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.zellen.value(index.column());
    case IdRolle:
        return row.id;
    case Qt::TextAlignmentRole:
        if (m_rechts.contains(index.column()))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
        // The colour goes by row position, so after a sort the stripes stay in place rather than
        // following records.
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
    if (orientation == Qt::Horizontal && role == ArtRolle)
        return int(m_kinds.value(section, SpaltenArt::Text));
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ListenModell::sort(int column, Qt::SortOrder order)
{
    // A column such as -1 leaves the order as it is.
    if (column < 0 || column >= columnCount())
        return;
    // Persistent indexes are moved between these two signals, so views keep their selection on the
    // same records.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    if (!m_keys[size_t(column)].berechnet)
        BerechneSchluessel(column);
    const SpaltenSchluessel &keys = m_keys[size_t(column)];
    // Row numbers are sorted, not rows: keys "b", "a", "c" ascending give 1, 0, 2.
    std::vector<int> order_(m_rows.size());
    std::iota(order_.begin(), order_.end(), 0);
    const bool descending = order == Qt::DescendingOrder;
    if (!keys.text.empty()) {
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            const QString &ka = keys.text[size_t(a)], &kb = keys.text[size_t(b)];
            // Keys sharing one buffer are equal without comparing characters; false keeps their
            // earlier order.
            if (ka.constData() == kb.constData() && ka.size() == kb.size())
                return false; // one shared key
            // Descending swaps the operands instead of reversing the result, so equal keys keep
            // their prior order in both directions.
            return descending ? kb < ka : ka < kb;
        });
    } else {
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            const auto ia = size_t(a), ib = size_t(b);
            if (keys.leer[ia] != keys.leer[ib])
                return bool(keys.leer[ib]); // empty cells last in either order
            return descending ? keys.zahl[ib] < keys.zahl[ia] : keys.zahl[ia] < keys.zahl[ib];
        });
    }
    Umordnen(order_);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListenModell::Umordnen(const std::vector<int> &order)
{
    // Position i of the result takes the element at order[i]; empty vectors (keys never computed
    // or unused by the kind) are left alone.
    auto permute = [&order](auto &values) {
        if (values.empty())
            return;
        std::remove_reference_t<decltype(values)> sorted;
        sorted.reserve(values.size());
        for (int from : order)
            sorted.push_back(std::move(values[size_t(from)]));
        values = std::move(sorted);
    };
    permute(m_rows);
    for (SpaltenSchluessel &keys : m_keys) {
        permute(keys.zahl);
        permute(keys.text);
        permute(keys.leer);
    }
    // The inverse permutation: for order 1, 0, 2 the old row 0 is now row 1.
    std::vector<int> newRowOf(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        newRowOf[size_t(order[i])] = int(i);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // Each persistent index keeps its column and moves to the new row of its record.
    for (const QModelIndex &index : before)
        after.append(index.isValid() ? this->index(newRowOf[size_t(index.row())], index.column()) : QModelIndex());
    changePersistentIndexList(before, after);
}
