// The computations of the five charts over the open collection: one select
// of the filtered models (and, for the expenses with spare parts, one join
// of their history entries and spare parts), summed in one pass that yields
// to the event loop as it goes.
#pragma once

#include "GraphikSummen.h"
#include "db/DBInterface.h"

#include <optional>

namespace Graphik {

enum class Art { Ausgaben, Einnahmen, AktWert, KatPreis, KaufPreis };

// The filters a computation runs with; dealer, era and spare parts count
// for the expenses only.
struct Filter {
    bool jaehrlich = false;
    DBInterface::PopupWahl hersteller;
    DBInterface::PopupWahl ort;
    std::array<DBInterface::PopupWahl, 5> kategorie;
    DBInterface::PopupWahl haendler;
    DBInterface::PopupWahl epoche;
    bool ersatzteile = false;
};

// The bars for today's periods; nothing when a select failed (the error is
// logged), so the caller keeps its chart and shows it as outdated.
std::optional<GraphikDaten> Berechne(Art art, const Filter &filter, const QDate &heute);

} // namespace Graphik
