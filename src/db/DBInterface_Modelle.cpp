// Selects and availability tests of the model table.
#include "DBInterface.h"

#include "db/DBInterface_Intern.h"
#include "db/DBInterface_Sql.h"

namespace DBInterface {

using Intern::Waehle;

Auswahl DBSelModellID(const QString &id)
{
    return Waehle(Sql::ModellID, {id});
}

// The category number is bound five times, so this count must match the placeholders in
// Sql::ModellKategorie.
Auswahl DBSelModellKategorie(const QString &nummer)
{
    return Waehle(Sql::ModellKategorie, QVariantList(5, nummer));
}

// Bound eight times; the count must match the placeholders in Sql::ModellVorgabe.
Auswahl DBSelModellVorgabe(const QString &vorgabeID)
{
    return Waehle(Sql::ModellVorgabe, QVariantList(8, vorgabeID));
}

// These tests are true only when the select succeeded and found a row.
bool DBAvailModellID(const QString &id)
{
    return DBAvailAbstract(DBSelModellID(id).get());
}

bool DBAvailModellKategorie(const QString &nummer)
{
    return DBAvailAbstract(DBSelModellKategorie(nummer).get());
}

bool DBAvailModellVorgabe(const QString &vorgabeID)
{
    return DBAvailAbstract(DBSelModellVorgabe(vorgabeID).get());
}

Auswahl DBSelModelle()
{
    return Waehle(Sql::Modelle);
}

} // namespace DBInterface
