// The model editor's controls as data: one row per control, in the order the
// window creates them, with kind, page, designed rectangle (window
// coordinates, 72-dpi pixels), tab number, texts, limits, properties, anchors
// and the events the control reports to the window.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

#include <span>

namespace ModellEditor {

enum class SteuerArt : quint8 {
    Etikett,     // label
    Popup,       // pop-up menu
    Feld,        // one-line text field
    Bevel,       // bevel button: icon or short caption, push or toggle
    Haken,       // check box
    Knopf,       // push button
    KopierListe, // list box of dependent records with Copy and Paste
    Liste,       // the documents list
    Rad,         // progress wheel
    Leinwand,    // the picture canvas
    Reiter,      // the tab panel
    Gruppe,      // group box
    TextBereich, // styled text area
    Pfeile,      // up-down arrows
    Stilleiste,  // the styled-text toolbar
    Uhr,         // timer
    Socket,      // HTTP download client
};

// Properties that differ from a kind's defaults.
enum Merkmal : quint16 {
    Umschalten = 1 << 0,      // a bevel button that stays pressed until the next click
    Gedrueckt = 1 << 1,       // pressed when created
    NimmtFokus = 1 << 2,      // a bevel button that takes the keyboard focus
    KeinTabStopp = 1 << 3,    // keeps its tab number, but Tab passes over it
    RundBevel = 1 << 4,       // rounded bevel; small bevel otherwise
    DimmtNicht = 1 << 5,      // not drawn dimmed while the window is inactive
    Rechtschreibung = 1 << 6, // misspelt words are marked
    AbbruchKnopf = 1 << 7,    // Escape presses it
    NurZiffern = 1 << 8,      // digits only (a mask of 9s)
};

// The window edges a control keeps its distance to.
enum Kante : quint8 { Links = 1, Oben = 2, Rechts = 4, Unten = 8, AlleKanten = 15 };

struct SteuerDaten {
    const char *name = nullptr; // as registered; array members share it
    int index = -1;             // member index, -1 outside an array
    SteuerArt art = SteuerArt::Etikett;
    int seite = 0;              // 0 the window itself, 1..6 a page of the tab panel, -1 no place
    QRect ort;                  // window coordinates
    int tab = -1;               // tab number, counted per page
    QString (*text)() = nullptr;  // label text, caption, list headings (tab-separated) or page captions
    QString (*hilfe)() = nullptr; // help tag
    int grenze = 0;             // characters a field takes; 0 without limit
    quint16 merkmale = 0;
    quint8 kanten = 0;          // 0: the kind's default
    const char *breiten = nullptr; // list column widths, e.g. "120,80,200"
    QPixmap (*bild)() = nullptr;   // icon of a bevel button
    const char *ereignisse = "";   // events in binding order, separated by blanks
};

// The designed content area, in which the rows' rectangles lie, and the
// heights the window's content may take.
constexpr QSize DesignGroesse{950, 667};
constexpr int MinHoehe = 660;
constexpr int MaxHoehe = 32000;

// All 192 rows in creation order.
std::span<const SteuerDaten> Steuertabelle();

// The anchors a control keeps: the table's, else its kind's default.
quint8 Kanten(const SteuerDaten &daten);
// Whether the control has a place on screen (the timer and socket have none).
inline bool HatOrt(const SteuerDaten &daten)
{
    return daten.seite >= 0;
}

} // namespace ModellEditor
