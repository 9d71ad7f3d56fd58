// The model record as the editor shows it: one table of the 65 columns of
// Modelle it loads, saves and inserts (column, control, kind of value,
// change group), the conversions of each kind between the stored value and
// the control's form, and a plain value record that carries a model between
// the controls and the database, so loading and saving work without a window.
#pragma once

#include <QImage>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <span>

class DatabaseRecord;
class RecordSet;

namespace ModellEditor {

enum class WertArt : quint8 {
    Kategorie, // a category's Nummer, shown by the category cascade
    Auswahl,   // a default value's ID, shown by a pick list
    Text,
    Betrag,    // money in minor units (a 32-bit column)
    Anzahl,    // whole count
    Jahr,      // year, 10000 for none
    Zahl,      // decimal number
    Datum,     // date, the no-date value for none
    Schalter,  // check box
};

// Which change group writes a column.
enum class Gruppe : quint8 { Allgemein, Modell, Original };

struct ModellSpalte {
    const char *spalte; // column of Modelle
    const char *steuer; // control of the editor
    int index;          // member of a control array, -1 outside one
    WertArt art;
    Gruppe gruppe;
};

constexpr int SpaltenAnzahl = 65;

// The 65 columns in the order loading fills them (categories first).
std::span<const ModellSpalte, SpaltenAnzahl> ModellSpalten();
// The position of a control in the table, -1 when it has no column.
int SpaltenNummer(QStringView steuer, int index = -1);

// The model in the controls' form: texts for texts, money, counts, years,
// numbers and dates as typed; the tag (ID, Nummer) for pick lists and
// categories; a bool for switches. Pictures and their paths by slot, the note
// as plain text and RTF.
struct ModellWerte {
    std::array<QVariant, SpaltenAnzahl> werte;
    std::array<QImage, 4> bilder;
    std::array<QString, 4> bildPfad;
    QString notizPlain;
    QString notizStyled;
};

// The control's form of a stored value.
QVariant Anzeigewert(WertArt art, const QVariant &gespeichert);
// The stored value of the control's form, nothing when it cannot be stored
// (money or a count outside the 32-bit column).
std::optional<QVariant> Speicherwert(WertArt art, const QVariant &eingabe);
// Whether a money text names an amount the 32-bit column holds.
bool BetragImBereich(const QString &text);

// The row's 65 columns in the controls' form (pictures and note not read).
ModellWerte LeseZeile(const RecordSet &zeile);
// Sets the columns of the groups given (all three for a new row) on the
// record set's current row, or on a new record. False when a value cannot be
// stored; nothing is set then.
bool SchreibeGruppen(RecordSet &zeile, const ModellWerte &werte, std::array<bool, 3> gruppen);
bool SchreibeAlle(DatabaseRecord &satz, const ModellWerte &werte);

} // namespace ModellEditor
