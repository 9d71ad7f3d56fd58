// The one open collection database of the program.
#pragma once

#include "sql/Connection.h"

#include <memory>

namespace GlobaleDaten {

// None when the program starts; replaced on a database switch.
extern std::unique_ptr<Connection> Datenbank;

} // namespace GlobaleDaten
