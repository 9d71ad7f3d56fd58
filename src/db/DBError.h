// The database error check after a statement.
#pragma once

#include <functional>

class Connection;

namespace Debug {

// Tests the error flag of the connection (GlobaleDaten::Datenbank by
// default). With it set: logs the message, and on code 5 (busy) calls the
// busy handler, which the application sets to show its message and quit.
// Returns whether the flag was set.
bool DBErrorDebug();
bool DBErrorDebug(Connection *connection);

void SetzeBusyHandler(std::function<void()> handler);

} // namespace Debug
