// Parsing of typed date texts in the current date format, calendar helpers,
// and the seconds scale of stored times (seconds since 1 January 1904, local
// wall-clock time, as the Mac edition writes them).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace ZeitUtils {

// Called first thing in main, before any thread starts: when TZ is unset,
// names the system's zone file in it, so that the C library reads the zone
// once instead of looking at /etc/localtime on every local-time conversion.
// Times come out the same: the library and Qt take ":/etc/localtime" as the
// system zone.
void SystemZoneEinmalLesen();

// True when the text is a date in the current format; then datum receives it
// (no time of day). Parts left out are taken from heute; eight digits
// without separators and two-digit years (00-50: 2000s, 51-99: 1900s) are
// understood. On rejection datum is left unchanged.
bool ParseDatum(const QString &text, QDate &datum, const QDate &heute = QDate::currentDate());
// The same in the date format of that index (FormatEinstellungen::GetDatumFormat)
// instead of the current one: a file that says the form of its dates.
bool ParseDatum(const QString &text, QDate &datum, const QDate &heute, int format);

// Splits the text at the separator and writes the whole numbers of its
// first three fields into a, b and c; a missing or empty field leaves its
// parameter unchanged. False when a field is too large for a number.
bool ZerlegeDatum(const QString &text, const QString &trenn, int &a, int &b, int &c);

// True when the text holds a character that is neither a digit nor the separator.
bool FalschDatumZeichen(const QString &text, const QString &trenn);

// Days of the month in the Gregorian calendar; 0 for a month outside 1 to 12.
int LetztTagVonMonat(int monat, int jahr);

// Sets the time of day to 00:00:00; the date stays.
void TagesAnfang(QDateTime &zeit);

// Seconds since 1904 of the date the text stands for (at 00:00); 0 when the
// text is not a date.
double Date2Seconds(const QString &text);

// The display text of the date at these seconds since 1904.
QString Seconds2Date(double sekunden);

// A local date and time as seconds since 1904, and back; an invalid time or
// seconds beyond the calendar give 0 and an invalid QDateTime.
double Sekunden1904(const QDateTime &zeit);
QDateTime Aus1904Sekunden(double sekunden);

} // namespace ZeitUtils
