// Dates as display texts in the user's format, and typed texts back to dates.
#include "StringUtils.h"

#include "FormatEinstellungen.h"
#include "Hilfsroutinen_Kern.h"
#include "ZeitUtils.h"

using namespace Qt::StringLiterals;

namespace StringUtils {

namespace {

// The first year that is shown; earlier dates, the no-date value among them, are empty.
constexpr int ersterGezeigterJahrgang = 1716;

QString Zwei(int wert)
{
    return u"%1"_s.arg(wert, 2, 10, QChar(u'0'));
}

QString Vier(int wert)
{
    return u"%1"_s.arg(wert, 4, 10, QChar(u'0'));
}

} // namespace

bool DatumGezeigt(const QDate &datum)
{
    return datum.isValid() && datum.year() >= ersterGezeigterJahrgang;
}

QString Date2Text(const QDate &datum)
{
    if (!DatumGezeigt(datum))
        return {};
    const QString t = Zwei(datum.day());
    const QString m = Zwei(datum.month());
    const QString j = Vier(datum.year());
    switch (Formate().GetDatumFormat()) {
    case 0:
        return t + u'.' + m + u'.' + j;
    case 1:
        return t + u'/' + m + u'/' + j;
    case 2:
        return m + u'/' + t + u'/' + j;
    case 3:
        return j + u'/' + m + u'/' + t;
    default:
        return {};
    }
}

QDate Text2Date(const QString &text, const QDate &heute)
{
    QDate datum;
    if (!ZeitUtils::ParseDatum(text, datum, heute))
        return Hilfsroutinen::GetDatumUngueltig();
    return datum;
}

QString DatumTrennKorrekt(const QString &text)
{
    QDate datum;
    return ZeitUtils::ParseDatum(text, datum) ? Date2Text(datum) : text;
}

} // namespace StringUtils
