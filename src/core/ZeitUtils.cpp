// Date parsing in the user's format and the 1904 seconds scale.
#include "ZeitUtils.h"

#include "FormatEinstellungen.h"
#include "StringUtils.h"
#include "ZahlLesen.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace ZeitUtils {

// Sets TZ only when it is unset, pointing it at /etc/localtime; an existing TZ wins.
void SystemZoneEinmalLesen()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

namespace {

constexpr qint64 sekundenJeTag = 86400;
// About a million years either way: far beyond any stored time, and safe for
// the arithmetic of QDate.
constexpr double groessteTage = 4.0e8;

QDate Epoche1904()
{
    return QDate(1904, 1, 1);
}

// Inserts the separators into eight digits typed without them.
QString MitTrennzeichen(const QString &text, int format)
{
    // Format 0 gives day.month.year, 1 and 2 use slashes, 3 puts the year first; for example
    // "25122023" with format 0 becomes "25.12.2023".
    switch (format) {
    case 0:
        return text.left(2) + u'.' + text.mid(2, 2) + u'.' + text.mid(4);
    case 1:
    case 2:
        return text.left(2) + u'/' + text.mid(2, 2) + u'/' + text.mid(4);
    case 3:
        return text.left(4) + u'/' + text.mid(4, 2) + u'/' + text.mid(6);
    default:
        return text;
    }
}

} // namespace

bool ParseDatum(const QString &text, QDate &datum, const QDate &heute)
{
    return ParseDatum(text, datum, heute, Formate().GetDatumFormat());
}

bool ParseDatum(const QString &text, QDate &datum, const QDate &heute, int format)
{
    if (text.isEmpty())
        return false;
    const QString trenn = FormatEinstellungen::DatumTrenn(format);
    QString t = text;
    if (t.size() == 8 && StringUtils::IstZahl(t))
        t = MitTrennzeichen(t, format);
    // After this, FalschDatumZeichen allows only digits and the separator, so a comma survives
    // only where the separator is ".".
    t.replace(u',', u'.');
    if (FalschDatumZeichen(t, trenn))
        return false;
    // Fields left out keep today's values: "5" with format 0 is day 5 of the current month and
    // year, and "5..2020" keeps today's month.
    int tag = heute.day();
    int monat = heute.month();
    int jahr = heute.year();
    bool gelesen = true;
    switch (format) {
    case 0:
    case 1:
        gelesen = ZerlegeDatum(t, trenn, tag, monat, jahr);
        break;
    case 2:
        gelesen = ZerlegeDatum(t, trenn, monat, tag, jahr);
        break;
    case 3:
        gelesen = ZerlegeDatum(t, trenn, jahr, monat, tag);
        break;
    // An unknown format reads nothing and leaves today's date.
    default:
        break;
    }
    if (!gelesen)
        return false;
    // Two-digit years: 0 to 50 become 2000 to 2050, and 51 to 99 become 1951 to 1999, so "24" is
    // 2024; other years stay as typed.
    if (jahr >= 0 && jahr <= 50)
        jahr += 2000;
    else if (jahr >= 51 && jahr <= 99)
        jahr += 1900;
    if (monat < 1 || monat > 12 || tag < 1 || tag > LetztTagVonMonat(monat, jahr))
        return false;
    const QDate gefunden(jahr, monat, tag);
    // QDate applies its own range check on top of the day and month test.
    if (!gefunden.isValid())
        return false;
    datum = gefunden;
    return true;
}

bool ZerlegeDatum(const QString &text, const QString &trenn, int &a, int &b, int &c)
{
    // At most three fields are used and extra ones are ignored; with an empty separator the whole
    // text is one field.
    const QStringList felder = trenn.isEmpty() ? QStringList{text} : text.split(trenn);
    int *ziele[] = {&a, &b, &c};
    for (qsizetype i = 0; i < std::min<qsizetype>(3, felder.size()); ++i) {
        if (felder[i].isEmpty())
            continue;
        const std::optional<qint64> wert = ZahlLesen::Ganzzahl(felder[i]);
        // Values that do not fit in an int make the whole date fail instead of wrapping.
        if (!wert || *wert < std::numeric_limits<int>::min()
            || *wert > std::numeric_limits<int>::max())
            return false;
        *ziele[i] = int(*wert);
    }
    return true;
}

bool FalschDatumZeichen(const QString &text, const QString &trenn)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A separator is skipped whole, even when it is longer than one character.
        if (!trenn.isEmpty() && QStringView(text).mid(i).startsWith(trenn)) {
            i += trenn.size() - 1;
            continue;
        }
        if (text[i] < u'0' || text[i] > u'9')
            return true;
    }
    return false;
}

int LetztTagVonMonat(int monat, int jahr)
{
    switch (monat) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2: {
        // Gregorian rule: 1900 has 28 days in February, 2000 has 29.
        const bool schaltjahr = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
        return schaltjahr ? 29 : 28;
    }
    default:
        return 0;
    }
}

void TagesAnfang(QDateTime &zeit)
{
    zeit.setTime(QTime(0, 0, 0));
}

double Date2Seconds(const QString &text)
{
    QDate datum;
    if (!ParseDatum(text, datum))
        return 0;
    // Parsed dates count from midnight; a text that cannot be parsed gives 0.
    return Sekunden1904(QDateTime(datum, QTime(0, 0)));
}

QString Seconds2Date(double sekunden)
{
    return StringUtils::Date2Text(Aus1904Sekunden(sekunden).date());
}

double Sekunden1904(const QDateTime &zeit)
{
    if (!zeit.isValid())
        return 0;
    // Wall-clock seconds: days times 86400 plus the time of day, so a
    // daylight-saving change never shifts a date.
    const qint64 tage = Epoche1904().daysTo(zeit.date());
    return double(tage) * sekundenJeTag + zeit.time().msecsSinceStartOfDay() / 1000.0;
}

QDateTime Aus1904Sekunden(double sekunden)
{
    // Beyond the day limit, or for NaN and infinity, an invalid QDateTime is returned.
    if (!std::isfinite(sekunden) || std::fabs(sekunden / sekundenJeTag) > groessteTage)
        return {};
    // floor sends negative seconds to the day before: -1 gives day -1 and rest 86399, which is
    // 1903-12-31 23:59:59.
    const double tage = std::floor(sekunden / sekundenJeTag);
    const double rest = sekunden - tage * sekundenJeTag;
    const QDate datum = Epoche1904().addDays(qint64(tage));
    // Rounding can reach a whole day, for example a rest of 86399.9996 becomes 86400000 ms, so the
    // value is clamped to 86399999.
    const int millis = std::clamp(int(std::round(rest * 1000)), 0, int(sekundenJeTag * 1000 - 1));
    return QDateTime(datum, QTime::fromMSecsSinceStartOfDay(millis));
}

} // namespace ZeitUtils
