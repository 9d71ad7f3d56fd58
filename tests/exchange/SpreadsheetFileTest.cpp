// The spreadsheet layer under the export and the import: references, cells
// written and read back, .xlsx and .ods files of other programs.
#include "core/StringUtils.h"
#include "exchange/SpreadsheetBridge.h"
#include "exchange/SpreadsheetFile.h"
#include "exchange/ZipPackage.h"

#include <zip.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace SpreadsheetBridge;

namespace {

// One row of the reference table: the text handed to the parser and the 1-based row and column it
// must yield, with A1 as row 1, column 1; when row is 0 the column is not looked at and the text
// must be refused.
struct ReferenceCase {
    const char *text;
    int row, column; // 0: no reference
};

// Fixture without state or setup; each ReferenceCase below becomes its own test.
class CellReferences : public ::testing::TestWithParam<ReferenceCase>
{
};

TEST_P(CellReferences, Parsed)
{
    const ReferenceCase &c = GetParam();
    // parseReference gives an optional-like result, so a refused text is tested with EXPECT_FALSE
    // and an accepted one is dereferenced only after ASSERT_TRUE has stopped the test on failure.
    const auto p = SpreadsheetFile::parseReference(QString::fromLatin1(c.text));
    if (c.row == 0) {
        EXPECT_FALSE(p) << c.text;
    } else {
        ASSERT_TRUE(p) << c.text;
        // CellPosition takes the row first, then the column, the reverse of the
        // letters-then-digits order of the text.
        EXPECT_EQ(*p, (CellPosition{c.row, c.column})) << c.text;
    }
}

// Letters count in base 26 with A as 1 and lower case accepted: "az3" is 26 + 26 = column 52,
// "BA12" is 2 × 26 + 1 = 53, and "XFD" is 24 × 676 + 6 × 26 + 4 = 16384, the last column. One
// column or row past the limits, row 0, a lone letter or number, a sign, a space, "$" anchors, the
// empty text and four letters are all refused.
INSTANTIATE_TEST_SUITE_P(Table, CellReferences,
                         ::testing::Values(ReferenceCase{"A1", 1, 1}, ReferenceCase{"Z1", 1, 26},
                                           ReferenceCase{"AA27", 27, 27}, ReferenceCase{"az3", 3, 52},
                                           ReferenceCase{"BA12", 12, 53}, ReferenceCase{"XFD1048576", 1048576, 16384},
                                           ReferenceCase{"XFE1", 0, 0}, ReferenceCase{"A1048577", 0, 0},
                                           ReferenceCase{"A0", 0, 0}, ReferenceCase{"A", 0, 0},
                                           ReferenceCase{"12", 0, 0}, ReferenceCase{"A-1", 0, 0},
                                           ReferenceCase{"A 1", 0, 0}, ReferenceCase{"$A$1", 0, 0},
                                           ReferenceCase{"", 0, 0}, ReferenceCase{"AAAA1", 0, 0}),
                         [](const auto &info) {
                             // Test names may hold only letters, digits and "_", so every other
                             // character becomes "_"; the index prefix keeps names unique and
                             // non-empty, e.g. case 13 "$A$1" becomes "13__A_1" and the empty case
                             // 14 becomes "14_".
                             std::string name = std::to_string(info.index) + "_" + info.param.text;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

// Fixture for the bridge's free functions. Their export folder, opener and current table live
// outside the fixture object, so SetUp points them at this test's temporary folder and TearDown
// resets all three, leaving the next test an empty table.
class SpreadsheetBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setExportFolder(dir.filePath(QStringLiteral("exports")));
        // Stands in for opening the finished file: it records each path and reports success, so
        // tests can check which file, if any, the export tried to open.
        setOpener([this](const QString &path) {
            opened.append(path);
            return true;
        });
    }
    void TearDown() override
    {
        setExportFolder({});
        setOpener({});
        ErstelleExcelTabelle({});
    }

    // A zip package of the given parts, as another program would write it.
    QString package(const QString &name, const QList<QPair<QString, QByteArray>> &parts)
    {
        const QString path = dir.filePath(name);
        // APPEND_STATUS_CREATE starts a new archive at the path; the parts go in the list's order,
        // each deflated at the default level, with no parts beyond those given.
        zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
        EXPECT_TRUE(zip);
        for (const auto &[part, data] : parts) {
            EXPECT_EQ(zipOpenNewFileInZip64(zip, part.toUtf8().constData(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                            Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0),
                      ZIP_OK);
            // The write size is cast to unsigned because the zip call takes a 32-bit length; the
            // parts in these tests stay far below that.
            zipWriteInFileInZip(zip, data.constData(), unsigned(data.size()));
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
        return path;
    }

    // As the export and the import form them.
    static QString reference(int column, int row) { return StringUtils::GetSpaltenName(column) + QString::number(row); }
    // LeseExcelWert takes its arguments as a list; an empty result stands for an empty cell, a
    // cell outside the table and a text that is no reference alike.
    static QString read(const char *reference) { return LeseExcelWert({QString::fromLatin1(reference)}); }

    // The import preview's walk: rows until the first whose mapped cells are all empty.
    static QList<QStringList> previewRows(const QList<int> &columns)
    {
        QList<QStringList> rows;
        // Walks from row 1 with no upper bound; it ends only at the first row whose listed columns
        // are all empty, so a filled row further down is never reached.
        for (int row = 1;; ++row) {
            QStringList cells;
            bool any = false;
            for (const int column : columns) {
                cells.append(LeseExcelWert({reference(column, row)}));
                // Any non-empty text counts, a single space included; columns not in the list are
                // never read, so text only there leaves the row empty for this walk.
                any = any || !cells.last().isEmpty();
            }
            if (!any)
                return rows;
            rows.append(cells);
        }
    }

    // Removed with its contents when the fixture is destroyed, which clears the exports and the
    // packages between tests.
    QTemporaryDir dir;
    QStringList opened;
};

TEST_F(SpreadsheetBridgeTest, ExportWrittenAndReadBack)
{
    ErstelleExcelTabelle({});
    // 30000 characters stays below the 32767-character cell limit that the next test exceeds.
    const QString longText(30000, u'x');
    const QStringList texts{QStringLiteral("Dampflok BR 01"), QString(), QStringLiteral("=1+1"),
                            QStringLiteral("007"), QStringLiteral("Zeile 1\nZeile 2\tTab"), QStringLiteral("Größe ½ & <b>"),
                            QStringLiteral("  blanks  "), QStringLiteral("ctl\x01"), longText};
    for (int row = 1; row <= 30; ++row)
        for (int column = 1; column <= 30; ++column) {
            // The nine texts repeat in a cycle of (row × 31 + column) mod 9 and cover empty,
            // formula-like, leading-zero, multi-line, XML-special, padded, control-character and
            // long text. For AA27 that is (837 + 27) mod 9 = 0, "Dampflok BR 01"; for AD30 it is
            // 960 mod 9 = 6, the padded "  blanks  ".
            SetzeExcelWert({reference(column, row), texts[(row * 31 + column) % texts.size()]});
        }
    QString error;
    // An empty path means failure with the reason in error; on success the path has already gone
    // to the opener, which the next check shows.
    const QString path = finishExport(&error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_TRUE(path.endsWith(QStringLiteral(".xlsx")));

    // The table is emptied before the file is opened, so every value read afterwards comes from
    // the file and not from cells left over from the export.
    ErstelleExcelTabelle({});
    EXPECT_EQ(read("A1"), QString());
    ASSERT_TRUE(openForImport(path, &error)) << error.toStdString();
    EXPECT_EQ(read("AA27"), texts[(27 * 31 + 27) % texts.size()]);
    // Lower case "ad30" is accepted, as in the reference table.
    EXPECT_EQ(read("ad30"), texts[(30 * 31 + 30) % texts.size()]);
    for (int row = 1; row <= 30; ++row)
        EXPECT_EQ(read(qPrintable(QStringLiteral("C%1").arg(row))), texts[(row * 31 + 3) % texts.size()]) << row;
    // AE is column 31, one past the 30 written.
    EXPECT_EQ(read("AE1"), QString()) << "beyond the written cells";
    EXPECT_EQ(read("no reference"), QString());

    // A second export never replaces the first.
    EXPECT_NE(finishExport(&error), path);
}

TEST_F(SpreadsheetBridgeTest, TextTooLongForTheFormatIsReported)
{
    ErstelleExcelTabelle({});
    // 40000 characters exceeds the 32767 one cell may hold.
    SetzeExcelWert({QStringLiteral("B2"), QString(40000, u'y')});
    QString error;
    EXPECT_TRUE(finishExport(&error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    // QDir::Hidden is included so that a temporary file left in the export folder would also make
    // this check fail.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("exports"))).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(SpreadsheetBridgeTest, FirstEmptyRowEndsTheRead)
{
    ErstelleExcelTabelle({});
    // Row 5 is filled only in D, outside the mapped columns B and C, so the walk ends there and
    // rows 6 and 7 are never reached.
    for (int row : {1, 2, 3, 4, 6, 7})
        SetzeExcelWert({QStringLiteral("B%1").arg(row), QStringLiteral("r%1").arg(row)});
    SetzeExcelWert({QStringLiteral("D5"), QStringLiteral("only in an unmapped column")});
    // A single space counts as content, so it comes back as " " in the second preview row.
    SetzeExcelWert({QStringLiteral("C2"), QStringLiteral(" ")});
    QString error;
    const QString path = finishExport(&error);
    ASSERT_TRUE(openForImport(path, &error)) << error.toStdString();
    const auto rows = previewRows({2, 3});
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("r2"), QStringLiteral(" ")}));
    // Row 4 has nothing in C, which reads back as an empty text, not as the end of the walk.
    EXPECT_EQ(rows[3], (QStringList{QStringLiteral("r4"), QString()}));
}

TEST_F(SpreadsheetBridgeTest, XlsxOfAnotherProgram)
{
    // The workbook lists "Liste" first, reached through relationship rId3 whose target is an
    // absolute part name, while sheet1 holds "wrong sheet". The data covers rich-text runs with an
    // ignored phonetic part, an _x000D_ escape, a built-in and a custom date style, a boolean, a
    // formula with its cached value, cells and a row with no "r" that follow the one before, and a
    // jump to row 27.
    const QString path = package(
        QStringLiteral("other.xlsx"),
        {{QStringLiteral("[Content_Types].xml"), "<Types/>"},
         {QStringLiteral("xl/workbook.xml"),
          R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr/><sheets><sheet name="Liste" sheetId="7" r:id="rId3"/><sheet name="Other" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
         {QStringLiteral("xl/_rels/workbook.xml.rels"),
          R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/><Relationship Id="rId3" Target="/xl/worksheets/liste.xml"/></Relationships>)"},
         {QStringLiteral("xl/sharedStrings.xml"),
          R"(<sst><si><t>Köf II</t></si><si><r><rPr><b/></rPr><t>Rich</t></r><r><t xml:space="preserve"> text</t></r><rPh><t>ignored</t></rPh></si><si><t>a_x000D_b</t></si></sst>)"},
         {QStringLiteral("xl/styles.xml"),
          R"(<styleSheet><numFmts count="1"><numFmt numFmtId="164" formatCode="dd.mm.yyyy"/></numFmts><cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/></cellXfs></styleSheet>)"},
         {QStringLiteral("xl/worksheets/sheet1.xml"), R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>wrong sheet</t></is></c></row></sheetData></worksheet>)"},
         {QStringLiteral("xl/worksheets/liste.xml"),
          R"(<worksheet><sheetData>
             <row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>
             <row r="2"><c r="A2"><v>12.5</v></c><c r="B2" s="1"><v>45292</v></c><c r="C2" s="2"><v>45293</v></c><c r="D2" t="b"><v>1</v></c></row>
             <row r="3"><c t="str"><f>A1&amp;""</f><v>formula</v></c><c t="inlineStr"><is><t>inline</t></is></c><c t="e"><v>#DIV/0!</v></c></row>
             <row><c><v>3.0000000000000004</v></c></row>
             <row r="27"><c r="AA27" t="inlineStr"><is><t>far</t></is></c></row>
           </sheetData></worksheet>)"}});
    QString error;
    ASSERT_TRUE(openForImport(path, &error)) << error.toStdString();
    EXPECT_EQ(read("A1"), QStringLiteral("Köf II"));
    EXPECT_EQ(read("B1"), QStringLiteral("Rich text"));
    EXPECT_EQ(read("C1"), QStringLiteral("a\rb"));
    EXPECT_EQ(read("A2"), QStringLiteral("12.5"));
    // 45292 is a serial day number; under style 1 (format 14) it reads back as an ISO date, not in
    // the shown format. C2 uses the custom dd.mm.yyyy style and also reads as ISO.
    EXPECT_EQ(read("B2"), QStringLiteral("2024-01-01"));
    EXPECT_EQ(read("C2"), QStringLiteral("2024-01-02"));
    EXPECT_EQ(read("D2"), QStringLiteral("TRUE"));
    EXPECT_EQ(read("A3"), QStringLiteral("formula"));
    EXPECT_EQ(read("B3"), QStringLiteral("inline"));
    EXPECT_EQ(read("C3"), QStringLiteral("#DIV/0!"));
    // The stored 3.0000000000000004 reads back rounded to "3".
    EXPECT_EQ(read("A4"), QStringLiteral("3"));
    EXPECT_EQ(read("AA27"), QStringLiteral("far"));
}

TEST_F(SpreadsheetBridgeTest, OdsOfAnotherProgram)
{
    // Only the first table is read. Repeated columns and rows are expanded, covered cells stay
    // empty, typed cells give their office:value attributes rather than the shown text, and the
    // last row repeats empty cells up to the sheet's 1048576 rows and 16384 columns without adding
    // content or failing the open.
    const QString path = package(
        QStringLiteral("other.ods"),
        {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
         {QStringLiteral("content.xml"),
          R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>
            <table:table table:name="Liste">
              <table:table-column table:number-columns-repeated="3"/>
              <table:table-header-rows><table:table-row>
                <table:table-cell office:value-type="string"><text:p>Titel<text:s text:c="2"/>mit<text:tab/>Tab</text:p><text:p>zweite Zeile</text:p></table:table-cell>
                <table:table-cell table:number-columns-repeated="2"/>
                <table:table-cell office:value-type="string"><office:annotation><text:p>a note</text:p></office:annotation><text:p>D1<text:line-break/>x</text:p></table:table-cell>
              </table:table-row></table:table-header-rows>
              <table:table-row table:number-rows-repeated="2">
                <table:table-cell table:number-columns-repeated="2" office:value-type="string"><text:p>same</text:p></table:table-cell>
                <table:covered-table-cell/>
                <table:table-cell office:value-type="float" office:value="1234.5"><text:p>1.234,50</text:p></table:table-cell>
              </table:table-row>
              <table:table-row>
                <table:table-cell office:value-type="date" office:date-value="2024-03-01"><text:p>01.03.24</text:p></table:table-cell>
                <table:table-cell office:value-type="boolean" office:boolean-value="false"><text:p>FALSCH</text:p></table:table-cell>
                <table:table-cell office:value-type="time" office:time-value="PT07H30M00S"><text:p>07:30</text:p></table:table-cell>
              </table:table-row>
              <table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>
            </table:table>
            <table:table table:name="Second"><table:table-row><table:table-cell office:value-type="string"><text:p>other table</text:p></table:table-cell></table:table-row></table:table>
          </office:spreadsheet></office:body></office:document-content>)"}});
    QString error;
    ASSERT_TRUE(openForImport(path, &error)) << error.toStdString();
    // Two-space text:s, text:tab and the paragraph break become "  ", "\t" and "\n"; D1's
    // annotation is left out and its line break becomes "\n".
    EXPECT_EQ(read("A1"), QStringLiteral("Titel  mit\tTab\nzweite Zeile"));
    EXPECT_EQ(read("B1"), QString());
    EXPECT_EQ(read("D1"), QStringLiteral("D1\nx"));
    EXPECT_EQ(read("A2"), QStringLiteral("same"));
    EXPECT_EQ(read("B3"), QStringLiteral("same"));
    EXPECT_EQ(read("C3"), QString());
    // The float is read from office:value, not from the locale-formatted "1.234,50" shown in the
    // cell.
    EXPECT_EQ(read("D3"), QStringLiteral("1234.5"));
    EXPECT_EQ(read("A4"), QStringLiteral("2024-03-01"));
    EXPECT_EQ(read("B4"), QStringLiteral("FALSE"));
    // The duration PT07H30M00S is read as "07:30:00", and the boolean before it as "FALSE" rather
    // than the shown "FALSCH".
    EXPECT_EQ(read("C4"), QStringLiteral("07:30:00"));
    EXPECT_EQ(read("A5"), QString());
}

// An .xlsx of the given sheet rows, shared texts and cell styles, as another
// program would write it.
QList<QPair<QString, QByteArray>> xlsxParts(const QByteArray &rows, const QByteArray &sharedStrings = {},
                                            const QByteArray &styles = {})
{
    // A minimal package without content types or relationships; the sheet element has no r:id and
    // the sheet part is sheet1.xml. The hostile-file cases show such a file still opens with its
    // A1 read.
    return {{QStringLiteral("xl/workbook.xml"), "<workbook><sheets><sheet name=\"S\"/></sheets></workbook>"},
            {QStringLiteral("xl/sharedStrings.xml"), "<sst>" + sharedStrings + "</sst>"},
            {QStringLiteral("xl/styles.xml"), styles},
            {QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"}};
}

// An .ods of the given table rows.
QList<QPair<QString, QByteArray>> odsParts(const QByteArray &rows)
{
    // A single unnamed table holding the given rows.
    return {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
            {QStringLiteral("content.xml"),
             R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet><table:table>)"
                 + rows + "</table:table></office:spreadsheet></office:body></office:document-content>"}};
}

QByteArray repeat(const QByteArray &text, int times)
{
    return text.repeated(times);
}

TEST_F(SpreadsheetBridgeTest, OldDatesAndLongDurationsReadAlikeFromBothFormats)
{
    // One row per case: the same instant as an .xlsx serial under a cell style and as an .ods
    // value attribute, and the text both must read as.
    struct Case {
        const char *serial;
        int style; // the cell style of the .xlsx
        const char *odsCell;
        const char *expected;
    };
    const Case cases[] = {
        {"-5342", 1, R"(office:value-type="date" office:date-value="1885-05-15")", "1885-05-15"},
        {"-91307.5", 2, R"(office:value-type="date" office:date-value="1650-01-01T12:00:00")", "1650-01-01 12:00:00"},
        {"45292", 1, R"(office:value-type="date" office:date-value="2024-01-01")", "2024-01-01"},
        {"1.5208333333333333", 3, R"(office:value-type="time" office:time-value="PT36H30M00S")", "36:30:00"},
        {"1.5208333333333333", 4, R"(office:value-type="time" office:time-value="P1DT12H30M00S")", "36:30:00"},
        {"1.5208333333333333", 5, R"(office:value-type="time" office:time-value="PT36H30M00S")", "36:30:00"},
        {"0.3125", 5, R"(office:value-type="time" office:time-value="PT07H30M00S")", "07:30:00"},
        {"0.3125", 6, R"(office:value-type="time" office:time-value="PT07H30M00S")", "07:30:00"},
    };
    // cellXfs indices 0 to 6 map to formats 0, 164, 165, 166, 46, 167 and 20. Durations read the
    // same under every time style: 1.5208333 days × 24 = 36.5 hours gives "36:30:00" rather than
    // wrapping at 24, even under "[h]:mm", and 0.3125 × 24 = 7.5 hours gives "07:30:00". Negative
    // serials give dates before 1900, and -91307.5 carries half a day, "12:00:00".
    const QByteArray styles =
        R"(<styleSheet><numFmts><numFmt numFmtId="164" formatCode="yyyy\-mm\-dd"/><numFmt numFmtId="165" formatCode="yyyy\-mm\-dd\ hh:mm:ss"/>)"
        R"(<numFmt numFmtId="166" formatCode="[h]:mm:ss"/><numFmt numFmtId="167" formatCode="[h]:mm"/></numFmts>)"
        R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="166"/><xf numFmtId="46"/><xf numFmtId="167"/><xf numFmtId="20"/></cellXfs></styleSheet>)";
    QByteArray xlsxRows, odsRows;
    for (const Case &c : cases) {
        // The rows carry no "r", so case n lands in An in both files.
        xlsxRows += QStringLiteral(R"(<row><c s="%1"><v>%2</v></c></row>)").arg(c.style).arg(QLatin1String(c.serial)).toUtf8();
        odsRows += QByteArray("<table:table-row><table:table-cell ") + c.odsCell + "><text:p>shown</text:p></table:table-cell></table:table-row>";
    }
    const QString files[] = {package(QStringLiteral("dates.xlsx"), xlsxParts(xlsxRows, {}, styles)),
                             package(QStringLiteral("dates.ods"), odsParts(odsRows))};
    // Each open replaces the table the previous file loaded, so every check reads from the current
    // file alone.
    for (const QString &path : files) {
        QString error;
        ASSERT_TRUE(openForImport(path, &error)) << error.toStdString();
        for (int row = 1; row <= int(std::size(cases)); ++row)
            EXPECT_EQ(read(qPrintable(QStringLiteral("A%1").arg(row))), QLatin1String(cases[row - 1].expected))
                << path.toStdString() << " row " << row;
    }
}

// Small files that unpack to far more than they hold, and numbers past the
// sheet's limits: refused with a reason, or read without the cells beyond.
TEST_F(SpreadsheetBridgeTest, HostileFilesAreRefusedOrReadWithinTheLimits)
{
    // A1 holds "kept" in every .xlsx case and keptOds in the column overflow, so a file read
    // within the limits is known by that cell.
    const QByteArray kept = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>kept</t></is></c></row>)";
    const QByteArray keptOds = R"(<table:table-row><table:table-cell office:value-type="string"><text:p>kept</text:p></table:table-cell></table:table-row>)";
    struct Case {
        const char *name;
        QList<QPair<QString, QByteArray>> parts;
        const char *error; // nothing: reads, with A1 "kept"
    };
    // Each refusal carries a part of its reason: 20 × 1000000 spaces in one cell, two paragraphs
    // of 20000 for 40001 characters, 2100 cells × 32767 for about 68.8 million characters in all,
    // a shared text of 32768, one shared text past MaxSharedStrings, and a sheet part past
    // ZipPackage::MaxUnpackedSize. Then 131080 × 16384 = 2147614720 columns and row r = 2147483647
    // go past the int range, and "lost" lies beyond the last row or column.
    const Case cases[] = {
        {"spaces.ods",
         odsParts("<table:table-row><table:table-cell><text:p>"
                  + repeat(R"(<text:s text:c="1000000"/>)", 20) + "</text:p></table:table-cell></table:table-row>"),
         "32767"},
        {"paragraphs.ods",
         odsParts("<table:table-row><table:table-cell>" + repeat(R"(<text:p><text:s text:c="20000"/></text:p>)", 2)
                  + "</table:table-cell></table:table-row>"),
         "32767"},
        {"many-cells.ods",
         odsParts("<table:table-row>" + repeat(R"(<table:table-cell><text:p><text:s text:c="32767"/></text:p></table:table-cell>)", 2100)
                  + "</table:table-row>"),
         "characters"},
        {"long-shared-text.xlsx", xlsxParts(kept, "<si><t>" + QByteArray(32768, 'x') + "</t></si>"), "32767"},
        {"empty-shared-texts.xlsx", xlsxParts(kept, repeat("<si/>", int(SpreadsheetFile::MaxSharedStrings) + 1)), "shared texts"},
        {"huge-part.xlsx", xlsxParts(kept + QByteArray(ZipPackage::MaxUnpackedSize, ' ')), "64 MiB"},
        {"overflow-columns.ods",
         odsParts(keptOds + "<table:table-row>" + repeat(R"(<table:table-cell table:number-columns-repeated="16384"/>)", 131080)
                  + R"(<table:table-cell office:value-type="string"><text:p>lost</text:p></table:table-cell></table:table-row>)"),
         nullptr},
        {"overflow-rows.xlsx",
         xlsxParts(kept + R"(<row r="2147483647"/><row><c t="inlineStr"><is><t>lost</t></is></c><c t="inlineStr"><is><t>lost</t></is></c></row>)"
                   + R"(<row r="1048576"><c r="XFD1048576" t="inlineStr"><is><t>last</t></is></c><c t="inlineStr"><is><t>lost</t></is></c></row><row><c><v>1</v></c></row>)"),
         nullptr},
    };
    for (const Case &c : cases) {
        const QString path = package(QLatin1String(c.name), c.parts);
        QString error;
        const bool read = openForImport(path, &error);
        if (c.error) {
            EXPECT_FALSE(read) << c.name;
            EXPECT_TRUE(error.contains(QLatin1String(c.error))) << c.name << ": " << error.toStdString();
            // A refused file leaves no cells behind, not even the "kept" cell it holds.
            EXPECT_EQ(SpreadsheetBridgeTest::read("A1"), QString()) << c.name;
        } else {
            ASSERT_TRUE(read) << c.name << ": " << error.toStdString();
            EXPECT_EQ(SpreadsheetBridgeTest::read("A1"), QStringLiteral("kept")) << c.name;
            // B2 must stay empty: no "lost" cell ends up inside the sheet.
            EXPECT_EQ(SpreadsheetBridgeTest::read("B2"), QString()) << c.name;
        }
    }
    // The last case is overflow-rows.xlsx; its cell at the last row and column is still loaded
    // after the loop.
    EXPECT_EQ(read("XFD1048576"), QStringLiteral("last")) << "the last file read keeps the last cell";
}

// A few hundred bytes of repeated rows and columns, and a small .xlsx of
// 8 million empty shared texts: the counts are checked before anything is
// expanded, so both are refused at once.
TEST_F(SpreadsheetBridgeTest, BombsAreRefusedBeforeTheyAreExpanded)
{
    struct Case {
        const char *name;
        QList<QPair<QString, QByteArray>> parts;
        const char *error;
    };
    // 1048576 × 16384 is about 17.2 billion filled cells, 1000 × 4000 is 4 million from one
    // repeated cell, and 8 million empty shared texts; each count is known from a few attributes
    // or small elements before any cell is built.
    const Case cases[] = {
        {"repeated.ods",
         odsParts(R"(<table:table-row table:number-rows-repeated="1048576"><table:table-cell table:number-columns-repeated="16384" office:value-type="string"><text:p>x</text:p></table:table-cell></table:table-row>)"),
         "filled cells"},
        {"repeated-rows.ods",
         odsParts(R"(<table:table-row table:number-rows-repeated="1000"><table:table-cell table:number-columns-repeated="4000" office:value-type="string"><text:p>x</text:p></table:table-cell></table:table-row>)"),
         "repeating"},
        {"empty-shared-texts.xlsx", xlsxParts(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)", repeat("<si/>", 8'000'000)),
         "shared texts"},
    };
    for (const Case &c : cases) {
        const QString path = package(QLatin1String(c.name), c.parts);
        QElapsedTimer clock;
        clock.start();
        QString error;
        EXPECT_FALSE(openForImport(path, &error)) << c.name;
        // Well under a second on an idle machine; before, 7 seconds and more.
        EXPECT_LT(clock.elapsed(), 3000) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << c.name << ": " << error.toStdString();
    }
}

TEST_F(SpreadsheetBridgeTest, FilesThatAreNoSpreadsheet)
{
    // Semicolon-separated text under an .xlsx name, a zip without spreadsheet parts, a .ods whose
    // content.xml breaks off, and a path with no file: each must fail with a reason.
    const QString text = dir.filePath(QStringLiteral("list.xlsx"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("A1;B1\n");
    file.close();
    const QString zip = package(QStringLiteral("other.zip"), {{QStringLiteral("readme.txt"), "hello"}});
    const QString broken = package(QStringLiteral("broken.ods"),
                                   {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                                    {QStringLiteral("content.xml"), "<office:document-content><table:table"}});
    for (const QString &path : {text, zip, broken, dir.filePath(QStringLiteral("missing.ods"))}) {
        ErstelleExcelTabelle({});
        // A cell set before each open shows that the failed open clears the earlier table.
        SetzeExcelWert({QStringLiteral("A1"), QStringLiteral("before")});
        QString error;
        EXPECT_FALSE(openForImport(path, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(read("A1"), QString()) << "a failed open leaves no old cells behind";
    }
}

TEST_F(SpreadsheetBridgeTest, FileConvertedByLibreOffice)
{
    // The round trip needs LibreOffice on the PATH; without it the test is skipped, not failed.
    const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "libreoffice is not installed";
    ErstelleExcelTabelle({});
    SetzeExcelWert({QStringLiteral("A1"), QStringLiteral("Köf II")});
    SetzeExcelWert({QStringLiteral("AA27"), QStringLiteral("far")});
    SetzeExcelWert({QStringLiteral("B2"), QStringLiteral("two words")});
    QString error;
    const QString xlsx = finishExport(&error);
    ASSERT_FALSE(xlsx.isEmpty()) << error.toStdString();
    for (const char *format : {"ods", "xlsx"}) {
        const QString out = dir.filePath(QStringLiteral("converted-") + QLatin1String(format));
        QProcess process;
        // A user profile inside the temporary folder keeps the conversion away from any existing
        // profile. Each format gets its own output folder, and the first file found in it is the
        // one read.
        process.start(office, {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                               QStringLiteral("--convert-to"), QLatin1String(format), QStringLiteral("--outdir"), out, xlsx});
        // Up to 180000 ms, three minutes, for the conversion to finish.
        ASSERT_TRUE(process.waitForFinished(180000));
        const QString converted = QDir(out).filePath(QDir(out).entryList(QDir::Files).value(0));
        ASSERT_TRUE(openForImport(converted, &error)) << format << error.toStdString();
        EXPECT_EQ(read("A1"), QStringLiteral("Köf II")) << format;
        EXPECT_EQ(read("AA27"), QStringLiteral("far")) << format;
        EXPECT_EQ(read("B2"), QStringLiteral("two words")) << format;
        // A2 was never written and must come back empty after the other program's conversion.
        EXPECT_EQ(read("A2"), QString()) << format;
    }
}

} // namespace
