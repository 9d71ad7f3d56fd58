// Date texts in the four formats, typed shorthands and the 1904 seconds scale.
#include "FormateGuard.h"
#include "core/Hilfsroutinen_Kern.h"
#include "core/StringUtils.h"
#include "core/ZeitUtils.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace StringUtils;

namespace {

// A fixed today keeps stable the cases whose day, month or year is taken from it.
const QDate heute(2024, 6, 15);

struct ParseFall {
    int format;
    const char16_t *text;
    QDate erwartet; // invalid: rejected
};

class ParseDatumTest : public ::testing::TestWithParam<ParseFall> {};

} // namespace

TEST_P(ParseDatumTest, ReadsOrRejects)
{
    FormateGuard g;
    const ParseFall &f = GetParam();
    g.formate.datumFormat = f.format;
    // A date other than the expected one shows that a rejected text leaves the date untouched.
    const QDate vorher(1999, 9, 9);
    QDate datum = vorher;
    const bool ok = ZeitUtils::ParseDatum(QString::fromUtf16(f.text), datum, heute);
    EXPECT_EQ(ok, f.erwartet.isValid()) << QString::fromUtf16(f.text).toStdString();
    EXPECT_EQ(datum, ok ? f.erwartet : vorher);
}

// Format 0 is day.month.year. "15" or "1.3" take the missing parts from heute. A two-digit year
// from 0 to 50 lands in the 2000s and from 51 to 99 in the 1900s, so 50 becomes 2050 and 51
// becomes 1951; three or more digits stay as typed. Digits without separators are read in the
// format's order. A comma separates in format 0 but not in format 1, and a fourth part is ignored.
// A space, letter or sign inside, an impossible day, or an overlong year is rejected.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ParseDatumTest,
    ::testing::Values(
        ParseFall{0, u"1.2.20", QDate(2020, 2, 1)},
        ParseFall{0, u"15", QDate(2024, 6, 15).addDays(0)},
        ParseFall{0, u"3", QDate(2024, 6, 3)},
        ParseFall{0, u"1.3", QDate(2024, 3, 1)},
        ParseFall{0, u"1.3.", QDate(2024, 3, 1)},
        ParseFall{0, u".", heute},
        ParseFall{0, u"31122020", QDate(2020, 12, 31)},
        ParseFall{2, u"12312020", QDate(2020, 12, 31)},
        ParseFall{3, u"20201231", QDate(2020, 12, 31)},
        ParseFall{1, u"05/03/2021", QDate(2021, 3, 5)},
        ParseFall{2, u"03/05/2021", QDate(2021, 3, 5)},
        ParseFall{3, u"2021/03/05", QDate(2021, 3, 5)},
        ParseFall{0, u"1.1.50", QDate(2050, 1, 1)},
        ParseFall{0, u"1.1.51", QDate(1951, 1, 1)},
        ParseFall{0, u"1.1.0", QDate(2000, 1, 1)},
        ParseFall{0, u"1.1.00", QDate(2000, 1, 1)},
        ParseFall{0, u"1.1.100", QDate(100, 1, 1)},
        ParseFall{0, u"1.1.1700", QDate(1700, 1, 1)},
        ParseFall{0, u"29.02.2020", QDate(2020, 2, 29)},
        ParseFall{0, u"1,2,2020", QDate(2020, 2, 1)},
        ParseFall{0, u"1.2.2020.7", QDate(2020, 2, 1)},
        ParseFall{0, u"31.04.2020", QDate()},
        ParseFall{0, u"29.02.2021", QDate()},
        ParseFall{0, u"29.02.1900", QDate()},
        ParseFall{0, u"0.1.2020", QDate()},
        ParseFall{0, u"1.13.2020", QDate()},
        ParseFall{0, u"", QDate()},
        ParseFall{0, u"1. 2.2020", QDate()},
        ParseFall{0, u"1.a.2020", QDate()},
        ParseFall{0, u"1.-2.2020", QDate()},
        ParseFall{1, u"1,2,2020", QDate()},
        ParseFall{0, u"1.1.99999999999", QDate()},
        // An unknown format reads no part: any digits are today.
        ParseFall{7, u"5", heute}));

TEST(ParseDatum, TodayDefaultsAndTwentyNinthFebruaryWhateverTheDay)
{
    FormateGuard g;
    QDate datum;
    // The leap check uses the typed year 2020, not the year of today.
    ASSERT_TRUE(ZeitUtils::ParseDatum(u"29.02.2020"_s, datum, QDate(2023, 2, 28)));
    EXPECT_EQ(datum, QDate(2020, 2, 29));
    // A day left out of a shorter month is taken from today as it stands.
    EXPECT_FALSE(ZeitUtils::ParseDatum(u"31.2"_s, datum, QDate(2023, 3, 1)));
    // Day and month come from 29 February 2024, but 2023 has no 29 February, so the text is
    // rejected.
    EXPECT_FALSE(ZeitUtils::ParseDatum(u"..2023"_s, datum, QDate(2024, 2, 29)));
}

TEST(Date2Text, FourFormatsAndEmptyBefore1716)
{
    FormateGuard g;
    const QDate d(2021, 3, 5);
    const char16_t *erwartet[] = {u"05.03.2021", u"05/03/2021", u"03/05/2021", u"2021/03/05"};
    for (int format = 0; format < 4; ++format) {
        g.formate.datumFormat = format;
        EXPECT_EQ(Date2Text(d), QString::fromUtf16(erwartet[format]));
    }
    // Formats 0 to 3 are the four layouts; format 4 gives no text.
    g.formate.datumFormat = 4;
    EXPECT_EQ(Date2Text(d), QString());
    g.formate.datumFormat = 0;
    EXPECT_EQ(Date2Text(QDate()), QString());
    // Dates before 1716 give empty text; 1 January 1716 is the first date shown.
    EXPECT_EQ(Date2Text(QDate(1715, 1, 1)), QString());
    EXPECT_EQ(Date2Text(QDate(1715, 12, 31)), QString());
    EXPECT_EQ(Date2Text(QDate(1716, 1, 1)), u"01.01.1716"_s);
}

TEST(Date2Text, UsesTheFirstFormatBeforeThePreferencesExist)
{
    // Without format settings, Date2Text falls back to format 0.
    SetzeFormatEinstellungen(nullptr);
    EXPECT_EQ(Date2Text(QDate(2021, 3, 5)), u"05.03.2021"_s);
}

TEST(Text2Date, GivesDatesWithoutTimeOrTheNoDateValue)
{
    FormateGuard g;
    EXPECT_EQ(Text2Date(QString()), Hilfsroutinen::GetDatumUngueltig());
    // Both unreadable and impossible texts give the no-date value, not an invalid QDate.
    EXPECT_EQ(Text2Date(u"abc"_s), Hilfsroutinen::GetDatumUngueltig());
    EXPECT_EQ(Text2Date(u"31.04.2020"_s), Hilfsroutinen::GetDatumUngueltig());
    EXPECT_EQ(Text2Date(u"1.2.2020"_s), QDate(2020, 2, 1));
    // Two readings of one text are the same date.
    EXPECT_EQ(Text2Date(u"1.2.2020"_s), Text2Date(u"01.02.2020"_s));
}

TEST(DatumTrennKorrekt, ShowsTheFullFormOrKeepsTheText)
{
    FormateGuard g;
    // A readable date comes back zero-padded with a four-digit year. One before 1716 comes back
    // empty, like Date2Text; an impossible one is kept as typed.
    EXPECT_EQ(DatumTrennKorrekt(u"1.2.20"_s), u"01.02.2020"_s);
    EXPECT_EQ(DatumTrennKorrekt(u"1.1.1700"_s), QString());
    EXPECT_EQ(DatumTrennKorrekt(u"31.04.2020"_s), u"31.04.2020"_s);
    EXPECT_EQ(DatumTrennKorrekt(QString()), QString());
}

TEST(LetztTagVonMonat, GregorianCalendar)
{
    // 1900 and 2100 are divisible by 100 but not by 400, so February has 28 days; 2000 is
    // divisible by 400, so it has 29. A month outside 1 to 12 gives 0.
    EXPECT_EQ(ZeitUtils::LetztTagVonMonat(2, 1900), 28);
    EXPECT_EQ(ZeitUtils::LetztTagVonMonat(2, 2000), 29);
    EXPECT_EQ(ZeitUtils::LetztTagVonMonat(2, 2100), 28);
    EXPECT_EQ(ZeitUtils::LetztTagVonMonat(2, 2024), 29);
    EXPECT_EQ(ZeitUtils::LetztTagVonMonat(2, 2023), 28);
    EXPECT_EQ(ZeitUtils::LetztTagVonMonat(4, 2023), 30);
    EXPECT_EQ(ZeitUtils::LetztTagVonMonat(12, 2023), 31);
    EXPECT_EQ(ZeitUtils::LetztTagVonMonat(13, 2023), 0);
    EXPECT_EQ(ZeitUtils::LetztTagVonMonat(0, 2023), 0);
}

TEST(TagesAnfang, ClearsTheTimeOnly)
{
    QDateTime zeit(QDate(2020, 5, 6), QTime(13, 14, 15));
    ZeitUtils::TagesAnfang(zeit);
    EXPECT_EQ(zeit, QDateTime(QDate(2020, 5, 6), QTime(0, 0)));
}

TEST(Sekunden1904, StepsByDaysAndMatchesTheMacScale)
{
    FormateGuard g;
    EXPECT_EQ(ZeitUtils::Date2Seconds(u"01.01.1904"_s), 0);
    // One day is 86400 seconds. Unreadable or empty text counts as 0, the same as the first day of
    // the scale.
    EXPECT_EQ(ZeitUtils::Date2Seconds(u"02.01.1904"_s), 86400);
    // 1 January 2001 is 3,061,152,000 seconds after 1904 on the Mac.
    EXPECT_EQ(ZeitUtils::Date2Seconds(u"01.01.2001"_s), 3061152000.0);
    EXPECT_EQ(ZeitUtils::Date2Seconds(u"abc"_s), 0);
    EXPECT_EQ(ZeitUtils::Date2Seconds(QString()), 0);
    const double s = ZeitUtils::Date2Seconds(u"28.02.2020"_s);
    // 2020 is a leap year, so one day after 28 February is 29 February.
    EXPECT_EQ(ZeitUtils::Seconds2Date(s + 86400), u"29.02.2020"_s);
    EXPECT_EQ(ZeitUtils::Seconds2Date(s - 86400), u"27.02.2020"_s);
    // Values far before or after the scale, and NaN, give no date text.
    EXPECT_EQ(ZeitUtils::Seconds2Date(-1e12), QString());
    EXPECT_EQ(ZeitUtils::Seconds2Date(1e300), QString());
    EXPECT_EQ(ZeitUtils::Seconds2Date(std::numeric_limits<double>::quiet_NaN()), QString());
    const QDateTime zeit(QDate(2026, 3, 29), QTime(2, 30, 5));
    // A moment with a time of day survives the round trip to the second.
    EXPECT_EQ(ZeitUtils::Aus1904Sekunden(ZeitUtils::Sekunden1904(zeit)), zeit);
}
