/*
 * Logs a connection's error after a statement and, on a busy error, calls one process-wide handler
 * that SetzeBusyHandler replaces.
 */
#include "DBError.h"

#include "core/Debug.h"
#include "db/Datenbank.h"

namespace Debug {

namespace {
std::function<void()> &busyHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void SetzeBusyHandler(std::function<void()> handler)
{
    busyHandler() = std::move(handler);
}

bool DBErrorDebug(Connection *connection)
{
    if (!connection || !connection->error())
        return false;
    SchreibeDebug(connection->errorMessage());
    // An empty handler is skipped; the error still counts as reported.
    if (connection->errorCode() == DbErrorBusy && busyHandler())
        busyHandler()();
    return true;
}

bool DBErrorDebug()
{
    return DBErrorDebug(GlobaleDaten::Datenbank.get());
}

} // namespace Debug
