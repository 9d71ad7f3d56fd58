// The rows of a list with folder rows (category distribution, trains), as the
// list shows them: a folder's children stand directly below it while it is
// open and leave the list when it closes, so find, print, export and the
// walk of "open all" see the rows on screen. Numeric columns sort by their
// numbers, kept beside the texts; a sort closes every folder and orders the
// top rows.
#pragma once

#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>

#include <functional>
#include <vector>

class OrdnerListenModell : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Zeile {
        QStringList zellen;
        std::vector<qint64> zahlen; // per column for the numeric columns, else empty
        bool ordner = false;
        bool fett = false;
        QString merkmal; // what the window needs to open the folder (a category, a train ID)
        int ebene = 0;   // the category level, 0 for none
        // Set by the list:
        int tiefe = 0;
        bool offen = false;
    };

    static constexpr int TiefeRolle = Qt::UserRole + 10;
    static constexpr int OrdnerRolle = Qt::UserRole + 11;
    static constexpr int OffenRolle = Qt::UserRole + 12;
    // Width of the arrow and of one step of depth, in pixels.
    static constexpr int Einzug = 16;

    explicit OrdnerListenModell(QObject *parent = nullptr);

    // Headings; the numeric columns (right-aligned, sorted by number) and the
    // centred ones.
    void SetzeSpalten(const QStringList &titel, const QSet<int> &zahlSpalten, const QSet<int> &mitteSpalten = {});
    // The children of a folder as it opens; none leaves it empty.
    void SetzeKinderQuelle(std::function<std::vector<Zeile>(const Zeile &ordner)> quelle)
    {
        m_kinder = std::move(quelle);
    }

    // Replaces every row by these top rows, all closed.
    void SetzeZeilen(std::vector<Zeile> zeilen);
    const Zeile &ZeileAn(int row) const { return m_zeilen[size_t(row)]; }

    // Opens a closed folder (its children read now) or closes an open one;
    // anything else is left as it is.
    void Oeffne(int row);
    void Schliesse(int row);
    void Umschalten(int row);
    // Opens every folder of every level in one pass, each one's children
    // read as it opens; schritt runs after each row. Closes every folder.
    void OeffneAlle(const std::function<void()> &schritt);
    void SchliesseAlle();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QStringList m_titel;
    QSet<int> m_zahlSpalten;
    QSet<int> m_mitteSpalten;
    std::vector<Zeile> m_zeilen;
    std::function<std::vector<Zeile>(const Zeile &)> m_kinder;
};
