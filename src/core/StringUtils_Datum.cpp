// Dates as display texts in the user's format, and typed texts back to dates.
#include "StringUtils.h"

#include "FormatEinstellungen.h"
#include "Hilfsroutinen_Kern.h"
#include "ZeitUtils.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace StringUtils {

namespace {

// The first year that is shown; earlier dates, the no-date value among them, are empty.
constexpr int ersterGezeigterJahrgang = 1716;

// Appends a positive value with at least `stellen` digits, zeros in front.
// Lists format thousands of dates: no formatting machinery per digit.
void Ziffern(QString &text, int wert, int stellen)
{
    char16_t ziffern[12];
    int n = 0;
    do {
        ziffern[n++] = char16_t(u'0' + wert % 10);
        wert /= 10;
    } while (wert > 0);
    while (n < stellen)
        ziffern[n++] = u'0';
    while (n > 0)
        text.append(QChar(ziffern[--n]));
}

} // namespace

bool DatumGezeigt(const QDate &datum)
{
    return datum.isValid() && datum.year() >= ersterGezeigterJahrgang;
}

QString Date2Text(const QDate &datum)
{
    return Date2Text(datum, Formate().GetDatumFormat());
}

QString Date2Text(const QDate &datum, int format)
{
    if (!DatumGezeigt(datum))
        return {};
    int jahr = 0, monat = 0, tag = 0;
    datum.getDate(&jahr, &monat, &tag);
    // Day and month with two digits, the year with four.
    auto teile = [](std::array<std::pair<int, int>, 3> werte, char16_t trenn) {
        QString text;
        text.reserve(10);
        for (const auto &[wert, stellen] : werte) {
            if (!text.isEmpty())
                text.append(QChar(trenn));
            Ziffern(text, wert, stellen);
        }
        return text;
    };
    const std::pair t{tag, 2}, m{monat, 2}, j{jahr, 4};
    switch (format) {
    case 0:
        return teile({t, m, j}, u'.');
    case 1:
        return teile({t, m, j}, u'/');
    case 2:
        return teile({m, t, j}, u'/');
    case 3:
        return teile({j, m, t}, u'/');
    default:
        return {};
    }
}

QDate Text2Date(const QString &text, const QDate &heute)
{
    return Text2Date(text, heute, Formate().GetDatumFormat());
}

QDate Text2Date(const QString &text, const QDate &heute, int format)
{
    QDate datum;
    if (!ZeitUtils::ParseDatum(text, datum, heute, format))
        return Hilfsroutinen::GetDatumUngueltig();
    return datum;
}

QString DatumTrennKorrekt(const QString &text)
{
    QDate datum;
    return ZeitUtils::ParseDatum(text, datum) ? Date2Text(datum) : text;
}

} // namespace StringUtils
