// The synchronised tables as data: for each the fields of its wire row in
// the order they are sent, with the column and the encoding of each, read
// by the table's Get and Set commands alike.
#pragma once

#include <QStringView>

#include <span>

namespace SyncDirekt {

enum class Kodierung {
    Text,       // as stored and as received (keys, IDs, default-value references)
    FreiText,   // as stored; received with its character references resolved
    Datum,      // date text; received through the date decoding
    Marke,      // the row's change mark: sent, not read on receipt
    Ganzzahl,   // Integer column: whole number both ways
    Jahr,       // Integer column; a new row without the field gets the no-year value
    Ebene,      // SmallInt column: whole number held to its range
    GanzDouble, // Double column sent as whole number; received with its fraction
    ZahlText,   // Double column sent with its fraction
    Boolean,    // "1" or "0"
    Kategorie,  // category reference, "-undefined-" for none
    Bild,       // the picture of the row (life-cycle events): picture field and its mark
};

struct Feld {
    QStringView tag;    // as found on the wire (ignoring case)
    QStringView spalte; // column of the table
    Kodierung kodierung;
};

// A picture that a received row may carry.
struct EmpfangsBild {
    QStringView name; // picture group ("Bild1", "Bild")
    QStringView tag;  // its field ("Bild1Bin", "BildBin")
};

struct SyncTabelle {
    QStringView name;      // the table
    QStringView sortierung; // column of the sent order, or none
    std::span<const Feld> felder;
    QStringView okAntwort; // reply of the Set command
    QStringView styled;    // styled text emptied on receipt, or none
    std::span<const EmpfangsBild> bilder;
    // Whether every received row resets the picture marks (else only a
    // stored picture sets its own).
    bool bildMarkenImmer = false;
    // Columns a new row gets as empty text (desktop-only columns).
    std::span<const QStringView> leerBeiNeu;
};

extern const SyncTabelle Modelle;
extern const SyncTabelle Historie;
extern const SyncTabelle Ersatzteile;
extern const SyncTabelle Lebenslauf;
extern const SyncTabelle Vorgabewerte;
extern const SyncTabelle Kategorien;

// The box a sent picture is scaled into.
inline constexpr int ModellBildBreite = 260;
inline constexpr int ModellBildHoehe = 250;
inline constexpr int LebenBildBreite = 184;
inline constexpr int LebenBildHoehe = 115;

} // namespace SyncDirekt
