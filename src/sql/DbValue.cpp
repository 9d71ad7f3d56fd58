/*
 * Converts between typed values and the local kind's date text, plus the text forms a server
 * receives. Writing goes through dateTimeText(), which prints the fields by hand into a caller's
 * buffer; the QString overloads wrap the char-buffer ones. Reading goes through parseDateParts(),
 * which checks fixed positions and then validates with QDate and QTime; parseDate() turns the
 * parts into a local QDateTime. toText() picks one text form per QVariant type.
 */
#include "DbValue.h"

#include <QDate>
#include <QTime>

namespace DbValue {

namespace {

// Reads `count` digits at text[pos]; -1 when one of them is no digit.
int digits(const char *text, qsizetype length, qsizetype pos, int count)
{
    // The bounds check keeps every read inside length, so a short text fails instead of reading
    // past its end. For example, count 2 over "07" gives 7.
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
int dateTimeText(const QDate &date, const QTime &time, char *text)
{
    // The year loop runs until the digits are used up and at least four are written, so year 7
    // becomes 0007 and year -44 becomes -0044. The longest text is a sign, ten year digits and
    // five two-digit fields with separators, 26 bytes, which fits in DateTextSize.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    char *p = text;
    if (year < 0)
        *p++ = '-';
    char reversed[12];
    int n = 0;
    for (qint64 rest = qAbs(qint64(year)); rest > 0 || n < 4; rest /= 10)
        reversed[n++] = char('0' + rest % 10);
    while (n > 0)
        *p++ = reversed[--n];
    const auto two = [&p](char before, int value) {
        *p++ = before;
        *p++ = char('0' + value / 10);
        *p++ = char('0' + value % 10);
    };
    two('-', month);
    two('-', day);
    two(' ', time.hour());
    two(':', time.minute());
    two(':', time.second());
    return int(p - text);
}

} // namespace

int dateText(const QDateTime &value, char *text)
{
    if (!value.isValid())
        return 0;
    // The value is converted to local time first, so a UTC value is written as local wall-clock
    // time. An invalid value gives 0, which the QString overloads turn into a null QString.
    const QDateTime local = value.toLocalTime();
    return dateTimeText(local.date(), local.time(), text);
}

int dateText(const QDate &value, char *text)
{
    // A QDate is written with the time 00:00:00.
    return value.isValid() ? dateTimeText(value, QTime(0, 0), text) : 0;
}

QString dateText(const QDateTime &value)
{
    char text[DateTextSize];
    const int length = dateText(value, text);
    return length ? QString::fromLatin1(text, length) : QString();
}

QString dateText(const QDate &value)
{
    char text[DateTextSize];
    const int length = dateText(value, text);
    return length ? QString::fromLatin1(text, length) : QString();
}

// Positions are fixed: year 0-3, '-' at 4, month 5-6, '-' at 7 and day 8-9. Past ten characters
// come a blank or 'T' at 10, hour 11-12, ':' at 13, minute 14-15, and seconds at 17-18 only when
// ':' is at 16. Nothing after that is looked at, so a fraction or zone suffix passes. A
// 16-character text ending in hh:mm keeps second at 0.
bool parseDateParts(const char *text, qsizetype length, DateParts *parts)
{
    DateParts p;
    p.year = digits(text, length, 0, 4);
    p.month = digits(text, length, 5, 2);
    p.day = digits(text, length, 8, 2);
    // The digit checks come first and fail on a text under ten characters, so text[4] and text[7]
    // are read only when they exist.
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
    // The ranges are checked before *parts is written, so on false the caller's parts stay
    // untouched. Month 13 or hour 24, for example, fail here.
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

// true gives "1". 0.1 gives "0.10000000000000001", 17 significant digits, so the double reads back
// exactly. A null QVariant gives a null QString, while an empty string value gives an empty
// non-null one, so NULL stays distinct from empty text.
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
