// Money, number and year texts with pinned formats.
#include "FormateGuard.h"
#include "core/StringUtils.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace StringUtils;

namespace {

// A money format: decimals, decimal separator, thousands separator.
struct Format {
    // Number of decimal places in an amount, copied into formate.nachstellen by Setze; the cases
    // use 0, 1 and 2, so 15 with 1 place reads "1,5".
    int n;
    // Text between the major and minor part of an amount.
    const char16_t *trenn;
    // Text put between groups of three digits when grouping is asked for; an empty text leaves the
    // digits ungrouped even then, so 123456789 gives "1234567,89".
    const char16_t *tausender;
};

// Two places, comma and apostrophe: 123456 minor units become "1'234,56".
constexpr Format Standard{2, u",", u"'"};
constexpr Format Englisch{2, u".", u","};

// Writes the whole format into the guard's formate; it must run after the guard exists and before
// the call under test, since the functions read those settings.
void Setze(FormateGuard &g, const Format &f)
{
    g.formate.nachstellen = f.n;
    g.formate.trenn = QString::fromUtf16(f.trenn);
    g.formate.tausender = QString::fromUtf16(f.tausender);
}

// betrag is in minor units; zeigeNull decides whether 0 gives "0,00" or an empty text; gruppieren
// whether the thousands text is inserted.
struct BetragFall {
    Format format;
    qint64 betrag;
    bool zeigeNull;
    bool gruppieren;
    const char16_t *text;
};

class Betrag2TextTest : public ::testing::TestWithParam<BetragFall> {};

} // namespace

// Example: Standard and 123456 split into 1234 and 56 (two places), the major part grouped to
// "1'234", then ",56" is appended.
TEST_P(Betrag2TextTest, Formats)
{
    FormateGuard g;
    const BetragFall &f = GetParam();
    Setze(g, f.format);
    EXPECT_EQ(Betrag2Text(f.betrag, f.zeigeNull, f.gruppieren), QString::fromUtf16(f.text));
}

// The sign stays when the major part is 0 (-5 gives "-0,05", -3 with one place gives "-0,3"), zero
// places print no separator at all, and zero without zeigeNull is empty; the 64-bit minimum is
// ungrouped and its magnitude is not negated into overflow.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Betrag2TextTest,
    ::testing::Values(
        BetragFall{Standard, 123456, false, true, u"1'234,56"},
        BetragFall{Standard, 123456, false, false, u"1234,56"},
        BetragFall{Standard, 100000000, false, true, u"1'000'000,00"},
        BetragFall{Standard, -123456, false, true, u"-1'234,56"},
        BetragFall{Standard, -12345, false, true, u"-123,45"},
        BetragFall{Standard, -12345678, false, true, u"-123'456,78"},
        BetragFall{Standard, 5, false, true, u"0,05"},
        BetragFall{Standard, -5, false, true, u"-0,05"},
        BetragFall{Standard, -150, false, true, u"-1,50"},
        BetragFall{Standard, 0, false, true, u""},
        BetragFall{Standard, 0, true, true, u"0,00"},
        BetragFall{Englisch, 123456789, false, true, u"1,234,567.89"},
        BetragFall{Englisch, -5, true, false, u"-0.05"},
        BetragFall{Format{1, u",", u"'"}, 15, false, true, u"1,5"},
        BetragFall{Format{1, u",", u"'"}, -3, false, true, u"-0,3"},
        BetragFall{Format{0, u",", u"'"}, 1234, false, true, u"1'234"},
        BetragFall{Format{0, u",", u"'"}, -1, false, true, u"-1"},
        BetragFall{Format{2, u",", u""}, 123456789, false, true, u"1234567,89"},
        // The 64-bit limits format without overflow.
        BetragFall{Standard, std::numeric_limits<qint64>::min(), false, false,
                   u"-92233720368547758,08"},
        BetragFall{Standard, std::numeric_limits<qint64>::max(), false, true,
                   u"92'233'720'368'547'758,07"}));

namespace {

// text is read under the given format; betrag is the expected result in minor units.
struct LeseFall {
    Format format;
    const char16_t *text;
    qint64 betrag;
};

class Text2BetragTest : public ::testing::TestWithParam<LeseFall> {};

} // namespace

// Both readers must agree on every case, so a change to one has to be made to the other too.
TEST_P(Text2BetragTest, Reads)
{
    FormateGuard g;
    const LeseFall &f = GetParam();
    Setze(g, f.format);
    EXPECT_EQ(Text2Betrag(QString::fromUtf16(f.text)), f.betrag);
    EXPECT_EQ(FixText2Betrag(QString::fromUtf16(f.text)), f.betrag);
}

// Empty or unreadable text gives 0; a dot is accepted as decimal point in the comma format
// ("12.50" is 1250); a missing major part reads as 0 (",5" is 50); short decimals are scaled
// ("12,5" is 1250); extra decimals round half away from zero; anything beyond qint64, even one
// unit above the maximum, gives 0 instead of a clamped value.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Text2BetragTest,
    ::testing::Values(
        LeseFall{Standard, u"", 0}, LeseFall{Standard, u"12", 1200},
        LeseFall{Standard, u"12,5", 1250}, LeseFall{Standard, u"12,50", 1250},
        LeseFall{Standard, u"12,05", 1205}, LeseFall{Standard, u"1'234,56", 123456},
        LeseFall{Standard, u"12.50", 1250}, LeseFall{Standard, u",5", 50},
        LeseFall{Standard, u"-1,50", -150}, LeseFall{Standard, u"-0,50", -50},
        LeseFall{Standard, u"-,50", -50}, LeseFall{Standard, u"abc", 0},
        LeseFall{Englisch, u"1,234.56", 123456}, LeseFall{Englisch, u"-1,234.5", -123450},
        LeseFall{Format{0, u",", u"'"}, u"1'234", 1234},
        LeseFall{Format{1, u",", u"'"}, u"1,5", 15},
        // More decimals than the currency has round to the nearest minor
        // unit instead of adding the digits unscaled (1,505 was once 605).
        LeseFall{Standard, u"1,505", 151}, LeseFall{Standard, u"1,504", 150},
        LeseFall{Standard, u"-1,505", -151}, LeseFall{Standard, u"0,999", 100},
        // Beyond 64 bits nothing is made up.
        LeseFall{Standard, u"92233720368547758,07", std::numeric_limits<qint64>::max()},
        LeseFall{Standard, u"-92233720368547758,08", std::numeric_limits<qint64>::min()},
        LeseFall{Standard, u"92233720368547758,08", 0},
        LeseFall{Standard, u"99999999999999999999999", 0}));

// The second flag makes an empty text invalid and the third rejects an amount of zero; more
// decimals than nachstellen (12,505 with two, 12,5 with none) and values beyond 64 bits are
// refused, while "1-2" passes.
TEST(IstBetrag, ChecksDecimalsDigitsRequiredAndZero)
{
    FormateGuard g;
    EXPECT_TRUE(IstBetrag(u""_s, false, false));
    EXPECT_FALSE(IstBetrag(u""_s, true, false));
    EXPECT_TRUE(IstBetrag(u"1'234,50"_s, false, false));
    EXPECT_FALSE(IstBetrag(u"12,505"_s, false, false));
    EXPECT_FALSE(IstBetrag(u"12a"_s, false, false));
    EXPECT_TRUE(IstBetrag(u"1-2"_s, false, false));
    EXPECT_FALSE(IstBetrag(u"0,00"_s, false, true));
    EXPECT_TRUE(IstBetrag(u"0,01"_s, false, true));
    EXPECT_FALSE(IstBetrag(u"92233720368547758,08"_s, false, false));
    g.formate.nachstellen = 0;
    EXPECT_FALSE(IstBetrag(u"12,5"_s, false, false));
    EXPECT_TRUE(IstBetrag(u"12"_s, false, false));
}

// IstZahl and IstPositivZahl accept an empty text and only ASCII digits; only IstZahl allows a
// minus; IstFlieskomma needs text and accepts one decimal mark, comma or dot, but not two, mixed
// or not.
TEST(Zeichentests, DigitsSignsAndPoints)
{
    EXPECT_TRUE(IstZahl(u"-12"_s));
    EXPECT_FALSE(IstZahl(u"1.5"_s));
    EXPECT_TRUE(IstZahl(QString()));
    EXPECT_FALSE(IstZahl(u"\u0661"_s)); // Arabic-Indic one is no digit here
    EXPECT_TRUE(IstPositivZahl(QString()));
    EXPECT_TRUE(IstPositivZahl(u"123"_s));
    EXPECT_FALSE(IstPositivZahl(u"-1"_s));
    EXPECT_FALSE(IstPositivZahl(u"1.5"_s));
    EXPECT_FALSE(IstFlieskomma(QString()));
    EXPECT_TRUE(IstFlieskomma(u"-1.5"_s));
    EXPECT_TRUE(IstFlieskomma(u"1,5"_s));
    EXPECT_FALSE(IstFlieskomma(u"1.5.5"_s));
    EXPECT_FALSE(IstFlieskomma(u"1,5.5"_s));
}

// Rounds to five places (1/3 gives 0.33333, 2/3 gives 0.66667), drops trailing zeros, gives an
// empty text for 0 unless asked, prints a rounded -0.000001 as "0" with no sign, and takes the
// decimal character from formate.systemKomma, which GetKommaZeichen also returns.
TEST(Double2Text, FiveDecimalsWithTheSystemsCharacter)
{
    FormateGuard g;
    EXPECT_EQ(Double2Text(3, false), u"3"_s);
    EXPECT_EQ(Double2Text(2.5, false), u"2.5"_s);
    EXPECT_EQ(Double2Text(1.0 / 3, false), u"0.33333"_s);
    EXPECT_EQ(Double2Text(2.0 / 3, false), u"0.66667"_s);
    EXPECT_EQ(Double2Text(-1.25, false), u"-1.25"_s);
    EXPECT_EQ(Double2Text(0, false), QString());
    EXPECT_EQ(Double2Text(0, true), u"0"_s);
    EXPECT_EQ(Double2Text(-0.000001, true), u"0"_s);
    g.formate.systemKomma = u","_s;
    EXPECT_EQ(Double2Text(2.5, false), u"2,5"_s);
    EXPECT_EQ(GetKommaZeichen(), u","_s);
}

// Reads the leading number and stops at the first character that cannot continue it ("1.2.3" gives
// 1.2, "-2,25cm" gives -2.25), skips a leading blank, ignores an "e" with no exponent, and gives 0
// for exponents out of double range in either direction.
TEST(Text2Double, ReadsBothDecimalPointsAndTheLeadingNumber)
{
    const std::pair<const char16_t *, double> faelle[] = {
        {u"1,5", 1.5}, {u"1.5", 1.5}, {u"", 0}, {u"abc", 0}, {u"1.2.3", 1.2},
        {u"-2,25cm", -2.25}, {u" 7", 7}, {u"1e3", 1000}, {u"1e", 1},
        {u"1e999", 0}, {u"1e-999", 0}};
    // The case text is streamed into the failure message, so a failing entry names itself.
    for (const auto &[text, wert] : faelle)
        EXPECT_DOUBLE_EQ(Text2Double(QString::fromUtf16(text)), wert)
            << QString::fromUtf16(text).toStdString();
}

// 10000 means "no year": it prints as empty and an empty text reads back as 10000; other years are
// padded to four digits after the sign, and unreadable or int-overflowing text reads as 0.
TEST(Jahre, EmptyYearAndFourDigits)
{
    EXPECT_EQ(Jahr2Text(10000), QString());
    EXPECT_EQ(Jahr2Text(1998), u"1998"_s);
    EXPECT_EQ(Jahr2Text(5), u"0005"_s);
    EXPECT_EQ(Jahr2Text(-5), u"-0005"_s);
    EXPECT_EQ(Jahr2Text(std::numeric_limits<int>::min()), u"-2147483648"_s);
    EXPECT_EQ(Text2Jahr(QString()), 10000);
    EXPECT_EQ(Text2Jahr(u"1998"_s), 1998);
    EXPECT_EQ(Text2Jahr(u"abc"_s), 0);
    EXPECT_EQ(Text2Jahr(u"99999999999"_s), 0);
}
