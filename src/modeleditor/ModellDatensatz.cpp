/*
 * Holds one constant table of the model's columns and converts each column's value between its
 * stored form and the controls' form. Reading passes every column of the current row through
 * Anzeigewert, in table order. Writing first converts each needed value with Speicherwert and only
 * then sets fields, so a value that cannot be stored leaves the row untouched. Only money and
 * counts are range-checked against the 32-bit column; years, numbers and dates go through their
 * parsers unchecked.
 */
#include "ModellDatensatz.h"

#include "core/Hilfsroutinen_Kern.h"
#include "core/StringUtils.h"
#include "sql/Connection.h"
#include "sql/RecordSet.h"

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace ModellEditor {

namespace {

using A = WertArt;
using G = Gruppe;

// Position i here is position i in ModellWerte::werte and what SpaltenNummer returns. Array
// controls share one control name and differ by index, e.g. "Hoechst" 1 to 3 sit at positions 56
// to 58. A column name and its control name may differ, e.g. ArtikelNummer and ArtikelNr.
constexpr std::array<ModellSpalte, SpaltenAnzahl> Spalten{{
    {"Kategorie1", "Kategorie", 1, A::Kategorie, G::Allgemein},
    {"Kategorie2", "Kategorie", 2, A::Kategorie, G::Allgemein},
    {"Kategorie3", "Kategorie", 3, A::Kategorie, G::Allgemein},
    {"Kategorie4", "Kategorie", 4, A::Kategorie, G::Allgemein},
    {"Kategorie5", "Kategorie", 5, A::Kategorie, G::Allgemein},
    {"Achsfolge", "Achsfolge", -1, A::Auswahl, G::Allgemein},
    {"Tender", "Tender", -1, A::Auswahl, G::Allgemein},
    {"Baureihe", "Baureihe", -1, A::Text, G::Allgemein},
    {"BetriebsNr", "BetriebsNr", -1, A::Text, G::Allgemein},
    {"Gesellschaft", "Gesellschaft", -1, A::Auswahl, G::Allgemein},
    {"Epoche", "Epoche", -1, A::Auswahl, G::Modell},
    {"Anzahl", "Anzahl", -1, A::Anzahl, G::Modell},
    {"Hersteller", "Hersteller", -1, A::Auswahl, G::Modell},
    {"ArtikelNummer", "ArtikelNr", -1, A::Text, G::Modell},
    {"KatalogPreis", "KatalogPreis", -1, A::Betrag, G::Modell},
    {"SerienNummer", "SerienNr", -1, A::Text, G::Modell},
    {"Laenge", "Laenge", -1, A::Zahl, G::Modell},
    {"ErstProduktJahr", "ErstProduktJahr", -1, A::Jahr, G::Modell},
    {"LetztProduktJahr", "LetztProduktJahr", -1, A::Jahr, G::Modell},
    {"Gleissystem", "GleisSystem", -1, A::Auswahl, G::Modell},
    {"Ort", "Ort", -1, A::Auswahl, G::Modell},
    {"Bewertung", "Bewertung", -1, A::Auswahl, G::Modell},
    {"OriginalVerpackung", "OriginalVerpackung", -1, A::Schalter, G::Modell},
    {"Beleuchtung", "Beleuchtung", -1, A::Schalter, G::Modell},
    {"Sound", "Sound", -1, A::Schalter, G::Modell},
    {"Rauchgenerator", "Rauch", -1, A::Schalter, G::Modell},
    {"NEMSchacht", "NEMSchacht", -1, A::Schalter, G::Modell},
    {"Lackierung", "Lackierung", -1, A::Auswahl, G::Modell},
    {"Haendler", "Haendler", -1, A::Auswahl, G::Modell},
    {"AktuellerWert", "AktuellerWert", -1, A::Betrag, G::Modell},
    {"KaufPreis", "KaufPreis", -1, A::Betrag, G::Modell},
    {"KaufDatum", "KaufDatum", -1, A::Datum, G::Modell},
    {"VerkaufsPreis", "VerkaufsPreis", -1, A::Betrag, G::Modell},
    {"VerkaufsDatum", "VerkaufsDatum", -1, A::Datum, G::Modell},
    {"Textfeld", "Text", -1, A::Text, G::Modell},
    {"DigitalAdresse", "DigitalAdresse", -1, A::Text, G::Modell},
    {"Decoder", "Decoder", -1, A::Auswahl, G::Modell},
    {"DSSSchnittstelle", "DSSSchnittstelle", -1, A::Schalter, G::Modell},
    {"Gesupert", "Gesupert", -1, A::Schalter, G::Modell},
    {"Bauart", "Bauart", -1, A::Text, G::Original},
    {"Gattung", "Gattung", -1, A::Text, G::Original},
    {"Baujahr", "Baujahr", -1, A::Jahr, G::Original},
    {"Abnahme", "Abnahme", -1, A::Datum, G::Original},
    {"Antrieb", "Antrieb", -1, A::Text, G::Original},
    {"Anzug", "Anzug", -1, A::Zahl, G::Original},
    {"ZStellung", "ZStellung", -1, A::Datum, G::Original},
    {"Ausmusterung", "Ausmusterung", -1, A::Datum, G::Original},
    {"ErstBaujahr", "ErstBaujahr", -1, A::Jahr, G::Original},
    {"Gewicht", "Gewicht", -1, A::Zahl, G::Original},
    {"Leistung", "Leistung", -1, A::Zahl, G::Original},
    {"LetztBaujahr", "LetztBaujahr", -1, A::Jahr, G::Original},
    {"Stromsystem", "StromSystem", -1, A::Auswahl, G::Original},
    {"Lieferant", "Lieferant", -1, A::Auswahl, G::Original},
    {"LieferNr", "LieferNr", -1, A::Text, G::Original},
    {"LueP", "Luep", -1, A::Zahl, G::Original},
    {"Motor", "Motor", -1, A::Text, G::Original},
    {"Geschwindigkeit1", "Hoechst", 1, A::Zahl, G::Original},
    {"Geschwindigkeit2", "Hoechst", 2, A::Zahl, G::Original},
    {"Geschwindigkeit3", "Hoechst", 3, A::Zahl, G::Original},
    {"GeschwindigkeitArt1", "HoechstArt", 1, A::Auswahl, G::Original},
    {"GeschwindigkeitArt2", "HoechstArt", 2, A::Auswahl, G::Original},
    {"GeschwindigkeitArt3", "HoechstArt", 3, A::Auswahl, G::Original},
    {"Getriebe", "Getriebe", -1, A::Text, G::Original},
    {"OrgText", "OrgText", -1, A::Text, G::Original},
    {"Verschrottung", "Verschrottung", -1, A::Datum, G::Original},
}};

// Kept as qint64 so comparisons with 64-bit amounts and with doubles cannot overflow.
constexpr qint64 Int32Min = std::numeric_limits<qint32>::min();
constexpr qint64 Int32Max = std::numeric_limits<qint32>::max();

// NaN and infinities fail isfinite; 3e9 fails the upper bound, while -2147483648.0 passes because
// both bounds are inclusive.
bool InInt32(double wert)
{
    return std::isfinite(wert) && wert >= double(Int32Min) && wert <= double(Int32Max);
}

} // namespace

std::span<const ModellSpalte, SpaltenAnzahl> ModellSpalten()
{
    return Spalten;
}

// A linear search in which the name ignores case and the index must match exactly. ("hoechst", 2)
// gives 57. ("Kategorie") with the default -1 gives -1, because every Kategorie entry has an index
// from 1 to 5.
int SpaltenNummer(QStringView steuer, int index)
{
    for (int i = 0; i < SpaltenAnzahl; ++i)
        if (Spalten[size_t(i)].index == index
            && steuer.compare(QLatin1StringView(Spalten[size_t(i)].steuer), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Kinds that show a tag or text become strings. A Schalter becomes a bool for the check box, not a
// string.
QVariant Anzeigewert(WertArt art, const QVariant &gespeichert)
{
    switch (art) {
    case A::Kategorie:
    case A::Auswahl:
    case A::Text:
        return gespeichert.toString();
    case A::Betrag:
        // The stored value is read as whole minor units and formatted by Betrag2Text.
        return StringUtils::Betrag2Text(gespeichert.toLongLong(), false, false);
    case A::Anzahl:
        return QString::number(gespeichert.toLongLong());
    case A::Jahr:
        // A null year column becomes 10000, the header's value for no year, before formatting.
        return StringUtils::Jahr2Text(gespeichert.isNull() ? 10000 : gespeichert.toInt());
    case A::Zahl:
        return StringUtils::Double2Text(gespeichert.toDouble(), false);
    case A::Datum:
        return StringUtils::Date2Text(gespeichert.toDateTime().date());
    case A::Schalter:
        return gespeichert.toBool();
    }
    return {};
}

// Text2Betrag yields a qint64, so an amount above 2147483647 minor units is rejected here instead
// of wrapping in Speicherwert's int conversion.
bool BetragImBereich(const QString &text)
{
    const qint64 betrag = StringUtils::Text2Betrag(text);
    return betrag >= Int32Min && betrag <= Int32Max;
}

// Only Betrag and Anzahl can fail. The text kinds pass through unchanged, and Jahr, Zahl and Datum
// take whatever their parsers return.
std::optional<QVariant> Speicherwert(WertArt art, const QVariant &eingabe)
{
    const QString text = eingabe.toString();
    switch (art) {
    case A::Kategorie:
    case A::Auswahl:
    case A::Text:
        return QVariant(text);
    case A::Betrag:
        if (!BetragImBereich(text))
            return std::nullopt;
        return QVariant(int(StringUtils::Text2Betrag(text)));
    case A::Anzahl: {
        // Truncates toward zero: a parsed 3.9 gives 3 and -2.5 gives -2; the range is checked on
        // the truncated value.
        const double wert = std::trunc(StringUtils::Text2Double(text));
        if (!InInt32(wert))
            return std::nullopt;
        return QVariant(int(wert));
    }
    case A::Jahr: {
        const int jahr = StringUtils::Text2Jahr(text);
        return QVariant(jahr);
    }
    case A::Zahl:
        return QVariant(StringUtils::Text2Double(text));
    case A::Datum:
        // The date is stored as a date-time at midnight.
        return QVariant(QDateTime(StringUtils::Text2Date(text), QTime(0, 0)));
    case A::Schalter:
        // Uses the variant's own bool, not its text.
        return QVariant(eingabe.toBool());
    }
    // Reached only for a WertArt value outside the named ones, which counts as unstorable.
    return std::nullopt;
}

// Reads each column by name from the record set's current row. Pictures, paths and notes keep
// their defaults.
ModellWerte LeseZeile(const RecordSet &zeile)
{
    ModellWerte werte;
    for (size_t i = 0; i < Spalten.size(); ++i) {
        const ModellSpalte &s = Spalten[i];
        werte.werte[i] = Anzeigewert(s.art, zeile.value(QLatin1StringView(s.spalte)));
    }
    return werte;
}

// gruppen is indexed by the Gruppe value: [Allgemein, Modell, Original]. For example {false, true,
// false} writes only the 29 Modell columns (positions 10 to 38). The first pass returns on the
// first failure before any setField, so the row is changed completely or not at all.
bool SchreibeGruppen(RecordSet &zeile, const ModellWerte &werte, std::array<bool, 3> gruppen)
{
    std::array<std::optional<QVariant>, SpaltenAnzahl> gespeichert;
    for (size_t i = 0; i < Spalten.size(); ++i) {
        if (!gruppen[size_t(Spalten[i].gruppe)])
            continue;
        gespeichert[i] = Speicherwert(Spalten[i].art, werte.werte[i]);
        if (!gespeichert[i])
            return false;
    }
    for (size_t i = 0; i < Spalten.size(); ++i)
        if (gespeichert[i])
            zeile.setField(QLatin1StringView(Spalten[i].spalte), *gespeichert[i]);
    return true;
}

// Works in the same two passes as SchreibeGruppen, but over all 65 columns with no group filter.
bool SchreibeAlle(DatabaseRecord &satz, const ModellWerte &werte)
{
    std::array<std::optional<QVariant>, SpaltenAnzahl> gespeichert;
    for (size_t i = 0; i < Spalten.size(); ++i) {
        gespeichert[i] = Speicherwert(Spalten[i].art, werte.werte[i]);
        if (!gespeichert[i])
            return false;
    }
    for (size_t i = 0; i < Spalten.size(); ++i)
        satz.setColumn(QLatin1StringView(Spalten[i].spalte), *gespeichert[i]);
    return true;
}

} // namespace ModellEditor
