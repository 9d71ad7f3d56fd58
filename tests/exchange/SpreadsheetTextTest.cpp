// Cell values as the import reads them.
#include "exchange/SpreadsheetText.h"

#include <gtest/gtest.h>

using namespace SpreadsheetText;

namespace {

TEST(SpreadsheetText, Numbers)
{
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
    const Case cases[] = {
        {1, true, false, false, "1900-01-01"},
        {59, true, false, false, "1900-02-28"},
        {61, true, false, false, "1900-03-01"},
        {45292, true, false, false, "2024-01-01"},
        {45292.5, true, true, false, "2024-01-01 12:00:00"},
        {0.75, false, true, false, "18:00:00"},
        {0, true, false, true, "1904-01-01"},
        {-1, true, false, false, "-1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(serialDateText(c.serial, c.date, c.time, c.system1904), QString::fromLatin1(c.expected)) << c.serial;
    EXPECT_EQ(isoDateText(QStringLiteral("2024-01-05")), QStringLiteral("2024-01-05"));
    EXPECT_EQ(isoDateText(QStringLiteral("2024-01-05T10:30:00.25")), QStringLiteral("2024-01-05 10:30:00"));
    EXPECT_EQ(isoDateText(QStringLiteral("soon")), QStringLiteral("soon"));
    EXPECT_EQ(isoTimeText(QStringLiteral("PT10H05M30S")), QStringLiteral("10:05:30"));
    EXPECT_EQ(isoTimeText(QStringLiteral("P1DT2H00M00S")), QStringLiteral("26:00:00"));
}

TEST(SpreadsheetText, DateFormats)
{
    struct Case {
        const char *code;
        bool date, time;
    };
    const Case cases[] = {
        {"yyyy-mm-dd", true, false}, {"d/m/yy h:mm", true, true}, {"hh:mm", false, true},
        {"mmm", true, false},        {"0.00", false, false},      {"[Red]0.00", false, false},
        {"\"day\"0", false, false},  {"General", false, false},   {"#,##0 \"St\\u00fcck\"", false, false},
    };
    for (const Case &c : cases) {
        const DateParts parts = datePartsOfFormat(QString::fromLatin1(c.code));
        EXPECT_EQ(parts.date, c.date) << c.code;
        EXPECT_EQ(parts.time, c.time) << c.code;
    }
    EXPECT_TRUE(datePartsOfBuiltinFormat(14).date);
    EXPECT_TRUE(datePartsOfBuiltinFormat(22).time);
    EXPECT_FALSE(datePartsOfBuiltinFormat(2).date || datePartsOfBuiltinFormat(2).time);
}

} // namespace
