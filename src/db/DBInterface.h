// Named select, availability and delete functions of every table, the
// deletion log for the phone sync, and the model-list and chart queries.
//
// Everything runs on GlobaleDaten::Datenbank. Every value is a bound
// parameter; column and table names come only from this module's own tables.
// A select returns the record set, or nullptr when the statement failed
// (which callers treat as no rows); an empty result is a record set with a
// count of 0.
//
// A delete call is all or nothing: tombstones, emptied pictures and the delete
// statement succeed together, or the open transaction is rolled back, the
// failure is logged and the call returns false. Only DBDelKategorienID and
// DBDelGeloeschtAll commit; every other delete leaves the commit to its
// caller, which commits once its whole operation is done.
#pragma once

#include "sql/RecordSet.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>

namespace DBInterface {

using Auswahl = std::unique_ptr<RecordSet>;

// The selection of one filter pop-up: row 0 is the empty "no filter" row;
// every further row carries as its tag the value the filtered column stores
// (a default value's ID, a category's Nummer). A negative index means no row.
struct PopupWahl {
    int index = 0;
    QVariant tag;

    bool aktiv() const { return index > 0; }
};

// The filter bar of the model list.
struct ModellListenFilter {
    QString baureihe; // search text on the class, as typed
    PopupWahl haendler;
    PopupWahl epoche;
    PopupWahl gesellschaft;
    PopupWahl hersteller;
    PopupWahl ort;
    PopupWahl bewertung;
    std::array<PopupWahl, 5> kategorie; // levels 1 to 5
};

// True when a record set is present and holds at least one row.
bool DBAvailAbstract(const RecordSet *auswahl);

// Models
Auswahl DBSelModellID(const QString &id);
Auswahl DBSelModellKategorie(const QString &nummer);
Auswahl DBSelModellVorgabe(const QString &vorgabeID);
bool DBAvailModellID(const QString &id);
bool DBAvailModellKategorie(const QString &nummer);
bool DBAvailModellVorgabe(const QString &vorgabeID);
bool DBDelModellID(const QString &id);

// Every model in ID order (text order).
Auswahl DBSelModelle();
// The model list: the columns of the captions (German field titles, matched
// ignoring case) after twelve fixed columns and before ID, filtered by the
// search text and the eleven pop-ups.
Auswahl DBSelModelle(const QStringList &titelNamen, const ModellListenFilter &filter);

// History entries and spare parts
Auswahl DBSelHistorie();
Auswahl DBSelHistorieID(const QString &id);
Auswahl DBSelHistorieModellID(const QString &modellID);
Auswahl DBSelHistorieModellIDDatum(const QString &modellID);
Auswahl DBSelHistorieVorgabe(const QString &vorgabeID);
bool DBAvailHistorieID(const QString &id);
bool DBAvailHistorieVorgabe(const QString &vorgabeID);
bool DBDelHistorieID(const QString &id);
bool DBDelHistorieModellID(const QString &modellID);

Auswahl DBSelErsatzteile();
Auswahl DBSelErsatzteileOrderAHAAPT();
Auswahl DBSelErsatzteileID(const QString &id);
Auswahl DBSelErsatzteileHistorieID(const QString &historieID);
Auswahl DBSelErsatzteileVorgabe(const QString &vorgabeID);
bool DBAvailErsatzteileID(const QString &id);
bool DBAvailErsatzteileHistID(const QString &historieID);
bool DBAvailErsatzteileVorgabe(const QString &vorgabeID);
bool DBDelErsatzteilID(const QString &id);
bool DBDelErsatzteilHistorieID(const QString &historieID);

// Life events, documents, decoder functions, train entries
Auswahl DBSelLeben();
Auswahl DBSelLebenID(const QString &id);
Auswahl DBSelLebenModellID(const QString &modellID);
Auswahl DBSelLebenModellIDVonBis(const QString &modellID);
bool DBAvailLebenID(const QString &id);
bool DBDelLebenID(const QString &id);
bool DBDelLebenModellID(const QString &modellID);

Auswahl DBSelDoku();
Auswahl DBSelDokuID(const QString &id);
Auswahl DBSelDokuModellID(const QString &modellID);
bool DBDelDokuID(const QString &id);
bool DBDelDokuModellID(const QString &modellID);

Auswahl DBSelFunktionenID(const QString &id);
Auswahl DBSelFunktionenModellID(const QString &modellID);
Auswahl DBSelFunktionenModellIDFunktion(const QString &modellID);
bool DBDelFunktionenID(const QString &id);
bool DBDelFunktionenModellID(const QString &modellID);

Auswahl DBSelZugbildungID(const QString &id);
Auswahl DBSelZugbildungModellID(const QString &modellID);
Auswahl DBSelZugbildungZugID(const QString &zug);
bool DBDelZugbildungID(const QString &id);
bool DBDelZugbildungModellID(const QString &modellID);

// A model's dependent rows with the columns the lists and the HTML export
// read: history entries by ID; functions by function ID; train entries by ID.
Auswahl DBSelHistorieModellIDFelder(const QString &modellID);
Auswahl DBSelFunktionenModellIDFelder(const QString &modellID);
Auswahl DBSelZugbildungModellIDFelder(const QString &modellID);
// A model's life events and documents with the columns the model editor's
// lists show, pictures left out, in ID order.
Auswahl DBSelLebenModellIDListe(const QString &modellID);
Auswahl DBSelDokuModellIDListe(const QString &modellID);
// The life-cycle editor: one event with the columns it shows, compares and
// writes, pictures left out; and the end date (column BisDatum) of the
// model's last event in the order of DBSelLebenModellIDVonBis, no row when
// the model has none.
Auswahl DBSelLebenIDOhneBild(const QString &id);
Auswahl DBSelLebenModellIDLetztesBis(const QString &modellID);

// The XML export reads its models in blocks of at most ExportBlock IDs: the
// rows of one table for all models of the block, ordered by model (spare
// parts by history entry), pictures left out but flagged (Bild1Da to
// Bild4Da, BildDa); then each picture by its row's ID (a model's picture n
// from 1, a life event's, a document's).
inline constexpr int ExportBlock = 500;
// The fact sheets use the same blocks, with history entries in ID order
// and life events with their pictures.
enum class ExportTabelle {
    Modelle, Historie, Ersatzteile, Funktionen, Leben, Zugbildung, Doku, HistorieSteckbrief
};
// The rows of one table for a block and where each model's rows stand in
// them (for the spare parts: each history entry's): first row and count.
struct BlockZeilen {
    Auswahl zeilen;
    QHash<QString, QPair<int, int>> bereiche;
    // First row and count of the key's rows; a count of 0 when it has none.
    QPair<int, int> Bereich(const QString &schluessel) const { return bereiche.value(schluessel); }
};
BlockZeilen DBSelModelleBlock(ExportTabelle tabelle, const QStringList &modellIds);
Auswahl DBSelModellBild(const QString &id, int n);
Auswahl DBSelLebenBild(const QString &id);
// The pictures of every life event of one model, by the events' IDs.
Auswahl DBSelLebenBilderModell(const QString &modellId);
Auswahl DBSelDokuBild(const QString &id);

// Categories, default values, output field catalogue
Auswahl DBSelKategorien();
Auswahl DBSelKategorienID(const QString &id);
Auswahl DBSelKategorienNummer(const QString &nummer);
Auswahl DBSelKategorienMotherNummer(const QString &motherNummer);
Auswahl DBSelKategorienEbeneMother(int ebene, const QString &motherNummer);
// The categories of the levels von to bis (ID, Ebene, MotherNummer, Nummer, Wert), by Wert.
Auswahl DBSelKategorienEbenen(int von, int bis);
Auswahl DBSelKategorienWertEbene(const QString &wert, int ebene);
Auswahl DBSelKategorienWertMother(const QString &wert, const QString &motherNummer);
bool DBAvailKategorienID(const QString &id);
bool DBAvailKategorieWertEbene(const QString &wert, int ebene);
bool DBAvailKategorienEbeneMother(int ebene, const QString &motherNummer);
bool DBDelKategorienNummer(const QString &nummer);
bool DBDelKategorienMotherNummer(const QString &motherNummer);
bool DBDelKategorienID(const QString &id); // commits

Auswahl DBSelVorgabewerte();
Auswahl DBSelVorgabewerteID(const QString &id);
Auswahl DBSelVorgabewerteArt(const QString &art);
Auswahl DBSelVorgabewerteWertArt(const QString &wert, const QString &art);
bool DBAvailVorgabewerteID(const QString &id);
bool DBAvailVorgabewerteWertArt(const QString &wert, const QString &art);
bool DBDelVorgabewerteArt(const QString &art);
bool DBDelVorgabewerteID(const QString &id);

Auswahl DBSelListenAusgabe();
Auswahl DBSelListenAusgabeBereich(int bereich);
bool DBDelListenAusgabe();

// Deletion log: one tombstone per deleted row, read and trimmed by the sync.
bool SetDelTable(const QString &tabelle, const QString &id);
Auswahl DBSelGeloescht(); // in text order of the tombstone IDs
// Removes the tombstones whose own IDs the sync sent, then commits; tombstones
// written meanwhile stay for the next sync.
bool DBDelGeloeschtAll(const QStringList &gesendeteIDs);

// Chart and evaluation queries; the pop-ups in the order of the chart window.
Auswahl DBSelModelleAusgaben(const PopupWahl &epoche, const PopupWahl &haendler,
                             const PopupWahl &hersteller,
                             const std::array<PopupWahl, 5> &kategorie, const PopupWahl &ort);
// The spare parts of the history entries of the models the expenses chart
// selects: Datum of the entry and Preis of each part, one row per part.
Auswahl DBSelErsatzteileAusgaben(const PopupWahl &epoche, const PopupWahl &haendler,
                                 const PopupWahl &hersteller,
                                 const std::array<PopupWahl, 5> &kategorie, const PopupWahl &ort);
Auswahl DBSelModelleEinnahmen(const PopupWahl &hersteller,
                              const std::array<PopupWahl, 5> &kategorie, const PopupWahl &ort);
Auswahl DBSelModelleAktWert(const PopupWahl &hersteller,
                            const std::array<PopupWahl, 5> &kategorie, const PopupWahl &ort);
Auswahl DBSelModelleKatPreis(const PopupWahl &hersteller,
                             const std::array<PopupWahl, 5> &kategorie, const PopupWahl &ort);
Auswahl DBSelModelleKaufPreis(const PopupWahl &hersteller,
                              const std::array<PopupWahl, 5> &kategorie, const PopupWahl &ort);
Auswahl DBSelModelleKatVerteilung();
// The evaluation lists, each one joined statement with explicit columns:
// every spare part with its history entry and that entry's model, filtered by
// the part's kind, the model's maker and categories; every history entry with
// its model, filtered by the action, the model's maker and categories. A row
// whose entry or model is missing is left out. The columns carry the table's
// letter before the field: E_ (spare part), H_ (history entry), M_ (model).
Auswahl DBSelErsatzteileAuswertung(const PopupWahl &art, const PopupWahl &hersteller,
                                   const std::array<PopupWahl, 5> &kategorie);
Auswahl DBSelHistorieAuswertung(const PopupWahl &aktion, const PopupWahl &hersteller,
                                const std::array<PopupWahl, 5> &kategorie);
// The entries of one train in the text order of their IDs, each with its
// model (Z_ and M_ columns); a model placed twice gives two rows, an entry
// whose model is gone none. Filtered by the model's railway, era and categories.
Auswahl DBSelZugbildungAuswertung(const QString &zug, const PopupWahl &gesellschaft, const PopupWahl &epoche,
                                  const std::array<PopupWahl, 5> &kategorie);
// Duplicate test of an imported model: the models that equal every non-empty
// text. With all five empty nothing is compared and the result is empty.
Auswahl DBSelModelleBauHerArtBetSer(const QString &baureihe, const QString &hersteller,
                                    const QString &artikelNummer, const QString &betriebsNr,
                                    const QString &serienNummer);

} // namespace DBInterface
