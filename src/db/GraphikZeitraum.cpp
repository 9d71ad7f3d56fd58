/*
 * Maps dates onto numbered chart bars. CalcAnfangsZeitraum fixes period 0 from the given today,
 * CalcNaechstZeitraum steps from there up to today's period, and Datum2GraphZeitraum gives a
 * date's offset from period 0, clamped to VorDemAnfang or NachHeute.
 */
#include "GraphikZeitraum.h"

#include <algorithm>

namespace Graphik {

Zeitraum CalcAnfangsZeitraum(bool jaehrlich, const QDate &heute)
{
    if (jaehrlich)
        return {0, heute.year() - MaxBalken};
    return {heute.month(), heute.year() - 4};
}

bool CalcNaechstZeitraum(bool jaehrlich, int &monat, int &jahr, const QDate &heute)
{
    if (jaehrlich)
        return ++jahr <= heute.year();
    if (++monat == 13) {
        monat = 1;
        ++jahr;
    }
    return jahr < heute.year() || (jahr == heute.year() && monat <= heute.month());
}

bool KeinDatum(const QDate &datum)
{
    return !datum.isValid() || datum.year() < 1716;
}

int Datum2GraphZeitraum(bool jaehrlich, const Zeitraum &anfang, int jahr, int monat)
{
    if (jahr < 1716)
        return VorDemAnfang;
    // For a monthly chart starting March 2020, January 2021 gives 12 + (1 - 3) = 10. The 64-bit
    // arithmetic keeps extreme years from overflowing.
    const qint64 index = jaehrlich ? qint64(jahr) - anfang.jahr
                                   : (qint64(jahr) - anfang.jahr) * 12 + (monat - anfang.monat);
    if (index < 0)
        return VorDemAnfang;
    return index > MaxBalken ? NachHeute : int(index);
}

int Datum2GraphZeitraum(bool jaehrlich, const Zeitraum &anfang, const QDate &datum)
{
    if (KeinDatum(datum))
        return VorDemAnfang;
    return Datum2GraphZeitraum(jaehrlich, anfang, datum.year(), datum.month());
}

void GraphikDaten::LoescheAnfang(int ersteGefuellt)
{
    // With ersteGefuellt 3, weg is 2: the elements from index 2 move to the front, the last two
    // are zeroed, and anzahl becomes MaxBalken - 2.
    const int weg = std::clamp(ersteGefuellt - 1, 0, MaxBalken - 1);
    std::copy(werte.begin() + weg, werte.end(), werte.begin());
    std::fill(werte.end() - weg, werte.end(), 0);
    anzahl = MaxBalken - weg;
}

} // namespace Graphik
