// The value scale of a bar chart: the range of the bar values, the two ends
// of the value axis rounded to one leading digit and aligned to one power of
// ten, and the vertical step. Plain arithmetic, the same for screen, printer,
// PDF and picture.
#pragma once

#include <QtGlobal>

#include <span>

namespace Graphik {

// The bars of a chart: at most 48 periods, one more element that stays 0.
inline constexpr int MaxBalken = 48;
// Bars beyond this magnitude (minor units) are drawn at it, so the scale
// stays within ten digits and never wraps.
inline constexpr qint64 Grenze = 1'000'000'000;

// Chart units: 300 high, 50 per bar plus 75 for the value axis.
inline constexpr int Hoehe = 300;
inline constexpr int BalkenRaster = 50;
inline constexpr int RandLinks = 75;
// The whole value scale spans this many chart units.
inline constexpr int SkalaHoehe = 265;

// The width of a chart of n bars at scale 1.
inline constexpr int GetGraphikBreite(int anzahl)
{
    return anzahl * BalkenRaster + RandLinks;
}

// The value drawn for a bar: at most Grenze in magnitude.
qint64 Begrenzt(qint64 wert);

// The smallest and largest of the first anzahl values, both starting at 0;
// both 0 make the largest 1.
void MinMaxWert(std::span<const qint64> werte, qint64 &kleinster, qint64 &groesster);
// The upper end: the largest value rounded up to its leading digit (kept
// when its other digits are 0), at least 100 when positive.
qint64 CalcMaxGraph(qint64 groesster);
// The lower end, the mirror image: at most -100 when negative.
qint64 CalcMinGraph(qint64 kleinster);
// Widens the shorter end to one unit of the longer end's power of ten.
void GraphAngleich(qint64 &minY, qint64 &maxY);

struct Skala {
    qint64 minY = 0;
    qint64 maxY = 0;
    double ySchrittweite = 0; // chart units per minor unit
    int nettoBreite = 0;      // of the bar area, chart units
};

// The scaling steps in their order over the first anzahl bars.
Skala KalkWerte(std::span<const qint64> werte);

} // namespace Graphik
