// The queries of the evaluation charts, the evaluation lists, the category
// distribution and the duplicate test of the imports.
#include "DBInterface.h"

#include "db/DBInterface_Intern.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace DBInterface {

namespace {

// The expense chart's rows: purchase date, count and purchase price of each model, with the era,
// dealer, maker, category and place columns. Only the Modelle table is read, so AusgabenFilter
// adds its conditions with bare column names.
constexpr auto Ausgaben = "select ID, Hersteller, Haendler, Epoche, Kategorie1, Kategorie2, Kategorie3, "
                          "Kategorie4, Kategorie5, Ort, KaufDatum, Anzahl, KaufPreis from Modelle"_L1;
// The income chart's rows: sale date, count and sale price. Its where clause comes from GrafikHKO:
// maker, categories, place.
constexpr auto Einnahmen = "select Hersteller, Kategorie1, Kategorie2, Kategorie3, Kategorie4, "
                           "Kategorie5, Ort, VerkaufsDatum, Anzahl, VerkaufsPreis from Modelle"_L1;
// The current-value chart's rows. This statement and the two below share one column layout with
// both dates; only the last column differs (current value, catalogue price, purchase price).
constexpr auto AktWert = "select Hersteller, Kategorie1, Kategorie2, Kategorie3, Kategorie4, Kategorie5, "
                         "Ort, KaufDatum, VerkaufsDatum, Anzahl, AktuellerWert from Modelle"_L1;
constexpr auto KatPreis = "select Hersteller, Kategorie1, Kategorie2, Kategorie3, Kategorie4, "
                          "Kategorie5, Ort, KaufDatum, VerkaufsDatum, Anzahl, KatalogPreis from Modelle"_L1;
constexpr auto KaufPreis = "select Hersteller, Kategorie1, Kategorie2, Kategorie3, Kategorie4, "
                           "Kategorie5, Ort, KaufDatum, VerkaufsDatum, Anzahl, KaufPreis from Modelle"_L1;
// Unfiltered and ordered by ID. It is the only chart statement that never gets a where clause, so
// its order clause can stay inside the constant. It is also handed out raw through
// KatVerteilungSql.
constexpr auto KatVerteilung =
    "select Hersteller, Kategorie1, Kategorie2, Kategorie3, Kategorie4, Kategorie5, KaufDatum, "
    "Anzahl, KatalogPreis, AktuellerWert, KaufPreis, VerkaufsPreis from Modelle order by ID"_L1;

// The model columns both evaluation lists show after their own.
#define MQ_MODELL_SPALTEN \
    "m.Baureihe as M_Baureihe, m.BetriebsNr as M_BetriebsNr, m.Hersteller as M_Hersteller, " \
    "m.Textfeld as M_Textfeld "
// Each spare part joined to its history entry and to that entry's model. The E_, H_ and M_ aliases
// keep apart the Hersteller and Textfeld columns that more than one table has. With inner joins, a
// part whose entry or model row is missing gives no row.
constexpr auto ErsatzteileAuswertung =
    "select e.Art as E_Art, e.Hersteller as E_Hersteller, e.ArtikelNummer as E_ArtikelNummer, "
    "e.Anzahl as E_Anzahl, e.Preis as E_Preis, e.Textfeld as E_Textfeld, h.Aktion as H_Aktion, "
    "h.Datum as H_Datum, h.Titel as H_Titel, h.Textfeld as H_Textfeld, " MQ_MODELL_SPALTEN
    "from ErsatzTeile e join Historie h on h.ID = e.HistorieID join Modelle m on m.ID = h.ModellID"_L1;
// History entries with their model's columns. An entry without a model row drops out of the join.
constexpr auto HistorieAuswertung =
    "select h.Aktion as H_Aktion, h.Datum as H_Datum, h.Titel as H_Titel, h.Textfeld as H_Textfeld, "
    MQ_MODELL_SPALTEN "from Historie h join Modelle m on m.ID = h.ModellID"_L1;
#undef MQ_MODELL_SPALTEN
// Train entries with the details of their models. DBSelZugbildungAuswertung appends the where
// clause and then "order by z.ID", so no order clause may stand here.
constexpr auto ZugbildungAuswertung =
    "select z.ID as Z_ID, z.WagenNr as Z_WagenNr, m.Kategorie1 as M_Kategorie1, m.Kategorie2 as M_Kategorie2, "
    "m.Kategorie3 as M_Kategorie3, m.Kategorie4 as M_Kategorie4, m.Kategorie5 as M_Kategorie5, "
    "m.Gesellschaft as M_Gesellschaft, m.Baureihe as M_Baureihe, m.BetriebsNr as M_BetriebsNr, "
    "m.Gattung as M_Gattung, m.Hersteller as M_Hersteller, m.Epoche as M_Epoche, m.Ort as M_Ort, "
    "m.SerienNummer as M_SerienNummer, m.Lackierung as M_Lackierung, m.ArtikelNummer as M_ArtikelNummer, "
    "m.Decoder as M_Decoder, m.Beleuchtung as M_Beleuchtung, m.Textfeld as M_Textfeld "
    "from Zugbildung z join Modelle m on m.ID = z.ModellID"_L1;

// Category columns qualified with the alias m. The three evaluation lists need them because their
// joins read several tables.
constexpr QLatin1StringView ModellKategorie[] = {"m.Kategorie1"_L1, "m.Kategorie2"_L1, "m.Kategorie3"_L1,
                                                 "m.Kategorie4"_L1, "m.Kategorie5"_L1};

// Bare category columns for single-table selects; the default of BedingeKategorien.
constexpr QLatin1StringView KategorieSpalte[] = {"Kategorie1"_L1, "Kategorie2"_L1, "Kategorie3"_L1,
                                                 "Kategorie4"_L1, "Kategorie5"_L1};

// Adds one equality per active category pop-up, from level 1 to level 5, using spalten[0..4].
// spalten must point to at least five names. Example: only level 2 set gives the single condition
// on spalten[1].
void BedingeKategorien(SqlFilter &filter, const std::array<PopupWahl, 5> &kategorie,
                       const QLatin1StringView *spalten = KategorieSpalte)
{
    for (int ebene = 0; ebene < 5; ++ebene)
        Intern::BedingePopup(filter, spalten[ebene], kategorie[ebene]);
}

// The spare parts of the models' history entries as one join: the date of
// the entry and the price of each part. Spare parts have a maker of their
// own, so the model's filter columns are named with their table.
constexpr auto AusgabenTeile = "select Historie.Datum, ErsatzTeile.Preis from Modelle "
                               "join Historie on Historie.ModellID = Modelle.ID "
                               "join ErsatzTeile on ErsatzTeile.HistorieID = Historie.ID"_L1;
// Passed to BedingeKategorien in place of KategorieSpalte when AusgabenFilter is called with
// mitTabelle set.
constexpr QLatin1StringView ModellKategorieSpalte[] = {"Modelle.Kategorie1"_L1, "Modelle.Kategorie2"_L1,
                                                       "Modelle.Kategorie3"_L1, "Modelle.Kategorie4"_L1,
                                                       "Modelle.Kategorie5"_L1};

// The fixed statement of a chart, with a where clause when a pop-up is set;
// never an order clause.
Auswahl Grafik(QLatin1StringView feste, const SqlFilter &filter)
{
    // The text and the bound values both come from the same filter, so the placeholders and the
    // values stay in the same order.
    return Intern::Waehle(feste + filter.whereClause(), filter.values());
}

// The four charts filtered by maker, categories and place, in this order.
Auswahl GrafikHKO(QLatin1StringView feste, const PopupWahl &hersteller,
                  const std::array<PopupWahl, 5> &kategorie, const PopupWahl &ort)
{
    // Conditions are added as maker, then the five categories, then place. Example: maker and
    // place set give two conditions and two values.
    SqlFilter filter;
    Intern::BedingePopup(filter, "Hersteller"_L1, hersteller);
    BedingeKategorien(filter, kategorie);
    Intern::BedingePopup(filter, "Ort"_L1, ort);
    return Grafik(feste, filter);
}

// The expenses' filter: era, dealer, maker, the categories and place. The
// join of spare parts names the model's columns with their table.
SqlFilter AusgabenFilter(const PopupWahl &epoche, const PopupWahl &haendler, const PopupWahl &hersteller,
                         const std::array<PopupWahl, 5> &kategorie, const PopupWahl &ort, bool mitTabelle)
{
    // Picks the Modelle-qualified name for the spare-parts join and the bare name for the plain
    // model select.
    const auto spalte = [mitTabelle](QLatin1StringView kurz, QLatin1StringView lang) {
        return mitTabelle ? lang : kurz;
    };
    SqlFilter filter;
    Intern::BedingePopup(filter, spalte("Epoche"_L1, "Modelle.Epoche"_L1), epoche);
    Intern::BedingePopup(filter, spalte("Haendler"_L1, "Modelle.Haendler"_L1), haendler);
    Intern::BedingePopup(filter, spalte("Hersteller"_L1, "Modelle.Hersteller"_L1), hersteller);
    // The category columns follow the same switch as the single columns above.
    BedingeKategorien(filter, kategorie, mitTabelle ? ModellKategorieSpalte : KategorieSpalte);
    Intern::BedingePopup(filter, spalte("Ort"_L1, "Modelle.Ort"_L1), ort);
    return filter;
}

} // namespace

// These three return the unfiltered constants, with no where or order clause added.
QLatin1StringView Intern::ErsatzteileAuswertungSql()
{
    return ErsatzteileAuswertung;
}

QLatin1StringView Intern::HistorieAuswertungSql()
{
    return HistorieAuswertung;
}

QLatin1StringView Intern::KatVerteilungSql()
{
    return KatVerteilung;
}

// Expenses of the models themselves: a Modelle-only select, so the bare column names are used.
Auswahl DBSelModelleAusgaben(const PopupWahl &epoche, const PopupWahl &haendler,
                             const PopupWahl &hersteller,
                             const std::array<PopupWahl, 5> &kategorie, const PopupWahl &ort)
{
    return Grafik(Ausgaben, AusgabenFilter(epoche, haendler, hersteller, kategorie, ort, false));
}

// Expenses of spare parts, filtered by the model their history entry belongs to. mitTabelle is
// true because the join also has columns with the same names.
Auswahl DBSelErsatzteileAusgaben(const PopupWahl &epoche, const PopupWahl &haendler,
                                 const PopupWahl &hersteller,
                                 const std::array<PopupWahl, 5> &kategorie, const PopupWahl &ort)
{
    return Grafik(AusgabenTeile, AusgabenFilter(epoche, haendler, hersteller, kategorie, ort, true));
}

// The four charts below differ only in their fixed statement; each is filtered by maker,
// categories and place.
Auswahl DBSelModelleEinnahmen(const PopupWahl &hersteller,
                              const std::array<PopupWahl, 5> &kategorie, const PopupWahl &ort)
{
    return GrafikHKO(Einnahmen, hersteller, kategorie, ort);
}

Auswahl DBSelModelleAktWert(const PopupWahl &hersteller,
                            const std::array<PopupWahl, 5> &kategorie, const PopupWahl &ort)
{
    return GrafikHKO(AktWert, hersteller, kategorie, ort);
}

Auswahl DBSelModelleKatPreis(const PopupWahl &hersteller,
                             const std::array<PopupWahl, 5> &kategorie, const PopupWahl &ort)
{
    return GrafikHKO(KatPreis, hersteller, kategorie, ort);
}

Auswahl DBSelModelleKaufPreis(const PopupWahl &hersteller,
                              const std::array<PopupWahl, 5> &kategorie, const PopupWahl &ort)
{
    return GrafikHKO(KaufPreis, hersteller, kategorie, ort);
}

// Binds no values. Rows come in model ID order.
Auswahl DBSelModelleKatVerteilung()
{
    return Intern::Waehle(KatVerteilung);
}

Auswahl DBSelErsatzteileAuswertung(const PopupWahl &art, const PopupWahl &hersteller,
                                   const std::array<PopupWahl, 5> &kategorie)
{
    // The maker is the model's, not the part's own.
    SqlFilter filter;
    // Conditions are added as maker, part kind, then the five categories, each only when its
    // pop-up is active.
    Intern::BedingePopup(filter, "m.Hersteller"_L1, hersteller);
    Intern::BedingePopup(filter, "e.Art"_L1, art);
    for (int ebene = 0; ebene < 5; ++ebene)
        Intern::BedingePopup(filter, ModellKategorie[ebene], kategorie[size_t(ebene)]);
    return Grafik(ErsatzteileAuswertung, filter);
}

// Conditions are added as categories, action, then maker. No order clause is appended, so the row
// order is left to the database.
Auswahl DBSelHistorieAuswertung(const PopupWahl &aktion, const PopupWahl &hersteller,
                                const std::array<PopupWahl, 5> &kategorie)
{
    SqlFilter filter;
    for (int ebene = 0; ebene < 5; ++ebene)
        Intern::BedingePopup(filter, ModellKategorie[ebene], kategorie[size_t(ebene)]);
    Intern::BedingePopup(filter, "h.Aktion"_L1, aktion);
    Intern::BedingePopup(filter, "m.Hersteller"_L1, hersteller);
    return Grafik(HistorieAuswertung, filter);
}

Auswahl DBSelZugbildungAuswertung(const QString &zug, const PopupWahl &gesellschaft, const PopupWahl &epoche,
                                  const std::array<PopupWahl, 5> &kategorie)
{
    SqlFilter filter;
    // The train is always a condition, even when empty; the pop-ups below count only when active.
    filter.addEquals("z.Zug"_L1, zug);
    Intern::BedingePopup(filter, "m.Gesellschaft"_L1, gesellschaft);
    Intern::BedingePopup(filter, "m.Epoche"_L1, epoche);
    for (int ebene = 0; ebene < 5; ++ebene)
        Intern::BedingePopup(filter, ModellKategorie[ebene], kategorie[size_t(ebene)]);
    // The order clause must follow the where clause. Rows come in train-entry ID order.
    return Intern::Waehle(ZugbildungAuswertung + filter.whereClause() + " order by z.ID"_L1, filter.values());
}

// The duplicate test of an import row: each non-empty identifying field becomes one equality.
// Example: a row with only Baureihe and SerienNummer filled gives two conditions, the others are
// skipped.
Auswahl DBSelModelleBauHerArtBetSer(const QString &baureihe, const QString &hersteller,
                                    const QString &artikelNummer, const QString &betriebsNr,
                                    const QString &serienNummer)
{
    // The pairs hold references to the parameters; the array lives only for this call.
    const std::pair<QLatin1StringView, const QString &> werte[] = {
        {"Baureihe"_L1, baureihe},
        {"Hersteller"_L1, hersteller},
        {"ArtikelNummer"_L1, artikelNummer},
        {"BetriebsNr"_L1, betriebsNr},
        {"SerienNummer"_L1, serienNummer},
    };
    SqlFilter filter;
    for (const auto &[spalte, wert] : werte) {
        if (!wert.isEmpty())
            filter.addEquals(spalte, wert);
    }
    // An import row without any identifying text matches no model: nothing to ask.
    if (filter.isEmpty())
        return std::make_unique<RecordSet>(Intern::Verbindung(), u"Modelle"_s, QStringList());
    // Every column of the matching models, with the values in the order of the array above.
    return Intern::Waehle("select * from Modelle"_L1 + filter.whereClause(), filter.values());
}

} // namespace DBInterface
