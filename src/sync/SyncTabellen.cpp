// The synchronised tables as data.
#include "SyncTabellen.h"

namespace SyncDirekt {

namespace {

using K = Kodierung;

// The model row: 67 fields in the column order of the table's definition.
constexpr Feld ModellFelder[] = {
    {u"id", u"ID", K::Text},
    {u"abnahme", u"Abnahme", K::Datum},
    {u"achsfolge", u"Achsfolge", K::Text},
    {u"aktuellerwert", u"AktuellerWert", K::Ganzzahl},
    {u"antrieb", u"Antrieb", K::FreiText},
    {u"anzahl", u"Anzahl", K::Ganzzahl},
    {u"anzug", u"Anzug", K::GanzDouble},
    {u"artikelnummer", u"ArtikelNummer", K::FreiText},
    {u"ausmusterung", u"Ausmusterung", K::Datum},
    {u"bauart", u"Bauart", K::FreiText},
    {u"baujahr", u"Baujahr", K::Jahr},
    {u"baureihe", u"Baureihe", K::FreiText},
    {u"beleuchtung", u"Beleuchtung", K::Boolean},
    {u"betriebsnr", u"BetriebsNr", K::FreiText},
    {u"bewertung", u"Bewertung", K::Text},
    {u"decoder", u"Decoder", K::Text},
    {u"digitaladresse", u"DigitalAdresse", K::FreiText},
    {u"dssschnittstelle", u"DSSSchnittstelle", K::Boolean},
    {u"epoche", u"Epoche", K::Text},
    {u"erstbaujahr", u"ErstBaujahr", K::Jahr},
    {u"erstproduktjahr", u"ErstProduktJahr", K::Jahr},
    {u"gattung", u"Gattung", K::FreiText},
    {u"geschwindigkeit1", u"Geschwindigkeit1", K::GanzDouble},
    {u"geschwindigkeit2", u"Geschwindigkeit2", K::GanzDouble},
    {u"geschwindigkeit3", u"Geschwindigkeit3", K::GanzDouble},
    {u"gesellschaft", u"Gesellschaft", K::Text},
    {u"geschwindigkeitart1", u"GeschwindigkeitArt1", K::Text},
    {u"geschwindigkeitart2", u"GeschwindigkeitArt2", K::Text},
    {u"geschwindigkeitart3", u"GeschwindigkeitArt3", K::Text},
    {u"gesupert", u"Gesupert", K::Boolean},
    {u"getriebe", u"Getriebe", K::FreiText},
    {u"gewicht", u"Gewicht", K::GanzDouble},
    {u"gleissystem", u"Gleissystem", K::Text},
    {u"haendler", u"Haendler", K::Text},
    {u"hersteller", u"Hersteller", K::Text},
    {u"kategorie1", u"Kategorie1", K::Kategorie},
    {u"kategorie2", u"Kategorie2", K::Kategorie},
    {u"kategorie3", u"Kategorie3", K::Kategorie},
    {u"kategorie4", u"Kategorie4", K::Kategorie},
    {u"kategorie5", u"Kategorie5", K::Kategorie},
    {u"kaufdatum", u"KaufDatum", K::Datum},
    {u"katalogpreis", u"KatalogPreis", K::Ganzzahl},
    {u"kaufpreis", u"KaufPreis", K::Ganzzahl},
    {u"lackierung", u"Lackierung", K::Text},
    {u"laenge", u"Laenge", K::GanzDouble},
    {u"letztbaujahr", u"LetztBaujahr", K::Jahr},
    {u"letztproduktjahr", u"LetztProduktJahr", K::Jahr},
    {u"lieferant", u"Lieferant", K::Text},
    {u"liefernr", u"LieferNr", K::FreiText},
    {u"leistung", u"Leistung", K::ZahlText},
    {u"luep", u"LueP", K::GanzDouble},
    {u"motor", u"Motor", K::FreiText},
    {u"nemschacht", u"NEMSchacht", K::Boolean},
    {u"notiz", u"NotizPlain", K::FreiText},
    {u"originalverpackung", u"OriginalVerpackung", K::Boolean},
    {u"orgtext", u"OrgText", K::FreiText},
    {u"ort", u"Ort", K::Text},
    {u"rauchgenerator", u"Rauchgenerator", K::Boolean},
    {u"seriennummer", u"SerienNummer", K::FreiText},
    {u"sound", u"Sound", K::Boolean},
    {u"stromsystem", u"Stromsystem", K::Text},
    {u"tender", u"Tender", K::Text},
    {u"textfeld", u"Textfeld", K::FreiText},
    {u"verkaufsdatum", u"VerkaufsDatum", K::Datum},
    {u"verkaufspreis", u"VerkaufsPreis", K::Ganzzahl},
    {u"verschrottung", u"Verschrottung", K::Datum},
    {u"zstellung", u"ZStellung", K::Datum},
};
// The build fails here if a field is added or removed without this count changing, so the list
// cannot silently drift from the 67 columns named above.
static_assert(std::size(ModellFelder) == 67);

// The four picture pairs of a model row: each pairs a column name with the same name ending in
// "Bin", and the order runs from Bild1 to Bild4.
constexpr EmpfangsBild ModellBilder[] = {
    {u"Bild1", u"Bild1Bin"}, {u"Bild2", u"Bild2Bin"}, {u"Bild3", u"Bild3Bin"}, {u"Bild4", u"Bild4Bin"}};

// Unlike the model row, every other table's field list, this one included, begins with id and then
// a Geaendert field coded as Marke; the history row also carries ModellID as plain text.
constexpr Feld HistorienFelder[] = {
    {u"id", u"ID", K::Text},          {u"geaendert", u"Geaendert", K::Marke}, {u"modellid", u"ModellID", K::Text},
    {u"aktion", u"Aktion", K::Text},  {u"datum", u"Datum", K::Datum},         {u"titel", u"Titel", K::FreiText},
    {u"textfeld", u"Textfeld", K::FreiText},
};

// The spare-part row refers to a history row through HistorieID, kept as text; its count and price
// use Ganzzahl, as Anzahl and KaufPreis do in the model row.
constexpr Feld ErsatzteilFelder[] = {
    {u"id", u"ID", K::Text},
    {u"geaendert", u"Geaendert", K::Marke},
    {u"historieid", u"HistorieID", K::Text},
    {u"anzahl", u"Anzahl", K::Ganzzahl},
    {u"art", u"Art", K::Text},
    {u"artikelnummer", u"ArtikelNummer", K::FreiText},
    {u"hersteller", u"Hersteller", K::Text},
    {u"preis", u"Preis", K::Ganzzahl},
    {u"textfeld", u"Textfeld", K::FreiText},
};

// The only field list with a Bild-coded field; as its comment says, that one entry stands for two
// stored values, so a count of entries here is not a count of columns.
constexpr Feld LebenFelder[] = {
    {u"id", u"ID", K::Text},
    {u"geaendert", u"Geaendert", K::Marke},
    {u"modellid", u"ModellID", K::Text},
    {u"bild", u"Bild", K::Bild}, // its picture field and "bildgeaendert"
    {u"bisdatum", u"BisDatum", K::Datum},
    {u"dienststelle", u"Dienststelle", K::FreiText},
    {u"einsatz", u"Einsatz", K::FreiText},
    {u"lackierung", u"Lackierung", K::Text},
    {u"textfeld", u"Textfeld", K::FreiText},
    {u"umbauten", u"Umbauten", K::FreiText},
    {u"vondatum", u"VonDatum", K::Datum},
};

// A single picture pair, whose first name matches the column name of the Bild field above.
constexpr EmpfangsBild LebenBilder[] = {{u"Bild", u"BildBin"}};

// The default value row holds its value under Wert and its kind under Art; Vorgabewerte below
// passes Wert as the second argument, where Modelle passes ID and the others pass nothing.
constexpr Feld VorgabeFelder[] = {
    {u"id", u"ID", K::Text},
    {u"geaendert", u"Geaendert", K::Marke},
    {u"wert", u"Wert", K::FreiText},
    {u"art", u"Art", K::Text},
};

// The address card of a default value, kept on the desktop only.
constexpr QStringView AdressSpalten[] = {
    u"ZusatzName", u"ZusatzZusatz",  u"ZusatzStrasse", u"ZusatzPLZ", u"ZusatzOrt",  u"ZusatzLand",
    u"ZusatzTelefon", u"ZusatzMobil", u"ZusatzFax",     u"ZusatzMail", u"ZusatzWeb", u"ZusatzNotiz",
};

// The only field list with a field coded as Ebene; Nummer and MotherNummer are both kept as text,
// not as numbers.
constexpr Feld KategorieFelder[] = {
    {u"id", u"ID", K::Text},
    {u"geaendert", u"Geaendert", K::Marke},
    {u"nummer", u"Nummer", K::Text},
    {u"mothernummer", u"MotherNummer", K::Text},
    {u"ebene", u"Ebene", K::Ebene},
    {u"wert", u"Wert", K::FreiText},
};

} // namespace

// Modelle is the only table given ID as its second argument and NotizStyled as its fifth; it pairs
// with the four model pictures and passes false, like all but Lebenslauf.
const SyncTabelle Modelle{u"Modelle", u"ID", ModellFelder, u"<KVX><SetModelleOK></KVX>", u"NotizStyled",
                          ModellBilder, false, {}};
// Historie passes no second argument and no pictures; TextStyled is shared with Ersatzteile and
// Lebenslauf.
const SyncTabelle Historie{u"Historie", {}, HistorienFelder, u"<KVX><SetHistorieOK></KVX>", u"TextStyled", {},
                           false, {}};
// The table name is spelled ErsatzTeile, with a capital T, while the reply string reads
// SetErsatzteileOK; each string is used exactly as written.
const SyncTabelle Ersatzteile{u"ErsatzTeile", {}, ErsatzteilFelder, u"<KVX><SetErsatzteileOK></KVX>",
                              u"TextStyled", {}, false, {}};
// Lebenslauf is the only table passing true, and the only one besides Modelle that has pictures.
const SyncTabelle Lebenslauf{u"Lebenslauf", {}, LebenFelder, u"<KVX><SetLebenslaufOK></KVX>", u"TextStyled",
                             LebenBilder, true, {}};
// The only table given address columns: the twelve Zusatz columns listed above, which the desktop
// alone keeps.
const SyncTabelle Vorgabewerte{u"Vorgabewerte", u"Wert", VorgabeFelder, u"<KVX><SetVorgabewerteOK></KVX>", {},
                               {}, false, AdressSpalten};
// Kategorien passes nothing for the second, styled, picture and address arguments, and false for
// the flag.
const SyncTabelle Kategorien{u"Kategorien", {}, KategorieFelder, u"<KVX><SetKategorienOK></KVX>", {}, {}, false,
                             {}};

} // namespace SyncDirekt
