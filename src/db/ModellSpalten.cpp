/*
 * Holds the fixed catalogue of model-list columns: one table maps each German field title to the
 * result column it reads, the rule that makes its cell text, how it sorts and, for pictures and
 * the note, a second column. Finde searches that table by key, AlleSchluessel lists its keys, and
 * RechtsBuendig and Zentriert derive a cell's alignment from its rule alone. Nothing is built at
 * run time, so pointers into the table stay valid for the whole program.
 */
#include "ModellSpalten.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace ModellSpalten {

namespace {

using R = Regel;
using S = Sortierung;

// Row order is the order AlleSchluessel returns. Keys should differ even ignoring case, since
// Finde returns the first match. The sort kind is chosen per row and does not follow from the
// rule: "Erstes Baujahr" and "Baujahr" both use Jahr, yet the first sorts as Zahl and the second
// as Text. Picture rows read a "BildNDa" column and carry the column group "BildN" as zusatz; the
// note reads the plain column and carries the styled one as zusatz.
constexpr Spalte Spalten[] = {
    {u"Kategorie 1", "Kategorie1"_L1, R::Kategorie, S::Text},
    {u"Kategorie 2", "Kategorie2"_L1, R::Kategorie, S::Text},
    {u"Kategorie 3", "Kategorie3"_L1, R::Kategorie, S::Text},
    {u"Kategorie 4", "Kategorie4"_L1, R::Kategorie, S::Text},
    {u"Kategorie 5", "Kategorie5"_L1, R::Kategorie, S::Text},
    {u"Gesellschaft", "Gesellschaft"_L1, R::Vorgabe, S::Text},
    {u"Baureihe", "Baureihe"_L1, R::Text, S::Text},
    {u"Betriebsnummer", "Betriebsnr"_L1, R::Text, S::Text},
    {u"Achsfolge", "Achsfolge"_L1, R::Vorgabe, S::Text},
    {u"Tender", "Tender"_L1, R::Vorgabe, S::Text},
    {u"Hersteller", "Hersteller"_L1, R::Vorgabe, S::Text},
    {u"Epoche", "Epoche"_L1, R::Vorgabe, S::Text},
    {u"Artikelnummer", "ArtikelNummer"_L1, R::Text, S::Text},
    {u"Gleissystem", "Gleissystem"_L1, R::Vorgabe, S::Text},
    {u"Ort", "Ort"_L1, R::Vorgabe, S::Text},
    {u"Bewertung", "Bewertung"_L1, R::Vorgabe, S::Text},
    {u"Anzahl", "Anzahl"_L1, R::Anzahl, S::Zahl},
    {u"Seriennummer", "SerienNummer"_L1, R::Text, S::Text},
    {u"Länge", "Laenge"_L1, R::Dezimal, S::Zahl},
    {u"Bild 1", "Bild1Da"_L1, R::Bild, S::Text, "Bild1"_L1},
    {u"Bild 2", "Bild2Da"_L1, R::Bild, S::Text, "Bild2"_L1},
    {u"Bild 3", "Bild3Da"_L1, R::Bild, S::Text, "Bild3"_L1},
    {u"Bild 4", "Bild4Da"_L1, R::Bild, S::Text, "Bild4"_L1},
    {u"Händler", "Haendler"_L1, R::Vorgabe, S::Text},
    {u"Adresse (Digital)", "DigitalAdresse"_L1, R::Text, S::Text},
    {u"Rauchgenerator", "Rauchgenerator"_L1, R::Marke, S::Text},
    {u"Sound", "Sound"_L1, R::Marke, S::Text},
    {u"NEM-Schacht", "NEMSchacht"_L1, R::Marke, S::Text},
    {u"Lackierung", "Lackierung"_L1, R::Vorgabe, S::Text},
    {u"Decoder", "Decoder"_L1, R::Vorgabe, S::Text},
    {u"DSS-Schnittstelle", "DSSSchnittstelle"_L1, R::Marke, S::Text},
    {u"Gesupert", "Gesupert"_L1, R::Marke, S::Text},
    {u"Erstes ProduktionsJahr", "ErstProduktJahr"_L1, R::Jahr, S::Text},
    {u"Letztes ProduktionsJahr", "LetztProduktJahr"_L1, R::Jahr, S::Text},
    {u"Beleuchtung", "Beleuchtung"_L1, R::Marke, S::Text},
    {u"Katalogpreis", "Katalogpreis"_L1, R::Betrag, S::Betrag},
    {u"Aktueller Wert", "AktuellerWert"_L1, R::Betrag, S::Betrag},
    {u"Originalverpackung", "OriginalVerpackung"_L1, R::Marke, S::Text},
    {u"Kaufpreis", "KaufPreis"_L1, R::Betrag, S::Betrag},
    {u"Kaufdatum", "KaufDatum"_L1, R::Datum, S::Datum},
    {u"Verkaufspreis", "VerkaufsPreis"_L1, R::Betrag, S::Betrag},
    {u"Verkaufsdatum", "VerkaufsDatum"_L1, R::Datum, S::Datum},
    {u"Text (Modell)", "Textfeld"_L1, R::Text, S::Text},
    {u"Bauart", "Bauart"_L1, R::Text, S::Text},
    {u"Gattung", "Gattung"_L1, R::Text, S::Text},
    {u"Lieferant", "Lieferant"_L1, R::Vorgabe, S::Text},
    {u"Lieferantennr.", "LieferNr"_L1, R::Text, S::Text},
    {u"Abnahme", "Abnahme"_L1, R::Datum, S::Datum},
    {u"Z-Stellung", "ZStellung"_L1, R::Datum, S::Datum},
    {u"Ausmusterung", "Ausmusterung"_L1, R::Datum, S::Datum},
    {u"Verschrottung", "Verschrottung"_L1, R::Datum, S::Datum},
    {u"Gewicht", "Gewicht"_L1, R::Dezimal, S::Zahl},
    {u"Leistung", "Leistung"_L1, R::Dezimal, S::Zahl},
    {u"LüP", "LueP"_L1, R::Dezimal, S::Zahl},
    {u"Anzugskraft", "Anzug"_L1, R::Dezimal, S::Zahl},
    {u"Erstes Baujahr", "ErstBaujahr"_L1, R::Jahr, S::Zahl},
    {u"Baujahr", "Baujahr"_L1, R::Jahr, S::Text},
    {u"Letztes Baujahr", "LetztBaujahr"_L1, R::Jahr, S::Zahl},
    {u"Stromsystem", "Stromsystem"_L1, R::Vorgabe, S::Text},
    {u"Motor", "Motor"_L1, R::Text, S::Text},
    {u"Getriebe", "Getriebe"_L1, R::Text, S::Text},
    {u"Antrieb", "Antrieb"_L1, R::Text, S::Text},
    {u"Geschwindigkeit 1", "Geschwindigkeit1"_L1, R::Dezimal, S::Zahl},
    {u"Geschwindigkeit 2", "Geschwindigkeit2"_L1, R::Dezimal, S::Zahl},
    {u"Geschwindigkeit 3", "Geschwindigkeit3"_L1, R::Dezimal, S::Zahl},
    {u"Text (Original)", "OrgText"_L1, R::Text, S::Text},
    {u"Notiz", "NotizPlain"_L1, R::Notiz, S::Text, "NotizStyled"_L1},
};

} // namespace

// Walks the table in order and compares the key with each entry ignoring case, so "kategorie 1"
// finds the first row. The pointer points into the static table and must not be freed. Any key not
// in the table, the empty text included, gives nullptr.
const Spalte *Finde(const QString &schluessel)
{
    for (const Spalte &spalte : Spalten) {
        if (schluessel.compare(spalte.schluessel, Qt::CaseInsensitive) == 0)
            return &spalte;
    }
    return nullptr;
}

// Each QStringView key is turned into its own QString, so the list does not depend on the table's
// storage.
QStringList AlleSchluessel()
{
    QStringList schluessel;
    for (const Spalte &spalte : Spalten)
        schluessel.append(spalte.schluessel.toString());
    return schluessel;
}

// Only Anzahl, Dezimal, Jahr and Betrag are right-aligned and only Marke and Bild are centred.
// Neither function returns true for Text, Vorgabe, Kategorie, Datum or Notiz.
bool RechtsBuendig(Regel regel)
{
    return regel == Regel::Anzahl || regel == Regel::Dezimal || regel == Regel::Jahr || regel == Regel::Betrag;
}

bool Zentriert(Regel regel)
{
    return regel == Regel::Marke || regel == Regel::Bild;
}

} // namespace ModellSpalten
