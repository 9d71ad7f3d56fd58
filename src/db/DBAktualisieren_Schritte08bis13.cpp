// Migration steps 08 to 13: styled texts, change marks for the sync with the
// companion, and the tables of imported and deleted rows.
#include "DBAktualisierenSchritte.h"

#include "sql/Connection.h"
#include "db/DBError.h"
#include "db/MigrationsLauf.h"
#include "sql/RecordSet.h"
#include "db/Vorgabelisten.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace DBAktualisieren {

namespace {

using enum Startwert;

// Each entry gives an index name, its table and its column list; the third field takes a
// comma-separated list, as Indexe11 shows.
constexpr NeuerIndex Indexe08[] = {{"ZugbildungZ", "Zugbildung", "Zug"}};

// Final capitalisation of the English field titles, in this order.
constexpr std::pair<const char *, const char *> Grossschreibung09[] = {
    {" price", " Price"},     {" number", " Number"}, {"(digital)", "(Digital)"}, {" generator", " Generator"},
    {" year", " Year"},       {" packing", " Packing"}, {" date", " Date"},     {" part", " Part"},
};

// AktualisiereDB10 adds this column and InitialisiereDB10 fills it with its start value from this
// same array, so both steps see the same columns.
constexpr NeueSpalte Spalten10[] = {{"ListenAusgabe", "iPhone", "Boolean", Wahr}};

// Anzahl starts at Eins and every other new column here is text starting as LeererText;
// InitialisiereDB11 fills them from this array before it converts table Notiz.
constexpr NeueSpalte Spalten11[] = {
    {"Dokumente", "TextStyled", "VarChar", LeererText},  {"ErsatzTeile", "Hersteller", "VarChar", LeererText},
    {"ErsatzTeile", "Anzahl", "Integer", Eins},          {"ErsatzTeile", "TextStyled", "VarChar", LeererText},
    {"Funktionen", "TextStyled", "VarChar", LeererText}, {"Historie", "TextStyled", "VarChar", LeererText},
    {"Lebenslauf", "TextStyled", "VarChar", LeererText}, {"Modelle", "NotizPlain", "VarChar", LeererText},
    {"Modelle", "NotizStyled", "VarChar", LeererText},   {"Zugbildung", "TextStyled", "VarChar", LeererText},
};

// Covers Hersteller and Anzahl, which Spalten11 adds, so AktualisiereDB11 creates it only after
// those columns exist.
constexpr NeuerIndex Indexe11[] = {
    {"ErsatzTeileAHAAPT", "ErsatzTeile", "Art, Hersteller, Artikelnummer, Anzahl, Preis, Textfeld"}};

// An index on SerienNummer of Modelle is the only change of step 12, so InitialisiereDB12 has
// nothing to fill.
constexpr NeuerIndex Indexe12[] = {{"ModelleS", "Modelle", "SerienNummer"}};

constexpr NeueTabelle Tabellen13[] = {
    {"Eingearbeitet", "ID VarChar, Datei VarChar, Datum Date", true},
    {"Ersteller", "ID VarChar, Geaendert Date, Name VarChar", true},
    {"Geloescht", "ID VarChar, LoeschDatum Date, LoeschID VarChar, LoeschTabelle VarChar", true},
};

// Indexes the Eingearbeitet and Geaendert columns that Spalten13 adds, and the columns of the
// three tables from Tabellen13.
constexpr NeuerIndex Indexe13[] = {
    {"EingearbeitetID", "Eingearbeitet", "ID"},  {"EingearbeitetDi", "Eingearbeitet", "Datei"},
    {"EingearbeitetDm", "Eingearbeitet", "Datum"}, {"ErsatzTeileE", "ErsatzTeile", "Eingearbeitet"},
    {"ErsatzTeileG", "ErsatzTeile", "Geaendert"}, {"ErstellerID", "Ersteller", "ID"},
    {"ErstellerN", "Ersteller", "Name"},          {"ErstellerG", "Ersteller", "Geaendert"},
    {"GeloeschtID", "Geloescht", "ID"},           {"GeloeschtD", "Geloescht", "LoeschDatum"},
    {"HistorieE", "Historie", "Eingearbeitet"},   {"HistorieG", "Historie", "Geaendert"},
    {"KategorienE", "Kategorien", "Eingearbeitet"}, {"KategorienG", "Kategorien", "Geaendert"},
    {"LebenslaufE", "Lebenslauf", "Eingearbeitet"}, {"LebenslaufG", "Lebenslauf", "Geaendert"},
    {"ModelleE", "Modelle", "Eingearbeitet"},     {"ModelleG", "Modelle", "Geaendert"},
    {"VorgabewerteE", "Vorgabewerte", "Eingearbeitet"}, {"VorgabewerteG", "Vorgabewerte", "Geaendert"},
};

// Date columns start as KeinDatum, Baujahr as KeinJahr, and text columns as LeererText.
constexpr NeueSpalte Spalten13[] = {
    {"ErsatzTeile", "Eingearbeitet", "Date", KeinDatum},   {"ErsatzTeile", "Geaendert", "Date", KeinDatum},
    {"Historie", "Eingearbeitet", "Date", KeinDatum},      {"Historie", "Geaendert", "Date", KeinDatum},
    {"Kategorien", "Eingearbeitet", "Date", KeinDatum},    {"Kategorien", "Geaendert", "Date", KeinDatum},
    {"Lebenslauf", "Eingearbeitet", "Date", KeinDatum},    {"Lebenslauf", "Geaendert", "Date", KeinDatum},
    {"Lebenslauf", "BildEingearbeitet", "Date", KeinDatum}, {"Lebenslauf", "BildGeaendert", "Date", KeinDatum},
    {"Modelle", "Gleissystem", "VarChar", LeererText},     {"Modelle", "ZStellung", "Date", KeinDatum},
    {"Modelle", "Baujahr", "Integer", KeinJahr},           {"Modelle", "Stromsystem", "VarChar", LeererText},
    {"Modelle", "Eingearbeitet", "Date", KeinDatum},       {"Modelle", "Geaendert", "Date", KeinDatum},
    {"Modelle", "Bild1Eingearbeitet", "Date", KeinDatum},  {"Modelle", "Bild1Geaendert", "Date", KeinDatum},
    {"Modelle", "Bild2Eingearbeitet", "Date", KeinDatum},  {"Modelle", "Bild2Geaendert", "Date", KeinDatum},
    {"Modelle", "Bild3Eingearbeitet", "Date", KeinDatum},  {"Modelle", "Bild3Geaendert", "Date", KeinDatum},
    {"Modelle", "Bild4Eingearbeitet", "Date", KeinDatum},  {"Modelle", "Bild4Geaendert", "Date", KeinDatum},
    {"Vorgabewerte", "Eingearbeitet", "Date", KeinDatum},  {"Vorgabewerte", "Geaendert", "Date", KeinDatum},
    {"Zugbildung", "WagenNr", "VarChar", LeererText},
};

QString Grossgeschrieben(QString titel)
{
    // Each pair is replaced in turn across the whole title, ignoring case. Most searches begin
    // with a space, so a word that opens the title is left alone: "Purchase price" becomes
    // "Purchase Price", while "price list" stays as it is. An already capitalised title matches
    // but comes out unchanged.
    for (const auto &[suche, ersatz] : Grossschreibung09)
        titel.replace(QLatin1StringView(suche), QLatin1StringView(ersatz), Qt::CaseInsensitive);
    return titel;
}

} // namespace

bool AktualisiereDB08(MigrationsLauf &lauf)
{
    return lauf.legeAn(std::span(Indexe08));
}

// There is nothing to fill for the new index, so the step reports success and the run goes on.
bool InitialisiereDB08(MigrationsLauf &)
{
    return true;
}

bool AktualisiereDB09(MigrationsLauf &)
{
    return true;
}

// Rewrites only the titles that change, so a second run writes nothing.
bool InitialisiereDB09(MigrationsLauf &lauf)
{
    // With no record set, the step fails only when an error was logged; a null result without a
    // recorded error counts as success.
    const auto rs = lauf.db().select(u"Select * from ListenAusgabe"_s);
    if (!rs)
        return !Debug::DBErrorDebug(&lauf.db());
    for (; !rs->eof(); rs->moveNext()) {
        const QString alt = rs->text(u"FeldEnglisch"_s);
        const QString neu = Grossgeschrieben(alt);
        if (neu == alt)
            continue;
        rs->edit();
        rs->setField(u"FeldEnglisch"_s, neu);
        // A failed update, or an error the connection reports after it, stops the loop at this
        // row; rows rewritten before it keep their new title.
        if (!rs->update() || Debug::DBErrorDebug(&lauf.db()))
            return false;
    }
    return true;
}

bool AktualisiereDB10(MigrationsLauf &lauf)
{
    return lauf.legeAn(std::span(Spalten10));
}

bool InitialisiereDB10(MigrationsLauf &lauf)
{
    return lauf.fuelleNeue(std::span(Spalten10));
}

bool AktualisiereDB11(MigrationsLauf &lauf)
{
    // The && order creates the index only after the columns it covers exist; a failing column
    // stops the step before any index is made.
    return lauf.legeAn(std::span(Spalten11)) && lauf.legeAn(std::span(Indexe11));
}

// The notes move into the model rows; table Notiz goes only after every
// note is converted. The catalogue is refilled on the converting run only.
bool InitialisiereDB11(MigrationsLauf &lauf)
{
    if (!lauf.fuelleNeue(std::span(Spalten11)))
        return false;
    // Without table Notiz nothing is converted. Deletion is tried only when WandleNotiz succeeded,
    // so a failed conversion leaves the notes where they were.
    if (lauf.hatTabelle(u"Notiz"_s) && (!WandleNotiz(lauf) || !lauf.loescheTabelle(u"Notiz"_s)))
        return false;
    // When istNeu reports NotizStyled as not new, the step ends with success; otherwise the
    // catalogue is filled first and the counter is saved only after that.
    return !lauf.istNeu(u"Modelle"_s, u"NotizStyled"_s) || (lauf.fuelleKatalog() && lauf.speichereZaehler());
}

bool AktualisiereDB12(MigrationsLauf &lauf)
{
    return lauf.legeAn(std::span(Indexe12));
}

bool InitialisiereDB12(MigrationsLauf &)
{
    return true;
}

bool AktualisiereDB13(MigrationsLauf &lauf)
{
    // Tables, then columns, then indexes: Indexe13 needs both the new tables and the new columns
    // to exist.
    return lauf.legeAn(std::span(Tabellen13)) && lauf.legeAn(std::span(Spalten13))
           && lauf.legeAn(std::span(Indexe13));
}

// The two lists come first, so that the marks of every default value,
// theirs included, read as no date.
bool InitialisiereDB13(MigrationsLauf &lauf)
{
    for (const QString &art : {u"Gleissystem"_s, u"Stromsystem"_s})
        if (!lauf.schreibeListe(art, Vorgabelisten::ListenText(art)))
            return false;
    // The first bound value is the new Art and the second the old one, so every default value of
    // Art Aufbewahrung becomes Ort. Each call runs only if the one before it succeeded.
    return lauf.fuelleNeue(std::span(Spalten13))
           && lauf.ausfuehren(u"Update Vorgabewerte set Art = ? where Art = ?"_s, {u"Ort"_s, u"Aufbewahrung"_s})
           && lauf.pruefeKatalog() && lauf.speichereZaehler();
}

} // namespace DBAktualisieren
