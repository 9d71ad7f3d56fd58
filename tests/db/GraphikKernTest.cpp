// The window-free core of the charts: value scale, captions, periods and the
// three summations over plain rows.
#include "db/GraphikSkala.h"
#include "db/GraphikSummen.h"
#include "db/GraphikTexte.h"

#include <QDate>

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <vector>

using namespace Graphik;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every date-dependent expectation uses this fixed day, so the results do not change with the
// calendar.
const QDate Heute(2012, 3, 15);

// The first day of period p of the monthly chart on 15 March 2012.
QDate Monat(int p)
{
    // Monthly period 0 begins four years before the current month. Monat(48) is 1 March 2012, and
    // Monat(10) is 1 January 2009.
    return QDate(2008, 3, 1).addMonths(p);
}

// Only the first anzahl entries of werte are bars.
std::vector<qint64> Bars(const GraphikDaten &d)
{
    return {d.werte.begin(), d.werte.begin() + d.anzahl};
}

} // namespace

TEST(GraphikSkala, ScalesTheBarsToOnePowerOfTen)
{
    struct Fall {
        std::vector<qint64> werte;
        qint64 minY, maxY;
    };
    // The maximum is rounded up at one power of ten: {0, 1234} gives 2000, {0, 101} gives 200 and
    // {5001} gives 6000. Empty or all-zero bars give 0 to 100.
    const Fall faelle[] = {
        {{}, 0, 100},          {{0, 0}, 0, 100},          {{0, 50}, 0, 100},      {{0, 95}, 0, 100},
        {{0, 100}, 0, 100},    {{0, 101}, 0, 200},        {{0, 1234}, 0, 2000},   {{5000, 0}, 0, 5000},
        {{2000}, 0, 2000},     {{50000}, 0, 50000},       {{5001}, 0, 6000},      {{9001}, 0, 10000},
        {{-150, 5000}, -1000, 5000}, {{-5000, 300}, -5000, 1000}, {{-700}, -700, 100},
        {{-30, 20}, -100, 100}, {{-12345}, -20000, 10000},
        // Beyond the bound a bar counts as the bound: the scale neither wraps nor hangs.
        {{std::numeric_limits<qint64>::max()}, 0, 1'000'000'000},
        {{std::numeric_limits<qint64>::min(), 5}, -1'000'000'000, 1'000'000'000},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::PrintToString(f.werte));
        const Skala s = KalkWerte(f.werte);
        EXPECT_EQ(s.minY, f.minY);
        EXPECT_EQ(s.maxY, f.maxY);
        // For 0 to 200 the expected step is 265 / 200 = 1.325.
        EXPECT_DOUBLE_EQ(s.ySchrittweite, 265.0 / double(f.maxY - f.minY));
        EXPECT_EQ(s.nettoBreite, int(f.werte.size()) * 50);
    }
}

TEST(GraphikSkala, WidthFollowsTheBarCount)
{
    // Width is 75 plus 50 per bar: 10 bars give 75 + 500 = 575.
    const std::pair<int, int> faelle[] = {{0, 75}, {1, 125}, {10, 575}, {48, 2475}};
    for (const auto &[balken, breite] : faelle)
        EXPECT_EQ(GetGraphikBreite(balken), breite) << balken;
}

TEST(GraphikTexte, ValueLabelsReadAsCurrencyUnits)
{
    // Each extra digit appends a zero. From 6 digits the text uses Tsd. and from 9 Mio., so (5, 7)
    // reads "50 Tsd.".
    const std::tuple<int, int, QString> faelle[] = {
        {5, 3, u"5"_s},       {5, 4, u"50"_s},         {5, 5, u"500"_s},       {5, 6, u"5 Tsd."_s},
        {5, 7, u"50 Tsd."_s}, {5, 8, u"500 Tsd."_s},   {5, 9, u"5 Mio."_s},    {5, 10, u"50 Mio."_s},
        {-2, 6, u"-2 Tsd."_s}, {1, 3, u"1"_s},
    };
    for (const auto &[k, stellen, text] : faelle)
        EXPECT_EQ(WertText(k, stellen), text) << k << " " << stellen;
}

TEST(GraphikTexte, CaptionsFollowTheComputedPeriod)
{
    GraphikDaten monatlich;
    monatlich.anzahl = 48;
    monatlich.heute = Heute;
    // Index 48 is March 2012, so 46 is January 2012. January shows its year instead of a month
    // name, as 34 (January 2011) does.
    const std::pair<int, QString> monate[] = {
        {48, u"Mar."_s}, {47, u"Feb."_s}, {46, u"2012"_s}, {34, u"2011"_s}, {45, u"Dec."_s}, {38, u"Mai"_s}};
    for (const auto &[i, text] : monate)
        EXPECT_EQ(ZeitText(monatlich, i), text) << i;

    GraphikDaten jaehrlich;
    jaehrlich.anzahl = 5;
    jaehrlich.jaehrlich = true;
    jaehrlich.heute = Heute;
    // Five yearly bars end at 2012, so bar i reads 2007 + i.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(ZeitText(jaehrlich, i), QString::number(2007 + i));
}

TEST(GraphikZeitraum, MapsDatesToPeriodsOnTheFifteenthOfMarch2012)
{
    EXPECT_EQ(CalcAnfangsZeitraum(false, Heute), (Zeitraum{3, 2008}));
    EXPECT_EQ(CalcAnfangsZeitraum(true, Heute), (Zeitraum{0, 1964}));
    struct Fall {
        bool jaehrlich;
        QDate datum;
        int periode;
    };
    // Monthly dates before 1 March 2008, and the invalid date, give -1. Anything after March 2012
    // gives 49, even 2030. Yearly periods run from 1964 (0) to 2012 (48), and 2013 gives 49.
    const Fall faelle[] = {
        {false, {2008, 3, 1}, 0},    {false, {2008, 3, 31}, 0},  {false, {2008, 4, 2}, 1},
        {false, {2012, 1, 20}, 46},  {false, {2012, 3, 31}, 48}, {false, {2012, 4, 1}, 49},
        {false, {2008, 2, 29}, -1},  {false, {1715, 1, 1}, -1},  {false, {}, -1},
        {false, {2030, 1, 1}, 49},   {true, {1964, 6, 1}, 0},    {true, {1965, 1, 1}, 1},
        {true, {2012, 12, 31}, 48},  {true, {2013, 1, 1}, 49},   {true, {1963, 12, 31}, -1},
        {true, {1716, 1, 1}, -1},    {true, {1715, 12, 31}, -1},
    };
    for (const Fall &f : faelle) {
        const Zeitraum anfang = CalcAnfangsZeitraum(f.jaehrlich, Heute);
        EXPECT_EQ(Datum2GraphZeitraum(f.jaehrlich, anfang, f.datum), f.periode)
            << f.datum.toString(Qt::ISODate).toStdString() << (f.jaehrlich ? " yearly" : " monthly");
    }
}

TEST(GraphikZeitraum, StepsToTheNextPeriod)
{
    // December 2011 steps to January 2012 and returns true. Stepping past the current period
    // returns false but still updates the arguments: the yearly step leaves jahr at 2013.
    int monat = 12, jahr = 2011;
    EXPECT_TRUE(CalcNaechstZeitraum(false, monat, jahr, QDate(2012, 1, 5)));
    EXPECT_EQ(monat, 1);
    EXPECT_EQ(jahr, 2012);
    monat = 3;
    EXPECT_FALSE(CalcNaechstZeitraum(false, monat, jahr, Heute));
    jahr = 2012;
    EXPECT_FALSE(CalcNaechstZeitraum(true, monat, jahr, Heute));
    EXPECT_EQ(jahr, 2013);
}

TEST(GraphikZeitraum, LoescheAnfangDropsTheEmptyPeriodsBeforeTheFirst)
{
    // werte holds 1 to 48. Cutting at 5 leaves 44 bars, from 5 to 48, with slot 48 zero. Cutting
    // at 0 or 1 keeps all 48.
    const std::tuple<int, int, qint64> faelle[] = {{0, 48, 1}, {1, 48, 1}, {5, 44, 5}, {48, 1, 48}};
    for (const auto &[erste, anzahl, ersterWert] : faelle) {
        GraphikDaten d;
        for (int p = 1; p <= 48; ++p)
            d.werte[size_t(p - 1)] = p;
        d.LoescheAnfang(erste);
        EXPECT_EQ(d.anzahl, anzahl) << erste;
        EXPECT_EQ(d.werte[0], ersterWert) << erste;
        EXPECT_EQ(d.werte[size_t(d.anzahl - 1)], 48) << erste;
        EXPECT_EQ(d.werte[48], 0) << erste;
    }
}

TEST(GraphikSummen, ExpensesCountPurchasesAndSpareParts)
{
    // Period 10 sums 2 × 1500 + 250 = 3250 and period 20 sums 300 + 450 = 750. The entries in
    // period 0, in 1715, and after today are dropped, so the total is 4000 over 49 - 10 = 39 bars.
    GraphikSummen s(false, Heute);
    s.Einzeln(Monat(10), 2, 1500);
    s.Einzeln(Monat(10), 1, 250);
    s.Einzeln(Monat(0), 1, 999);     // the period before the chart
    s.Einzeln(QDate(1715, 1, 1), 1, 999);
    s.Einzeln(Monat(49), 1, 999);    // after today
    s.Ersatzteil(Monat(20), 300);
    s.Ersatzteil(Monat(20), 450);
    s.Ersatzteil(Monat(60), 7);
    EXPECT_EQ(s.ersteGefuellt(), 10);
    const GraphikDaten d = s.Ergebnis();
    ASSERT_EQ(d.anzahl, 39);
    EXPECT_EQ(d.werte[0], 3250);
    EXPECT_EQ(d.werte[10], 750);
    EXPECT_EQ(std::accumulate(d.werte.begin(), d.werte.end(), qint64(0)), 4000);

    // A part of price 0 and a purchase of price 0 still begin the chart.
    GraphikSummen null(false, Heute);
    // The zero-price part in period 5 marks the chart's start even though the purchase in period 7
    // carries the value.
    null.Ersatzteil(Monat(5), 0);
    null.Einzeln(Monat(7), 0, 100);
    EXPECT_EQ(null.ersteGefuellt(), 5);
    // Nothing counted: the current period alone.
    EXPECT_EQ(GraphikSummen(true, Heute).Ergebnis().anzahl, 1);
}

TEST(GraphikSummen, IncomeCountsSalesInTheirPeriod)
{
    // 1990 sums 2 × 2500 + 1000 = 6000. The sale in period 0 (1964) is dropped, so 23 bars run
    // from 1990 to 2012.
    GraphikSummen s(true, Heute);
    s.Einzeln(QDate(1990, 5, 1), 2, 2500);
    s.Einzeln(QDate(1990, 1, 1), 1, 1000);
    s.Einzeln(QDate(2012, 12, 31), 1, 7);
    s.Einzeln(QDate(1964, 7, 1), 1, 999); // period 0
    const GraphikDaten d = s.Ergebnis();
    EXPECT_TRUE(d.jaehrlich);
    EXPECT_EQ(d.anzahl, 23); // 1990 to 2012
    EXPECT_EQ(Bars(d).front(), 6000);
    EXPECT_EQ(Bars(d).back(), 7);
}

// Which periods a model held from kauf to verkauf fills; -2 stands for no
// date, -1 for a date before the chart.
TEST(GraphikSummen, HeldValueFillsThePeriodsFromPurchaseToSale)
{
    // -2 maps to 1 January 1715 and -1 to May 2001, which lies before monthly period 0.
    auto datum = [](int p) {
        if (p == -2)
            return QDate(1715, 1, 1);
        return p == -1 ? QDate(2001, 5, 1) : Monat(p);
    };
    struct Fall {
        int kauf, verkauf, von, bis; // von 0: none
    };
    // Each held period counts 3 × 1000 = 3000. A sale before the purchase, or a purchase after
    // today, fills nothing. A start at period 0 or earlier fills from period 1.
    const Fall faelle[] = {
        {5, -2, 5, 48},  {5, 20, 5, 20},  {20, 20, 20, 20}, {5, 49, 5, 48},  {10, 5, 0, 0},
        {10, -1, 10, 48}, {0, -2, 1, 48},  {0, 30, 1, 30},   {0, 0, 0, 0},    {0, 49, 1, 48},
        {-1, -2, 1, 48}, // bought before the chart and still held
        {-1, 30, 1, 30}, {-1, 49, 1, 48}, {-1, -1, 0, 0},   {-1, 0, 0, 0},
        {-2, -2, 0, 0},  {-2, 30, 1, 30}, {-2, 49, 1, 48},  {-2, -1, 0, 0},  {49, -2, 0, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.kauf << " to " << f.verkauf);
        GraphikSummen s(false, Heute);
        s.Bestand(datum(f.kauf), datum(f.verkauf), 3, 1000);
        const GraphikDaten d = s.Ergebnis();
        // When nothing is counted, the result is a single zero bar.
        if (f.von == 0) {
            EXPECT_EQ(d.anzahl, 1);
            EXPECT_EQ(d.werte[0], 0);
            continue;
        }
        EXPECT_EQ(d.anzahl, 49 - f.von);
        for (int p = f.von; p <= 48; ++p)
            EXPECT_EQ(d.werte[size_t(p - f.von)], p <= f.bis ? 3000 : 0) << "period " << p;
    }
}

TEST(GraphikSummen, SumsSaturateInsteadOfWrapping)
{
    GraphikSummen s(false, Heute);
    // Three times max/2 in period 48 would overflow and clamps to max. Period 48 is index 1
    // because the chart starts at 47.
    const qint64 gross = std::numeric_limits<qint64>::max() / 2;
    for (int i = 0; i < 3; ++i)
        s.Einzeln(Monat(48), 1, gross);
    s.Einzeln(Monat(47), std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::max());
    const GraphikDaten d = s.Ergebnis();
    EXPECT_EQ(d.werte[1], std::numeric_limits<qint64>::max());
    // The product of two qint32 maxima still fits in qint64, so period 47 holds it exactly.
    EXPECT_EQ(d.werte[0], qint64(std::numeric_limits<qint32>::max()) * std::numeric_limits<qint32>::max());
}
