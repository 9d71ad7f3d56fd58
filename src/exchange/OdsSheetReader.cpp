#include "OdsSheetReader.h"

#include "exchange/SpreadsheetFile.h"
#include "exchange/SpreadsheetText.h"
#include "exchange/ZipPackage.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QString ContentPart = QStringLiteral("content.xml");

int repeated(const QXmlStreamAttributes &attributes, const QString &name)
{
    return std::clamp(attributes.value(name).toInt(), 1, SpreadsheetFile::MaxRows);
}

// The text of a paragraph; the reader stands on its start. Spaces, tabs and
// line breaks are elements of their own; notes are not part of the text.
QString paragraphText(QXmlStreamReader &xml)
{
    QString text;
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            text += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            const auto name = xml.name();
            if (name == u"s")
                text += QString(repeated(xml.attributes(), QStringLiteral("text:c")), u' ');
            else if (name == u"tab")
                text += u'\t';
            else if (name == u"line-break")
                text += u'\n';
            if (name == u"s" || name == u"tab" || name == u"line-break" || name == u"annotation"
                || name == u"note")
                xml.skipCurrentElement();
            else
                ++depth;
        }
    }
    return text;
}

// The cell's value as text: typed values from their attribute, so an .ods
// and an .xlsx of the same sheet read alike; texts from the paragraphs.
QString cellText(QXmlStreamReader &xml)
{
    const auto attributes = xml.attributes();
    const auto type = attributes.value(QStringLiteral("office:value-type"));
    QString paragraphs;
    bool first = true;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"p") {
            paragraphs += (first ? QString() : QStringLiteral("\n")) + paragraphText(xml);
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
void readRow(QXmlStreamReader &xml, int row, int times, SpreadsheetFile &sheet)
{
    int column = 1;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"table-cell" && xml.name() != u"covered-table-cell") {
            xml.skipCurrentElement();
            continue;
        }
        const int columns = std::min(repeated(xml.attributes(), QStringLiteral("table:number-columns-repeated")),
                                     SpreadsheetFile::MaxColumns);
        const QString text = cellText(xml);
        // Long runs of repeated cells are empty padding; only texts are stored.
        for (int c = 0; !text.isEmpty() && c < columns && column + c <= SpreadsheetFile::MaxColumns; ++c)
            for (int r = 0; r < times && row + r <= SpreadsheetFile::MaxRows
                            && sheet.cellCount() <= SpreadsheetFile::MaxCells;
                 ++r)
                sheet.setCell({row + r, column + c}, text);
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
        *error = QStringLiteral("the document has no readable content");
        return false;
    }
    QXmlStreamReader xml(*content);
    int row = 1;
    bool inTable = false;
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == u"table" && inTable)
            break; // only the first table
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"table") {
            inTable = true;
        } else if (inTable && xml.name() == u"table-row") {
            const int times = repeated(xml.attributes(), QStringLiteral("table:number-rows-repeated"));
            readRow(xml, row, times, sheet);
            row += times;
            if (row > SpreadsheetFile::MaxRows || sheet.cellCount() > SpreadsheetFile::MaxCells)
                break;
        } else if (xml.name() == u"shapes" || xml.name() == u"annotation") {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("the document is damaged: %1").arg(xml.errorString());
        return false;
    }
    return true;
}
