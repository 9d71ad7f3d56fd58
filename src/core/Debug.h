// The debug log "MacQuilLog.txt" in the preferences folder and the system log.
// The database error check (Debug::DBErrorDebug) is in db/DBError.h.
#pragma once

#include <QString>

namespace Debug {

// Writes one entry while logging is on (GlobaleDaten::DebugAusgeben); never
// fails toward the caller.
void SchreibeDebug(const QString &text);

} // namespace Debug
