// The rows of a list box: cell texts, the record ID as a role, and sort keys
// computed once per row and column, so that a list of 100,000 rows fills in
// one pass and sorts without parsing text in the comparator.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// How a column sorts. An empty cell sorts after all others, except in the
// kinds "...LeerNull", where it counts as 0 (a figure whose 0 is not shown).
enum class SpaltenArt { Text, Zahl, Betrag, Datum, ZahlLeerNull, BetragLeerNull };

struct ListenZeile {
    QStringList zellen; // visible cells, first column first
    QString id;         // record ID of the row
};

class ListenModell : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The record ID of a row.
    static constexpr int IdRolle = Qt::UserRole + 1;
    // The SpaltenArt of a column, as header data: how an export writes its cells.
    static constexpr int ArtRolle = Qt::UserRole + 2;
    // How far a left-aligned cell's text stands from its column's edge on
    // screen, in pixels (the indent of a folder row); printing keeps it.
    static constexpr int EinzugRolle = Qt::UserRole + 9;

    explicit ListenModell(QObject *parent = nullptr);

    // Column titles and sort kinds; a column without a kind sorts as text.
    // The columns in rechts show their cells right-aligned.
    void SetzeSpalten(const QStringList &titles, const QList<SpaltenArt> &kinds = {}, const QList<int> &rechts = {});
    // Replaces all rows at once.
    void SetzeZeilen(std::vector<ListenZeile> rows);
    // Replaces one row in place: the selection and the scroll position stay.
    void SetzeZeile(int row, ListenZeile zeile);

    QString Id(int row) const;
    const ListenZeile &Zeile(int row) const { return m_rows[size_t(row)]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // Sort keys of one column, computed once per row on the first sort by
    // that column: a number (numbers, amounts, dates as days) or a case-folded
    // text; empty numbers and dates sort after all others unless they count as 0.
    struct SpaltenSchluessel {
        bool berechnet = false;
        std::vector<double> zahl;
        std::vector<QString> text;
        std::vector<char> leer;
    };

    void BerechneSchluessel(int column);
    // Puts the rows (and computed keys) into the order of the row numbers given.
    void Umordnen(const std::vector<int> &order);

    QStringList m_titles;
    QList<SpaltenArt> m_kinds;
    QList<int> m_rechts;
    std::vector<ListenZeile> m_rows;
    std::vector<SpaltenSchluessel> m_keys;
};
