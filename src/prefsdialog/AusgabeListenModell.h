// The output field catalogue (table ListenAusgabe) as the rows of the lists
// page: caption, the switches "List", "Abstract" and "HTML" as check boxes,
// the field's number and area. Rows move only within their area, by
// exchanging their numbers with the neighbour's; the catalogue is written
// back whole in one transaction.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class AusgabeListenModell : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Zeile {
        QString deutsch;
        QString englisch;
        int nummer = 0;
        int bereich = 0;
        bool inModellListe = false; // whether the row offers "List"
        bool modellListe = false;
        bool steckbrief = false;
        bool exportHTML = false;
    };

    explicit AusgabeListenModell(QObject *parent = nullptr);

    void SetzeTitel(const QStringList &titel) { m_titel = titel; }
    // Reads the catalogue in number order; an unreadable one gives no rows.
    void Lade();
    // Deletes the table and inserts every row with a new ID, in one
    // transaction; false (rolled back) when any statement failed.
    bool Speichere() const;

    const Zeile &ZeileAn(int row) const { return m_zeilen[size_t(row)]; }
    // Whether the row can move up (-1) or down (+1): the neighbour is of its area.
    bool KannVerschieben(int row, int richtung) const;
    // Exchanges the numbers of the row and its neighbour, which change places;
    // the row's new place, or -1 when it cannot move.
    int Verschiebe(int row, int richtung);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // A switch was toggled by the user.
    void HakenGeaendert();

private:
    bool *Haken(int row, int column);
    const bool *Haken(int row, int column) const;

    QStringList m_titel;
    std::vector<Zeile> m_zeilen;
};
