/*
 * Serves the model list to a table view through m_ordnung, a vector that maps each view row to a
 * storage row in ModellListenDaten. SetzeDaten resets that vector to identity order, and sort
 * rearranges only the vector, using keys fetched from the store once per call. Every row-based
 * accessor goes through Quelle, so rowCount is the size of m_ordnung rather than the store's row
 * count. After each sort, persistent indexes are remapped, so selections stay with the storage
 * rows they pointed at.
 */
#include "ModellListenModell.h"

#include "widgets/DialogHilfsroutinen.h"
#include "widgets/ListenModell.h"

#include <algorithm>
#include <cmath>
#include <numeric>

ModellListenModell::ModellListenModell(QObject *parent) : QAbstractTableModel(parent) {}

void ModellListenModell::SetzeTitel(const QStringList &titel)
{
    beginResetModel();
    m_titel = titel;
    // The order is cleared along with the store, so Quelle is never asked for a row that is gone.
    m_daten.Beginne(QStringList());
    m_ordnung.clear();
    endResetModel();
}

void ModellListenModell::SetzeDaten(ModellListenDaten daten)
{
    beginResetModel();
    m_daten = std::move(daten);
    // Identity order: with 3 rows, m_ordnung becomes {0, 1, 2}, so view row n shows storage row n
    // until a sort.
    m_ordnung.resize(size_t(m_daten.Zeilen()));
    std::iota(m_ordnung.begin(), m_ordnung.end(), 0);
    endResetModel();
}

void ModellListenModell::Leeren()
{
    // A default-constructed store leaves m_ordnung empty while m_titel stays, so the headings
    // remain over an empty table.
    SetzeDaten({});
}

QString ModellListenModell::Id(int row) const
{
    // The row is checked against the view's count first, because Quelle indexes m_ordnung without
    // checks.
    return row >= 0 && row < rowCount() ? m_daten.Id(Quelle(row)) : QString();
}

QString ModellListenModell::Text(int row, int column) const
{
    // The column is bounded by the store's column count, not by the headings, so a heading without
    // stored cells shows empty text.
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_daten.Spalten())
        return {};
    return m_daten.Zelle(Quelle(row), column);
}

int ModellListenModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ordnung.size());
}

int ModellListenModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titel.size());
}

QVariant ModellListenModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Text(index.row(), index.column());
    case ListenModell::IdRolle:
        // Without IDs in the store this gives an invalid QVariant, not an empty string.
        return m_daten.HatId() ? QVariant(Id(index.row())) : QVariant();
    case Qt::TextAlignmentRole: {
        // A column past the store's columns has no Spalte and falls back to left alignment.
        const ModellSpalten::Spalte *s = index.column() < m_daten.Spalten() ? m_daten.Spalte(index.column()) : nullptr;
        if (s && ModellSpalten::RechtsBuendig(s->regel))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (s && ModellSpalten::Zentriert(s->regel))
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
        // The colour is looked up by view row, not storage row, so it stays on its line when rows
        // are sorted.
        if (auto colour = DialogHilfsroutinen::ListenHintergrund(index.row()))
            return *colour;
        return {};
    default:
        return {};
    }
}

QVariant ModellListenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titel.value(section);
    if (orientation == Qt::Horizontal && role == ListenModell::ArtRolle)
        return int(Art(section));
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ModellListenModell::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    // Only horizontal EditRole changes to an existing section are taken; the new text replaces the
    // heading in place.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_titel.size() || role != Qt::EditRole)
        return false;
    m_titel[section] = value.toString();
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

SpaltenArt ModellListenModell::Art(int column) const
{
    using R = ModellSpalten::Regel;
    const ModellSpalten::Spalte *s = column >= 0 && column < m_daten.Spalten() ? m_daten.Spalte(column) : nullptr;
    // A column without a Spalte counts as Text; Anzahl, Dezimal and Jahr all map to Zahl.
    switch (s ? s->regel : R::Text) {
    case R::Anzahl:
    case R::Dezimal:
    case R::Jahr:
        return SpaltenArt::Zahl;
    case R::Betrag:
        return SpaltenArt::Betrag;
    case R::Datum:
        return SpaltenArt::Datum;
    default:
        return SpaltenArt::Text;
    }
}

void ModellListenModell::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_daten.Spalten())
        return;
    // Each persistent index is turned into its storage row before m_ordnung changes, so it can be
    // found again after the sort.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList vorher = persistentIndexList();
    std::vector<int> quelleVorher;
    for (const QModelIndex &i : vorher)
        quelleVorher.push_back(i.isValid() ? Quelle(i.row()) : -1);

    // Keys are made once per row for this sort and dropped after it.
    const bool ab = order == Qt::DescendingOrder;
    if (m_daten.SortiertNachWert(column)) {
        const std::vector<double> werte = m_daten.SortWerte(column);
        // stable_sort keeps rows with equal keys in their current order, so an earlier sort acts
        // as the tiebreak.
        std::stable_sort(m_ordnung.begin(), m_ordnung.end(), [&](int a, int b) {
            const double wa = werte[size_t(a)], wb = werte[size_t(b)];
            // An empty date (NaN) sorts after every date, in either direction.
            if (std::isnan(wa) || std::isnan(wb))
                return !std::isnan(wa) && std::isnan(wb);
            return ab ? wb < wa : wa < wb;
        });
    } else {
        const std::vector<QString> schluessel = m_daten.SortTexte(column);
        std::stable_sort(m_ordnung.begin(), m_ordnung.end(), [&](int a, int b) {
            const QString &ta = schluessel[size_t(a)], &tb = schluessel[size_t(b)];
            return ab ? tb < ta : ta < tb;
        });
    }

    // Inverse of the order: m_ordnung {2, 0, 1} gives zeileVon {1, 2, 0}, the view row of each
    // storage row.
    std::vector<int> zeileVon(m_ordnung.size());
    for (size_t i = 0; i < m_ordnung.size(); ++i)
        zeileVon[size_t(m_ordnung[i])] = int(i);
    QModelIndexList nachher;
    // Invalid indexes stay invalid; valid ones move to their storage row's new view row and keep
    // their column.
    for (qsizetype i = 0; i < vorher.size(); ++i)
        nachher.append(quelleVorher[size_t(i)] < 0 ? QModelIndex()
                                                   : index(zeileVon[size_t(quelleVorher[size_t(i)])], vorher[i].column()));
    changePersistentIndexList(vorher, nachher);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
