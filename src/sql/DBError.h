// The database error check after a statement: database errors are never
// exceptions; the caller asks after each statement that changes data.
#pragma once

#include <QString>

#include <functional>

class Connection;

namespace Debug {

// Tests the error flag of the connection (no connection reports no error). With the flag set: logs the
// message; on code 5 (busy: another instance holds the database) shows the
// busy message through the busy handler and quits without ForceQuit, so the
// normal closing work runs — the call then does not return. Returns whether
// the flag was set.
bool DBErrorDebug(Connection *connection);

// Shows the busy message (the program name already in it); the application
// sets a message box. Without one the message goes to the log only.
using BusyHandler = std::function<void(const QString &message)>;
void SetzeBusyHandler(BusyHandler handler);

} // namespace Debug
