// The evaluation lists as the model editor sees them after a save: each list
// that is open now rebuilds from the filters on screen; a closed one stays
// closed, whatever its stored open flag says.
#pragma once

namespace Auswertungen {

// History, spare parts, category distribution, trains, in this order.
void AktualisiereOffene();

} // namespace Auswertungen
