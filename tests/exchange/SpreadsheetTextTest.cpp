// Cell values as the import reads them.
#include "exchange/SpreadsheetText.h"

#include <gtest/gtest.h>

using namespace SpreadsheetText;

namespace {

TEST(SpreadsheetText, Numbers)
{
    // numberText must print 0.1 + 0.2, whose double is 0.30000000000000004, as 0.3, yet keep all
    // twelve digits of 123456789012, and it switches to exponent form by 1e20.
    EXPECT_EQ(numberText(3), QStringLiteral("3"));
    EXPECT_EQ(numberText(-2.5), QStringLiteral("-2.5"));
    EXPECT_EQ(numberText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(numberText(123456789012), QStringLiteral("123456789012"));
    EXPECT_EQ(numberText(1e20), QStringLiteral("1e+20"));
}

TEST(SpreadsheetText, DateSerials)
{
    struct Case {
        double serial;
        bool date, time, system1904;
        const char *expected;
    };
    // Serials 59 and 61 land on consecutive days, so serial 60 has no date of its own. From 61
    // upward and below 1, the count runs from 1899-12-30 (-1 gives 1899-12-29); from 1 to 59 it
    // runs one day later. In the 1904 system, 0 is 1904-01-01. The serials -693594 and 3e6 get no
    // date and come back as their numbers.
    const Case cases[] = {
        {1, true, false, false, "1900-01-01"},
        {59, true, false, false, "1900-02-28"},
        {61, true, false, false, "1900-03-01"},
        {45292, true, false, false, "2024-01-01"},
        {45292.5, true, true, false, "2024-01-01 12:00:00"},
        {0.75, false, true, false, "18:00:00"},
        {0, true, false, true, "1904-01-01"},
        {-1, true, false, false, "1899-12-29"},
        {-5342, true, false, false, "1885-05-15"},
        {-91308 + 0.5, true, true, false, "1650-01-01 12:00:00"},
        {-1, true, false, true, "1903-12-31"},
        {-693594, true, false, false, "-693594"},
        {3e6, true, false, false, "3000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(serialDateText(c.serial, c.date, c.time, c.system1904), QString::fromLatin1(c.expected)) << c.serial;
    // Durations count whole hours past 24. 1.5208333 days is 36.5 hours, so 36:30:00, and 1000
    // days is 24000 hours. A negative duration keeps its sign in front.
    const std::pair<double, const char *> durations[] = {
        {1.5208333333333333, "36:30:00"}, {0.5, "12:00:00"}, {0, "00:00:00"}, {-0.25, "-06:00:00"}, {1000, "24000:00:00"}};
    for (const auto &[serial, expected] : durations)
        EXPECT_EQ(durationText(serial), QString::fromLatin1(expected)) << serial;
    EXPECT_EQ(isoDateText(QStringLiteral("2024-01-05")), QStringLiteral("2024-01-05"));
    // isoDateText turns the T into a blank, drops the fraction of a second and passes text that is
    // no date unchanged. isoTimeText folds days into hours, so P1DT2H gives 26:00:00.
    EXPECT_EQ(isoDateText(QStringLiteral("2024-01-05T10:30:00.25")), QStringLiteral("2024-01-05 10:30:00"));
    EXPECT_EQ(isoDateText(QStringLiteral("soon")), QStringLiteral("soon"));
    EXPECT_EQ(isoTimeText(QStringLiteral("PT10H05M30S")), QStringLiteral("10:05:30"));
    EXPECT_EQ(isoTimeText(QStringLiteral("P1DT2H00M00S")), QStringLiteral("26:00:00"));
}

TEST(SpreadsheetText, DateFormats)
{
    struct Case {
        const char *code;
        bool date, time, duration;
    };
    // A date or time is seen only in letters outside quotes and outside bracketed colour or $
    // sections. Bracketed hour, minute or second codes such as [h], [HH] or [mm] make the format a
    // duration, which also counts as time.
    const Case cases[] = {
        {"yyyy-mm-dd", true, false, false}, {"d/m/yy h:mm", true, true, false}, {"hh:mm", false, true, false},
        {"mmm", true, false, false},        {"0.00", false, false, false},      {"[Red]0.00", false, false, false},
        {"\"day\"0", false, false, false},  {"General", false, false, false},   {"#,##0 \"St\\u00fcck\"", false, false, false},
        {"[h]:mm:ss", false, true, true},   {"[h]:mm", false, true, true},      {"[HH]:MM", false, true, true},
        {"[mm]:ss", false, true, true},     {"\"[h]\" 0", false, false, false}, {"[$-407]dd.mm.yyyy", true, false, false},
    };
    for (const Case &c : cases) {
        const DateParts parts = datePartsOfFormat(QString::fromLatin1(c.code));
        EXPECT_EQ(parts.date, c.date) << c.code;
        EXPECT_EQ(parts.time, c.time) << c.code;
        EXPECT_EQ(parts.duration, c.duration) << c.code;
    }
    EXPECT_TRUE(datePartsOfBuiltinFormat(14).date);
    EXPECT_TRUE(datePartsOfBuiltinFormat(22).time);
    EXPECT_TRUE(datePartsOfBuiltinFormat(46).duration);
    EXPECT_FALSE(datePartsOfBuiltinFormat(21).duration);
    EXPECT_FALSE(datePartsOfBuiltinFormat(2).date || datePartsOfBuiltinFormat(2).time);
}

} // namespace
