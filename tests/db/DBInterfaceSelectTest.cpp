// Selects and availability tests of every table over the fixture collection.
#include "DBInterfaceFixture.h"

#include "db/DBInterface_Sql.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"

#include <QRegularExpression>

using namespace DBInterface;
using namespace Qt::Literals::StringLiterals;

namespace {

// One select case: the call, the expected IDs, whether their order counts, and the table's column
// count, which shows that the select returns every column.
struct SelectFall {
    const char *name;
    std::function<Auswahl()> waehle;
    QStringList ids;
    bool geordnet; // else compared as a set
    int spalten;   // every column of the table
};

// Text that would close a quoted string and add an always-true condition; every select and test
// given it must find nothing.
const QString Boese = u"x') or ('1'='1"_s;

// The ordered cases trace the fixture's values. Modelle by text ID give 10, 11, 9. By date,
// Historie gives 21, 20 and Lebenslauf gives 41, 40. By Funktion, F1 gives 61 before 60. By Wert,
// Vorgabewerte run Alpha, Dachboden, Keller, Motor, Nachtzug, O'Brien, Wartung, and
// KategorienEbenen(1, 5) run Dampf, Diesel, Lok, Tief, Wagen with five columns. By Nummer,
// ListenAusgabe give 81, 82, 80.
const std::vector<SelectFall> &SelectFaelle()
{
    static const std::vector<SelectFall> faelle = {
        {"ModellID", [] { return DBSelModellID(u"10"_s); }, {u"10"_s}, true, 92},
        {"ModellID missing", [] { return DBSelModellID(u"nope"_s); }, {}, true, 92},
        {"ModellID injection", [] { return DBSelModellID(Boese); }, {}, true, 92},
        {"ModellKategorie only in Kategorie5", [] { return DBSelModellKategorie(u"55"_s); }, {u"9"_s}, true, 92},
        {"ModellKategorie", [] { return DBSelModellKategorie(u"1"_s); }, {u"10"_s, u"11"_s}, false, 92},
        {"ModellVorgabe only in Ort", [] { return DBSelModellVorgabe(u"201"_s); }, {u"11"_s}, true, 92},
        {"ModellVorgabe", [] { return DBSelModellVorgabe(u"100"_s); }, {u"10"_s, u"11"_s}, false, 92},
        {"Modelle in text order", [] { return DBSelModelle(); }, {u"10"_s, u"11"_s, u"9"_s}, true, 92},
        {"Historie", [] { return DBSelHistorie(); }, {u"20"_s, u"21"_s, u"22"_s}, false, 9},
        {"HistorieID", [] { return DBSelHistorieID(u"21"_s); }, {u"21"_s}, true, 9},
        {"HistorieModellID", [] { return DBSelHistorieModellID(u"10"_s); }, {u"20"_s, u"21"_s}, true, 9},
        {"HistorieModellIDDatum", [] { return DBSelHistorieModellIDDatum(u"10"_s); }, {u"21"_s, u"20"_s}, true, 9},
        {"HistorieVorgabe", [] { return DBSelHistorieVorgabe(u"300"_s); }, {u"20"_s, u"21"_s}, false, 9},
        {"Ersatzteile", [] { return DBSelErsatzteile(); }, {u"10"_s, u"12"_s, u"9"_s}, false, 11},
        {"ErsatzteileOrderAHAAPT", [] { return DBSelErsatzteileOrderAHAAPT(); }, {u"9"_s, u"10"_s, u"12"_s}, true, 11},
        {"ErsatzteileID", [] { return DBSelErsatzteileID(u"9"_s); }, {u"9"_s}, true, 11},
        {"ErsatzteileHistorieID in text order", [] { return DBSelErsatzteileHistorieID(u"20"_s); },
         {u"10"_s, u"9"_s}, true, 11},
        {"ErsatzteileVorgabe", [] { return DBSelErsatzteileVorgabe(u"401"_s); }, {u"12"_s}, true, 11},
        {"Leben", [] { return DBSelLeben(); }, {u"40"_s, u"41"_s, u"42"_s}, false, 17},
        {"LebenID", [] { return DBSelLebenID(u"42"_s); }, {u"42"_s}, true, 17},
        {"LebenModellID", [] { return DBSelLebenModellID(u"10"_s); }, {u"40"_s, u"41"_s}, true, 17},
        {"LebenModellIDVonBis", [] { return DBSelLebenModellIDVonBis(u"10"_s); }, {u"41"_s, u"40"_s}, true, 17},
        {"Doku", [] { return DBSelDoku(); }, {u"50"_s, u"51"_s, u"52"_s}, false, 11},
        {"DokuID", [] { return DBSelDokuID(u"51"_s); }, {u"51"_s}, true, 11},
        {"DokuModellID", [] { return DBSelDokuModellID(u"10"_s); }, {u"50"_s, u"51"_s}, true, 11},
        {"FunktionenID", [] { return DBSelFunktionenID(u"62"_s); }, {u"62"_s}, true, 7},
        {"FunktionenModellID", [] { return DBSelFunktionenModellID(u"10"_s); }, {u"60"_s, u"61"_s}, true, 7},
        {"FunktionenModellIDFunktion", [] { return DBSelFunktionenModellIDFunktion(u"10"_s); },
         {u"61"_s, u"60"_s}, true, 7},
        {"ZugbildungID", [] { return DBSelZugbildungID(u"72"_s); }, {u"72"_s}, true, 7},
        {"ZugbildungModellID", [] { return DBSelZugbildungModellID(u"11"_s); }, {u"71"_s, u"72"_s}, true, 7},
        {"ZugbildungZugID", [] { return DBSelZugbildungZugID(u"500"_s); }, {u"70"_s, u"71"_s}, true, 7},
        {"Kategorien", [] { return DBSelKategorien(); }, {u"31"_s, u"32"_s, u"33"_s, u"34"_s, u"35"_s}, false, 7},
        {"KategorienID", [] { return DBSelKategorienID(u"33"_s); }, {u"33"_s}, true, 7},
        {"KategorienNummer", [] { return DBSelKategorienNummer(u"12"_s); }, {u"34"_s}, true, 7},
        {"KategorienMotherNummer", [] { return DBSelKategorienMotherNummer(u"1"_s); }, {u"33"_s, u"34"_s}, false, 7},
        {"KategorienEbeneMother by Wert", [] { return DBSelKategorienEbeneMother(1, u"Top"_s); },
         {u"31"_s, u"32"_s}, true, 7},
        {"KategorienEbeneMother other level", [] { return DBSelKategorienEbeneMother(2, u"Top"_s); }, {}, true, 7},
        {"KategorienEbenen by Wert", [] { return DBSelKategorienEbenen(1, 5); },
         {u"33"_s, u"34"_s, u"31"_s, u"35"_s, u"32"_s}, true, 5},
        {"KategorienEbenen below the top", [] { return DBSelKategorienEbenen(2, 5); },
         {u"33"_s, u"34"_s, u"35"_s}, false, 5},
        {"KategorienWertEbene", [] { return DBSelKategorienWertEbene(u"Diesel"_s, 2); }, {u"34"_s}, true, 7},
        {"KategorienWertEbene wrong level", [] { return DBSelKategorienWertEbene(u"Diesel"_s, 1); }, {}, true, 7},
        {"KategorienWertMother", [] { return DBSelKategorienWertMother(u"Dampf"_s, u"1"_s); }, {u"33"_s}, true, 7},
        {"Vorgabewerte by Wert", [] { return DBSelVorgabewerte(); },
         {u"100"_s, u"201"_s, u"200"_s, u"400"_s, u"500"_s, u"101"_s, u"300"_s}, true, 17},
        {"VorgabewerteID", [] { return DBSelVorgabewerteID(u"200"_s); }, {u"200"_s}, true, 17},
        {"VorgabewerteArt by Wert", [] { return DBSelVorgabewerteArt(u"Ort"_s); }, {u"201"_s, u"200"_s}, true, 17},
        {"VorgabewerteWertArt with a quote", [] { return DBSelVorgabewerteWertArt(u"O'Brien"_s, u"Hersteller"_s); },
         {u"101"_s}, true, 17},
        {"VorgabewerteWertArt injection", [] { return DBSelVorgabewerteWertArt(Boese, u"Hersteller"_s); }, {}, true,
         17},
        {"ListenAusgabe by Nummer", [] { return DBSelListenAusgabe(); }, {u"81"_s, u"82"_s, u"80"_s}, true, 9},
        {"ListenAusgabeBereich", [] { return DBSelListenAusgabeBereich(1); }, {u"81"_s, u"80"_s}, true, 9},
        {"Geloescht empty", [] { return DBSelGeloescht(); }, {}, true, 4},
    };
    return faelle;
}

} // namespace

TEST_P(DBInterfaceTest, SelectsGiveTheirRowsInTheirOrder)
{
    for (const SelectFall &fall : SelectFaelle()) {
        SCOPED_TRACE(fall.name);
        const Auswahl auswahl = fall.waehle();
        // A null set means the query failed; the connection's error text says why.
        ASSERT_NE(auswahl, nullptr) << db().errorMessage().toStdString();
        QStringList ids = Ids(auswahl);
        QStringList erwartet = fall.ids;
        // Unordered cases sort both lists, so only their contents are compared.
        if (!fall.geordnet) {
            ids.sort();
            erwartet.sort();
        }
        EXPECT_EQ(ids, erwartet);
        EXPECT_EQ(auswahl->fieldCount(), fall.spalten);
    }
}

TEST_P(DBInterfaceTest, AvailabilityAnswersWhetherRowsExist)
{
    // Each availability function must answer true only when a matching row exists, including
    // values found only in Kategorie5 or Ort, and false for unused values, wrong levels, another
    // list or the injection text.
    const std::vector<std::tuple<const char *, std::function<bool()>, bool>> faelle = {
        {"ModellID", [] { return DBAvailModellID(u"9"_s); }, true},
        {"ModellID missing", [] { return DBAvailModellID(u"99"_s); }, false},
        {"ModellID injection", [] { return DBAvailModellID(Boese); }, false},
        {"ModellKategorie in Kategorie5 only", [] { return DBAvailModellKategorie(u"55"_s); }, true},
        {"ModellKategorie unused", [] { return DBAvailModellKategorie(u"11x"_s); }, false},
        // A default value still used in Ort must not count as unused.
        {"ModellVorgabe in Ort only", [] { return DBAvailModellVorgabe(u"201"_s); }, true},
        {"ModellVorgabe unused", [] { return DBAvailModellVorgabe(u"500"_s); }, false},
        {"HistorieID", [] { return DBAvailHistorieID(u"22"_s); }, true},
        {"HistorieVorgabe", [] { return DBAvailHistorieVorgabe(u"300"_s); }, true},
        {"HistorieVorgabe unused", [] { return DBAvailHistorieVorgabe(u"100"_s); }, false},
        {"ErsatzteileID", [] { return DBAvailErsatzteileID(u"12"_s); }, true},
        {"ErsatzteileHistID", [] { return DBAvailErsatzteileHistID(u"22"_s); }, true},
        {"ErsatzteileHistID none", [] { return DBAvailErsatzteileHistID(u"21"_s); }, false},
        {"ErsatzteileVorgabe", [] { return DBAvailErsatzteileVorgabe(u"400"_s); }, true},
        {"LebenID", [] { return DBAvailLebenID(u"41"_s); }, true},
        {"KategorienID", [] { return DBAvailKategorienID(u"35"_s); }, true},
        {"KategorieWertEbene", [] { return DBAvailKategorieWertEbene(u"Tief"_s, 5); }, true},
        {"KategorieWertEbene wrong level", [] { return DBAvailKategorieWertEbene(u"Tief"_s, 4); }, false},
        {"KategorienEbeneMother", [] { return DBAvailKategorienEbeneMother(2, u"1"_s); }, true},
        {"KategorienEbeneMother none", [] { return DBAvailKategorienEbeneMother(2, u"2"_s); }, false},
        {"VorgabewerteID", [] { return DBAvailVorgabewerteID(u"500"_s); }, true},
        {"VorgabewerteWertArt", [] { return DBAvailVorgabewerteWertArt(u"O'Brien"_s, u"Hersteller"_s); }, true},
        {"VorgabewerteWertArt other list", [] { return DBAvailVorgabewerteWertArt(u"O'Brien"_s, u"Ort"_s); }, false},
    };
    for (const auto &[name, frage, erwartet] : faelle) {
        SCOPED_TRACE(name);
        EXPECT_EQ(frage(), erwartet);
    }
}

TEST_P(DBInterfaceTest, AvailAbstractNeedsARecordSetWithRows)
{
    // Both a null set and a set without rows give false.
    EXPECT_FALSE(DBAvailAbstract(nullptr));
    EXPECT_FALSE(DBAvailAbstract(DBSelModellID(u"nope"_s).get()));
    EXPECT_TRUE(DBAvailAbstract(DBSelModellID(u"10"_s).get()));
}

TEST_P(DBInterfaceTest, AFailedSelectGivesNoRecordSet)
{
    // First a closed connection, then none at all: selects give null, availability gives false,
    // and a delete fails without throwing.
    db().close();
    EXPECT_EQ(DBSelModellID(u"10"_s), nullptr);
    EXPECT_EQ(DBSelModelle(), nullptr);
    EXPECT_FALSE(DBAvailModellID(u"10"_s));
    GlobaleDaten::Datenbank.reset();
    EXPECT_EQ(DBSelHistorie(), nullptr);
    EXPECT_FALSE(DBDelHistorieID(u"20"_s));
}

// The editor and the exports read a model's dependent rows once per model
// or per block of models: each of those selects must find its rows through
// an index.
TEST_P(DBInterfaceTest, ByModelSelectsUseAnIndex)
{
    // On PostgreSQL the few rows of the fixture make a sequential scan the
    // cheapest plan; with sequential scans priced out, a plan that still
    // scans the table has no index to use.
    const bool pg = istPostgres();
    // This setting stays on this connection until the reset at the end of the test.
    if (pg)
        ASSERT_TRUE(db().execute(u"SET enable_seqscan = off"_s)) << db().errorMessage().toStdString();
    // PostgreSQL's EXPLAIN prints plan lines such as "Index Scan" or "Index Only Scan"; SQLite's
    // EXPLAIN QUERY PLAN gives detail rows starting with "SEARCH ... USING INDEX".
    const QRegularExpression indexSuche(pg ? u"Index (Only )?Scan"_s : u"^SEARCH .* USING (COVERING )?INDEX"_s,
                                        QRegularExpression::MultilineOption);
    QStringList selects;
    // Each per-model select has one placeholder, bound below to model "10".
    for (const QLatin1StringView sql : Sql::NachModell)
        selects.append(sql);
    // The export's selects of a block of models, here a block of one.
    for (const QLatin1StringView sql : Sql::NachModellBlock)
        selects.append(QString(sql).arg(u"?"_s));
    for (const QString &sql : selects) {
        SCOPED_TRACE(sql.toStdString());
        // PostgreSQL returns the plan text in the first column, SQLite in the column "detail".
        auto plan = db().select((pg ? u"explain "_s : u"explain query plan "_s) + sql, {u"10"_s});
        ASSERT_NE(plan, nullptr) << db().errorMessage().toStdString();
        QStringList schritte;
        for (; !plan->eof(); plan->moveNext())
            schritte << (pg ? plan->value(0).toString() : plan->text(u"detail"_s));
        // The plan steps are joined so the multiline pattern can match any one of them.
        EXPECT_TRUE(schritte.join(u'\n').contains(indexSuche)) << schritte.join(u'\n').toStdString();
        if (pg)
            EXPECT_FALSE(schritte.join(u'\n').contains(u"Seq Scan"_s)) << schritte.join(u'\n').toStdString();
    }
    // Turns sequential scans back on for anything the connection runs afterwards.
    if (pg)
        db().execute(u"RESET enable_seqscan"_s);
}
