// One sheet of a spreadsheet in memory: texts by cell, addressed as "A1".
// Read from an .xlsx or .ods file, written as .xlsx.
#pragma once

#include <QHash>
#include <QString>

#include <optional>

// A cell position, both counted from 1.
struct CellPosition {
    int row = 0;
    int column = 0;
    bool operator==(const CellPosition &) const = default;
};

class SpreadsheetFile
{
public:
    // The limits of the file formats.
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;
    // More filled cells than a collection could ever need: a file beyond it
    // is refused rather than exhausting memory.
    static constexpr qsizetype MaxCells = 5'000'000;
    // The longest text a cell of either format holds.
    static constexpr qsizetype MaxCellLength = 32767;
    // A file cannot use more distinct texts than it has cells.
    static constexpr qsizetype MaxSharedStrings = MaxCells;
    // All texts a file's cells hold together, counted once however often a
    // cell is repeated.
    static constexpr qint64 MaxTextLength = 64LL * 1024 * 1024;
    static QString cellTooLongText();
    static QString tooManyCellsText();

    // "AA27" -> row 27, column 27; letters in either case; nothing for a text
    // that is no reference or lies beyond the limits.
    static std::optional<CellPosition> parseReference(const QString &reference);

    // An empty text clears the cell.
    void setCell(CellPosition position, const QString &text);
    // The empty text for an empty cell.
    QString cell(CellPosition position) const;
    void clear();
    bool isEmpty() const { return m_cells.isEmpty(); }
    qsizetype cellCount() const { return m_cells.size(); }
    // The cells that hold a text, in no particular order.
    template <typename F> void forEachCell(F &&f) const
    {
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
            f(CellPosition{int(it.key() >> 32), int(it.key() & 0xffffffff)}, it.value());
    }

    // Reads the first sheet of an .xlsx or .ods file, told apart by content.
    // On failure the sheet is empty and error says why.
    bool load(const QString &path, QString *error);
    // Writes the sheet as an .xlsx file.
    bool saveXlsx(const QString &path, QString *error) const;

private:
    static qint64 key(CellPosition p) { return (qint64(p.row) << 32) | p.column; }

    QHash<qint64, QString> m_cells;
};
