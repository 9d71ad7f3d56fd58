// The four dependent-record lists of the model editor as data: per kind its
// list, table, busy wheel, log texts, select, columns, buttons, record-editor
// keys, sort rules, delete and copy. Building, enabling, deleting and copying
// read this one table.
#pragma once

#include "db/DBInterface.h"
#include "db/ModellKopieren.h"
#include "modeleditor/ModellEditorDienste.h"

#include <QStringView>

class QAbstractItemView;

#include <array>
#include <span>

namespace ModellEditor {

// What a visible cell shows of its column.
enum class Inhalt : quint8 {
    Name,  // the name of the default value whose ID the column stores
    Datum, // the date, empty without one; sorts as a date
    Text,  // the text, whole and unchanged
};

struct ListenSpalte {
    const char16_t *spalte;
    Inhalt inhalt;
};

// The list buttons in the order insert, change, delete, copy.
enum ListenKnopf { Einfuegen, Aendern, Loeschen, Kopieren };

struct ListenBeschreibung {
    ListenArt art;
    const char16_t *liste;
    const char16_t *tabelle;
    const char16_t *rad;   // the busy wheel shown while the list fills
    const char16_t *debug; // log line at the start; " Ende" follows at the end
    DBInterface::Auswahl (*auswahl)(const QString &modellId);
    std::span<const ListenSpalte> spalten;
    std::array<const char16_t *, 4> knoepfe;
    DatensatzEditorZugang ModellEditorDienste::*editor; // the kind's record editor
    std::array<const char16_t *, 2> editorSchluessel;   // its window keys
    int sortierVorgabe; // the sort column a fill keeps when the list has none
    bool sortiereErste; // every fill ends sorted by the first column
    // Deletes one record with its tombstones (a history entry with its spare parts).
    bool (*loesche)(const QString &id);
    ModellKopieren::Abhaengige kopie;
    const char16_t *kopierText; // log line of a copy; " beendet" follows
    bool andereFenster;         // a copy refreshes the model list and the evaluations
};

std::span<const ListenBeschreibung> Listen();
// The current row of a list: its first selected row, -1 without a selection.
int AktuelleZeile(const QAbstractItemView *liste);
const ListenBeschreibung &Beschreibung(ListenArt art);
// The description of a list by its control name, nullptr for another name.
const ListenBeschreibung *BeschreibungDerListe(QStringView liste);

} // namespace ModellEditor
