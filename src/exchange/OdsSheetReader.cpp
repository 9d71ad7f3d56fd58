#include "OdsSheetReader.h"

#include "exchange/SpreadsheetFile.h"
#include "exchange/SpreadsheetText.h"
#include "exchange/ZipPackage.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QString ContentPart = QStringLiteral("content.xml");

// Office programs repeat only identical neighbouring cells and rows, and a
// list of models has few of those: far more is a file made to fill memory.
constexpr qint64 MaxRepeatedCells = 100'000;

int repeated(const QXmlStreamAttributes &attributes, const QString &name)
{
    return std::clamp(attributes.value(name).toInt(), 1, SpreadsheetFile::MaxRows);
}

// One pass over the content: the sheet being filled and what stopped the read.
struct Reading {
    QXmlStreamReader &xml;
    SpreadsheetFile &sheet;
    QString problem;
    qint64 textLength = 0; // of every cell read so far
    qint64 repeatedCells = 0; // filled by repeating a cell or a row

    bool failed() const { return !problem.isEmpty(); }
    // Whether a text repeated over the rows and columns, cut at the sheet's
    // edges, keeps the sheet within its cells; records the problem if not.
    bool fits(int row, int rows, qint64 column, int columns)
    {
        const qint64 down = std::clamp<qint64>(qint64(SpreadsheetFile::MaxRows) - row + 1, 0, rows);
        const qint64 across = std::clamp<qint64>(SpreadsheetFile::MaxColumns - column + 1, 0, columns);
        if (down * across > 1)
            repeatedCells += down * across;
        if (sheet.cellCount() + down * across > SpreadsheetFile::MaxCells) {
            problem = SpreadsheetFile::tooManyCellsText();
            return false;
        }
        if (repeatedCells > MaxRepeatedCells) {
            problem = QStringLiteral("more than %1 cells filled by repeating others").arg(MaxRepeatedCells);
            return false;
        }
        return true;
    }
    // Adds to a cell's text, or records why it may not grow so far.
    bool append(QString &text, QStringView more, qsizetype spaces = 0)
    {
        if (text.size() + more.size() + spaces > SpreadsheetFile::MaxCellLength) {
            problem = SpreadsheetFile::cellTooLongText();
            return false;
        }
        text += more;
        text += QString(spaces, u' ');
        return true;
    }
};

// Adds the text of a paragraph; the reader stands on its start. Spaces, tabs
// and line breaks are elements of their own; notes are not part of the text.
void appendParagraph(Reading &reading, QString &text)
{
    QXmlStreamReader &xml = reading.xml;
    for (int depth = 1; depth > 0 && !xml.atEnd() && !reading.failed();) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            reading.append(text, xml.text());
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            const auto name = xml.name();
            if (name == u"s")
                reading.append(text, {}, repeated(xml.attributes(), QStringLiteral("text:c")));
            else if (name == u"tab")
                reading.append(text, u"\t");
            else if (name == u"line-break")
                reading.append(text, u"\n");
            if (name == u"s" || name == u"tab" || name == u"line-break" || name == u"annotation"
                || name == u"note")
                xml.skipCurrentElement();
            else
                ++depth;
        }
    }
}

// The cell's value as text: typed values from their attribute, so an .ods
// and an .xlsx of the same sheet read alike; texts from the paragraphs.
QString cellText(Reading &reading)
{
    QXmlStreamReader &xml = reading.xml;
    const auto attributes = xml.attributes();
    const auto type = attributes.value(QStringLiteral("office:value-type"));
    QString paragraphs;
    bool first = true;
    while (!reading.failed() && xml.readNextStartElement()) {
        if (xml.name() == u"p") {
            if (!first)
                reading.append(paragraphs, u"\n");
            appendParagraph(reading, paragraphs);
            first = false;
        } else {
            xml.skipCurrentElement();
        }
    }
    if (type == u"float" || type == u"percentage" || type == u"currency") {
        bool ok = false;
        const double value = attributes.value(QStringLiteral("office:value")).toDouble(&ok);
        return ok ? SpreadsheetText::numberText(value) : paragraphs;
    }
    if (type == u"date")
        return SpreadsheetText::isoDateText(attributes.value(QStringLiteral("office:date-value")).toString());
    if (type == u"time")
        return SpreadsheetText::isoTimeText(attributes.value(QStringLiteral("office:time-value")).toString());
    if (type == u"boolean")
        return SpreadsheetText::booleanText(attributes.value(QStringLiteral("office:boolean-value")) == u"true");
    return paragraphs;
}

// Reads one row, repeated as often as the file says; the reader stands on its start.
void readRow(Reading &reading, int row, int times)
{
    QXmlStreamReader &xml = reading.xml;
    SpreadsheetFile &sheet = reading.sheet;
    qint64 column = 1; // 64 bits: a row may repeat cells far past the last column
    while (!reading.failed() && xml.readNextStartElement()) {
        if (column > SpreadsheetFile::MaxColumns
            || (xml.name() != u"table-cell" && xml.name() != u"covered-table-cell")) {
            xml.skipCurrentElement();
            continue;
        }
        const int columns = std::min(repeated(xml.attributes(), QStringLiteral("table:number-columns-repeated")),
                                     SpreadsheetFile::MaxColumns);
        const QString text = cellText(reading);
        reading.textLength += text.size();
        if (reading.textLength > SpreadsheetFile::MaxTextLength)
            reading.problem = QStringLiteral("the cells hold more than %1 characters").arg(SpreadsheetFile::MaxTextLength);
        // Long runs of repeated cells are empty padding; only texts are
        // stored, and only when all their copies fit under the cap.
        if (!text.isEmpty() && !reading.fits(row, times, column, columns))
            break;
        for (int c = 0; !reading.failed() && !text.isEmpty() && c < columns && column + c <= SpreadsheetFile::MaxColumns; ++c)
            for (int r = 0; r < times && row + r <= SpreadsheetFile::MaxRows
                            && sheet.cellCount() <= SpreadsheetFile::MaxCells;
                 ++r)
                sheet.setCell({row + r, int(column + c)}, text);
        column += columns;
    }
}

} // namespace

bool OdsSheetReader::recognizes(const ZipPackage &zip)
{
    return zip.read(QStringLiteral("mimetype")).value_or(QByteArray()).trimmed()
           == "application/vnd.oasis.opendocument.spreadsheet";
}

bool OdsSheetReader::read(const ZipPackage &zip, SpreadsheetFile &sheet, QString *error)
{
    const auto content = zip.read(ContentPart);
    if (!content) {
        *error = zip.overLimit() ? ZipPackage::overLimitText() : QStringLiteral("the document has no readable content");
        return false;
    }
    return readContent(*content, sheet, error);
}

bool OdsSheetReader::readContent(const QByteArray &content, SpreadsheetFile &sheet, QString *error)
{
    QXmlStreamReader xml(content);
    Reading reading{xml, sheet, {}};
    int row = 1;
    bool inTable = false;
    while (!reading.failed() && !xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == u"table" && inTable)
            break; // only the first table
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"table") {
            inTable = true;
        } else if (inTable && xml.name() == u"table-row") {
            const int times = repeated(xml.attributes(), QStringLiteral("table:number-rows-repeated"));
            readRow(reading, row, times);
            row += times;
            if (row > SpreadsheetFile::MaxRows || sheet.cellCount() > SpreadsheetFile::MaxCells)
                break;
        } else if (xml.name() == u"shapes" || xml.name() == u"annotation") {
            xml.skipCurrentElement();
        }
    }
    if (!reading.failed() && xml.hasError())
        reading.problem = QStringLiteral("the document is damaged: %1").arg(xml.errorString());
    if (reading.failed())
        *error = reading.problem;
    return !reading.failed();
}
