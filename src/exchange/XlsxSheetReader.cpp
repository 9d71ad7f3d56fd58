/*
 * Reads the first worksheet of an .xlsx package into a SpreadsheetFile. read takes the workbook,
 * its relations, the shared texts, the styles and the sheet part out of the zip and passes them to
 * readParts. readParts first builds a Context (the 1904 date flag, the shared texts and the date
 * parts of each cell style), then streams the sheet's row and c elements. Each cell is placed by
 * its reference, or by counting on from the cell before it. Limits on shared texts and cell length
 * are checked while parsing, and the first one broken ends the pass with its text as the error.
 */
#include "XlsxSheetReader.h"

#include "exchange/SpreadsheetFile.h"
#include "exchange/SpreadsheetText.h"
#include "exchange/ZipPackage.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// The part whose presence makes recognizes accept a package.
const QString WorkbookPart = QStringLiteral("xl/workbook.xml");

// What the workbook says about its first sheet.
struct Workbook {
    // Kept when the workbook names no sheet or no relation matches its id.
    QString firstSheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    bool system1904 = false;
};

// Office Open XML writes characters XML cannot hold as "_xHHHH_".
QString unescape(QString text)
{
    // Static, so the pattern is compiled once; "_x0041_" gives "A".
    static const QRegularExpression escaped(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    // Most texts hold no escape and are returned without building a copy.
    if (!text.contains(QStringLiteral("_x")))
        return text;
    QString result;
    qsizetype last = 0;
    for (auto it = escaped.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // The text between two escapes is copied unchanged; last marks where the previous match
        // ended.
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
    // depth counts the open elements below the item, so the item's own end brings it to zero. A t
    // or rPh element is consumed whole, so its end never reaches the counter. Any other element,
    // such as a run r, raises depth so that its end balances it:
    // <si><r><t>a</t></r><r><t>b</t></r></si> gives "ab".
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

Workbook readWorkbook(const QByteArray &workbookPart, const QByteArray &relationsPart)
{
    Workbook workbook;
    QString relationId;
    QXmlStreamReader xml(workbookPart);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"workbookPr") {
            const auto value = xml.attributes().value(QStringLiteral("date1904"));
            // The attribute may be written as "1" or "true".
            workbook.system1904 = value == u"1" || value == u"true";
        } else if (xml.name() == u"sheet" && relationId.isEmpty()) {
            // The prefixed id attribute (r:id in files) names the sheet's relation. The relationId
            // check at the sheet element keeps only the first sheet.
            for (const auto &attribute : xml.attributes())
                if (attribute.name() == u"id" && !attribute.prefix().isEmpty())
                    relationId = attribute.value().toString();
        }
    }
    QXmlStreamReader rels(relationsPart);
    // With no relation id found, this loop does not run and the default part stays.
    while (!relationId.isEmpty() && !rels.atEnd() && rels.readNext() != QXmlStreamReader::Invalid) {
        if (rels.isStartElement() && rels.name() == u"Relationship"
            && rels.attributes().value(QStringLiteral("Id")) == relationId) {
            const QString target = rels.attributes().value(QStringLiteral("Target")).toString();
            // A target that begins with '/' is absolute in the package. Any other target is
            // relative to xl/, so "worksheets/sheet2.xml" gives "xl/worksheets/sheet2.xml", and
            // cleanPath resolves "../".
            workbook.firstSheetPart = target.startsWith(u'/') ? target.mid(1)
                                                              : QDir::cleanPath(QStringLiteral("xl/") + target);
        }
    }
    return workbook;
}

// At least as many as the part has string items (<si>, with or without a
// prefix), counted in the bytes: far quicker than parsing them.
qsizetype stringItemsAtMost(QByteArrayView part)
{
    // One plain pass: a search call per item costs more than the items.
    qsizetype count = 0;
    const char *p = part.data();
    // The bounds keep p[at - 1] and p[at + 2] inside the part. Only "<si" or ":si" followed by
    // '>', '/' or white space counts, so an element such as <sst> is not matched.
    for (qsizetype at = 1, end = part.size() - 2; at < end; ++at) {
        if (p[at] != 's' || p[at + 1] != 'i' || (p[at - 1] != '<' && p[at - 1] != ':'))
            continue;
        const char after = p[at + 2];
        if (after == '>' || after == '/' || after == ' ' || after == '\t' || after == '\r' || after == '\n')
            ++count;
    }
    return count;
}

QString tooManyStringsText()
{
    return QStringLiteral("more than %1 shared texts").arg(SpreadsheetFile::MaxSharedStrings);
}

// The shared texts; an empty problem while they keep within the limits,
// which are checked before any text is made. Only the first `usable` are
// read: no sheet can show more.
QStringList readSharedStrings(const QByteArray &part, qsizetype usable, QString &problem)
{
    // The cheap byte count refuses an oversized part before any text is parsed.
    if (stringItemsAtMost(part) > SpreadsheetFile::MaxSharedStrings) {
        problem = tooManyStringsText();
        return {};
    }
    QStringList strings;
    QXmlStreamReader xml(part);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid) {
        if (!xml.isStartElement() || xml.name() != u"si")
            continue;
        // Items past usable could never be referred to by the sheet, so reading stops there
        // without a problem.
        if (strings.size() >= usable)
            break;
        if (strings.size() >= SpreadsheetFile::MaxSharedStrings) {
            problem = tooManyStringsText();
            return {};
        }
        strings.append(stringItem(xml));
        // Each text is checked as it is made, so one overlong item stops the read.
        if (strings.last().size() > SpreadsheetFile::MaxCellLength) {
            problem = SpreadsheetFile::cellTooLongText();
            return {};
        }
    }
    return strings;
}

// For each cell style, which parts of a date its number format shows.
QList<SpreadsheetText::DateParts> readCellStyles(const QByteArray &part)
{
    QHash<int, QString> formats;
    QList<SpreadsheetText::DateParts> styles;
    bool inCellXfs = false;
    QXmlStreamReader xml(part);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellXfs = false;
        if (!xml.isStartElement())
            continue;
        const auto attributes = xml.attributes();
        // Custom formats (numFmt) come before cellXfs. Each xf inside cellXfs appends one entry,
        // so a style number is its position in that list. The inCellXfs flag keeps the xf elements
        // of cellStyleXfs out.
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
    // An index past the list gives an empty text.
    if (type == u"s")
        return context.sharedStrings.value(value.toInt());
    if (type == u"b")
        return SpreadsheetText::booleanText(value == u"1");
    if (type == u"d")
        return SpreadsheetText::isoDateText(value);
    // A formula string (str) or an error value (e) is shown as stored, with its escapes undone.
    if (type == u"str" || type == u"e" || value.isEmpty())
        return unescape(value);
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A value that does not parse as a number is kept as it stands.
    if (!ok)
        return value;
    const auto parts = context.styles.value(style);
    // Duration is checked first, so an elapsed-time format is not shown as a clock time.
    if (parts.duration)
        return SpreadsheetText::durationText(number);
    if (parts.date || parts.time)
        return SpreadsheetText::serialDateText(number, parts.date, parts.time, context.workbook.system1904);
    return SpreadsheetText::numberText(number);
}

// The next row or column after one, at most one past the sheet's limit, so
// no count can overflow however large the file's numbers.
int nextIndex(int current, int limit)
{
    // With a limit of 100, a current of 100 gives 101, and a current of 500 also gives 101.
    return int(std::min<qint64>(qint64(current) + 1, qint64(limit) + 1));
}

// Reads one <c> element; the reader stands on its start. False when the
// cell's text is longer than a cell may hold.
bool readCell(QXmlStreamReader &xml, CellPosition &position, const Context &context, SpreadsheetFile &sheet)
{
    const auto attributes = xml.attributes();
    const auto reference = SpreadsheetFile::parseReference(attributes.value(QStringLiteral("r")).toString());
    // A cell without a reference follows the previous cell in the same row. position is shared
    // with readParts so that the next cell continues from it.
    position = reference ? *reference
                         : CellPosition{position.row, nextIndex(position.column, SpreadsheetFile::MaxColumns)};
    const QString type = attributes.value(QStringLiteral("t")).toString();
    // Without an s attribute, style 0 is used.
    const int style = attributes.value(QStringLiteral("s")).toInt();
    QString value;
    QString inlineText;
    // Reads the children up to the cell's end element, so readParts resumes after the cell.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"v")
            value = xml.readElementText();
        else if (xml.name() == u"is")
            inlineText = stringItem(xml);
        else
            xml.skipCurrentElement();
    }
    const QString text = type == u"inlineStr" ? inlineText : cellText(type, value, style, context);
    if (text.size() > SpreadsheetFile::MaxCellLength)
        return false;
    sheet.setCell(position, text);
    return true;
}

} // namespace

// Only the workbook part's presence is checked.
bool XlsxSheetReader::recognizes(const ZipPackage &zip)
{
    return zip.contains(WorkbookPart);
}

bool XlsxSheetReader::read(const ZipPackage &zip, SpreadsheetFile &sheet, QString *error)
{
    Parts parts;
    parts.workbook = zip.read(WorkbookPart).value_or(QByteArray());
    parts.relations = zip.read(QStringLiteral("xl/_rels/workbook.xml.rels")).value_or(QByteArray());
    parts.sharedStrings = zip.read(QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray());
    parts.styles = zip.read(QStringLiteral("xl/styles.xml")).value_or(QByteArray());
    const auto part = zip.read(readWorkbook(parts.workbook, parts.relations).firstSheetPart);
    // Checked after all five reads, so any read over the package's limit fails the whole read.
    if (zip.overLimit()) {
        *error = ZipPackage::overLimitText();
        return false;
    }
    // Only a missing sheet fails here; the other parts, when absent, give empty data and the
    // defaults.
    if (!part) {
        *error = QStringLiteral("the workbook has no readable worksheet");
        return false;
    }
    parts.sheet = *part;
    return readParts(parts, sheet, error);
}

bool XlsxSheetReader::readParts(const Parts &parts, SpreadsheetFile &sheet, QString *error)
{
    QString problem;
    // A cell that shows a shared text takes at least 20 bytes of the sheet
    // (<c t="s"><v>0</v></c>).
    const qsizetype usable = parts.sheet.size() / 20 + 1;
    // A shared-text problem set while the context is built stops the sheet loop before its first
    // element.
    const Context context{readWorkbook(parts.workbook, parts.relations),
                          readSharedStrings(parts.sharedStrings, usable, problem),
                          readCellStyles(parts.styles)};
    QXmlStreamReader xml(parts.sheet);
    CellPosition position;
    while (problem.isEmpty() && !xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            const int row = xml.attributes().value(QStringLiteral("r")).toInt();
            // r="7" gives row 7. A missing r gives the previous row plus one, and huge values stop
            // at MaxRows + 1. Column 0 puts an unreferenced first cell in column 1.
            position = {row > 0 ? std::min(row, SpreadsheetFile::MaxRows + 1)
                                : nextIndex(position.row, SpreadsheetFile::MaxRows),
                        0};
        } else if (xml.name() == u"c") {
            if (!readCell(xml, position, context, sheet))
                problem = SpreadsheetFile::cellTooLongText();
            else if (sheet.cellCount() > SpreadsheetFile::MaxCells)
                break;
        }
    }
    // A parse error is reported only when no earlier problem was found, so the first problem is
    // the one returned.
    if (problem.isEmpty() && xml.hasError())
        problem = QStringLiteral("the worksheet is damaged: %1").arg(xml.errorString());
    if (!problem.isEmpty())
        *error = problem;
    return problem.isEmpty();
}
