/*
 * Turns raw cell values of either spreadsheet format into one neutral text form. Integers are
 * written without a point and other numbers with up to 15 significant digits. Date serials, ISO
 * dates and durations become fixed date, time and elapsed-time patterns. The format helpers tell,
 * from a format code or a built-in format number, which parts a numeric cell shows, giving the
 * flags that serialDateText takes. A value these functions cannot read comes back in its plain or
 * original form rather than failing.
 */
#include "SpreadsheetText.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace SpreadsheetText {

namespace {
QString dateTimeText(const QDateTime &value, bool hasDate, bool hasTime)
{
    if (hasDate && hasTime)
        return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return value.toString(hasDate ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("hh:mm:ss"));
}
} // namespace

QString numberText(double value)
{
    // The 1e15 bound keeps the value inside both qint64 and the range where doubles hold integers
    // exactly. So 3.0 gives "3" and 2.5 gives "2.5".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

QString serialDateText(double serial, bool hasDate, bool hasTime, bool system1904)
{
    // From 1 January of the year 1 to 31 December 9999.
    if (!std::isfinite(serial) || serial < -693593 || serial > 2958466)
        return numberText(serial);
    // The 1900 system counts a 29 February 1900 that never was; negative
    // serials, as office suites write dates before 1900, count back from
    // 30 December 1899 without it.
    const QDate origin = system1904 ? QDate(1904, 1, 1)
                                    : (serial >= 0 && serial < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30));
    // floor keeps the day right for negative serials: -0.25 is day -1 with (-0.25 + 1) * 86400 =
    // 64800 seconds, that is 18:00.
    const auto days = static_cast<qint64>(std::floor(serial));
    // Rounding to whole seconds can give 86400, which addSecs carries into the next day.
    const auto seconds = static_cast<int>(std::lround((serial - double(days)) * 86400.0));
    // UTC has no daylight-saving gaps that could shift the clock time.
    QDateTime value(origin.addDays(days), QTime(0, 0), Qt::UTC);
    return dateTimeText(value.addSecs(seconds), hasDate, hasTime);
}

QString durationText(double serial)
{
    // Up to about 100,000 years of hours.
    if (!std::isfinite(serial) || std::fabs(serial) > 4e7)
        return numberText(serial);
    // 1.5208333 * 86400 rounds to 131400 seconds, which gives 36:30:00. Hours are not wrapped into
    // days, so they may need more than two digits. The minus is left out when rounding gives zero
    // seconds.
    const qint64 seconds = std::llround(std::fabs(serial) * 86400.0);
    return QStringLiteral("%1%2:%3:%4")
        .arg(serial < 0 && seconds > 0 ? QStringLiteral("-") : QString())
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString isoDateText(const QString &value)
{
    // Only the first ten characters make the date. A time after 'T' is read for at most eight
    // characters, so ".5" fractions are cut off.
    const QDate date = QDate::fromString(value.left(10), Qt::ISODate);
    const qsizetype t = value.indexOf(u'T');
    if (!date.isValid())
        return value;
    if (t < 0)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(value.mid(t + 1, 8), Qt::ISODate);
    // An unreadable time keeps the whole original text.
    return time.isValid() ? dateTimeText(QDateTime(date, time, Qt::UTC), true, true) : value;
}

QString isoTimeText(const QString &value)
{
    static const QRegularExpression duration(
        QStringLiteral("^-?P(?:(\\d+)D)?T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+)(?:[.,]\\d+)?S)?$"));
    const auto match = duration.match(value);
    if (!match.hasMatch())
        return value;
    // Days are folded into hours, so "P1DT2H" gives "26:00:00". Missing parts count as 0,
    // fractional seconds are ignored, a leading minus is dropped, and a duration without 'T' does
    // not match.
    const int hours = match.captured(1).toInt() * 24 + match.captured(2).toInt();
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(match.captured(3).toInt(), 2, 10, QLatin1Char('0'))
        .arg(match.captured(4).toInt(), 2, 10, QLatin1Char('0'));
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

DateParts datePartsOfFormat(const QString &formatCode)
{
    // Quoted text, escaped characters and [colour]/[locale] sections name no
    // part of a date; [h], [mm] or [ss] show elapsed time.
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|\\\\.|_.|\\*."));
    static const QRegularExpression elapsed(QStringLiteral("\\[(h+|m+|s+)\\]"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression section(QStringLiteral("\\[[^\\]]*\\]"));
    // Quoted text is removed first, so the h in #,##0 "hrs" no longer counts as hours.
    const QString unquoted = QString(formatCode).remove(quoted);
    // Elapsed formats count as duration, with date false and time true.
    if (unquoted.contains(elapsed))
        return {false, true, true};
    const QString code = QString(unquoted).remove(section).toLower();
    // "general" means a plain number, even inside a longer code.
    if (code.contains(QStringLiteral("general")))
        return {};
    const bool time = code.contains(u'h') || code.contains(u's');
    // An m counts as a month only when no h or s is present, since next to them it means minutes.
    // So "mm:ss" is a time only and "dd.mm" is a date.
    const bool date = code.contains(u'y') || code.contains(u'd') || (code.contains(u'm') && !time);
    return {date, time};
}

DateParts datePartsOfBuiltinFormat(int id)
{
    // The answer depends only on the number. Any id not listed gives all flags false, that is, a
    // plain number.
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return {true, false};
    if (id == 46) // [h]:mm:ss
        return {false, true, true};
    if ((id >= 18 && id <= 21) || id == 45 || id == 47)
        return {false, true};
    if (id == 22)
        return {true, true};
    return {};
}

} // namespace SpreadsheetText
