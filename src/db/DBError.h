// The error check after a statement on the open collection database.
#pragma once

#include "sql/DBError.h"

namespace Debug {

// DBErrorDebug(GlobaleDaten::Datenbank): the check callers make after each
// statement on the collection.
bool DBErrorDebug();

} // namespace Debug
