// The chart computations over a collection on SQLite and on the PostgreSQL
// test server: one select of the models, one join of their spare parts.
#include "GraphikSammlung.h"
#include "OffeneSammlung.h"

#include "db/GraphikBerechnung.h"

using namespace Graphik;
using namespace Qt::Literals::StringLiterals;

namespace {

class GraphikBerechnungTest : public OffeneSammlung
{
protected:
    void SetUp() override
    {
        OffeneSammlung::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(GraphikSammlung::Fuelle(db())) << db().errorMessage().toStdString();
    }

    // The bars as (first period, values from it on).
    static std::pair<int, std::vector<qint64>> Balken(const std::optional<GraphikDaten> &d)
    {
        if (!d)
            return {-1, {}};
        return {49 - d->anzahl, std::vector<qint64>(d->werte.begin(), d->werte.begin() + d->anzahl)};
    }
    static std::vector<qint64> Reihe(int von, std::initializer_list<std::pair<int, qint64>> werte)
    {
        std::vector<qint64> reihe(size_t(49 - von), 0);
        for (const auto &[periode, wert] : werte)
            reihe[size_t(periode - von)] = wert;
        return reihe;
    }
    static std::vector<qint64> Gehalten(int von, std::initializer_list<std::tuple<int, int, qint64>> stuecke)
    {
        std::vector<qint64> reihe(size_t(49 - von), 0);
        for (const auto &[ab, bis, wert] : stuecke)
            for (int p = ab; p <= bis; ++p)
                reihe[size_t(p - von)] += wert;
        return reihe;
    }
};

DBInterface::PopupWahl Tag(const QString &tag)
{
    return {1, tag};
}

} // namespace

TEST_P(GraphikBerechnungTest, ExpensesCountPurchasesAndOnRequestSpareParts)
{
    Filter ohne;
    EXPECT_EQ(Balken(Berechne(Art::Ausgaben, ohne, GraphikSammlung::Heute)),
              std::pair(10, Reihe(10, {{10, 3500}})));

    Filter mit;
    mit.ersatzteile = true;
    // The part of price 0 in period 5 begins the chart; the history entry
    // of period 3 without parts does not.
    EXPECT_EQ(Balken(Berechne(Art::Ausgaben, mit, GraphikSammlung::Heute)),
              std::pair(5, Reihe(5, {{10, 3500}, {20, 750}})));

    // The maker is the model's, not that of a part (the part of 300 is made by h2).
    mit.hersteller = Tag(u"h2"_s);
    EXPECT_EQ(Balken(Berechne(Art::Ausgaben, mit, GraphikSammlung::Heute)), std::pair(5, Reihe(5, {})));
    mit.hersteller = Tag(u"h1"_s);
    EXPECT_EQ(Balken(Berechne(Art::Ausgaben, mit, GraphikSammlung::Heute)),
              std::pair(10, Reihe(10, {{10, 3500}, {20, 750}})));
}

TEST_P(GraphikBerechnungTest, IncomeCountsTheSales)
{
    EXPECT_EQ(Balken(Berechne(Art::Einnahmen, {}, GraphikSammlung::Heute)), std::pair(30, Reihe(30, {{30, 2500}})));
    Filter h2;
    h2.hersteller = Tag(u"h2"_s);
    EXPECT_EQ(Balken(Berechne(Art::Einnahmen, h2, GraphikSammlung::Heute)), std::pair(48, Reihe(48, {})));
}

TEST_P(GraphikBerechnungTest, HeldValueSumsTheModelsHeldInEachPeriod)
{
    // D, bought before the chart and still held, fills every period; C
    // without a purchase date fills none.
    EXPECT_EQ(Balken(Berechne(Art::AktWert, {}, GraphikSammlung::Heute)),
              std::pair(1, Gehalten(1, {{1, 48, 50}, {10, 48, 2000}, {10, 30, 300}})));
    EXPECT_EQ(Balken(Berechne(Art::KatPreis, {}, GraphikSammlung::Heute)),
              std::pair(1, Gehalten(1, {{10, 48, 4000}})));
    EXPECT_EQ(Balken(Berechne(Art::KaufPreis, {}, GraphikSammlung::Heute)),
              std::pair(1, Gehalten(1, {{1, 48, 100}, {10, 48, 3000}, {10, 30, 500}})));
    Filter jaehrlich;
    jaehrlich.jaehrlich = true;
    const auto jahre = Berechne(Art::KaufPreis, jaehrlich, GraphikSammlung::Heute);
    ASSERT_TRUE(jahre);
    EXPECT_EQ(jahre->anzahl, 12); // 2001 to 2012
    EXPECT_EQ(jahre->werte[0], 100);
    EXPECT_EQ(jahre->werte[11], 3100);
}

TEST_P(GraphikBerechnungTest, AFailedSelectGivesNoChart)
{
    ASSERT_TRUE(db().execute(u"alter table ErsatzTeile rename to ErsatzTeileAlt"_s));
    db().commit();
    Filter mit;
    mit.ersatzteile = true;
    EXPECT_FALSE(Berechne(Art::Ausgaben, mit, GraphikSammlung::Heute));
    EXPECT_TRUE(Berechne(Art::Ausgaben, {}, GraphikSammlung::Heute));
    ASSERT_TRUE(db().execute(u"alter table Modelle rename to ModelleAlt"_s));
    db().commit();
    EXPECT_FALSE(Berechne(Art::AktWert, {}, GraphikSammlung::Heute));
}

INSTANTIATE_TEST_SUITE_P(Arten, GraphikBerechnungTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);
