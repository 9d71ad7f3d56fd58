// The fixed statements of DBInterface, one place for the functions and for
// the tests that check their query plans. Values are "?" placeholders only.
#pragma once

#include <QLatin1StringView>

#include <array>

namespace DBInterface::Sql {

using namespace Qt::Literals::StringLiterals;

inline constexpr auto ModellID = "select * from Modelle where (ID = ?)"_L1;
inline constexpr auto ModellKategorie =
    "select * from Modelle where (Kategorie1 = ?) or (Kategorie2 = ?) or (Kategorie3 = ?) "
    "or (Kategorie4 = ?) or (Kategorie5 = ?)"_L1;
// Default-value IDs are texts; the value is compared as text in all eight columns.
inline constexpr auto ModellVorgabe =
    "select * from Modelle where (Hersteller = ?) or (Haendler = ?) or (Epoche = ?) "
    "or (Gesellschaft = ?) or (Achsfolge = ?) or (Lieferant = ?) or (Bewertung = ?) "
    "or (Ort = ?)"_L1;
inline constexpr auto Modelle = "select * from Modelle order by ID"_L1;

inline constexpr auto Historie = "select * from Historie"_L1;
inline constexpr auto HistorieID = "select * from Historie where (ID = ?)"_L1;
inline constexpr auto HistorieModellID = "select * from Historie where (ModellID = ?) order by ID"_L1;
inline constexpr auto HistorieModellIDDatum =
    "select * from Historie where (ModellID = ?) order by Datum"_L1;
inline constexpr auto HistorieVorgabe = "select * from Historie where (Aktion = ?)"_L1;

inline constexpr auto Ersatzteile = "select * from Ersatzteile"_L1;
inline constexpr auto ErsatzteileOrderAHAAPT =
    "select * from Ersatzteile order by Art, Hersteller, Artikelnummer, Anzahl, Preis, Textfeld"_L1;
inline constexpr auto ErsatzteileID = "select * from Ersatzteile where (ID = ?) order by ID"_L1;
inline constexpr auto ErsatzteileHistorieID =
    "select * from Ersatzteile where (HistorieID = ?) order by ID"_L1;
inline constexpr auto ErsatzteileVorgabe = "select * from Ersatzteile where (Art = ?)"_L1;

inline constexpr auto Leben = "select * from Lebenslauf"_L1;
inline constexpr auto LebenID = "select * from Lebenslauf where (ID = ?)"_L1;
inline constexpr auto LebenModellID = "select * from Lebenslauf where (ModellID = ?) order by ID"_L1;
inline constexpr auto LebenModellIDVonBis =
    "select * from Lebenslauf where (ModellID = ?) Order by VonDatum, BisDatum"_L1;

inline constexpr auto Doku = "select * from Dokumente"_L1;
inline constexpr auto DokuID = "select * from Dokumente where (ID = ?)"_L1;
inline constexpr auto DokuModellID = "select * from Dokumente where (ModellID = ?) order by ID"_L1;

inline constexpr auto FunktionenID = "select * from Funktionen where (ID = ?)"_L1;
inline constexpr auto FunktionenModellID =
    "select * from Funktionen where (ModellID = ?) order by ID"_L1;
inline constexpr auto FunktionenModellIDFunktion =
    "select * from Funktionen where (ModellID = ?) Order by Funktion"_L1;

inline constexpr auto ZugbildungID = "select * from Zugbildung where (ID = ?)"_L1;
inline constexpr auto ZugbildungModellID =
    "select * from Zugbildung where (ModellID = ?) order by ID"_L1;
inline constexpr auto ZugbildungZugID = "select * from Zugbildung where (Zug = ?) order by ID"_L1;

inline constexpr auto Kategorien = "select * from Kategorien"_L1;
inline constexpr auto KategorienID = "select * from Kategorien where (ID = ?) order by ID"_L1;
inline constexpr auto KategorienNummer = "select * from Kategorien where (Nummer = ?) order by ID"_L1;
inline constexpr auto KategorienMotherNummer = "select * from Kategorien where (MotherNummer = ?)"_L1;
inline constexpr auto KategorienEbeneMother =
    "select * from Kategorien where (Ebene = ?) and (MotherNummer = ?) order by Wert"_L1;
// The category levels from one to another in one select, each level's
// children of one category in the order of the select above.
inline constexpr auto KategorienEbenen =
    "select ID, Ebene, MotherNummer, Nummer, Wert from Kategorien where (Ebene between ? and ?) order by Wert"_L1;
inline constexpr auto KategorienWertEbene =
    "select * from Kategorien where (Ebene = ?) and (Wert = ?)"_L1;
inline constexpr auto KategorienWertMother =
    "select * from Kategorien where (MotherNummer = ?) and (Wert = ?)"_L1;

inline constexpr auto Vorgabewerte = "select * from Vorgabewerte order by Wert"_L1;
inline constexpr auto VorgabewerteID = "select * from Vorgabewerte where (ID = ?)"_L1;
inline constexpr auto VorgabewerteArt = "select * from Vorgabewerte where (Art = ?) order by Wert"_L1;
inline constexpr auto VorgabewerteWertArt =
    "select * from Vorgabewerte where (Art = ?) and (Wert = ?)"_L1;

inline constexpr auto ListenAusgabe = "select * from ListenAusgabe order by Nummer"_L1;
inline constexpr auto ListenAusgabeBereich =
    "select * from ListenAusgabe where Bereich = ? order by Nummer"_L1;

inline constexpr auto Geloescht = "select * from Geloescht order by ID"_L1;

// A model's dependent rows with the columns a list or an export of the
// model reads.
inline constexpr auto HistorieModellIDFelder =
    "select ID, Aktion, Datum, Titel, Textfeld, TextStyled from Historie where (ModellID = ?) order by ID"_L1;
inline constexpr auto FunktionenModellIDFelder =
    "select Funktion, Nummer, Wert, Textfeld, TextStyled from Funktionen where (ModellID = ?) "
    "Order by Funktion"_L1;
inline constexpr auto ZugbildungModellIDFelder =
    "select Zug, WagenNr, Titel, Textfeld, TextStyled from Zugbildung where (ModellID = ?) order by ID"_L1;

// The XML export reads its models in blocks: "%1" stands for the block's
// placeholders ("?, ?, ?"). The rows of all models of a block in one select
// each, by model and then in the order of the one-model selects above (the
// record ID settles equal dates). Pictures are not read here: each picture
// comes with its path and a flag (Bild1Da, BildDa) telling whether the row
// stores picture data, which the export then reads by the row's ID.
inline constexpr auto ModelleExport =
    "select ID, Kategorie1, Kategorie2, Kategorie3, Kategorie4, Kategorie5, Gesellschaft, Baureihe, BetriebsNr, "
    "Achsfolge, Tender, Hersteller, Epoche, ArtikelNummer, Gleissystem, Ort, Bewertung, Anzahl, SerienNummer, "
    "Laenge, Haendler, DigitalAdresse, Sound, Rauchgenerator, NEMSchacht, Lackierung, Decoder, DSSSchnittstelle, "
    "Gesupert, ErstProduktJahr, LetztProduktJahr, Beleuchtung, KatalogPreis, AktuellerWert, OriginalVerpackung, "
    "KaufPreis, KaufDatum, VerkaufsPreis, VerkaufsDatum, Textfeld, Bauart, Gattung, Lieferant, LieferNr, Abnahme, "
    "ZStellung, Ausmusterung, Verschrottung, Gewicht, Leistung, LueP, Anzug, ErstBaujahr, Baujahr, LetztBaujahr, "
    "Stromsystem, Motor, Getriebe, Antrieb, Geschwindigkeit1, GeschwindigkeitArt1, Geschwindigkeit2, "
    "GeschwindigkeitArt2, Geschwindigkeit3, GeschwindigkeitArt3, OrgText, NotizPlain, NotizStyled, "
    "Bild1Pfad, case when Bild1Pict is null and Bild1JPEG is null then 0 else 1 end as Bild1Da, "
    "Bild2Pfad, case when Bild2Pict is null and Bild2JPEG is null then 0 else 1 end as Bild2Da, "
    "Bild3Pfad, case when Bild3Pict is null and Bild3JPEG is null then 0 else 1 end as Bild3Da, "
    "Bild4Pfad, case when Bild4Pict is null and Bild4JPEG is null then 0 else 1 end as Bild4Da "
    "from Modelle where ID in (%1)"_L1;
inline constexpr auto HistorieModelleExport =
    "select ModellID, ID, Aktion, Datum, Titel, Textfeld, TextStyled from Historie where ModellID in (%1) "
    "order by ModellID, Datum, ID"_L1;
// Spare parts by entry, then ID: the parts of one entry stand together.
inline constexpr auto ErsatzteileModelleExport =
    "select e.HistorieID, e.ID, e.Art, e.Hersteller, e.ArtikelNummer, e.Anzahl, e.Preis, e.Textfeld, "
    "e.TextStyled from Ersatzteile e inner join Historie h on (e.HistorieID = h.ID) "
    "where h.ModellID in (%1) order by e.HistorieID, e.ID"_L1;
inline constexpr auto FunktionenModelleExport =
    "select ModellID, Funktion, Nummer, Wert, Textfeld, TextStyled from Funktionen where ModellID in (%1) "
    "order by ModellID, Funktion, ID"_L1;
inline constexpr auto LebenModelleExport =
    "select ModellID, ID, Dienststelle, VonDatum, BisDatum, Lackierung, BildPfad, "
    "case when BildPict is null and BildJPEG is null then 0 else 1 end as BildDa, Einsatz, Umbauten, Textfeld, "
    "TextStyled from Lebenslauf where ModellID in (%1) order by ModellID, VonDatum, BisDatum, ID"_L1;
inline constexpr auto ZugbildungModelleExport =
    "select ModellID, Zug, WagenNr, Titel, Textfeld, TextStyled from Zugbildung where ModellID in (%1) "
    "order by ModellID, ID"_L1;
inline constexpr auto DokuModelleExport =
    "select ModellID, ID, Art, Titel, Textfeld, TextStyled, "
    "case when BildPict is null and BildJPEG is null then 0 else 1 end as BildDa, URL, DateiPfadAbs, "
    "DateiPfadShell from Dokumente where ModellID in (%1) order by ModellID, ID"_L1;
// The fact sheets read the history entries of a block in ID order; the
// pictures of the life events they read model by model.
inline constexpr auto HistorieModelleSteckbrief =
    "select ModellID, ID, Aktion, Datum, Titel, Textfeld, TextStyled from Historie where ModellID in (%1) "
    "order by ModellID, ID"_L1;
inline constexpr std::array NachModellBlock = {
    ModelleExport, HistorieModelleExport, ErsatzteileModelleExport, FunktionenModelleExport,
    LebenModelleExport, ZugbildungModelleExport, DokuModelleExport, HistorieModelleSteckbrief,
};
// One picture with its path, by the row's ID: picture n of a model, the
// picture of a life event, of a document.
inline constexpr std::array ModellBild = {
    "select Bild1Pict, Bild1JPEG, Bild1Pfad from Modelle where (ID = ?)"_L1,
    "select Bild2Pict, Bild2JPEG, Bild2Pfad from Modelle where (ID = ?)"_L1,
    "select Bild3Pict, Bild3JPEG, Bild3Pfad from Modelle where (ID = ?)"_L1,
    "select Bild4Pict, Bild4JPEG, Bild4Pfad from Modelle where (ID = ?)"_L1,
};
inline constexpr auto LebenBild = "select BildPict, BildJPEG, BildPfad from Lebenslauf where (ID = ?)"_L1;
inline constexpr auto LebenBilderModell =
    "select ID, BildPict, BildJPEG, BildPfad from Lebenslauf where (ModellID = ?)"_L1;
inline constexpr auto DokuBild = "select BildPict, BildJPEG, DateiPfadAbs from Dokumente where (ID = ?)"_L1;

// The columns the model editor's lists show, without the pictures.
inline constexpr auto LebenModellIDListe =
    "select ID, Dienststelle, VonDatum, BisDatum, Lackierung, Einsatz, Umbauten, Textfeld from Lebenslauf "
    "where (ModellID = ?) order by ID"_L1;
// The life-cycle editor's change test and update: every column but the picture bytes.
inline constexpr auto LebenIDOhneBild =
    "select ID, ModellID, Dienststelle, VonDatum, BisDatum, Lackierung, Einsatz, Umbauten, Textfeld, TextStyled, "
    "BildPfad, Eingearbeitet, Geaendert from Lebenslauf where (ID = ?)"_L1;
// The last row of LebenModellIDVonBis: the descending order puts it first on
// both kinds, rows without dates included.
inline constexpr auto LebenModellIDLetztesBis =
    "select BisDatum from Lebenslauf where (ModellID = ?) order by VonDatum desc, BisDatum desc limit 1"_L1;
inline constexpr auto DokuModellIDListe =
    "select ID, Art, Titel, URL, Textfeld, TextStyled from Dokumente where (ModellID = ?) order by ID"_L1;

// The selects of a model's (or a history entry's) dependent rows: each must
// find its rows through an index, as the editor and the exports run them per
// model.
inline constexpr std::array NachModell = {
    HistorieModellID, HistorieModellIDDatum, ErsatzteileHistorieID, LebenModellID,
    LebenModellIDVonBis, DokuModellID, FunktionenModellID, FunktionenModellIDFunktion,
    ZugbildungModellID, HistorieModellIDFelder, FunktionenModellIDFelder, ZugbildungModellIDFelder,
    LebenModellIDListe, DokuModellIDListe,
    LebenModellIDLetztesBis,
};

} // namespace DBInterface::Sql
