/*
 * Holds the program's one database connection and a DBErrorDebug overload that checks it.
 */
#include "Datenbank.h"

#include "db/DBError.h"

#include "sql/RecordSet.h"

namespace GlobaleDaten {

std::unique_ptr<Connection> Datenbank;

} // namespace GlobaleDaten

namespace Debug {

bool DBErrorDebug()
{
    return DBErrorDebug(GlobaleDaten::Datenbank.get());
}

} // namespace Debug
