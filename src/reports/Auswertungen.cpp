/*
 * Asks each evaluation window class for its open instance and rebuilds only those present; a null
 * pointer marks a closed list.
 */
#include "Auswertungen.h"

#include "Ersatzteile.h"
#include "Historie.h"
#include "Kategorienverteilung.h"
#include "Zugbildung.h"

namespace Auswertungen {

void AktualisiereOffene()
{
    AuswertungsFenster *const offen[] = {Historie::Offen(), Ersatzteile::Offen(), Kategorienverteilung::Offen(),
                                         Zugbildung::Offen()};
    for (AuswertungsFenster *fenster : offen)
        if (fenster)
            fenster->Aktualisiere();
}

} // namespace Auswertungen
