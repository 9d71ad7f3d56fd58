// Draws a bar chart into any painter: the screen canvas, a printer page, the
// picture of a PDF page or an exported picture. Positions are chart units
// shifted by an offset and multiplied by a scale; lines are one device pixel
// wide at every scale, texts use the painter's font.
#pragma once

#include "db/GraphikSkala.h"
#include "db/GraphikZeitraum.h"

#include <QColor>

class QPainter;

namespace Graphik {

// What a drawing found, for its callers and tests.
struct Gezeichnet {
    Skala skala;
    int nullHoehe = 0; // chart units, offset included
};

// Value axis with grid and labels, time axis with captions, then the bars
// in the fill colour; the chart position (x, y) lands at the painter's origin.
Gezeichnet ZeichneGraphik(QPainter &p, const GraphikDaten &daten, const QColor &farbe, int x, int y,
                          double skalier);

} // namespace Graphik
