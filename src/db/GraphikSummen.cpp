/*
 * Sums amounts into period buckets 1 to MaxBalken. Einzeln and Ersatzteil add directly through
 * Zaehle. Bestand marks a held range in a difference array, and Ergebnis adds the running total of
 * those differences to the direct sums. All arithmetic saturates at the qint64 limits.
 */
#include "GraphikSummen.h"

#include <algorithm>
#include <limits>

namespace Graphik {

qint64 SattSumme(qint64 a, qint64 b)
{
    qint64 summe = 0;
    if (!__builtin_add_overflow(a, b, &summe))
        return summe;
    // Overflow can only occur when both operands share a sign, so b's sign picks the limit. The
    // maximum plus 1 stays at the maximum.
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

namespace {

qint64 SattProdukt(qint64 a, qint64 b)
{
    qint64 produkt = 0;
    if (!__builtin_mul_overflow(a, b, &produkt))
        return produkt;
    // Operands of differing signs give a negative product, so the result saturates to the minimum.
    return (a < 0) != (b < 0) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

} // namespace

GraphikSummen::GraphikSummen(bool jaehrlich, const QDate &heute)
    : m_jaehrlich(jaehrlich)
    , m_heute(heute)
    , m_anfang(CalcAnfangsZeitraum(jaehrlich, heute))
{
}

int GraphikSummen::Periode(const QDate &datum) const
{
    // Dates that are present map to a period or to the markers for before the chart or after
    // today, which Bestand tells apart.
    if (KeinDatum(datum))
        return Keins;
    return Datum2GraphZeitraum(m_jaehrlich, m_anfang, datum.year(), datum.month());
}

void GraphikSummen::Zaehle(int periode, qint64 betrag)
{
    // Direct sums drop anything outside the bars: no date, before the chart, or after today.
    if (periode < 1 || periode > MaxBalken)
        return;
    m_werte[size_t(periode)] = SattSumme(m_werte[size_t(periode)], betrag);
    // m_erste records the earliest filled period, where Ergebnis begins the bars.
    m_erste = std::min(m_erste, periode);
}

void GraphikSummen::Einzeln(const QDate &datum, qint64 anzahl, qint64 preis)
{
    Zaehle(Periode(datum), SattProdukt(anzahl, preis));
}

void GraphikSummen::Ersatzteil(const QDate &datum, qint64 preis)
{
    Zaehle(Periode(datum), preis);
}

void GraphikSummen::Bestand(const QDate &kauf, const QDate &verkauf, qint64 anzahl, qint64 wert)
{
    const int k = Periode(kauf);
    const int v = Periode(verkauf);
    if (k == NachHeute)
        return;
    // Bought before the chart counts as held from its first period; without
    // a purchase date a model is held only when its sale says so.
    const bool ohneKauf = k == Keins || k == VorDemAnfang;
    int bis = 0;
    // With no sale, a model counts through the last bar only if it has a purchase date. A sale
    // before the chart counts through the last bar only when the purchase lies inside the chart.
    if (v == Keins)
        bis = k == Keins ? 0 : MaxBalken;
    else if (v == VorDemAnfang)
        bis = ohneKauf ? 0 : MaxBalken;
    else
        bis = std::min(v, MaxBalken);
    // For a purchase in period 3 and a sale in period 5, +betrag goes at index 3 and -betrag at
    // index 6, so periods 3 to 5 hold it.
    const int von = std::max(k, 1);
    if (bis < von)
        return;
    const qint64 betrag = SattProdukt(anzahl, wert);
    m_differenz[size_t(von)] = SattSumme(m_differenz[size_t(von)], betrag);
    // bis + 1 is at most 49, which is within the 50 slots. Capping at -max keeps the negation of
    // the qint64 minimum from overflowing.
    m_differenz[size_t(bis + 1)] = SattSumme(m_differenz[size_t(bis + 1)], -std::max(betrag, -std::numeric_limits<qint64>::max()));
    m_erste = std::min(m_erste, von);
}

GraphikDaten GraphikSummen::Ergebnis() const
{
    GraphikDaten daten;
    daten.jaehrlich = m_jaehrlich;
    daten.heute = m_heute;
    qint64 gehalten = 0;
    for (int p = 1; p <= MaxBalken; ++p) {
        // The running total of the differences gives the value held in period p.
        gehalten = SattSumme(gehalten, m_differenz[size_t(p)]);
        // Bar p is stored at index p - 1.
        daten.werte[size_t(p - 1)] = SattSumme(m_werte[size_t(p)], gehalten);
    }
    // When nothing was counted, m_erste is still MaxBalken, so only the current period remains.
    daten.LoescheAnfang(m_erste);
    return daten;
}

} // namespace Graphik
