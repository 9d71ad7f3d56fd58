// The list exports: the text file byte for byte (UTF-8, CSV quotes where the
// import needs them) under every separator and the heading switch, the
// chosen rows, the clipboard text, the spreadsheet's headings, cell
// references and values, and a folder that cannot be written.
#include "ExportTestHilfen.h"

#include "core/GlobaleDaten.h"
#include "db/Arbeitsanzeige.h"
#include "db/Voreinstellungen.h"
#include "exchange/ClipboardExport.h"
#include "exchange/SpreadsheetExport.h"
#include "exchange/SpreadsheetFile.h"
#include "exchange/TextExport.h"
#include "exchange/TextQuelle.h"
#include "exchange/ZipPackage.h"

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
    // The spreadsheet export's file, read back.
    SpreadsheetFile Tabelle(const ExportQuelle &quelle, const QString &pfad = {})
    {
        const QString ziel = pfad.isEmpty() ? Pfad(u"Liste.xlsx"_s) : pfad;
        SpreadsheetExport format;
        EXPECT_TRUE(format.run(quelle, ziel, KeineAnzeige())) << format.lastError().toStdString();
        SpreadsheetFile blatt;
        QString fehler;
        EXPECT_TRUE(blatt.load(ziel, &fehler)) << fehler.toStdString();
        return blatt;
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
    // UTF-8 ("ü" is C3 BC); under comma and semicolon a cell that holds the
    // separator or a line end, or begins with a quote, is quoted as in CSV.
    const Fall faelle[] = {
        {0, false, "a;b\xC3\xBC" "c\n;\xC3\xBC\n"},
        {1, false, "a,b\xC3\xBC" "c\n,\xC3\xBC\n"},
        {2, true, "Eins\tZwei\na\tb\xC3\xBC" "c\n\t\xC3\xBC\n"},
        {3, true, "Eins Zwei\na b\xC3\xBC" "c\n \xC3\xBC\n"},
        {7, false, "ab\xC3\xBC" "c\n\xC3\xBC\n"},
    };
    for (const Fall &fall : faelle) {
        GlobaleDaten::VorEin->SetExportTrenn(fall.trenner);
        GlobaleDaten::VorEin->SetTitelExportieren(fall.titel);
        const ExportQuelle quelle = Liste({u"Eins"_s, u"Zwei"_s}, {{u"a"_s, u"büc"_s}, {u""_s, u"ü"_s}});
        EXPECT_EQ(TextDatei(quelle), fall.datei) << "separator " << fall.trenner;
    }
    GlobaleDaten::VorEin->SetExportTrenn(0);
    GlobaleDaten::VorEin->SetTitelExportieren(false);
    const QString besonders = u"ВЛ80к 5\" \U0001F682"_s;
    const ExportQuelle zellen = Liste({u"A"_s, u"B"_s, u"C"_s}, {{u"x;y"_s, u"\"Rheingold\" 1"_s, besonders},
                                                               {u"zwei\nZeilen"_s, u""_s, u"z"_s}});
    const QByteArray datei = TextDatei(zellen);
    EXPECT_EQ(datei, "\"x;y\";\"\"\"Rheingold\"\" 1\";" + besonders.toUtf8() + "\n\"zwei\nZeilen\";;z\n");
    // The import reads every cell back as it was.
    const auto saetze = TextQuelle::Zerlege(TextQuelle::Dekodiere(datei).value_or(QString()), u';');
    ASSERT_EQ(saetze.size(), 2);
    EXPECT_EQ(saetze[0].second, (QStringList{u"x;y"_s, u"\"Rheingold\" 1"_s, besonders}));
    EXPECT_EQ(saetze[1].second, (QStringList{u"zwei\nZeilen"_s, u""_s, u"z"_s}));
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

    // The spreadsheet counts exported rows after its heading row: list rows
    // 2 and 5 go to sheet rows 2 and 3.
    quelle.nurMarkierte = true;
    const SpreadsheetFile blatt = Tabelle(quelle);
    for (const auto &[zelle, text] : {std::pair{u"A1"_s, u"A"_s}, {u"A2"_s, u"2"_s}, {u"B2"_s, u"x"_s},
                                      {u"A3"_s, u"5"_s}, {u"B3"_s, u"y"_s}, {u"A4"_s, u""_s}})
        EXPECT_EQ(blatt.cell(*SpreadsheetFile::parseReference(zelle)), text) << zelle.toStdString();
}

TEST_P(ListenExportTest, SpreadsheetHeadingsAndNumbersAmountsAndDatesAsValues)
{
    QStringList titel;
    QStringList zelle;
    for (int c = 0; c < 27; ++c) {
        titel.append(u"T%1"_s.arg(c));
        zelle.append(u"c%1"_s.arg(c));
    }
    // Amounts with "," decimals and "'" thousands, dates as d.m.y.
    const QStringList werte{u"BR 01"_s, u"2"_s, u"12.5"_s, u"1'250,50"_s, u"01.02.2005"_s, u"01.05.1850"_s, u"007"_s, u"=1+1"_s};
    for (int c = 0; c < werte.size(); ++c)
        zelle[c] = werte[c];
    ExportQuelle quelle = Liste(titel, {zelle, {u"x"_s, u""_s, u"kein"_s}});
    using A = ExportSpaltenArt;
    quelle.spaltenArten = {A::Text, A::Zahl, A::Zahl, A::Betrag, A::Datum, A::Datum, A::Text, A::Text};
    const QString pfad = Pfad(u"Export.xlsx"_s);
    const SpreadsheetFile blatt = Tabelle(quelle, pfad);
    const auto text = [&](const char16_t *ref) { return blatt.cell(*SpreadsheetFile::parseReference(QString::fromUtf16(ref))); };
    EXPECT_EQ(text(u"A1"), u"T0"_s);
    EXPECT_EQ(text(u"AA1"), u"T26"_s);
    EXPECT_EQ(text(u"AA2"), u"c26"_s);
    // Read back as values: numbers with a point, dates by their date format.
    EXPECT_EQ(text(u"A2"), u"BR 01"_s);
    EXPECT_EQ(text(u"B2"), u"2"_s);
    EXPECT_EQ(text(u"C2"), u"12.5"_s);
    EXPECT_EQ(text(u"D2"), u"1250.5"_s);
    EXPECT_EQ(text(u"E2"), u"2005-02-01"_s);
    // Before the spreadsheet's first day, in a text column, or no number: the text.
    EXPECT_EQ(text(u"F2"), u"01.05.1850"_s);
    EXPECT_EQ(text(u"G2"), u"007"_s);
    EXPECT_EQ(text(u"H2"), u"=1+1"_s);
    EXPECT_EQ(text(u"C3"), u"kein"_s);
    const ZipPackage zip(pfad);
    const QByteArray styles = zip.read(u"xl/styles.xml"_s).value_or(QByteArray());
    EXPECT_TRUE(styles.contains("#,##0.00")) << styles.toStdString();
    EXPECT_TRUE(styles.contains("dd.mm.yyyy")) << styles.toStdString();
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
