// The list exports: the text file byte for byte under every separator and
// the heading switch, the chosen rows, the clipboard text, the spreadsheet's
// cell references, and a folder that cannot be written.
#include "ExportTestHilfen.h"

#include "core/GlobaleDaten.h"
#include "db/Arbeitsanzeige.h"
#include "db/Voreinstellungen.h"
#include "exchange/ClipboardExport.h"
#include "exchange/SpreadsheetBridge.h"
#include "exchange/SpreadsheetExport.h"
#include "exchange/TextExport.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

class ListenExportTest : public ExportTest
{
protected:
    QByteArray TextDatei(const ExportQuelle &quelle)
    {
        TextExport format;
        const QString pfad = Pfad(u"Export.txt"_s);
        EXPECT_TRUE(format.run(quelle, pfad, KeineAnzeige())) << format.lastError().toStdString();
        return Lies(pfad);
    }
};

INSTANTIATE_TEST_SUITE_P(Sqlite, ListenExportTest, ::testing::Values(int(DbKind::Local)), OffeneSammlung::Name);

TEST_P(ListenExportTest, TextFileUnderEverySeparatorAndTheHeadingSwitch)
{
    struct Fall {
        int trenner;
        bool titel;
        QByteArray datei;
    };
    // "ü" is the Mac Roman byte 0x9F; a cell's own ";" stays unquoted.
    const Fall faelle[] = {
        {0, false, "a;b\x9F" "c\n;\x9F\n"},
        {1, false, "a,b\x9F" "c\n,\x9F\n"},
        {2, true, "Eins\tZwei\na\tb\x9F" "c\n\t\x9F\n"},
        {3, true, "Eins Zwei\na b\x9F" "c\n \x9F\n"},
        {7, false, "ab\x9F" "c\n\x9F\n"},
    };
    for (const Fall &fall : faelle) {
        GlobaleDaten::VorEin->SetExportTrenn(fall.trenner);
        GlobaleDaten::VorEin->SetTitelExportieren(fall.titel);
        const ExportQuelle quelle = Liste({u"Eins"_s, u"Zwei"_s}, {{u"a"_s, u"büc"_s}, {u""_s, u"ü"_s}});
        EXPECT_EQ(TextDatei(quelle), fall.datei) << "separator " << fall.trenner;
    }
    GlobaleDaten::VorEin->SetExportTrenn(0);
    const ExportQuelle semikolon = Liste({u"A"_s}, {{u"x;y"_s}});
    EXPECT_EQ(TextDatei(semikolon), "x;y\n"_ba);
}

TEST_P(ListenExportTest, OnlyTheChosenRowsInListOrder)
{
    GlobaleDaten::VorEin->SetTitelExportieren(false);
    ExportQuelle quelle = Liste({u"A"_s, u"B"_s}, {{u"0"_s}, {u"1"_s}, {u"2"_s, u"x"_s}, {u"3"_s}, {u"4"_s},
                                                   {u"5"_s, u"y"_s}},
                                {u"M0"_s, u"M1"_s, u"M2"_s, u"M3"_s, u"M4"_s, u"M5"_s});
    Markiere({5, 2});
    quelle.nurMarkierte = true;
    // The model ID is never written.
    EXPECT_EQ(TextDatei(quelle), "2;x\n5;y\n"_ba);
    quelle.nurMarkierte = false;
    EXPECT_EQ(TextDatei(quelle).count('\n'), 6);

    // The spreadsheet counts exported rows: list rows 2 and 5 go to sheet rows 1 and 2.
    quelle.nurMarkierte = true;
    SpreadsheetExport::FuelleTabelle(quelle);
    for (const auto &[zelle, text] : {std::pair{u"A1"_s, u"2"_s}, {u"B1"_s, u"x"_s}, {u"A2"_s, u"5"_s},
                                      {u"B2"_s, u"y"_s}, {u"A3"_s, u""_s}})
        EXPECT_EQ(SpreadsheetBridge::LeseExcelWert({zelle}), text) << zelle.toStdString();
}

TEST_P(ListenExportTest, SpreadsheetColumn27IsAAAndItsFileOpens)
{
    QStringList titel;
    QStringList zelle;
    for (int c = 0; c < 27; ++c) {
        titel.append(u"T%1"_s.arg(c));
        zelle.append(u"c%1"_s.arg(c));
    }
    const ExportQuelle quelle = Liste(titel, {zelle});
    SpreadsheetBridge::setExportFolder(Pfad(u"sheets"_s));
    QString geoeffnet;
    SpreadsheetBridge::setOpener([&](const QString &pfad) {
        geoeffnet = pfad;
        return true;
    });
    SpreadsheetExport format;
    ASSERT_TRUE(format.run(quelle, {}, KeineAnzeige())) << format.lastError().toStdString();
    EXPECT_EQ(SpreadsheetBridge::LeseExcelWert({u"AA1"_s}), u"c26"_s);
    EXPECT_EQ(SpreadsheetBridge::LeseExcelWert({u"Z1"_s}), u"c25"_s);
    EXPECT_TRUE(QFile::exists(geoeffnet));
    SpreadsheetBridge::setOpener({});
    SpreadsheetBridge::setExportFolder({});
}

TEST_P(ListenExportTest, ClipboardTextIsTabSeparatedAndUnconverted)
{
    GlobaleDaten::VorEin->SetExportTrenn(0);
    GlobaleDaten::VorEin->SetTitelExportieren(true);
    const ExportQuelle quelle = Liste({u"Eins"_s, u"Zwei"_s}, {{u"a"_s, u"ü €"_s}});
    EXPECT_EQ(ClipboardExport::Text(quelle), u"Eins\tZwei\na\tü €\n"_s);
    GlobaleDaten::VorEin->SetTitelExportieren(false);
    EXPECT_EQ(ClipboardExport::Text(Liste({u"A"_s}, {})), QString());
}

TEST_P(ListenExportTest, EmptyListAndAFolderThatCannotBeWritten)
{
    GlobaleDaten::VorEin->SetTitelExportieren(true);
    EXPECT_EQ(TextDatei(Liste({u"A"_s, u"B"_s}, {})), "A;B\n"_ba);
    GlobaleDaten::VorEin->SetTitelExportieren(false);
    EXPECT_EQ(TextDatei(Liste({u"A"_s, u"B"_s}, {})), QByteArray());

    // A file that cannot be put in place (a folder of its name stands there,
    // which stops even the superuser): one message, nothing left behind.
    const QString ordner = Pfad(u"Ziel"_s);
    ASSERT_TRUE(QDir().mkpath(ordner + u"/Export.txt"_s));
    TextExport format;
    EXPECT_FALSE(format.run(Liste({u"A"_s}, {{u"x"_s}}), ordner + u"/Export.txt"_s, KeineAnzeige()));
    EXPECT_TRUE(format.lastError().contains(u"Export.txt"_s)) << format.lastError().toStdString();
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList());
}

} // namespace
