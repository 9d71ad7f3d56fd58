// The text form of dates in statements: exactly what the locale's formatter
// writes, local time, the year with four digits at least.
#include "sql/DbValue.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(DbValue, DateTextIsTheFormattersText)
{
    const QDateTime zeiten[] = {
        QDateTime(QDate(2021, 2, 3), QTime(4, 5, 6)),   QDateTime(QDate(1715, 1, 1), QTime(0, 0)),
        QDateTime(QDate(5, 12, 31), QTime(23, 59, 59)), QDateTime(QDate(12345, 6, 7), QTime(8, 9, 10)),
        QDateTime(QDate(-44, 3, 15), QTime(12, 0)),     QDateTime(QDate(2020, 7, 1), QTime(22, 30), Qt::UTC),
    };
    for (const QDateTime &t : zeiten) {
        EXPECT_EQ(DbValue::dateText(t), t.toLocalTime().toString(u"yyyy-MM-dd hh:mm:ss"_s)) << t.toString().toStdString();
        EXPECT_EQ(DbValue::dateText(t.date()), t.date().toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s);
    }
    EXPECT_EQ(DbValue::dateText(QDateTime()), QString());
    EXPECT_EQ(DbValue::dateText(QDate()), QString());
}
