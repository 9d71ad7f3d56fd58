// The model list as a table model: the rows of ModellListenDaten shown
// through a row order, so that sorting moves row numbers only and compares
// keys computed once per row; cell texts are made as the view asks for them.
#pragma once

#include "modellist/ModellListenDaten.h"
#include "widgets/ListenModell.h"

#include <QAbstractTableModel>

#include <vector>

class ModellListenModell : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModellListenModell(QObject *parent = nullptr);

    // Column headings; the columns themselves come with the rows.
    void SetzeTitel(const QStringList &titel);
    const QStringList &Titel() const { return m_titel; }
    // Takes the rows of a fill and shows them in the order of the query.
    void SetzeDaten(ModellListenDaten daten);
    const ModellListenDaten &Daten() const { return m_daten; }
    // Keeps the headings, drops the rows.
    void Leeren();

    QString Id(int row) const;
    QString Text(int row, int column) const;
    // What the column's cells hold (numbers, amounts, dates), for the exports.
    SpaltenArt Art(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // Storage row shown at a row of the view.
    int Quelle(int row) const { return m_ordnung[size_t(row)]; }

    QStringList m_titel;
    ModellListenDaten m_daten;
    std::vector<int> m_ordnung;
};
