/*
 * Converts between database text and Qt values. Dates are written as "yyyy-MM-dd hh:mm:ss" in
 * local time, and a date alone gets midnight. parseDate reads that layout back; it accepts a date
 * alone, a space or 'T' before the time, and optional seconds. toText turns a QVariant into the
 * text stored for it.
 */
#include "DbValue.h"

#include <QDate>
#include <QTime>

namespace DbValue {

namespace {

// Reads `count` digits at text[pos]; -1 when one of them is no digit.
int digits(const char *text, qsizetype length, qsizetype pos, int count)
{
    // A text too short for the group gives -1, so nothing past length is read.
    if (pos + count > length)
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

QString dateText(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    const QDateTime local = value.toLocalTime();
    return local.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString dateText(const QDate &value)
{
    if (!value.isValid())
        return {};
    return value.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

QDateTime parseDate(const char *text, qsizetype length)
{
    const int year = digits(text, length, 0, 4);
    const int month = digits(text, length, 5, 2);
    const int day = digits(text, length, 8, 2);
    // The separators are read only after all three digit groups succeeded, which already proves a
    // length of at least 10.
    if (year < 0 || month < 0 || day < 0 || text[4] != '-' || text[7] != '-')
        return {};
    // QDate rejects impossible days, so "2023-02-30" gives an invalid QDateTime.
    const QDate date(year, month, day);
    if (!date.isValid())
        return {};
    int hour = 0, minute = 0, second = 0;
    // Exactly ten characters is a date at midnight. "2024-03-05T07:08" gives 07:08:00.
    if (length > 10) {
        if (text[10] != ' ' && text[10] != 'T')
            return {};
        hour = digits(text, length, 11, 2);
        minute = digits(text, length, 14, 2);
        if (hour < 0 || minute < 0 || text[13] != ':')
            return {};
        // Seconds are read only when a colon follows the minutes. Characters after the seconds are
        // not looked at, so "07:08:09.5" gives 07:08:09.
        if (length > 16 && text[16] == ':') {
            second = digits(text, length, 17, 2);
            if (second < 0)
                return {};
        }
    }
    // QTime rejects out-of-range parts such as hour 24 or minute 60.
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return {};
    return QDateTime(date, time);
}

QDateTime parseDate(const QString &text)
{
    // One byte per character keeps the fixed positions above aligned with the text.
    const QByteArray latin = text.toLatin1();
    return parseDate(latin.constData(), latin.size());
}

QString toText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return {};
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits let a double read back unchanged. For example, 0.1 becomes
        // "0.10000000000000001".
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QDateTime:
        return dateText(value.toDateTime());
    case QMetaType::QDate:
        return dateText(value.toDate());
    case QMetaType::QString: {
        const QString s = value.toString();
        // A null string becomes an empty non-null one, which keeps it apart from the null text
        // returned for an unknown type or nullptr.
        return s.isNull() ? QStringLiteral("") : s;
    }
    default:
        return value.toString();
    }
}

} // namespace DbValue
