/*
 * Derives the value axis of a bar chart. MinMaxWert finds the clamped range of the values.
 * CalcMinGraph and CalcMaxGraph round each end outward to one leading digit. GraphAngleich matches
 * the two ends, and KalkWerte turns the span into the vertical step.
 */
#include "GraphikSkala.h"

#include "core/Hilfsroutinen_Kern.h"

#include <algorithm>

namespace Graphik {

namespace {

int Stellen(qint64 wert)
{
    // Clamping to Grenze first lets the value fit qint32.
    return Hilfsroutinen::Absstellen(qint32(Begrenzt(wert)));
}

} // namespace

qint64 Begrenzt(qint64 wert)
{
    return std::clamp(wert, -Grenze, Grenze);
}

void MinMaxWert(std::span<const qint64> werte, qint64 &kleinster, qint64 &groesster)
{
    kleinster = 0;
    groesster = 0;
    for (const qint64 roh : werte) {
        const qint64 wert = Begrenzt(roh);
        groesster = std::max(groesster, wert);
        kleinster = std::min(kleinster, wert);
    }
    // This keeps maxY minus minY above zero, so the step division never divides by zero. All zeros
    // give 1, then 100.
    if (kleinster == 0 && groesster == 0)
        groesster = 1;
}

qint64 CalcMaxGraph(qint64 groesster)
{
    qint64 p = 1, b = groesster;
    // For 4321, b is 4 and p is 1000; the value is not 4000, so it becomes 5000. For 37 the result
    // is 40, raised to 100.
    while (b > 9) {
        b /= 10;
        p *= 10;
    }
    qint64 maxY = groesster == b * p ? groesster : (b + 1) * p;
    if (maxY > 0 && maxY < 100)
        maxY = 100;
    return maxY;
}

qint64 CalcMinGraph(qint64 kleinster)
{
    qint64 p = 1, b = kleinster;
    while (b < -9) {
        b /= 10;
        p *= 10;
    }
    // Division truncates toward zero, so -4321 gives b -4 and p 1000, which becomes -5000.
    qint64 minY = kleinster == b * p ? kleinster : (b - 1) * p;
    if (minY < 0 && minY > -100)
        minY = -100;
    return minY;
}

void GraphAngleich(qint64 &minY, qint64 &maxY)
{
    const int a = Stellen(maxY);
    const int c = Stellen(minY);
    if (c < a && minY < 0)
        minY = -Hilfsroutinen::Faktorisieren(a - 1);
    if (a < c)
        maxY = Hilfsroutinen::Faktorisieren(c - 1);
}

Skala KalkWerte(std::span<const qint64> werte)
{
    Skala s;
    qint64 kleinster = 0, groesster = 0;
    MinMaxWert(werte, kleinster, groesster);
    s.minY = CalcMinGraph(kleinster);
    s.maxY = CalcMaxGraph(groesster);
    GraphAngleich(s.minY, s.maxY);
    // A span from 0 to 5000 gives 265 / 5000 = 0.053 chart units per minor unit.
    s.ySchrittweite = double(SkalaHoehe) / double(s.maxY - s.minY);
    // This is the bar area only; RandLinks is added by GetGraphikBreite.
    s.nettoBreite = int(werte.size()) * BalkenRaster;
    return s;
}

} // namespace Graphik
