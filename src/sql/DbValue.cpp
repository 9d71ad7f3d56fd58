#include "DbValue.h"

#include <QDate>
#include <QTime>

#include <cstdio>

namespace DbValue {

namespace {

// Reads `count` digits at text[pos]; -1 when one of them is no digit.
int digits(const char *text, qsizetype length, qsizetype pos, int count)
{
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

// "yyyy-MM-dd hh:mm:ss" written directly: the locale's formatter asks the
// time zone at every call, and imports bind several dates per row. The year
// has four digits at least, after its sign.
QString dateTimeText(const QDate &date, const QTime &time)
{
    char text[32];
    const int length = std::snprintf(text, sizeof text, date.year() < 0 ? "%05d-%02d-%02d %02d:%02d:%02d"
                                                                          : "%04d-%02d-%02d %02d:%02d:%02d",
                                     date.year(), date.month(), date.day(), time.hour(), time.minute(),
                                     time.second());
    return QString::fromLatin1(text, length);
}

} // namespace

QString dateText(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    const QDateTime local = value.toLocalTime();
    return dateTimeText(local.date(), local.time());
}

QString dateText(const QDate &value)
{
    if (!value.isValid())
        return {};
    return dateTimeText(value, QTime(0, 0));
}

bool parseDateParts(const char *text, qsizetype length, DateParts *parts)
{
    DateParts p;
    p.year = digits(text, length, 0, 4);
    p.month = digits(text, length, 5, 2);
    p.day = digits(text, length, 8, 2);
    if (p.year < 0 || p.month < 0 || p.day < 0 || text[4] != '-' || text[7] != '-')
        return false;
    if (length > 10) {
        if (text[10] != ' ' && text[10] != 'T')
            return false;
        p.hour = digits(text, length, 11, 2);
        p.minute = digits(text, length, 14, 2);
        if (p.hour < 0 || p.minute < 0 || text[13] != ':')
            return false;
        if (length > 16 && text[16] == ':') {
            p.second = digits(text, length, 17, 2);
            if (p.second < 0)
                return false;
        }
    }
    if (!QDate::isValid(p.year, p.month, p.day) || !QTime::isValid(p.hour, p.minute, p.second))
        return false;
    *parts = p;
    return true;
}

QDateTime DateParts::toDateTime() const
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

QDateTime parseDate(const char *text, qsizetype length)
{
    DateParts parts;
    return parseDateParts(text, length, &parts) ? parts.toDateTime() : QDateTime();
}

QDateTime parseDate(const QString &text)
{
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
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QDateTime:
        return dateText(value.toDateTime());
    case QMetaType::QDate:
        return dateText(value.toDate());
    case QMetaType::QString: {
        const QString s = value.toString();
        return s.isNull() ? QStringLiteral("") : s;
    }
    default:
        return value.toString();
    }
}

} // namespace DbValue
