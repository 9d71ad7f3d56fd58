// Selects and availability tests of history entries and their spare parts.
#include "DBInterface.h"

#include "db/DBInterface_Intern.h"
#include "db/DBInterface_Sql.h"

namespace DBInterface {

using Intern::Waehle;

// Every function here runs one fixed statement, bound to the given key where it takes one. Each
// returns nullptr when no connection is open or the select fails.
Auswahl DBSelHistorie()
{
    return Waehle(Sql::Historie);
}

Auswahl DBSelHistorieID(const QString &id)
{
    return Waehle(Sql::HistorieID, {id});
}

Auswahl DBSelHistorieModellID(const QString &modellID)
{
    return Waehle(Sql::HistorieModellID, {modellID});
}

Auswahl DBSelHistorieModellIDDatum(const QString &modellID)
{
    return Waehle(Sql::HistorieModellIDDatum, {modellID});
}

Auswahl DBSelHistorieVorgabe(const QString &vorgabeID)
{
    return Waehle(Sql::HistorieVorgabe, {vorgabeID});
}

// True only when the select succeeded and found at least one row; a failed select reads as not
// available.
bool DBAvailHistorieID(const QString &id)
{
    return DBAvailAbstract(DBSelHistorieID(id).get());
}

bool DBAvailHistorieVorgabe(const QString &vorgabeID)
{
    return DBAvailAbstract(DBSelHistorieVorgabe(vorgabeID).get());
}

// The selects of spare parts follow the same pattern as those of history entries above.
Auswahl DBSelErsatzteile()
{
    return Waehle(Sql::Ersatzteile);
}

Auswahl DBSelErsatzteileOrderAHAAPT()
{
    return Waehle(Sql::ErsatzteileOrderAHAAPT);
}

Auswahl DBSelErsatzteileID(const QString &id)
{
    return Waehle(Sql::ErsatzteileID, {id});
}

Auswahl DBSelErsatzteileHistorieID(const QString &historieID)
{
    return Waehle(Sql::ErsatzteileHistorieID, {historieID});
}

Auswahl DBSelErsatzteileVorgabe(const QString &vorgabeID)
{
    return Waehle(Sql::ErsatzteileVorgabe, {vorgabeID});
}

bool DBAvailErsatzteileID(const QString &id)
{
    return DBAvailAbstract(DBSelErsatzteileID(id).get());
}

// Looks for any spare part of the history entry, not for one part's own ID.
bool DBAvailErsatzteileHistID(const QString &historieID)
{
    return DBAvailAbstract(DBSelErsatzteileHistorieID(historieID).get());
}

bool DBAvailErsatzteileVorgabe(const QString &vorgabeID)
{
    return DBAvailAbstract(DBSelErsatzteileVorgabe(vorgabeID).get());
}

// The three Felder selects below are each bound to the model ID only.
Auswahl DBSelHistorieModellIDFelder(const QString &modellID)
{
    return Waehle(Sql::HistorieModellIDFelder, {modellID});
}

Auswahl DBSelFunktionenModellIDFelder(const QString &modellID)
{
    return Waehle(Sql::FunktionenModellIDFelder, {modellID});
}

Auswahl DBSelZugbildungModellIDFelder(const QString &modellID)
{
    return Waehle(Sql::ZugbildungModellIDFelder, {modellID});
}

} // namespace DBInterface
