/*
 * Holds one sheet as a hash from a packed row-and-column key to the cell's text, keeping only
 * cells that hold text. References are parsed within the formats' row and column limits. Loading
 * picks the first reader that recognizes the zip's content, then enforces the cell limit. Saving
 * hands the whole sheet to XlsxSheetWriter.
 */
#include "SpreadsheetFile.h"

#include "exchange/OdsSheetReader.h"
#include "exchange/XlsxSheetReader.h"
#include "exchange/XlsxSheetWriter.h"
#include "exchange/ZipPackage.h"

std::optional<CellPosition> SpreadsheetFile::parseReference(const QString &reference)
{
    qsizetype i = 0;
    qint64 column = 0;
    // At most four letters are read. For "AA27", the first A gives 1, the second gives 1 * 26 + 1
    // = 27, and the digits "27" give row 27. A fifth letter stops the loop and then fails as a
    // digit.
    for (; i < reference.size() && i < 4; ++i) {
        const char16_t c = QChar::toUpper(reference[i].unicode());
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c - u'A' + 1);
    }
    // No leading letter gives nothing, and neither does a column past 16384: "XFD" is 16384, "XFE"
    // is 16385.
    if (i == 0 || column > MaxColumns)
        return std::nullopt;
    const QStringView digits = QStringView(reference).mid(i);
    bool ok = false;
    const qint64 row = digits.toLongLong(&ok);
    // Digits only: no sign, no blanks.
    if (!ok || digits.isEmpty() || !digits.front().isDigit() || row < 1 || row > MaxRows)
        return std::nullopt;
    return CellPosition{int(row), int(column)};
}

QString SpreadsheetFile::cellTooLongText()
{
    return QStringLiteral("a cell holds more than %1 characters").arg(MaxCellLength);
}

QString SpreadsheetFile::tooManyCellsText()
{
    return QStringLiteral("more than %1 filled cells").arg(MaxCells);
}

void SpreadsheetFile::setCell(CellPosition position, const QString &text)
{
    // Positions outside the limits are dropped, which also keeps both halves of the key within 32
    // bits.
    if (position.row < 1 || position.row > MaxRows || position.column < 1 || position.column > MaxColumns)
        return;
    if (text.isEmpty())
        m_cells.remove(key(position));
    else
        m_cells.insert(key(position), text);
}

QString SpreadsheetFile::cell(CellPosition position) const
{
    return m_cells.value(key(position));
}

void SpreadsheetFile::clear()
{
    m_cells.clear();
}

namespace {
// The formats a sheet is read from, told apart by their content.
struct Reader {
    bool (*recognizes)(const ZipPackage &);
    bool (*read)(const ZipPackage &, SpreadsheetFile &, QString *);
};
constexpr Reader Readers[] = {
    {&XlsxSheetReader::recognizes, &XlsxSheetReader::read},
    {&OdsSheetReader::recognizes, &OdsSheetReader::read},
};
} // namespace

bool SpreadsheetFile::load(const QString &path, QString *error)
{
    clear();
    QString reason = QStringLiteral("neither an .xlsx nor an .ods spreadsheet");
    const ZipPackage zip(path);
    bool ok = false;
    for (const Reader &reader : Readers) {
        // A zip that did not open keeps ok false and keeps the "neither" reason. Only the first
        // reader that recognizes the content reads it; a failed read does not try the next reader.
        if (zip.isOpen() && reader.recognizes(zip)) {
            ok = reader.read(zip, *this, &reason);
            break;
        }
    }
    if (ok && cellCount() > MaxCells) {
        ok = false;
        reason = tooManyCellsText();
    }
    // Partly read cells are discarded, so the sheet is empty whenever load answers false.
    if (!ok) {
        clear();
        if (error)
            *error = reason;
    }
    return ok;
}

bool SpreadsheetFile::saveXlsx(const QString &path, QString *error) const
{
    return XlsxSheetWriter::write(*this, path, error);
}
