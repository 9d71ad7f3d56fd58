// The seventy model fields of the imports and the XML export by number: the
// column each one fills, its kind (which decides its check and conversion)
// and the value a new model gets when the field is not assigned.
#pragma once

#include <QString>
#include <QVariant>

#include <span>

namespace ImportFelder {

enum class Art {
    Kategorie,    // category level (ebene 1 to 5)
    Vorgabe,      // pick list of kind vorgabeArt: the default value's ID
    Text,         // up to 250 characters
    Anzahl,       // whole number, 1 when not assigned
    Jahr,         // year, no year when empty
    Flieskomma,   // decimal number
    Betrag,       // money in minor units
    Datum,        // date in the preferences' format
    Schalter,     // one character: "0" and blank are false
    Bild,         // picture file path (bild 1 to 4)
    SerienNummer, // text, or a number under automatic serial numbers
    Notiz,        // plain notes, never refused
};

struct Feld {
    int nummer;
    const char16_t *spalte; // column of Modelle (the path column for pictures)
    Art art;
    const char16_t *vorgabeArt; // kind of the pick list, else nullptr
    int index;                  // category level or picture number, else 0
};

constexpr int Anzahl = 70;
constexpr int MaxTextLaenge = 250;

// Field numbers of the five key fields, in the order of the keys.
constexpr int SchluesselFelder[5] = {7, 11, 13, 8, 18};

std::span<const Feld> Felder();
// The field of that number; nullptr outside 1 to 70.
const Feld *FeldNummer(int nummer);

// Field n (from 1) of a tab-separated title list; empty beyond the last.
QString ListenTitel(const QString &liste, int n);
// The field's title in the running language (the mapping list shows it).
QString Titel(int nummer);
// Its element name in the XML files.
QString ElementName(int nummer);
// The field whose element name the name is (ignoring case), the lowest
// number first; 0 when none is.
int FeldVonElement(const QString &name);

// Every column of a new model with its value while its field is not
// assigned, in a fixed order: the five category columns, the field columns,
// the picture paths and marks, both notes. ID, Eingearbeitet and Geaendert
// are the caller's.
struct LeerWert {
    QString spalte;
    QVariant wert;
};
QList<LeerWert> LeerModell();

} // namespace ImportFelder
