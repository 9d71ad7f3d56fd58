// Web address templates filled from a model's values, and address titles.
#include "FormateGuard.h"
#include "core/StringUtils.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace StringUtils;

namespace {

WebFetchWerte Beispiel()
{
    // Every field the tests read is filled; the blanks, slash, ampersand and umlaut give the
    // encoding something to do.
    WebFetchWerte w;
    w.kategorie[0] = u"Lok"_s;
    w.gesellschaft = u"DB"_s;
    w.baureihe = u"V 200"_s;
    w.betriebsNr = u"220 001"_s;
    w.hersteller = u"Acme"_s;
    w.epoche = u"III"_s;
    w.artikelNr = u"12/34"_s;
    w.serienNr = u"S1"_s;
    w.haendler = u"H\u00E4ndler & Sohn"_s;
    return w;
}

} // namespace

TEST(WebFetchParameter, FillsEveryKnownVariableIgnoringCase)
{
    FormateGuard g;
    const WebFetchWerte w = Beispiel();
    // A template without variables comes back unchanged.
    EXPECT_EQ(WebFetchParameter(u"http://"_s, w), u"http://"_s);
    // Names match in any letter case, the English and German names fill the same field, and each
    // occurrence is replaced.
    EXPECT_EQ(WebFetchParameter(u"http://x/<rAiLwAy>/<Gesellschaft>/<railway>"_s, w),
              u"http://x/DB/DB/DB"_s);
    EXPECT_EQ(WebFetchParameter(u"http://x/?m=<Maker>&e=<Epoche>&s=<Serial Number>"_s, w),
              u"http://x/?m=Acme&e=III&s=S1"_s);
    // The blank in "220 001" is percent-encoded as %20.
    EXPECT_EQ(WebFetchParameter(u"<Number>|<Betriebsnummer>"_s, w), u"220%20001|220%20001"_s);
    // "Categorie 1" is filled from kategorie[0].
    EXPECT_EQ(WebFetchParameter(u"<Categorie 1>"_s, w), u"Lok"_s);
}

TEST(WebFetchParameter, EncodesValuesSoTheyCannotChangeTheAddress)
{
    FormateGuard g;
    const WebFetchWerte w = Beispiel();
    // The slash in "12/34" becomes %2F, so the value cannot add a path segment.
    EXPECT_EQ(WebFetchParameter(u"http://x/q?a=<Class>&b=<Item Number>"_s, w),
              u"http://x/q?a=V%20200&b=12%2F34"_s);
    // The umlaut is written as its UTF-8 bytes in percent form, and "&" as %26.
    EXPECT_EQ(WebFetchParameter(u"<Dealer>|<H\u00E4ndler>"_s, w),
              u"H%C3%A4ndler%20%26%20Sohn|H%C3%A4ndler%20%26%20Sohn"_s);
    // A value naming another variable is not filled again.
    WebFetchWerte v;
    v.gesellschaft = u"<Maker>#x"_s;
    v.hersteller = u"M"_s;
    // The value is encoded as it is inserted, so "<Maker>" turns into %3C...%3E and "#" into %23,
    // and hersteller never appears.
    EXPECT_EQ(WebFetchParameter(u"<Railway>"_s, v), u"%3CMaker%3E%23x"_s);
}

TEST(WebFetchParameter, EmptyValuesVanishUnknownNamesStay)
{
    FormateGuard g;
    // kategorienName[1] names category 2, so "<Spur>" becomes a variable filled with the empty
    // value while "<Kategorie 2>" stays as written.
    g.formate.kategorienName[1] = u"Spur"_s;
    EXPECT_EQ(WebFetchParameter(u"a<Railway>b<Class>c<Baureihe>d<Spur>e<Kategorie 2>"_s, {}),
              u"abcde<Kategorie 2>"_s);
    // A name that matches no variable, such as "<Railwy>", is left as written.
    EXPECT_EQ(WebFetchParameter(u"<Railwy>"_s, Beispiel()), u"<Railwy>"_s);
}

TEST(URL2Titel, HostWithoutScheme)
{
    const std::pair<const char16_t *, const char16_t *> faelle[] = {
        {u"http://", u"unveraendert"},
        {u"http://abcdefg", u"unveraendert"},
        {u"http://abcdefgh", u"abcdefgh"},
        {u"HTTPS://www.example.org/a/b", u"www.example.org"},
        {u"www.example.org:8080/x", u"www.example.org:8080"},
        {u"/abcdefgh", u""},
    };
    // The two shortest addresses leave the title as it was, the scheme is dropped in any letter
    // case along with the path, a port is kept, and "/abcdefgh" clears the title.
    for (const auto &[adresse, erwartet] : faelle) {
        QString titel = u"unveraendert"_s;
        URL2Titel(QString::fromUtf16(adresse), titel);
        EXPECT_EQ(titel, QString::fromUtf16(erwartet)) << QString::fromUtf16(adresse).toStdString();
    }
}
