#include "XlsxSheetReader.h"

#include "exchange/SpreadsheetFile.h"
#include "exchange/SpreadsheetText.h"
#include "exchange/ZipPackage.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

const QString WorkbookPart = QStringLiteral("xl/workbook.xml");

// What the workbook says about its first sheet.
struct Workbook {
    QString firstSheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    bool system1904 = false;
};

// Office Open XML writes characters XML cannot hold as "_xHHHH_".
QString unescape(QString text)
{
    static const QRegularExpression escaped(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    if (!text.contains(QStringLiteral("_x")))
        return text;
    QString result;
    qsizetype last = 0;
    for (auto it = escaped.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        result += QStringView(text).mid(last, m.capturedStart() - last);
        result += QChar(m.captured(1).toUShort(nullptr, 16));
        last = m.capturedEnd();
    }
    return result + QStringView(text).mid(last);
}

// The text of a string item (<si> or <is>): its <t> runs, without the
// phonetic runs (<rPh>). The reader stands on the item's start.
QString stringItem(QXmlStreamReader &xml)
{
    QString text;
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            --depth;
        else if (token != QXmlStreamReader::StartElement)
            continue;
        else if (xml.name() == u"t")
            text += xml.readElementText();
        else if (xml.name() == u"rPh")
            xml.skipCurrentElement();
        else
            ++depth;
    }
    return unescape(text);
}

Workbook readWorkbook(const ZipPackage &zip)
{
    Workbook workbook;
    QString relationId;
    QXmlStreamReader xml(zip.read(WorkbookPart).value_or(QByteArray()));
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"workbookPr") {
            const auto value = xml.attributes().value(QStringLiteral("date1904"));
            workbook.system1904 = value == u"1" || value == u"true";
        } else if (xml.name() == u"sheet" && relationId.isEmpty()) {
            for (const auto &attribute : xml.attributes())
                if (attribute.name() == u"id" && !attribute.prefix().isEmpty())
                    relationId = attribute.value().toString();
        }
    }
    QXmlStreamReader rels(zip.read(QStringLiteral("xl/_rels/workbook.xml.rels")).value_or(QByteArray()));
    while (!relationId.isEmpty() && !rels.atEnd() && rels.readNext() != QXmlStreamReader::Invalid) {
        if (rels.isStartElement() && rels.name() == u"Relationship"
            && rels.attributes().value(QStringLiteral("Id")) == relationId) {
            const QString target = rels.attributes().value(QStringLiteral("Target")).toString();
            workbook.firstSheetPart = target.startsWith(u'/') ? target.mid(1)
                                                              : QDir::cleanPath(QStringLiteral("xl/") + target);
        }
    }
    return workbook;
}

QStringList readSharedStrings(const ZipPackage &zip)
{
    QStringList strings;
    QXmlStreamReader xml(zip.read(QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray()));
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid)
        if (xml.isStartElement() && xml.name() == u"si")
            strings.append(stringItem(xml));
    return strings;
}

// For each cell style, which parts of a date its number format shows.
QList<SpreadsheetText::DateParts> readCellStyles(const ZipPackage &zip)
{
    QHash<int, QString> formats;
    QList<SpreadsheetText::DateParts> styles;
    bool inCellXfs = false;
    QXmlStreamReader xml(zip.read(QStringLiteral("xl/styles.xml")).value_or(QByteArray()));
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellXfs = false;
        if (!xml.isStartElement())
            continue;
        const auto attributes = xml.attributes();
        const int id = attributes.value(QStringLiteral("numFmtId")).toInt();
        if (xml.name() == u"numFmt")
            formats.insert(id, attributes.value(QStringLiteral("formatCode")).toString());
        else if (xml.name() == u"cellXfs")
            inCellXfs = true;
        else if (inCellXfs && xml.name() == u"xf")
            styles.append(formats.contains(id) ? SpreadsheetText::datePartsOfFormat(formats.value(id))
                                               : SpreadsheetText::datePartsOfBuiltinFormat(id));
    }
    return styles;
}

// The shared parts every cell may refer to.
struct Context {
    Workbook workbook;
    QStringList sharedStrings;
    QList<SpreadsheetText::DateParts> styles;
};

QString cellText(const QString &type, const QString &value, int style, const Context &context)
{
    if (type == u"s")
        return context.sharedStrings.value(value.toInt());
    if (type == u"b")
        return SpreadsheetText::booleanText(value == u"1");
    if (type == u"d")
        return SpreadsheetText::isoDateText(value);
    if (type == u"str" || type == u"e" || value.isEmpty())
        return unescape(value);
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value;
    const auto parts = context.styles.value(style);
    if (parts.date || parts.time)
        return SpreadsheetText::serialDateText(number, parts.date, parts.time, context.workbook.system1904);
    return SpreadsheetText::numberText(number);
}

// Reads one <c> element; the reader stands on its start.
void readCell(QXmlStreamReader &xml, CellPosition &position, const Context &context, SpreadsheetFile &sheet)
{
    const auto attributes = xml.attributes();
    const auto reference = SpreadsheetFile::parseReference(attributes.value(QStringLiteral("r")).toString());
    position = reference ? *reference : CellPosition{position.row, position.column + 1};
    const QString type = attributes.value(QStringLiteral("t")).toString();
    const int style = attributes.value(QStringLiteral("s")).toInt();
    QString value;
    QString inlineText;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"v")
            value = xml.readElementText();
        else if (xml.name() == u"is")
            inlineText = stringItem(xml);
        else
            xml.skipCurrentElement();
    }
    sheet.setCell(position, type == u"inlineStr" ? inlineText : cellText(type, value, style, context));
}

} // namespace

bool XlsxSheetReader::recognizes(const ZipPackage &zip)
{
    return zip.contains(WorkbookPart);
}

bool XlsxSheetReader::read(const ZipPackage &zip, SpreadsheetFile &sheet, QString *error)
{
    const Context context{readWorkbook(zip), readSharedStrings(zip), readCellStyles(zip)};
    const auto part = zip.read(context.workbook.firstSheetPart);
    if (!part) {
        *error = QStringLiteral("the workbook has no readable worksheet");
        return false;
    }
    QXmlStreamReader xml(*part);
    CellPosition position;
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            const int row = xml.attributes().value(QStringLiteral("r")).toInt();
            position = {row > 0 ? row : position.row + 1, 0};
        } else if (xml.name() == u"c") {
            readCell(xml, position, context, sheet);
            if (sheet.cellCount() > SpreadsheetFile::MaxCells)
                break;
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("the worksheet is damaged: %1").arg(xml.errorString());
        return false;
    }
    return true;
}
