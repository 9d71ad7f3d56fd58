// The tag notation, the value encodings and the picture scaling.
#include "sync/SyncBilder.h"
#include "sync/SyncFormat.h"
#include "sync/SyncTabellen.h"

#include "db/BildSpeicher.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace SyncDirekt;

namespace {

// One case: a text, the tag to look for and the value expected.
struct TeilFall {
    const char *text;
    const char *tag;
    const char *erwartet;
};

TEST(SyncFormat, FelderWerdenWieImProtokollGelesen)
{
    const TeilFall faelle[] = {
        {"<ID>7</ID>", "id", "7"},                           // any case
        {"<id>1</id><id>2</id>", "id", "1"},                 // the first field decides
        {"<x>1</x>", "id", ""},                              // missing
        {"</id><id>5", "id", ""},                            // closing tag before the opening one
        {"<id2>9</id2><id>3</id>", "id", "3"},               // a longer name is another tag
        {"<wert>a</wert>b</wert>", "wert", "a"},             // a value ends at its own closing tag
        {"<notiz>x < y\r\n</notiz>", "notiz", "x < y\r\n"},  // no escaping
        {"<bild>a</bild><bildgeaendert>b</bildgeaendert>", "bildgeaendert", "b"},
    };
    // Every case goes through three readers, which must agree. For TabellenFelder, the tag sits at
    // index 1 of the table, so the lookup is checked at a position other than 0.
    for (const TeilFall &f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        const QString tag = QString::fromUtf8(f.tag);
        EXPECT_EQ(GetTeilInhalt(text, tag), QString::fromUtf8(f.erwartet)) << f.text;
        EXPECT_EQ(ZeilenFelder(text).wert(tag), QString::fromUtf8(f.erwartet)) << f.text;
        const TagTabelle tags({u"vorne", tag, u"hinten"});
        EXPECT_EQ(TabellenFelder(text, tags).wert(1), QString::fromUtf8(f.erwartet)) << f.text;
    }
    // Fields in any order and case, a tag outside the table, a name with a "<".
    const TagTabelle tags({u"id", u"BildBin", u"datum"});
    // "<i" before "<id>" is no tag, and names match in any case and order. A present but empty
    // field reads as an empty non-null string, so vorhanden tells it apart from an absent one.
    const TabellenFelder t(u"<DATUM>d</Datum><x>1</x><bildbin></BILDBIN><i<id>7</iD>"_s, tags);
    EXPECT_EQ(t.wert(0), u"7"_s);
    EXPECT_TRUE(t.vorhanden(1));
    EXPECT_TRUE(t.wert(1).isEmpty() && !t.wert(1).isNull());
    EXPECT_EQ(t.wert(2), u"d"_s);
    // A name outside the table gives -1.
    EXPECT_EQ(tags.nummer(u"x", 0), -1);
    const ZeilenFelder z(u"<ID>1</ID><Leer></Leer>"_s);
    EXPECT_TRUE(z.vorhanden(u"leer"));
    EXPECT_FALSE(z.vorhanden(u"fehlt"));

    QString zeile;
    // The tag is written in lower case, and the value goes out without escaping, "&" included.
    SchreibeZeile(zeile, u"BildGeaendert", u"a&b");
    EXPECT_EQ(zeile, u"<bildgeaendert>a&b</bildgeaendert>"_s);
}

// Rows are <Zeile> elements in any case. Reading stops at the first empty row, and text without a
// row element gives none.
TEST(SyncFormat, ZeilenlisteEndetAnDerErstenLeerenZeile)
{
    const struct {
        const char *parameter;
        QStringList zeilen;
    } faelle[] = {
        {"", {}},
        {"<Zeile><id>1</id></Zeile><zeile><id>2</id></zeile>", {u"<id>1</id>"_s, u"<id>2</id>"_s}},
        {"<Zeile><id>1</id></Zeile><Zeile></Zeile><Zeile><id>3</id></Zeile>", {u"<id>1</id>"_s}},
        {"kein Zeilenelement", {}},
    };
    for (const auto &f : faelle) {
        const QString parameter = QString::fromUtf8(f.parameter);
        ZeilenLeser leser(parameter);
        QStringList gelesen;
        QStringView zeile;
        while (leser.naechste(zeile))
            gelesen.append(zeile.toString());
        EXPECT_EQ(gelesen, f.zeilen) << f.parameter;
    }
}

// The word is the opening tag's name as written. The parameter runs up to the closing tag of that
// name in any case, and whitespace after the closing tag is ignored. Without a closing tag the
// parameter is empty; without a tag both are empty.
TEST(SyncFormat, BefehlUndParameter)
{
    const struct {
        const char *befehl;
        const char *wort;
        const char *parameter;
    } faelle[] = {
        {"<GetModelle></GetModelle>", "GetModelle", ""},
        {"<GlobalReset>1</GlobalReset>", "GlobalReset", "1"},
        {"<GlobalReset>1</GlobalReset>\r\n", "GlobalReset", "1"}, // a line end after the closing tag does no harm
        {"<SetHistorie><Zeile><id>1</id></Zeile></SetHistorie> ", "SetHistorie", "<Zeile><id>1</id></Zeile>"},
        {"<globalreset>1</GLOBALRESET>", "globalreset", "1"},
        {"<TesteVerbindung>x", "TesteVerbindung", ""}, // no closing tag: cut by its length
        {"ohne Tag", "", ""},
        {"", "", ""},
    };
    for (const auto &f : faelle) {
        QString wort;
        QString parameter;
        TeileParamter(QString::fromUtf8(f.befehl), wort, parameter);
        EXPECT_EQ(wort, QString::fromUtf8(f.wort)) << f.befehl;
        EXPECT_EQ(parameter, QString::fromUtf8(f.parameter)) << f.befehl;
    }
}

TEST(SyncFormat, DatenWahrheitswerteKategorienZahlen)
{
    // 1716-01-01 00:00 is the earliest date written as itself. Anything earlier, or an invalid
    // date, becomes LeeresDatum.
    const QDateTime mitternacht1716(QDate(1716, 1, 1), QTime(0, 0));
    EXPECT_EQ(Date2SQLDate(mitternacht1716), u"1716-01-01 00:00:00 +0000"_s);
    EXPECT_EQ(Date2SQLDate(QDateTime(QDate(1715, 12, 31), QTime(23, 59))), LeeresDatum.toString());
    EXPECT_EQ(Date2SQLDate(QDateTime()), LeeresDatum.toString());
    EXPECT_EQ(Date2SQLDate(QDateTime(QDate(2024, 3, 9), QTime(7, 5, 4))), u"2024-03-09 07:05:04 +0000"_s);

    const QDate keinDatum(1715, 1, 1);
    EXPECT_EQ(SQLDate2Date(LeeresDatum).date(), keinDatum);
    // The "+0000" suffix is optional when reading. LeeresDatum, unreadable text and empty text all
    // read as 1715-01-01.
    EXPECT_EQ(SQLDate2Date(u"1970-01-01 00:00:00"_s), QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
    EXPECT_EQ(SQLDate2Date(u"2024-03-09 07:05:04 +0000"_s), QDateTime(QDate(2024, 3, 9), QTime(7, 5, 4)));
    EXPECT_EQ(SQLDate2Date(u"kein Datum"_s).date(), keinDatum); // unreadable: the no-date value
    EXPECT_EQ(SQLDate2Date(u""_s).date(), keinDatum);

    // Only exactly "1" is true; "true" and " 1" are not.
    EXPECT_TRUE(Text2Boolean(u"1"));
    for (const char *falsch : {"0", "", "true", " 1"})
        EXPECT_FALSE(Text2Boolean(QString::fromUtf8(falsch))) << falsch;
    EXPECT_EQ(Boolean2Text(true), u"1"_s);
    EXPECT_EQ(Boolean2Text(false), u"0"_s);

    // An empty category is written as "-undefined-", and that word reads back as empty in any
    // case, but only as the whole text.
    EXPECT_EQ(Kategorie2SQLKategorie({}), u"-undefined-"_s);
    EXPECT_EQ(Kategorie2SQLKategorie(u"20000"_s), u"20000"_s);
    EXPECT_EQ(SQLKategorie2Kategorie(u"-UNDEFINED-"_s), QString());
    EXPECT_EQ(SQLKategorie2Kategorie(u"x-undefined-"_s), u"x-undefined-"_s);
    EXPECT_EQ(SQLKategorie2Kategorie({}), QString());

    const struct {
        const char *text;
        int ganz;
        double zahl;
    } zahlen[] = {
        {"1250", 1250, 1250}, {"12.50", 12, 12.5}, {"-2", -2, -2},   {"2.7", 2, 2.7},
        {"", 0, 0},           {"abc", 0, 0},       {"0.75", 0, 0.75}, {"99999999999", 2147483647, 99999999999.0},
    };
    // LeseGanzzahl cuts toward zero ("2.7" gives 2, "12.50" gives 12) and caps 99999999999 at
    // 2147483647. Unreadable or empty text gives 0 from both readers.
    for (const auto &z : zahlen) {
        EXPECT_EQ(LeseGanzzahl(QString::fromUtf8(z.text)), z.ganz) << z.text;
        EXPECT_DOUBLE_EQ(LeseZahl(QString::fromUtf8(z.text)), z.zahl) << z.text;
    }
}

TEST(SyncBilder, BilderFuellenIhrenKastenAufEinerSeite)
{
    const struct {
        int w, h, boxW, boxH;
        int erwartetW, erwartetH; // 0: not sent
    } faelle[] = {
        {1024, 768, 260, 250, 260, 195}, {2000, 3000, 260, 250, 166, 250}, {5, 100, 260, 250, 12, 250},
        {100, 50, 260, 250, 260, 130},   {640, 480, 184, 115, 153, 115},   {260, 250, 260, 250, 260, 250},
        {130, 125, 260, 250, 260, 250},  {100, 5, 260, 250, 0, 0},         {10000, 10, 260, 250, 0, 0},
        {10001, 100, 260, 250, 0, 0},
    };
    // The picture keeps its shape and is scaled by the smaller of the two box ratios, also upward.
    // For example, 1024x768 in 260x250 takes 260/1024, giving 260x195. 5x100 takes 250/100 = 2.5,
    // giving 12.5 cut to 12 by 250. 640x480 in 184x115 gives 153x115. The rows expecting 0x0 give
    // a null picture, which is not sent.
    for (const auto &f : faelle) {
        QImage bild(f.w, f.h, QImage::Format_RGB32);
        bild.fill(Qt::red);
        const QImage klein = ReduziereBild(bild, f.boxW, f.boxH);
        EXPECT_EQ(klein.size(), QSize(f.erwartetW, f.erwartetH)) << f.w << "x" << f.h;
    }
    EXPECT_TRUE(ReduziereBild(QImage(), 260, 250).isNull());
}

TEST(SyncBilder, BildfeldGehtAlsBase64JpegInEinerZeileUndZurueck)
{
    QImage bild(800, 600, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    QString zeile;
    // The field is the lower-case tag name plus "bin", holding base64 JPEG in one unbroken line.
    // The 800x600 picture comes back at 260x195.
    SchreibeBild(zeile, u"Bild1", bild, ModellBildBreite, ModellBildHoehe);
    ASSERT_TRUE(zeile.startsWith(u"<bild1bin>"_s));
    ASSERT_TRUE(zeile.endsWith(u"</bild1bin>"_s));
    EXPECT_FALSE(zeile.contains(u'\n'));
    const QString text = GetTeilInhalt(zeile, u"Bild1Bin");
    EXPECT_GT(text.size(), 76);
    EXPECT_EQ(Text2Bild(text).size(), QSize(260, 195));
    EXPECT_TRUE(QByteArray::fromBase64(text.toLatin1()).startsWith("\xFF\xD8")); // a JPEG file

    // A null picture writes nothing.
    QString leer;
    SchreibeBild(leer, u"Bild", QImage(), LebenBildBreite, LebenBildHoehe);
    EXPECT_TRUE(leer.isEmpty());
    // The empty text, the delete mark, a base64 string that is no picture and text that is not
    // base64 all give a null picture.
    for (const char *keinBild : {"", "<Del>", "bm90IGEgcGljdHVyZQ==", "%%%"})
        EXPECT_TRUE(Text2Bild(QString::fromUtf8(keinBild)).isNull()) << keinBild;
    // The delete mark matches in any case, but only as the whole text.
    EXPECT_TRUE(IstLoeschMarke(u"<del>"));
    EXPECT_FALSE(IstLoeschMarke(u"<Del> "));
}

} // namespace
