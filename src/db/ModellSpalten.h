// The model fields of the output field catalogue: for each key (the German
// field title) the model column it reads, how its cell text is made and how
// the column sorts. The model list, fact sheets and exports share it.
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

namespace ModellSpalten {

// How a cell text is made from the model's value.
enum class Regel {
    Text,      // the stored text
    Vorgabe,   // the Wert of the default value whose ID is stored
    Kategorie, // the Wert of the category whose Nummer is stored
    Anzahl,    // whole number, right-aligned
    Dezimal,   // decimal, empty for 0, right-aligned
    Jahr,      // four digits, empty for the no-year value, right-aligned
    Betrag,    // money with grouping, empty for 0, right-aligned
    Datum,     // date in the preferred format, empty for no date
    Marke,     // "X" for true, centred
    Bild,      // "X" when the model has the picture, centred
    Notiz,     // the note: plain text here, styled text (RTF) in zusatz
};

// How the column sorts: numbers, amounts and dates by value, the rest as text.
enum class Sortierung { Text, Zahl, Betrag, Datum };

struct Spalte {
    QStringView schluessel;
    QLatin1StringView feld; // result column of the model-list statement
    Regel regel;
    Sortierung sortierung;
    // A picture's column group ("Bild1"), the note's styled column.
    QLatin1StringView zusatz{};
};

// The column of a key, ignoring case; nullptr for a key the list does not know.
const Spalte *Finde(const QString &schluessel);

// Every key, in catalogue order.
QStringList AlleSchluessel();

// Whether cells of the rule are right-aligned or centred.
bool RechtsBuendig(Regel regel);
bool Zentriert(Regel regel);

} // namespace ModellSpalten
