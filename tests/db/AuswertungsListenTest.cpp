// The joined statements of the spare-parts and history evaluations: their
// columns, the rows they leave out and their filters, on either kind.
#include "DBInterfaceFixture.h"

#include "db/KategorienVerteilung.h"
#include "sql/RecordSet.h"

using namespace DBInterface;
using namespace Qt::Literals::StringLiterals;

namespace {

// A null tag gives a default PopupWahl, i.e. no filter; otherwise a choice built from 1 and the
// tag as its text.
PopupWahl Wahl(const char *tag)
{
    return tag ? PopupWahl{1, QString::fromUtf8(tag)} : PopupWahl{};
}

// One slot per category level; only the slot of the 1-based level is set, e.g. Kategorie(2, "12")
// fills k[1], and a level of 0 or less leaves all five empty.
std::array<PopupWahl, 5> Kategorie(int ebene, const char *nummer)
{
    std::array<PopupWahl, 5> k{};
    if (ebene > 0)
        k[size_t(ebene - 1)] = Wahl(nummer);
    return k;
}

// Reads one column from every remaining row, advancing the selection, then sorts, so the
// comparison does not depend on row order; a null selection gives an empty list.
QStringList Werte(const Auswahl &auswahl, const QString &spalte)
{
    QStringList werte;
    for (; auswahl && !auswahl->eof(); auswahl->moveNext())
        werte.append(auswahl->text(spalte));
    werte.sort();
    return werte;
}

} // namespace

// Part 14 points to a missing entry and never appears; the maker filter applies to the model's
// maker, so 101 finds nothing although part D has that maker.
TEST_P(DBInterfaceTest, SparePartsEvaluationJoinsEntryAndModelAndFiltersByTheModelsMaker)
{
    // A part of maker 101 used on model 10 of maker 100; a part whose entry is gone.
    fuege(u"ErsatzTeile"_s, {{u"ID"_s, u"13"_s}, {u"HistorieID"_s, u"21"_s}, {u"Art"_s, u"400"_s},
                             {u"Hersteller"_s, u"101"_s}, {u"ArtikelNummer"_s, u"D"_s}, {u"Preis"_s, 123456}});
    fuege(u"ErsatzTeile"_s, {{u"ID"_s, u"14"_s}, {u"HistorieID"_s, u"99"_s}, {u"ArtikelNummer"_s, u"X"_s}});
    db().commit();

    auto alle = DBSelErsatzteileAuswertung({}, {}, {});
    ASSERT_NE(alle, nullptr) << db().errorMessage().toStdString();
    // Lower-cased so the check does not depend on the case in which a kind reports field names.
    QStringList spalten;
    for (int i = 0; i < alle->fieldCount(); ++i)
        spalten.append(alle->fieldName(i).toLower());
    // Prefix by source: E_ the part, H_ the history entry, M_ the model, in this fixed order.
    EXPECT_EQ(spalten.join(u','), u"e_art,e_hersteller,e_artikelnummer,e_anzahl,e_preis,e_textfeld,h_aktion,h_datum,"
                                  "h_titel,h_textfeld,m_baureihe,m_betriebsnr,m_hersteller,m_textfeld"_s);

    const struct {
        const char *name;
        PopupWahl art, hersteller;
        std::array<PopupWahl, 5> kategorie;
        QStringList nummern;
    } faelle[] = {
        {"no filter", {}, {}, {}, {u"A"_s, u"B"_s, u"C"_s, u"D"_s}},
        {"maker of the model", {}, Wahl("100"), {}, {u"A"_s, u"B"_s, u"C"_s, u"D"_s}},
        {"not the part's own maker", {}, Wahl("101"), {}, {}},
        {"kind", Wahl("400"), {}, {}, {u"A"_s, u"B"_s, u"D"_s}},
        {"category level 2", {}, {}, Kategorie(2, "12"), {u"C"_s}},
        {"kind and category", Wahl("401"), {}, Kategorie(1, "1"), {u"C"_s}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(Werte(DBSelErsatzteileAuswertung(fall.art, fall.hersteller, fall.kategorie), u"E_ArtikelNummer"_s),
                  fall.nummern);
    }
    // Finds part D by walking the rows and checks values carried through the join, including the
    // 64-bit price.
    auto d = DBSelErsatzteileAuswertung(Wahl("400"), {}, Kategorie(2, "11"));
    for (; d && !d->eof() && d->text(u"E_ArtikelNummer"_s) != u"D"_s;)
        d->moveNext();
    // Stops before the missing row would be read.
    ASSERT_TRUE(d && !d->eof());
    EXPECT_EQ(d->int64(u"E_Preis"_s), 123456);
    EXPECT_EQ(d->text(u"M_Baureihe"_s), u"BR 01"_s);
    EXPECT_EQ(d->text(u"M_BetriebsNr"_s), u"01 001"_s);
    EXPECT_EQ(d->date(u"H_Datum"_s).date(), QDate(2019, 1, 1));
}

// An entry whose model is gone is added; each case pins the sorted model names, one per listed
// entry, under its filter.
TEST_P(DBInterfaceTest, HistoryEvaluationListsEveryEntryWithItsModel)
{
    fuege(u"Historie"_s, {{u"ID"_s, u"23"_s}, {u"ModellID"_s, u"gone"_s}, {u"Aktion"_s, u"300"_s}});
    db().commit();
    const struct {
        const char *name;
        PopupWahl aktion, hersteller;
        std::array<PopupWahl, 5> kategorie;
        QStringList modelle;
    } faelle[] = {
        {"no filter", {}, {}, {}, {u"BR 01"_s, u"BR 01"_s, u"äpfelzug 500 c:\\x"_s}},
        {"action", Wahl("301"), {}, {}, {u"äpfelzug 500 c:\\x"_s}},
        {"maker", {}, Wahl("101"), {}, {}},
        {"category level 1", {}, {}, Kategorie(1, "1"), {u"BR 01"_s, u"BR 01"_s, u"äpfelzug 500 c:\\x"_s}},
        {"category level 2", Wahl("300"), Wahl("100"), Kategorie(2, "11"), {u"BR 01"_s, u"BR 01"_s}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(Werte(DBSelHistorieAuswertung(fall.aktion, fall.hersteller, fall.kategorie), u"M_Baureihe"_s),
                  fall.modelle);
    }
}

// Model 12 has 3 pieces bought late on the last day, model 13 has 0 pieces, and model 14 has 1000
// pieces at 2000000000 each, whose sum of 2000000000000 needs 64 bits.
TEST_P(DBInterfaceTest, CategoryDistributionSumsPerLevelWithinTheRange)
{
    const QDateTime kauf(QDate(2021, 3, 4), QTime(23, 59));
    fuege(u"Modelle"_s, {{u"ID"_s, u"12"_s}, {u"Kategorie1"_s, u"1"_s}, {u"Anzahl"_s, 3}, {u"KatalogPreis"_s, 1000},
                         {u"KaufDatum"_s, kauf}});
    fuege(u"Modelle"_s, {{u"ID"_s, u"13"_s}, {u"Kategorie2"_s, u"77"_s}, {u"Anzahl"_s, 0}, {u"KaufPreis"_s, 5}});
    // 1000 pieces at two thousand million minor units each: far beyond 32 bits.
    fuege(u"Modelle"_s, {{u"ID"_s, u"14"_s}, {u"Kategorie3"_s, u"Gross"_s}, {u"Anzahl"_s, 1000},
                         {u"KaufPreis"_s, 2000000000}});
    db().commit();
    using namespace KategorienVerteilung;
    // Only anzahl, katalogPreis and kaufPreis of soll are compared; a count of 0 contributes
    // nothing even with a price.
    const struct {
        const char *name;
        Bereich bereich;
        int ebene;
        const char *nummer;
        Summen soll;
    } faelle[] = {
        {"every model of level 1", {}, 1, "1", {5, 3000, 0, 1000, 0}},
        {"level 2", {}, 2, "11", {1, 0, 0, 1000, 0}},
        {"only a count of 0", {}, 2, "77", {0, 0, 0, 0, 0}},
        {"exact beyond 32 bits", {}, 3, "gross", {1000, 0, 0, 2000000000000, 0}},
        {"the first day counts", {true, QDate(2020, 5, 1), QDate(2020, 5, 1)}, 1, "1", {1, 0, 0, 1000, 0}},
        {"the last day counts at any hour", {true, QDate(2021, 3, 4), std::nullopt}, 1, "1", {3, 3000, 0, 0, 0}},
        {"the day after the end does not", {true, std::nullopt, QDate(2021, 3, 3)}, 1, "1", {1, 0, 0, 1000, 0}},
        {"a range without dates drops models without a purchase date", {true, {}, {}}, 1, "1", {4, 3000, 0, 1000, 0}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Berechne gives an empty optional on failure; the assert stops before it is dereferenced.
        const auto tabelle = Berechne(fall.bereich);
        ASSERT_TRUE(tabelle.has_value());
        // With three arguments this Werte resolves to KategorienVerteilung's, not to the local
        // two-argument helper.
        const Summen s = Werte(*tabelle, fall.ebene, QString::fromUtf8(fall.nummer));
        EXPECT_EQ(s.anzahl, fall.soll.anzahl);
        EXPECT_EQ(s.katalogPreis, fall.soll.katalogPreis);
        EXPECT_EQ(s.kaufPreis, fall.soll.kaufPreis);
    }
}

// A non-empty bound that is no date still activates the range with that side open; both empty
// leaves it inactive.
TEST(KategorienVerteilung, ABoundThatIsNoDateLeavesItsSideOpen)
{
    const auto bereich = KategorienVerteilung::LeseBereich(u"kein Datum"_s, QString());
    EXPECT_TRUE(bereich.aktiv);
    EXPECT_FALSE(bereich.von.has_value());
    EXPECT_FALSE(bereich.bis.has_value());
    EXPECT_FALSE(KategorienVerteilung::LeseBereich(QString(), QString()).aktiv);
}

// IDs come back ordered as text, so "9" follows "71"; the entry whose model is missing is left out
// and an unknown train gives no rows.
TEST_P(DBInterfaceTest, TrainEntriesWithTheirModelsInTextOrderOfTheirIDs)
{
    // Model 10 placed twice; an entry whose model is gone.
    fuege(u"Zugbildung"_s, {{u"ID"_s, u"9"_s}, {u"ModellID"_s, u"10"_s}, {u"Zug"_s, u"500"_s}, {u"WagenNr"_s, u"2"_s}});
    fuege(u"Zugbildung"_s, {{u"ID"_s, u"73"_s}, {u"ModellID"_s, u"weg"_s}, {u"Zug"_s, u"500"_s}});
    db().commit();
    EXPECT_EQ(Ids(DBSelZugbildungAuswertung(u"500"_s, {}, {}, {}), u"Z_ID"_s),
              (QStringList{u"70"_s, u"71"_s, u"9"_s}));
    EXPECT_EQ(Ids(DBSelZugbildungAuswertung(u"500"_s, {}, Wahl("e1"), {}), u"Z_ID"_s), (QStringList{u"70"_s, u"9"_s}));
    EXPECT_EQ(Ids(DBSelZugbildungAuswertung(u"500"_s, {}, {}, Kategorie(2, "12")), u"Z_ID"_s), (QStringList{u"71"_s}));
    EXPECT_EQ(Ids(DBSelZugbildungAuswertung(u"leer"_s, {}, {}, {}), u"Z_ID"_s), QStringList());
}
