// The periods of a chart: 48 months or calendar years that end with the
// current one. "Today" is passed in, so a computation, its captions and its
// tests agree on one date.
#pragma once

#include "GraphikSkala.h"

#include <QDate>

#include <array>

namespace Graphik {

// Period numbers: -1 no date or before period 0, 0 to 48, 49 after today's period.
inline constexpr int VorDemAnfang = -1;
inline constexpr int NachHeute = 49;

// The start period: monthly the current month four years back, yearly
// (month 0) the year 48 years back.
struct Zeitraum {
    int monat = 0;
    int jahr = 0;
    friend bool operator==(const Zeitraum &, const Zeitraum &) = default;
};

Zeitraum CalcAnfangsZeitraum(bool jaehrlich, const QDate &heute);
// Steps the period on by one; true while it is not after today's period.
bool CalcNaechstZeitraum(bool jaehrlich, int &monat, int &jahr, const QDate &heute);
// The period of a date; a null date or one before 1716 is no date (-1).
int Datum2GraphZeitraum(bool jaehrlich, const Zeitraum &anfang, const QDate &datum);
int Datum2GraphZeitraum(bool jaehrlich, const Zeitraum &anfang, int jahr, int monat);

// A date that stands for none: null, or a year before 1716.
bool KeinDatum(const QDate &datum);

// The bars of one computation with the view and the date they were computed
// for: captions follow these, not the pop-up or the clock at drawing time.
struct GraphikDaten {
    std::array<qint64, MaxBalken + 1> werte{}; // element p - 1 holds period p
    int anzahl = 0;                            // bars shown
    bool jaehrlich = false;
    QDate heute; // the date the last bar stands for

    // Drops the periods before the first filled one: 0 or 1 keep all 48
    // bars, 48 leaves the current period alone.
    void LoescheAnfang(int ersteGefuellt);
    std::span<const qint64> Balken() const { return {werte.data(), size_t(anzahl)}; }
};

} // namespace Graphik
