// Migration steps 02 to 07: from the oldest layout to the one with decoder
// functions and trains as tables of their own.
#include "DBAktualisierenSchritte.h"

#include "sql/Connection.h"
#include "db/MigrationsLauf.h"
#include "sql/RecordSet.h"
#include "db/Vorgabelisten.h"

using namespace Qt::StringLiterals;

namespace DBAktualisieren {

namespace {

using enum Startwert;

// Each entry gives table, column, type and Startwert. legeAn adds the columns, and fuelleNeue
// reads the same entries to fill rows already present, so both calls must get the same array.
constexpr NeueSpalte Spalten02[] = {
    {"Kategorien", "Laenge", "Boolean", Wahr},
    {"Kategorien", "Bewertung", "Boolean", Wahr},
    {"Kategorien", "Ort", "Boolean", Wahr},
    {"Kategorien", "OriginalVerpackung", "Boolean", Wahr},
    {"Modelle", "Abnahme", "Date", KeinDatum},
    {"Modelle", "Antrieb", "VarChar", LeererText},
    {"Modelle", "Anzug", "Double", Null},
    {"Modelle", "Ausmusterung", "Date", KeinDatum},
    {"Modelle", "Bild3Pict", "Blob", Keiner},
    {"Modelle", "Bild3JPEG", "Blob", Keiner},
    {"Modelle", "Bild4Pict", "Blob", Keiner},
    {"Modelle", "Bild4JPEG", "Blob", Keiner},
    {"Modelle", "ErstBaujahr", "Integer", KeinJahr},
    {"Modelle", "Gewicht", "Double", Null},
    {"Modelle", "Leistung", "Double", Null},
    {"Modelle", "LetztBaujahr", "Integer", KeinJahr},
    {"Modelle", "Lieferant", "VarChar", LeererText},
    {"Modelle", "LieferNr", "VarChar", LeererText},
    {"Modelle", "LueP", "Double", Null},
    {"Modelle", "Motor", "VarChar", LeererText},
    {"Modelle", "Geschwindigkeit1", "Double", Null},
    {"Modelle", "Geschwindigkeit2", "Double", Null},
    {"Modelle", "Geschwindigkeit3", "Double", Null},
    {"Modelle", "GeschwindigkeitArt1", "VarChar", LeererText},
    {"Modelle", "GeschwindigkeitArt2", "VarChar", LeererText},
    {"Modelle", "GeschwindigkeitArt3", "VarChar", LeererText},
    {"Modelle", "Getriebe", "VarChar", LeererText},
    {"Modelle", "OrgText", "VarChar", LeererText},
    {"Modelle", "Verschrottung", "Date", KeinDatum},
};

// Each table is given by its name and its column definition text.
constexpr NeueTabelle Tabellen02[] = {
    {"Lebenslauf", "ID VarChar, ModellID VarChar, BildPict Blob, BildJPEG Blob, BisDatum Date, "
                   "Dienststelle VarChar, Einsatz VarChar, Lackierung VarChar, Textfeld VarChar, "
                   "Umbauten VarChar, VonDatum Date"},
    {"ListenAusgabe", "ID VarChar, Nummer Integer, FeldDeutsch VarChar, FeldEnglisch VarChar, "
                      "Bereich Integer, InModellListe Boolean, ModellListe Boolean, Steckbrief Boolean"},
    {"Notiz", "ID VarChar, ModellID VarChar, Nummer Integer, Bold Boolean, Font VarChar, Italic Boolean, "
              "Size Integer, Textfeld VarChar, Red Integer, Green Integer, Blue Integer, Underline Boolean"},
};

// Each entry gives the index name, the table and the indexed columns. They refer to the tables of
// Tabellen02, so they are created after them.
constexpr NeuerIndex Indexe02[] = {
    {"LebenID", "Lebenslauf", "ID"},
    {"LebenMD", "Lebenslauf", "ModellID, ID"},
    {"LebenB", "Lebenslauf", "BisDatum"},
    {"LebenV", "Lebenslauf", "VonDatum"},
    {"ListenID", "ListenAusgabe", "ID"},
    {"ListenN", "ListenAusgabe", "Nummer"},
    {"ListenBN", "ListenAusgabe", "Bereich, Nummer"},
    {"NotizID", "Notiz", "ID"},
    {"NotizMD", "Notiz", "ModellID, ID"},
    {"NotizIN", "Notiz", "ID, Nummer"},
};

// ExportHTML also serves, through istNeu, as the sign that InitialisiereDB04 still has to renumber
// the catalogue.
constexpr NeueSpalte Spalten04[] = {
    {"ListenAusgabe", "ExportHTML", "Boolean", Wahr},
    {"Modelle", "Bild1Pfad", "VarChar", LeererText},
    {"Modelle", "Bild2Pfad", "VarChar", LeererText},
    {"Modelle", "Bild3Pfad", "VarChar", LeererText},
    {"Modelle", "Bild4Pfad", "VarChar", LeererText},
    {"Modelle", "ErstProduktJahr", "Integer", KeinJahr},
    {"Modelle", "LetztProduktJahr", "Integer", KeinJahr},
    {"Lebenslauf", "BildPfad", "VarChar", LeererText},
};

// A single index over three Modelle columns.
constexpr NeuerIndex Indexe04[] = {{"ModelleBHA", "Modelle", "Baureihe,Hersteller, ArtikelNummer"}};

// Every column starts as Keiner, and InitialisiereDB05 fills none of them.
constexpr NeueSpalte Spalten05[] = {
    {"Vorgabewerte", "ZusatzName", "VarChar", Keiner},    {"Vorgabewerte", "ZusatzZusatz", "VarChar", Keiner},
    {"Vorgabewerte", "ZusatzStrasse", "VarChar", Keiner}, {"Vorgabewerte", "ZusatzPLZ", "VarChar", Keiner},
    {"Vorgabewerte", "ZusatzOrt", "VarChar", Keiner},     {"Vorgabewerte", "ZusatzLand", "VarChar", Keiner},
    {"Vorgabewerte", "ZusatzTelefon", "VarChar", Keiner}, {"Vorgabewerte", "ZusatzMobil", "VarChar", Keiner},
    {"Vorgabewerte", "ZusatzFax", "VarChar", Keiner},     {"Vorgabewerte", "ZusatzMail", "VarChar", Keiner},
    {"Vorgabewerte", "ZusatzWeb", "VarChar", Keiner},     {"Vorgabewerte", "ZusatzNotiz", "VarChar", Keiner},
};

// The Dokumente table, whose three indexes follow in Indexe06.
constexpr NeueTabelle Tabellen06[] = {
    {"Dokumente", "ID VarChar, Art Integer, ModellID VarChar, BildPict Blob, BildJPEG Blob, Titel VarChar, "
                  "URL VarChar, DateiPfadAbs VarChar, DateiPfadShell VarChar, Textfeld VarChar"},
};

// Lookups by ID, by ModellID with ID, and by ModellID alone.
constexpr NeuerIndex Indexe06[] = {
    {"DokumenteID", "Dokumente", "ID"},
    {"DokumenteMD", "Dokumente", "ModellID, ID"},
    {"DokumenteM", "Dokumente", "ModellID"},
};

// The sixteen DigiFunktion flags last only until step 07: BereinigeModelle turns each one into a
// Funktionen row, and its rebuild leaves the flags out.
constexpr NeueSpalte Spalten06[] = {
    {"Modelle", "Sound", "Boolean", Keiner},           {"Modelle", "Rauchgenerator", "Boolean", Keiner},
    {"Modelle", "NEMSchacht", "Boolean", Keiner},      {"Modelle", "Lackierung", "VarChar", Keiner},
    {"Modelle", "Decoder", "VarChar", Keiner},         {"Modelle", "DSSSchnittstelle", "Boolean", Keiner},
    {"Modelle", "DigiFunktion1", "Boolean", Keiner},   {"Modelle", "DigiFunktion2", "Boolean", Keiner},
    {"Modelle", "DigiFunktion3", "Boolean", Keiner},   {"Modelle", "DigiFunktion4", "Boolean", Keiner},
    {"Modelle", "DigiFunktion5", "Boolean", Keiner},   {"Modelle", "DigiFunktion6", "Boolean", Keiner},
    {"Modelle", "DigiFunktion7", "Boolean", Keiner},   {"Modelle", "DigiFunktion8", "Boolean", Keiner},
    {"Modelle", "DigiFunktion9", "Boolean", Keiner},   {"Modelle", "DigiFunktion10", "Boolean", Keiner},
    {"Modelle", "DigiFunktion11", "Boolean", Keiner},  {"Modelle", "DigiFunktion12", "Boolean", Keiner},
    {"Modelle", "DigiFunktion13", "Boolean", Keiner},  {"Modelle", "DigiFunktion14", "Boolean", Keiner},
    {"Modelle", "DigiFunktion15", "Boolean", Keiner},  {"Modelle", "DigiFunktion16", "Boolean", Keiner},
};

// Funktionen is filled by the Modelle rebuild in this same step, so it must exist before
// InitialisiereDB07 runs.
constexpr NeueTabelle Tabellen07[] = {
    {"Funktionen", "ID VarChar, ModellID VarChar, Funktion VarChar, Nummer VarChar, Wert VarChar, Textfeld  VarChar"},
    {"Zugbildung", "ID VarChar, ModellID VarChar, Titel VarChar, Zug VarChar, Textfeld  VarChar"},
};

// Each table gets an ID index, a ModellID plus ID index, and one over ModellID with Funktion or
// Titel.
constexpr NeuerIndex Indexe07[] = {
    {"FunktionenID", "Funktionen", "ID"},
    {"FunktionenMD", "Funktionen", "ModellID, ID"},
    {"FunktionenMF", "Funktionen", "ModellID, Funktion"},
    {"ZugbildungID", "Zugbildung", "ID"},
    {"ZugbildungMD", "Zugbildung", "ModellID, ID"},
    {"ZugbildungMT", "Zugbildung", "ModellID, Titel"},
};

// Writes each named list, with its text from Vorgabelisten, in the given order. The first failure
// stops the loop and fails the step.
bool SchreibeListen(MigrationsLauf &lauf, std::initializer_list<const char16_t *> arten)
{
    for (const char16_t *art : arten) {
        const QString name = QString::fromUtf16(art);
        if (!lauf.schreibeListe(name, Vorgabelisten::ListenText(name)))
            return false;
    }
    return true;
}

} // namespace

// Columns come first, then the new tables, then the indexes, which need those tables to exist.
bool AktualisiereDB02(MigrationsLauf &lauf)
{
    return lauf.legeAn(std::span(Spalten02)) && lauf.legeAn(std::span(Tabellen02))
           && lauf.legeAn(std::span(Indexe02));
}

// The output field catalogue of this old layout is left empty: step 07
// empties and refills it in any case.
bool InitialisiereDB02(MigrationsLauf &lauf)
{
    // Existing rows get the start values of the new columns before the three lists are written.
    return lauf.fuelleNeue(std::span(Spalten02)) && SchreibeListen(lauf, {u"Lieferant", u"Geschwindigkeit", u"Lackierung"});
}

// Step 03 changes no layout; only its data conversion does any work.
bool AktualisiereDB03(MigrationsLauf &)
{
    return true;
}

bool InitialisiereDB03(MigrationsLauf &lauf)
{
    // Both updates touch only rows that still hold the old value, so a second run finds nothing to
    // change. An empty MotherNummer becomes "Top", and the catalogue label "Addresse (Digital)"
    // becomes "Adresse (Digital)".
    return lauf.ausfuehren(u"UPDATE Kategorien SET MotherNummer = ? where MotherNummer = ?"_s, {u"Top"_s, u""_s})
           && lauf.ausfuehren(u"UPDATE ListenAusgabe SET FeldDeutsch = ? where FeldDeutsch = ?"_s,
                              {u"Adresse (Digital)"_s, u"Addresse (Digital)"_s});
}

bool AktualisiereDB04(MigrationsLauf &lauf)
{
    return lauf.legeAn(std::span(Spalten04)) && lauf.legeAn(std::span(Indexe04));
}

bool InitialisiereDB04(MigrationsLauf &lauf)
{
    if (!lauf.fuelleNeue(std::span(Spalten04)))
        return false;
    // The two year fields take places 25 and 26 of the catalogue, once.
    if (!lauf.istNeu(u"ListenAusgabe"_s, u"ExportHTML"_s))
        return true;
    // Example: entries at places 25 to 40 move to 27 to 42, which frees 25 and 26 for the two
    // inserts below. The istNeu guard above keeps a second run from shifting them again.
    if (!lauf.ausfuehren(u"UPDATE ListenAusgabe SET Nummer = Nummer + 2 WHERE Nummer >= ?"_s, {25}))
        return false;
    const QString insert = u"INSERT INTO ListenAusgabe (ID, FeldDeutsch, FeldEnglisch, Nummer, Bereich, "
                           "InModellListe, ModellListe, Steckbrief, ExportHTML) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    // Both rows go to Bereich 1 with InModellListe set and ModellListe, Steckbrief and ExportHTML
    // cleared. The counter is stored after the two neueId calls.
    return lauf.ausfuehren(insert, {lauf.neueId(), u"Erstes Produktionsjahr"_s, u"First Year"_s, 25, 1, true,
                                    false, false, false})
           && lauf.ausfuehren(insert, {lauf.neueId(), u"Letztes Produktionsjahr"_s, u"Last Year"_s, 26, 1, true,
                                       false, false, false})
           && lauf.speichereZaehler();
}

bool AktualisiereDB05(MigrationsLauf &lauf)
{
    // Only the twelve Zusatz columns of Vorgabewerte are added.
    return lauf.legeAn(std::span(Spalten05));
}

bool InitialisiereDB05(MigrationsLauf &)
{
    return true;
}

bool AktualisiereDB06(MigrationsLauf &lauf)
{
    // The Dokumente table and its indexes come before the new Modelle columns, which include the
    // decoder flags.
    return lauf.legeAn(std::span(Tabellen06)) && lauf.legeAn(std::span(Indexe06))
           && lauf.legeAn(std::span(Spalten06));
}

bool InitialisiereDB06(MigrationsLauf &lauf)
{
    // Vorgabewerte rows of Art "Historie" become "Aktion"; then the Decoder list is written.
    return lauf.ausfuehren(u"UPDATE Vorgabewerte SET Art = ? where Art = ?"_s, {u"Aktion"_s, u"Historie"_s})
           && SchreibeListen(lauf, {u"Decoder"});
}

bool AktualisiereDB07(MigrationsLauf &lauf)
{
    // Only the two new tables and their indexes are created here; the rebuild of Kategorien and
    // Modelle runs in the data part.
    return lauf.legeAn(std::span(Tabellen07)) && lauf.legeAn(std::span(Indexe07));
}

bool InitialisiereDB07(MigrationsLauf &lauf)
{
    // The order matters. BereinigeModelle turns the DigiFunktion flags into Funktionen rows, so it
    // needs the table from AktualisiereDB07, and it runs after SetzeFunkNamen. Any failure here
    // fails the whole step.
    if (!BereinigeKategorien(lauf) || !SetzeFunkNamen(lauf) || !BereinigeModelle(lauf) || !lauf.speichereZaehler())
        return false;
    // A catalogue the user has chosen fields in is refilled only on the
    // run that converted this old layout.
    if (lauf.istNeu(u"Funktionen"_s) && !lauf.fuelleKatalog())
        return false;
    // The counter is stored again after the Zugbildung and Tender lists are written.
    return SchreibeListen(lauf, {u"Zugbildung", u"Tender"}) && lauf.speichereZaehler();
}

} // namespace DBAktualisieren
