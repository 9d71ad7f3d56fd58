// The five chart windows as one table: window key, title, bar colour,
// filters and the layout of the controls. One window class reads it.
#pragma once

#include "db/GraphikBerechnung.h"

#include <QRect>
#include <QRgb>
#include <QString>

#include <span>

namespace Graphik {

// Which window edges a control keeps its distance to.
enum Kante { Links = 1, Oben = 2, Rechts = 4, Unten = 8 };

// A control of the layout: its name, designed rectangle and edges.
struct Platz {
    const char *name;
    QRect rechteck;
    int kanten;
};

struct GraphikTyp {
    Art art;
    const char *schluessel;    // window key, also the name of its texts
    const char16_t *titel;     // English title
    QRgb farbe;                // bar colour
    bool ausgabenFilter;       // dealer, era and the spare-parts box
    int hoehe;                 // designed content height
    int anzeigeOben;           // top of the chart canvas
    std::span<const Platz> layout;
};

const GraphikTyp &Typ(Art art);
std::span<const GraphikTyp> Typen();
// The localized title of the window.
QString Titel(const GraphikTyp &typ);
QString ResErsatzteileEinbeziehen(); // "Include spare parts"

// Content sizes of every chart window.
inline constexpr int DesignBreite = 900;
inline constexpr QSize MinGroesse{852, 295};

} // namespace Graphik
