// Shared-file mode: the module's localized texts.
#include "ServerSemaphore.h"

#include "core/Lokalisierung.h"

using namespace Qt::StringLiterals;

namespace ServerSemaphore {

// The name is itself localized, so LeseSemaPref looks for the configuration file under the
// translated name, and the same text fills ^1 in the configuration messages and the log warning
// about permissions.
QString SemaphoreDateiName() { return Lokalisiert("ServerSemaphore.SemaphoreDateiName", u"Mac-Quil (Sema).txt"_s); }
// Shown in the progress window while DBAktualisieren compares and copies the server's copy to the
// local file; ResSichereDB plays the same part in DBSichern.
QString ResAktualisiereDB() { return Lokalisiert("ServerSemaphore.ResAktualisiereDB", u"Update database file..."_s); }
QString ResSichereDB() { return Lokalisiert("ServerSemaphore.ResSichereDB", u"Save database file..."_s); }
QString ResTestFehlerA1() { return Lokalisiert("ServerSemaphore.ResTestFehlerA1", u"The semaphore file was not found."_s); }
QString ResTestFehlerA2()
{
    return Lokalisiert("ServerSemaphore.ResTestFehlerA2", u"It is not shure if the database is acutal. Start "_s);
}
QString ResTestFehlerA3() { return Lokalisiert("ServerSemaphore.ResTestFehlerA3", u" nevertheless?"_s); }
QString ResTestFehlerB1() { return Lokalisiert("ServerSemaphore.ResTestFehlerB1", u"Semaphore not found"_s); }
QString ResTestFehlerB2() { return Lokalisiert("ServerSemaphore.ResTestFehlerB2", u"Start"_s); }
QString ResTestFehlerB3() { return Lokalisiert("ServerSemaphore.ResTestFehlerB3", u"Beenden"_s); }
QString ResTestFehlerC1()
{
    return Lokalisiert("ServerSemaphore.ResTestFehlerC1",
                       u"Die Datenbank wurde auf einem anderen Rechner zuletzt benutzt."_s);
}
QString ResTestFehlerC2()
{
    return Lokalisiert("ServerSemaphore.ResTestFehlerC2", u"Please update the database. Then you can start "_s);
}
QString ResTestFehlerC3() { return Lokalisiert("ServerSemaphore.ResTestFehlerC3", u" again."_s); }
// Shown alone when the server's copy or the local path is missing, and as the lead text of a
// failed refresh copy, where kopiere appends two newlines and the reason.
QString ResFehlerDBDateiNichtGefunden()
{
    return Lokalisiert("ServerSemaphore.ResFehlerDBDateiNichtGefunden",
                       u"The database file  was not found.\n\n"
                       u"It is not possible to determine which file is actual. ^P must quit now."_s);
}
// DBSichern shows this when there is no local file to save, yet still answers true, and also when
// the copy to the server fails.
QString ResFehlerDBDateiNichtServer()
{
    return Lokalisiert("ServerSemaphore.ResFehlerDBDateiNichtServer",
                       u"It was not possible to copy the database file to the server."_s);
}
QString ResSchreibeFehler1() { return Lokalisiert("ServerSemaphore.ResSchreibeFehler1", u"The semaphore file "_s); }
QString ResSchreibeFehler2() { return Lokalisiert("ServerSemaphore.ResSchreibeFehler2", u" could not be created."_s); }
// PruefeSemaPref replaces ^1 with SemaphoreDateiName through StringUtils::ErsetzeText;
// ResKonfigAdresse is filled the same way.
QString ResKonfigPfade()
{
    return Lokalisiert("ServerSemaphore.ResKonfigPfade",
                       u"The file \"^1\" cannot be used: lines 4 and 5 must hold two different absolute "
                       u"paths (line 5 may be empty)."_s);
}
QString ResKonfigAdresse()
{
    return Lokalisiert("ServerSemaphore.ResKonfigAdresse",
                       u"The file \"^1\" cannot be used: line 1 must be empty or the address of a share "
                       u"(smb://, afp:// or sftp://) without user name or password."_s);
}
// ^1 receives the path of whichever file failed the SQLite check, source or target.
QString ResKeineDatenbank()
{
    return Lokalisiert("ServerSemaphore.ResKeineDatenbank",
                       u"\"^1\" is not a database file of ^P. Nothing was copied."_s);
}

} // namespace ServerSemaphore
