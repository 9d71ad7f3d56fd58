// The captions of a chart: the value axis in steps of one power of ten with
// a unit suffix, and the periods of the bars (months with the year under
// January, or years).
#pragma once

#include "GraphikZeitraum.h"

#include <QString>

namespace Graphik {

// The label of grid line k when the upper end has n digits: k with the
// suffix that makes it read as currency units ("5", "50", "5 Tsd.", ...).
QString WertText(int k, int stellen);

// The caption of bar i (1 to anzahl) for the period the chart was computed
// for: its year, or its month with the year under January.
QString ZeitText(const GraphikDaten &daten, int i);

} // namespace Graphik
