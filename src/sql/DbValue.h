// How typed values are written as text and read back: the date text of the
// local kind ("YYYY-MM-DD hh:mm:ss") and the text forms a server receives.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace DbValue {

// "YYYY-MM-DD hh:mm:ss" of the local wall-clock time.
QString dateText(const QDateTime &value);
QString dateText(const QDate &value);
// The same text written at `text`, which has room for DateTextSize bytes;
// its length, 0 for an invalid date.
constexpr int DateTextSize = 32;
int dateText(const QDateTime &value, char *text);
int dateText(const QDate &value, char *text);

// The fields of a date text.
struct DateParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    QDateTime toDateTime() const; // local time
};
// Reads the date text forms parseDate() takes; false for anything else.
bool parseDateParts(const char *text, qsizetype length, DateParts *parts);

// Reads "YYYY-MM-DD", "YYYY-MM-DD hh:mm" or "YYYY-MM-DD hh:mm:ss" (a "T" may
// stand for the blank, and fractions of seconds or a zone suffix are
// ignored) as local time; an invalid QDateTime for anything else.
QDateTime parseDate(const char *text, qsizetype length);
QDateTime parseDate(const QString &text);

// The value as the local kind or a server receives it in text form (bool as
// 1 or 0, numbers in C form, dates as dateText()). Null gives a null QString.
QString toText(const QVariant &value);

} // namespace DbValue
