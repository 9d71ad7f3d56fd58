// The rows of the documents list: kind, title and text shown, and per row the
// values the list keeps out of sight (ID, kind number, URL, styled text).
// Title and text can be edited in place, except the text of a notice.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

struct DokuZeile {
    QString artName; // "URL", "File", "Picture" or "Notice"
    QString titel;
    QString text;
    QString id;
    int art = 0;     // 1 URL, 2 file, 3 picture, 4 notice
    QString url;
    QString styled;
};

class DokuListenModell : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The record ID, as in every list of the program, and the hidden values.
    static constexpr int IdRolle = Qt::UserRole + 1;
    static constexpr int ArtRolle = Qt::UserRole + 2;
    static constexpr int UrlRolle = Qt::UserRole + 3;
    static constexpr int StyledRolle = Qt::UserRole + 4;
    static constexpr int Notiz = 4;

    explicit DokuListenModell(QObject *parent = nullptr);

    // Headings as one text, the titles separated by tabs.
    void SetzeTitel(const QString &titel);
    void SetzeZeilen(std::vector<DokuZeile> zeilen);
    const DokuZeile &Zeile(int row) const { return m_zeilen[size_t(row)]; }
    // Title, text and styled text of a row as a dialog returned them.
    void AendereZeile(int row, const QString &titel, const QString &text, const QString &styled);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // By the shown text, ignoring case; rows of equal text keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    // A title or text was edited in place.
    void ZelleGeaendert(int zeile, int spalte);

private:
    QStringList m_titel;
    std::vector<DokuZeile> m_zeilen;
};
