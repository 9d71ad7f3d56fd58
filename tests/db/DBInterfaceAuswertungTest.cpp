// Chart, category-distribution and duplicate-test queries.
#include "DBInterfaceFixture.h"

#include "db/Datenbank.h"
#include "sql/RecordSet.h"

using namespace DBInterface;
using namespace Qt::Literals::StringLiterals;

namespace {

QStringList SpaltenVon(const Auswahl &auswahl)
{
    QStringList namen;
    // A null selection skips the loop; names are lower-cased so they compare regardless of how the
    // database spells them.
    for (int i = 0; auswahl && i < auswahl->fieldCount(); ++i)
        namen.append(auswahl->fieldName(i).toLower());
    // Joining and splitting gives a null or empty selection the list {""} rather than an empty
    // list.
    return namen.join(u", "_s).split(u", "_s);
}

QStringList Sortiert(QStringList liste)
{
    liste.sort();
    return liste;
}

// Keine is a default PopupWahl; KeineKategorie holds five of them, one per category popup.
const PopupWahl Keine;
const std::array<PopupWahl, 5> KeineKategorie{};

PopupWahl Wahl(const QString &tag)
{
    // The first member is 2; other tests pass 0 and -1 directly.
    return {2, tag};
}

} // namespace

TEST_P(DBInterfaceTest, ChartsReadTheirColumnsOfEveryModelWithoutFilter)
{
    // The shared middle of most column lists ends with ", " so it can be prefixed to the rest.
    const QString hko = u"hersteller, kategorie1, kategorie2, kategorie3, kategorie4, kategorie5, ort, "_s;
    const std::vector<std::tuple<const char *, std::function<Auswahl()>, QString>> faelle = {
        {"Ausgaben", [] { return DBSelModelleAusgaben(Keine, Keine, Keine, KeineKategorie, Keine); },
         u"id, hersteller, haendler, epoche, kategorie1, kategorie2, kategorie3, kategorie4, kategorie5, ort, "
         "kaufdatum, anzahl, kaufpreis"_s},
        {"Einnahmen", [] { return DBSelModelleEinnahmen(Keine, KeineKategorie, Keine); },
         hko + u"verkaufsdatum, anzahl, verkaufspreis"_s},
        {"AktWert", [] { return DBSelModelleAktWert(Keine, KeineKategorie, Keine); },
         hko + u"kaufdatum, verkaufsdatum, anzahl, aktuellerwert"_s},
        {"KatPreis", [] { return DBSelModelleKatPreis(Keine, KeineKategorie, Keine); },
         hko + u"kaufdatum, verkaufsdatum, anzahl, katalogpreis"_s},
        {"KaufPreis", [] { return DBSelModelleKaufPreis(Keine, KeineKategorie, Keine); },
         hko + u"kaufdatum, verkaufsdatum, anzahl, kaufpreis"_s},
    };
    // Unfiltered, every chart query returns the three models of the fixture with exactly its
    // listed columns.
    for (const auto &[name, waehle, spalten] : faelle) {
        SCOPED_TRACE(name);
        auto auswahl = waehle();
        ASSERT_NE(auswahl, nullptr) << db().errorMessage().toStdString();
        EXPECT_EQ(SpaltenVon(auswahl), spalten.split(u", "_s));
        EXPECT_EQ(auswahl->recordCount(), 3);
    }
}

TEST_P(DBInterfaceTest, ChartPopupsFilterTheModels)
{
    std::array<PopupWahl, 5> kategorie{};
    // Only the first category popup is set.
    kategorie[0] = Wahl(u"1"_s);
    auto ausgaben = DBSelModelleAusgaben(Keine, Keine, Keine, kategorie, Wahl(u"200"_s));
    EXPECT_EQ(Ids(ausgaben), QStringList({u"10"_s}));
    ausgaben = DBSelModelleAusgaben(Wahl(u"e2"_s), Keine, Keine, KeineKategorie, Wahl(u"200"_s));
    EXPECT_EQ(Ids(ausgaben), QStringList({u"9"_s}));
    ausgaben = DBSelModelleAusgaben(Keine, Wahl(u"h1"_s), Wahl(u"100"_s), KeineKategorie, {0, u"201"_s});
    EXPECT_EQ(Ids(ausgaben), QStringList({u"10"_s}));

    auto einnahmen = DBSelModelleEinnahmen(Wahl(u"100"_s), KeineKategorie, Wahl(u"201"_s));
    EXPECT_EQ(Ids(einnahmen, u"Anzahl"_s), QStringList({u"1"_s}));
    kategorie = {};
    kategorie[4] = Wahl(u"55"_s);
    EXPECT_EQ(Ids(DBSelModelleKaufPreis(Keine, kategorie, Keine), u"Hersteller"_s), QStringList({u"101"_s}));
    // The quoted text matches no maker, so it is used as a value and not as SQL.
    EXPECT_EQ(DBSelModelleAktWert(Wahl(u"x') or ('1'='1"_s), KeineKategorie, Keine)->recordCount(), 0);
    // With -1 as its first member the last popup still leaves two records.
    EXPECT_EQ(DBSelModelleKatPreis(Wahl(u"100"_s), KeineKategorie, {-1, u"200"_s})->recordCount(), 2);
}

TEST_P(DBInterfaceTest, CategoryDistributionReadsEveryModelInIDOrder)
{
    auto auswahl = DBSelModelleKatVerteilung();
    ASSERT_NE(auswahl, nullptr) << db().errorMessage().toStdString();
    EXPECT_EQ(Ids(auswahl, u"Kategorie1"_s), QStringList({u"1"_s, u"1"_s, u"2"_s}));
    // Kategorie1 in ID order gives 1, 1, 2 across the three models, with twelve columns in all.
    EXPECT_EQ(SpaltenVon(auswahl).size(), 12);
}

TEST_P(DBInterfaceTest, DuplicateTestComparesTheGivenTexts)
{
    // Empty texts are not compared: maker and item number alone match two models, and a quote in
    // the serial number is handled as text.
    const std::vector<std::tuple<const char *, QStringList, QStringList>> faelle = {
        {"all five", {u"BR 01"_s, u"100"_s, u"A-1"_s, u"01 001"_s, u"S1"_s}, {u"10"_s}},
        {"serial number alone, with a quote", {{}, {}, {}, {}, u"S'9"_s}, {u"9"_s}},
        {"maker and item number", {{}, u"100"_s, u"A-1"_s, {}, {}}, {u"10"_s, u"11"_s}},
        {"one differs", {u"BR 01"_s, u"101"_s, {}, {}, {}}, {}},
        {"injection", {u"x') or ('1'='1"_s, {}, {}, {}, {}}, {}},
    };
    for (const auto &[name, w, ids] : faelle) {
        SCOPED_TRACE(name);
        // Sorted because the query does not fix the order of the returned IDs.
        auto auswahl = DBSelModelleBauHerArtBetSer(w[0], w[1], w[2], w[3], w[4]);
        EXPECT_EQ(Sortiert(Ids(auswahl)), ids);
    }
}

// An import row without any identifying text has no duplicate, and asking
// about it costs no query: it answers even without an open database.
TEST_P(DBInterfaceTest, DuplicateTestWithNothingToCompareRunsNoQuery)
{
    // The database is closed first: all five texts empty still give a non-null, empty selection,
    // while one given text makes the query fail and returns null.
    db().close();
    auto auswahl = DBSelModelleBauHerArtBetSer({}, {}, {}, {}, {});
    ASSERT_NE(auswahl, nullptr);
    EXPECT_EQ(auswahl->recordCount(), 0);
    EXPECT_EQ(DBSelModelleBauHerArtBetSer(u"BR 01"_s, {}, {}, {}, {}), nullptr);
}
