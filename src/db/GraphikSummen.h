// The three summations of the charts over plain rows: expenses (purchases
// and spare parts by the date of their history entry), income (sales) and
// the value held in each period (purchase to sale, through a difference
// array in one pass). Sums are 64-bit and saturate instead of wrapping.
#pragma once

#include "GraphikZeitraum.h"

namespace Graphik {

class GraphikSummen
{
public:
    GraphikSummen(bool jaehrlich, const QDate &heute);

    // A model bought (expenses) or sold (income): its period gets
    // anzahl x preis.
    void Einzeln(const QDate &datum, qint64 anzahl, qint64 preis);
    // A spare part of a history entry of that date.
    void Ersatzteil(const QDate &datum, qint64 preis);
    // A model held from its purchase up to its sale, or up to today.
    void Bestand(const QDate &kauf, const QDate &verkauf, qint64 anzahl, qint64 wert);

    // The bars, begun at the first filled period (only the current one when
    // nothing was counted).
    GraphikDaten Ergebnis() const;

    int ersteGefuellt() const { return m_erste; }

private:
    // Period of a date, with "before the chart" told apart from "no date".
    enum : int { Keins = -2 };
    int Periode(const QDate &datum) const;
    void Zaehle(int periode, qint64 betrag);

    bool m_jaehrlich;
    QDate m_heute;
    Zeitraum m_anfang;
    std::array<qint64, MaxBalken + 2> m_werte{};   // index p: period p
    std::array<qint64, MaxBalken + 2> m_differenz{}; // held value: + at the first period, - after the last
    int m_erste = MaxBalken;
};

// a + b, held at the 64-bit limits.
qint64 SattSumme(qint64 a, qint64 b);

} // namespace Graphik
