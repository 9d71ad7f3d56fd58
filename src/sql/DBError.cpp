/*
 * Holds one process-wide busy handler and checks a connection's error flag after a statement. Each
 * error is logged; a busy error is also shown through the handler, followed by a quit request.
 */
#include "DBError.h"

#include "core/Debug.h"
#include "core/QuitRequest.h"
#include "core/StringUtils.h"
#include "sql/Connection.h"

namespace Debug {

namespace {
BusyHandler &busyHandler()
{
    // A function-local static, created on first use, so SetzeBusyHandler() may run before or after
    // any check.
    static BusyHandler handler;
    return handler;
}
} // namespace

void SetzeBusyHandler(BusyHandler handler)
{
    busyHandler() = std::move(handler);
}

bool DBErrorDebug(Connection *connection)
{
    if (!connection || !connection->error())
        return false;
    SchreibeDebug(connection->errorMessage());
    if (connection->errorCode() == DbErrorBusy) {
        const QString message = StringUtils::ErsetzeText(ResDBLocked());
        if (busyHandler())
            busyHandler()(message);
        else
            SchreibeDebug(message);
        Quit::Request();
    }
    return true;
}

} // namespace Debug
