// The 93 fields of the output field catalogue and their writer.
#include "ListenKatalog.h"

namespace ListenKatalog {

namespace {

// In catalogue order. English titles repeat ("Number", "Length", "First
// Year", "Last Year", "Power"); the German ones are unique keys.
constexpr Feld AlleFelder[] = {
    {u"Kategorie 1", u"Category 1", 1, true},
    {u"Kategorie 2", u"Category 2", 1, true},
    {u"Kategorie 3", u"Category 3", 1, true},
    {u"Kategorie 4", u"Category 4", 1, true},
    {u"Kategorie 5", u"Category 5", 1, true},
    {u"Gesellschaft", u"Railway", 1, true},
    {u"Baureihe", u"Class", 1, true},
    {u"Betriebsnummer", u"Number", 1, true},
    {u"Achsfolge", u"Axles", 1, true},
    {u"Tender", u"Tender", 1, true},
    {u"Hersteller", u"Maker", 1, true},
    {u"Epoche", u"Era", 1, true},
    {u"Artikelnummer", u"Item Number", 1, true},
    {u"Gleissystem", u"Track", 1, true},
    {u"Ort", u"Place", 1, true},
    {u"Bewertung", u"Rating", 1, true},
    {u"Anzahl", u"Number", 1, true},
    {u"Seriennummer", u"Serial Number", 1, true},
    {u"Länge", u"Length", 1, true},
    {u"Bild 1", u"Picture 1", 1, true},
    {u"Bild 2", u"Picture 2", 1, true},
    {u"Bild 3", u"Picture 3", 1, true},
    {u"Bild 4", u"Picture 4", 1, true},
    {u"Händler", u"Dealer", 1, true},
    {u"Adresse (Digital)", u"Address (digital)", 1, true},
    {u"Sound", u"Sound", 1, true},
    {u"Rauchgenerator", u"Smoke Generator", 1, true},
    {u"NEM-Schacht", u"NEM-Slot", 1, true},
    {u"Lackierung", u"Painting", 1, true},
    {u"Decoder", u"Decoder", 1, true},
    {u"DSS-Schnittstelle", u"DSS-Interface", 1, true},
    {u"Gesupert", u"Optimized", 1, true},
    {u"Erstes Produktionsjahr", u"First Year", 1, true},
    {u"Letztes Produktionsjahr", u"Last Year", 1, true},
    {u"Beleuchtung", u"Lights", 1, true},
    {u"Katalogpreis", u"Price", 1, true},
    {u"Aktueller Wert", u"Current Price", 1, true},
    {u"Originalverpackung", u"Original Packing", 1, true},
    {u"Kaufpreis", u"Purchase Price", 1, true},
    {u"Kaufdatum", u"Purchase Date", 1, true},
    {u"Verkaufspreis", u"Sales Price", 1, true},
    {u"Verkaufsdatum", u"Sales Date", 1, true},
    {u"Text (Modell)", u"Text (Modell)", 1, true},
    {u"Bauart", u"Type", 1, true},
    {u"Gattung", u"Category", 1, true},
    {u"Lieferant", u"Vendor", 1, true},
    {u"Lieferantennr.", u"Vendor No.", 1, true},
    {u"Abnahme", u"Acceptance", 1, true},
    {u"Z-Stellung", u"Park", 1, true},
    {u"Ausmusterung", u"Rejection", 1, true},
    {u"Verschrottung", u"Scrapping", 1, true},
    {u"Gewicht", u"Weight", 1, true},
    {u"Leistung", u"Power", 1, true},
    {u"LüP", u"Length", 1, true},
    {u"Anzugskraft", u"Attraction", 1, true},
    {u"Erstes Baujahr", u"First Year", 1, true},
    {u"Baujahr", u"Year", 1, true},
    {u"Letztes Baujahr", u"Last Year", 1, true},
    {u"Stromsystem", u"Power", 1, true},
    {u"Motor", u"Engine", 1, true},
    {u"Getriebe", u"Gear", 1, true},
    {u"Antrieb", u"Transmission", 1, true},
    {u"Geschwindigkeit 1", u"Speed 1", 1, true},
    {u"Geschwindigkeit 2", u"Speed 2", 1, true},
    {u"Geschwindigkeit 3", u"Speed 3", 1, true},
    {u"Text (Original)", u"Text (Original)", 1, true},
    {u"Notiz", u"Notice", 1, false},
    {u"Aktion (Historie)", u"Action (History)", 2, false},
    {u"Datum (Historie)", u"Date (History)", 2, false},
    {u"Titel (Historie)", u"Title (History)", 2, false},
    {u"Text (Historie)", u"Text (History)", 2, false},
    {u"Art (Ersatzteil)", u"Item (Spare part)", 3, false},
    {u"Hersteller (Ersatzteil)", u"Maker (Spare Part)", 3, false},
    {u"Artikelnummer (Ersatzteil)", u"Item Number (Spare Part)", 3, false},
    {u"Anzahl (Ersatzteil)", u"Number (Spare Part)", 3, false},
    {u"Preis (Ersatzteil)", u"Price (Spare Part)", 3, false},
    {u"Text (Ersatzteil)", u"Text (Spare Part)", 3, false},
    {u"Funktion (Funktion)", u"Function (Function)", 4, false},
    {u"Nummer (Funktion)", u"Number (Function)", 4, false},
    {u"Wert (Funktion)", u"Value (Function)", 4, false},
    {u"Text (Funktion)", u"Text (Function)", 4, false},
    {u"Dienststelle (Lebenslauf)", u"Home (Asset History)", 5, false},
    {u"Von (Lebenslauf)", u"From (Asset History)", 5, false},
    {u"Bis (Lebenslauf)", u"Till (Asset History)", 5, false},
    {u"Lackierung (Lebenslauf)", u"Painting (Asset History)", 5, false},
    {u"Bild (Lebenslauf)", u"Picture (Asset History)", 5, false},
    {u"Einsatz (Lebenslauf)", u"Usage (Asset History)", 5, false},
    {u"Umbauten (Lebenslauf)", u"Changes (Asset History)", 5, false},
    {u"Text (Lebenslauf)", u"Text (Asset History)", 5, false},
    {u"Zug (Zugbildung)", u"Train (Marshaling)", 6, false},
    {u"Wagen Nr. (Zugbildung)", u"Number (Marshaling)", 6, false},
    {u"Titel (Zugbildung)", u"Title (Marshaling)", 6, false},
    {u"Text (Zugbildung)", u"Text (Marshaling)", 6, false},
};

} // namespace

// Returns a view of the constexpr catalogue array. The array has static storage, so the span stays
// valid for the whole run. Its order defines each field's Nummer: the first entry, Kategorie 1, is
// Nummer 1.
std::span<const Feld> Felder()
{
    return AlleFelder;
}

// Writes one ListenAusgabe row per catalogue entry, in array order. Each row takes a new record ID
// from the caller's source, so the IDs follow whatever counter that source advances.
bool ListenInit(Connection &db, const IdQuelle &neueId)
{
    // There are nine placeholders, matched one to one by the nine values passed per row.
    ZeilenSchreiber schreiber(db, QStringLiteral(
        "INSERT INTO ListenAusgabe (ID, Nummer, FeldDeutsch, FeldEnglisch, ModellListe, Steckbrief, ExportHTML, "
        "InModellListe, Bereich) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Counting starts at 0 and is raised before each write, so the rows are numbered 1 upwards, as
    // Felder() promises.
    int nummer = 0;
    for (const Feld &f : AlleFelder) {
        ++nummer;
        // The values are, in order: the new ID, the position, the German and English titles
        // (converted from their null-terminated UTF-16 literals), then true for ModellListe,
        // Steckbrief and ExportHTML, then the field's own inModellListe flag and its bereich.
        // neueId is called exactly once per row.
        schreiber.schreibe({neueId(), nummer, QString::fromUtf16(f.deutsch), QString::fromUtf16(f.englisch), true,
                            true, true, f.inModellListe, f.bereich});
    }
    // The writer keeps going after a failed row, so the result reflects whether any row failed.
    return !schreiber.fehler();
}

} // namespace ListenKatalog
