#include "Datenbank.h"

#include "db/RecordSet.h"

namespace GlobaleDaten {

std::unique_ptr<Connection> Datenbank;

} // namespace GlobaleDaten
