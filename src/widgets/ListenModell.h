// The rows of a list box: cell texts, the record ID as a role, and sort keys
// computed once per row when the list is filled, so that a list of 100,000
// rows fills in one pass and sorts without parsing text in the comparator.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// How a column sorts.
enum class SpaltenArt { Text, Zahl, Betrag, Datum };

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

    explicit ListenModell(QObject *parent = nullptr);

    // Column titles and sort kinds; a column without a kind sorts as text.
    void SetzeSpalten(const QStringList &titles, const QList<SpaltenArt> &kinds = {});
    // Replaces all rows at once.
    void SetzeZeilen(std::vector<ListenZeile> rows);

    QString Id(int row) const;
    const ListenZeile &Zeile(int row) const { return m_rows[size_t(row)].zeile; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // Sort key of one cell: a number (numbers, amounts, dates as days) or a
    // case-folded text; empty dates and numbers sort after all others.
    struct Schluessel {
        double zahl = 0;
        QString text;
        bool leer = false;
    };
    struct Eintrag {
        ListenZeile zeile;
        std::vector<Schluessel> schluessel;
    };

    Schluessel BerechneSchluessel(const QString &cell, SpaltenArt kind) const;

    QStringList m_titles;
    QList<SpaltenArt> m_kinds;
    std::vector<Eintrag> m_rows;
};
