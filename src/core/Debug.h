// The debug log "MacQuilLog.txt" in the preferences folder and the system log
// (syslog). Nothing is written while GlobaleDaten::DebugAusgeben is false
// (portable mode). The database error check (Debug::DBErrorDebug) is in
// db/DBError.h.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace Debug {

QString LogDateiName(); // "MacQuilLog.txt"
QString TitelZeile();   // first words of each run's title line
QString ResDBLocked();  // the busy message; "^P" stands for the program name

// Starts the log of this run: continues the file after two empty lines when
// it was changed less than 3600 seconds ago, else starts it anew; writes the
// title line. Called once, right after the preferences folder is chosen.
void ErstelleDebug();

// Writes one entry to the system log and appends it to the file, which is
// opened and closed for every entry. Never fails toward the caller.
void SchreibeDebug(const QString &text);

// "<short date> <long time> - <text>" in the default locale.
QString EintragsZeile(const QDateTime &zeit, const QString &text);
// "<TitelZeile> <version> (<short date> <long time>)".
QString TitelMitZeit(const QDateTime &zeit);

// Where the entries go besides the file; syslog(3) unless replaced (tests).
using SystemLog = std::function<void(const QString &text)>;
void SetzeSystemLog(SystemLog log);

} // namespace Debug
