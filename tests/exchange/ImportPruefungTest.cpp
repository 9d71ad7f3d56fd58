// The cell checks of every import with their exact messages, the category
// chain, the value rules of switch and count cells, the text sources (line
// ends, missing columns, Mac Roman and UTF-8, clipboard) and the spreadsheet
// cell forms; no database (the lookups are a stand-in).
#include "core/FormatEinstellungen.h"
#include "core/StringUtils.h"
#include "exchange/Import.h"
#include "exchange/ImportNachschlagen.h"
#include "exchange/SpreadsheetFile.h"
#include "exchange/SpreadsheetImport.h"
#include "exchange/TabellenImport.h"
#include "exchange/TextQuelle.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Categories: level 1 "Dampf" (N1) and "Diesel" (N2); level 2 "Tender" (N11)
// below N1; level 3 "Schwer" below N1 and below N11. Makers "Alpha".
class StandIn : public ImportNachschlagen
{
public:
    // A category exists at a level when its name joined with the level number is in ebenen, for
    // example "Tender2".
    bool KategorieAufEbene(const QString &wert, int ebene) override
    {
        return ebenen.contains(wert + QString::number(ebene));
    }
    // Answers the number of wert below mutter, with "Top" as the parent of level 1; an unknown
    // pair gives an empty string.
    QString KategorieUnter(const QString &wert, const QString &mutter) override
    {
        return unter.value(mutter + u'/' + wert);
    }
    // Keyed by kind and value, so "Hersteller/Alpha" gives V1 and an unknown value gives an empty
    // string.
    QString VorgabeID(const QString &wert, const QString &art) override { return vorgaben.value(art + u'/' + wert); }
    // Fails while schreibbar is false. Otherwise the value gets the ID NEU, which later VorgabeID
    // calls find.
    bool ErgaenzeVorgabe(const QString &wert, const QString &art) override
    {
        if (!schreibbar)
            return false;
        vorgaben.insert(art + u'/' + wert, u"NEU"_s);
        return true;
    }
    bool AutoSeriennummer() override { return autoSerie; }

    QSet<QString> ebenen{u"Dampf1"_s, u"Diesel1"_s, u"Tender2"_s, u"Schwer3"_s};
    // Schwer has two parents, N1 and N11, so its number depends on which level it hangs below.
    QHash<QString, QString> unter{{u"Top/Dampf"_s, u"N1"_s},
                                  {u"Top/Diesel"_s, u"N2"_s},
                                  {u"N1/Tender"_s, u"N11"_s},
                                  {u"N1/Schwer"_s, u"N13"_s},
                                  {u"N11/Schwer"_s, u"N113"_s}};
    QHash<QString, QString> vorgaben{{u"Hersteller/Alpha"_s, u"V1"_s}};
    bool schreibbar = true;
    bool autoSerie = false;
};

// Installs the fixed formats for each test and removes them afterwards, so amounts and dates are
// read with the same separators.
class Formate : public ::testing::Test
{
protected:
    void SetUp() override { SetzeFormatEinstellungen(&formate); }
    void TearDown() override { SetzeFormatEinstellungen(nullptr); }
    StandardFormate formate; // "," decimals, "'" thousands, d.m.y dates
};

using Pruefung = Formate;

// One cell check: field number, cell text, expected outcome and, when refused, the exact message
// with ^1 left in place.
struct Fall {
    int feld;
    const char16_t *text;
    bool gueltig;
    const char16_t *meldung; // when refused
};

TEST_F(Pruefung, EachKindAcceptsAndRefusesWithItsMessage)
{
    // Whole numbers may carry a sign and must fit in 32 bits: 2147483647 passes and one more is
    // refused. Amounts allow at most two decimals and the ' separator, with 21474836,47
    // (2147483647 hundredths) as the largest. Floating values take both "," and ".", dates must
    // exist, and an empty cell passes for the kinds tested with it.
    const Fall faelle[] = {
        {7, u"", true, u""},
        {7, u"x", true, u""},
        {13, u"", true, u""},
        {17, u"12", true, u""},
        {17, u"-3", true, u""},
        {17, u"1-2", true, u""},
        {17, u"2.5", false, u"The value \"^1\" ist not a number"},
        {17, u"2147483647", true, u""},
        {17, u"2147483648", false, u"The value \"^1\" ist not a number"},
        {33, u"99999999999", false, u"The value \"^1\" ist not a number"},
        {26, u"", true, u""},
        {26, u"0", true, u""},
        {26, u"ja", false, u"Thevalue \"^1\" is not a boolean value"},
        {19, u"12,5", true, u""},
        {19, u"-1.5", true, u""},
        {19, u"1.2.3", false, u"The value \"^1\" not a floating number"},
        {19, u"abc", false, u"The value \"^1\" not a floating number"},
        {40, u"", true, u""},
        {40, u"24.12.2020", true, u""},
        {40, u"31.02.2020", false, u"The value \"^1\" is not a date"},
        {36, u"", true, u""},
        {36, u"1'234,50", true, u""},
        {36, u"12,345", false, u"Der Wert \"^1\" ist kein Betrag"},
        {36, u"21474836,47", true, u""},
        {36, u"21474836,48", false, u"Der Wert \"^1\" ist kein Betrag"},
        {36, u"99999999999999", false, u"Der Wert \"^1\" ist kein Betrag"},
        {11, u"Alpha", true, u""},
        {11, u"Beta", false, u"Value \"^1\" doesn't exist"},
        {20, u"/nirgends/bild.png", false, u"The associated picture is not available"},
        {70, u"beliebig lang", true, u""},
    };
    StandIn lookups;
    Import pruefung(lookups);
    for (const Fall &f : faelle) {
        // Seeded with a marker, so an accepted cell shows that the message was left untouched.
        QString meldung = u"unverändert"_s;
        const bool ok = pruefung.TesteFeld(*ImportFelder::FeldNummer(f.feld), QString::fromUtf16(f.text), false, {},
                                           meldung);
        EXPECT_EQ(ok, f.gueltig) << f.feld << " " << QString::fromUtf16(f.text).toStdString();
        EXPECT_EQ(meldung, f.gueltig ? u"unverändert"_s : QString::fromUtf16(f.meldung))
            << f.feld << " " << QString::fromUtf16(f.text).toStdString();
    }
    // The length check names its maximum and counts characters, not bytes.
    QString meldung;
    // Characters that take two bytes in UTF-8 still pass at 250, so the limit applies to QString
    // length.
    EXPECT_TRUE(pruefung.TesteTextLaenge(QString(250, QChar(0x0416)), 250, meldung));
    EXPECT_FALSE(pruefung.TesteTextLaenge(QString(251, u'x'), 250, meldung));
    EXPECT_EQ(meldung, u"The text may contain up to 250 characters"_s);
}

TEST_F(Pruefung, CategoryChainRunsAlongTheRowAndStartsAnewPerRow)
{
    StandIn lookups;
    Import pruefung(lookups);
    QString m;
    // The checker keeps the parent found for each level; "Dampf" makes N1 the parent of the later
    // levels.
    EXPECT_TRUE(pruefung.TesteKategorie(u"Dampf"_s, 0, m));
    // An empty level is accepted and leaves the parent unchanged.
    EXPECT_TRUE(pruefung.TesteKategorie(u""_s, 1, m));
    EXPECT_TRUE(pruefung.TesteKategorie(u"Schwer"_s, 2, m)); // below level 1 when level 2 is empty
    // A wrong level 1 makes every higher level of the row wrong, also an empty one.
    pruefung.ResetKategorien();
    // Elektro is not a level-1 category.
    EXPECT_FALSE(pruefung.TesteKategorie(u"Elektro"_s, 0, m));
    EXPECT_EQ(m, u"Category \"^1\" doesn't exist"_s);
    EXPECT_FALSE(pruefung.TesteKategorie(u""_s, 1, m));
    // A new row does not meet the previous row's levels.
    pruefung.ResetKategorien();
    // Tender exists only below Dampf, and this row has no level 1 yet, so it is refused.
    EXPECT_FALSE(pruefung.TesteKategorie(u"Tender"_s, 1, m));
    // The import takes the numbers along the chain; a gap keeps the parent.
    EXPECT_EQ(pruefung.ImportiereKategorie({u"Dampf"_s, u""_s, u"Schwer"_s, u""_s, u""_s}),
              (std::array<QString, 5>{u"N1"_s, u"Top"_s, u"N13"_s, u"Top"_s, u"Top"_s}));
}

TEST_F(Pruefung, SupplementAddsMissingValuesAndRefusesWhenTheyCannotBeWritten)
{
    StandIn lookups;
    Import pruefung(lookups);
    QString m;
    // With supplementing on, the unknown maker is added through ErgaenzeVorgabe and is then found
    // with ID NEU.
    EXPECT_TRUE(pruefung.TesteVorgabewerte(u"Gamma"_s, u"Hersteller"_s, true, m));
    EXPECT_EQ(lookups.VorgabeID(u"Gamma"_s, u"Hersteller"_s), u"NEU"_s);
    lookups.schreibbar = false;
    // When the add fails, the refusal uses the same message as a missing value.
    EXPECT_FALSE(pruefung.TesteVorgabewerte(u"Delta"_s, u"Hersteller"_s, true, m));
    EXPECT_EQ(m, u"Value \"^1\" doesn't exist"_s);
    // The serial number is a number under automatic serial numbers only.
    EXPECT_TRUE(pruefung.TesteFeld(*ImportFelder::FeldNummer(18), u"A-17"_s, false, {}, m));
    lookups.autoSerie = true;
    // The same text for field 18 is refused only once the lookups report automatic serial numbers.
    EXPECT_FALSE(pruefung.TesteFeld(*ImportFelder::FeldNummer(18), u"A-17"_s, false, {}, m));
}

TEST(ImportBild, NamesResolveInsideTheBaseFolderOnly)
{
    // Creates basis/lok.png inside the folder and draussen.png one level above it, one byte each.
    QTemporaryDir ordner;
    QDir(ordner.path()).mkpath(u"basis"_s);
    for (const QString name : {u"basis/lok.png"_s, u"draussen.png"_s}) {
        QFile f(ordner.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const QString basis = ordner.filePath(u"basis"_s);
    EXPECT_FALSE(Import::BildDatei(u"lok.png"_s, basis).isEmpty());
    // Without a base folder, a relative name resolves to nothing.
    EXPECT_TRUE(Import::BildDatei(u"lok.png"_s, {}).isEmpty());
    // A relative name that leaves the base folder is refused, although the file exists.
    EXPECT_TRUE(Import::BildDatei(u"../draussen.png"_s, basis).isEmpty());
    // An absolute path is accepted even outside the base folder.
    EXPECT_FALSE(Import::BildDatei(ordner.filePath(u"draussen.png"_s), basis).isEmpty());
    EXPECT_TRUE(Import::BildDatei(u"."_s, basis).isEmpty()); // a folder is no picture
}

TEST(ImportWerte, SwitchAndCountCells)
{
    // Only "x" and "1" switch on; a blank, an empty cell or any other text is off.
    const std::pair<const char16_t *, bool> schalter[] = {{u"x", true}, {u"1", true}, {u"0", false},
                                                          {u" ", false}, {u"", false}, {u"ja", false}};
    for (const auto &[text, wert] : schalter)
        EXPECT_EQ(ImportSchalter(QString::fromUtf16(text)), wert) << QString::fromUtf16(text).toStdString();
    // Counts are truncated toward zero, and non-numbers count as 0.
    EXPECT_EQ(ImportAnzahl(u"2.7"_s), 2);
    EXPECT_EQ(ImportAnzahl(u"abc"_s), 0);
    EXPECT_EQ(ImportAnzahl(u""_s), 0);
}

TEST(TextQuelle, LinesEndAtCrLfOrBothAndEmptyLinesGiveNoRecord)
{
    const auto saetze = TextQuelle::Zerlege(u"a;b\r\nc;d\re\n\n;\n"_s, u';');
    ASSERT_EQ(saetze.size(), 4);
    EXPECT_EQ(saetze[0], (std::pair<int, QStringList>{1, {u"a"_s, u"b"_s}}));
    EXPECT_EQ(saetze[1], (std::pair<int, QStringList>{2, {u"c"_s, u"d"_s}}));
    EXPECT_EQ(saetze[2], (std::pair<int, QStringList>{3, {u"e"_s}}));
    EXPECT_EQ(saetze[3], (std::pair<int, QStringList>{5, {u""_s, u""_s}})); // a line of separators stays
    EXPECT_TRUE(TextQuelle::Zerlege(QString(), u';').isEmpty());
    EXPECT_TRUE(TextQuelle::Zerlege(u"\r\n\n"_s, u';').isEmpty());
    // No quoting, no trimming; a blank separates too.
    EXPECT_EQ(TextQuelle::Zerlege(u"\"a b\"  c"_s, u' ').first().second,
              (QStringList{u"\"a"_s, u"b\""_s, u""_s, u"c"_s}));
}

TEST(TextQuelle, MacRomanUnlessTheBytesAreUtf8)
{
    EXPECT_EQ(TextQuelle::Dekodiere(QByteArray("Gr\x9f\xa7" "e")).value_or(QString()), u"Grüße"_s);      // Mac Roman
    EXPECT_EQ(TextQuelle::Dekodiere(QByteArray("Gr\xc3\xbc\xc3\x9f" "e")).value_or(QString()), u"Grüße"_s); // UTF-8
    EXPECT_EQ(TextQuelle::Dekodiere(QByteArray("plain")).value_or(QString()), u"plain"_s);
}

TEST(TextQuelle, ClipboardStopsAtTheFirstEmptyLine)
{
    // Tabs separate cells. The line of only tabs is kept as three empty cells, and the empty line
    // after it ends the input, so "c" is never read.
    const auto saetze = TextQuelle::ZerlegeClipboard(u"a\tb\r\n\t\t\n\nc"_s);
    ASSERT_EQ(saetze.size(), 2);
    EXPECT_EQ(saetze[1].second, (QStringList{u""_s, u""_s, u""_s}));
    // A last line without a line end still counts as a record.
    EXPECT_EQ(TextQuelle::ZerlegeClipboard(u"ohne Zeilenende"_s).size(), 1);
}

TEST(Vorschau, MissingSourceColumnsGiveEmptyCells)
{
    Vorschau v;
    // Source columns 1 and 3 feed fields 7 and 13. The record has only two cells, so the cell for
    // column 3 stays empty.
    v.spaltenNummer = {7, 13};
    v.spaltenZuordnung = {1, 3};
    v.Fuelle({{4, {u"BR 01"_s, u"x"_s}}});
    ASSERT_EQ(v.zeilen.size(), 1);
    EXPECT_EQ(v.zeilen[0].zellen, (QStringList{u"BR 01"_s, u""_s}));
    // The source line number stays with the row.
    EXPECT_EQ(v.zeilen[0].quellZeile, 4);
}

using ZellenForm = Formate;

TEST_F(ZellenForm, NeutralSpreadsheetFormsBecomeWhatTheChecksTake)
{
    using A = ImportFelder::Art;
    // Amounts take the decimal comma of the fixed formats, floating values keep the point and lose
    // the exponent, and ISO dates become day.month.year without the time. TRUE and FALSE become 1
    // and 0 for switches only. Text kinds, unreadable cells and empty cells stay as they are.
    const std::tuple<const char16_t *, A, const char16_t *> faelle[] = {
        {u"1234.5", A::Betrag, u"1234,5"},   {u"-3", A::Betrag, u"-3"},
        {u"12.75", A::Flieskomma, u"12.75"}, {u"1e-05", A::Flieskomma, u"0.00001"},
        {u"1990", A::Jahr, u"1990"},         {u"2", A::Anzahl, u"2"},
        {u"2020-12-24", A::Datum, u"24.12.2020"}, {u"2020-12-24 10:30:00", A::Datum, u"24.12.2020"},
        {u"TRUE", A::Schalter, u"1"},        {u"FALSE", A::Schalter, u"0"},
        {u"TRUE", A::Text, u"TRUE"},         {u"2020-12-24", A::Text, u"2020-12-24"},
        {u"abc", A::Betrag, u"abc"},         {u"", A::Datum, u""},
    };
    for (const auto &[zelle, art, erwartet] : faelle)
        EXPECT_EQ(SpreadsheetImport::ImportText(QString::fromUtf16(zelle), art), QString::fromUtf16(erwartet))
            << QString::fromUtf16(zelle).toStdString();
}

TEST(SpreadsheetImport, ReadsTheUsedRangeAndSkipsEmptyRows)
{
    // Positions are {row, column}: row 1 holds a title, row 3 a value in column 28, row 4 a value
    // only in column 2, and row 5 a blank in column 28.
    SpreadsheetFile blatt;
    blatt.setCell({1, 1}, u"Titel"_s);
    blatt.setCell({3, 1}, u"BR 01"_s);
    blatt.setCell({3, 28}, u"x"_s);
    blatt.setCell({4, 2}, u"nur ungenutzt"_s);
    blatt.setCell({5, 28}, u" "_s);
    int letzte = 0;
    // The last used row is found over all cells; it is 5 here.
    blatt.forEachCell([&](CellPosition p, const QString &) { letzte = std::max(letzte, p.row); });
    QStringList gelesen;
    // Only columns 1 and 28 are read, so row 4, with a value only in column 2, gives no record.
    // References are column letters plus row number, and column 28 is AB.
    const auto saetze = SpreadsheetImport::LeseZeilen(letzte, {1, 28}, [&](const QString &ref) {
        gelesen.append(ref);
        return blatt.cell(*SpreadsheetFile::parseReference(ref));
    });
    ASSERT_EQ(saetze.size(), 3);
    EXPECT_EQ(saetze[0].first, 1);
    EXPECT_EQ(saetze[1].first, 3);
    EXPECT_EQ(saetze[1].second.value(27), u"x"_s);
    EXPECT_EQ(saetze[2].first, 5); // a blank is a value
    EXPECT_TRUE(gelesen.contains(u"AB5"_s));
    EXPECT_FALSE(gelesen.contains(u"B4"_s));
}

} // namespace
