// Opening the collection named by the connection values at start-up and from
// the database-choice dialog: a local file after its opening check, or a
// server database brought up to date. No windows: the caller shows what the
// outcome says.
#pragma once

#include "sql/Connection.h"

#include <QString>

#include <functional>
#include <memory>

namespace DatenbankOeffnen {

enum class Ergebnis {
    Geoeffnet,     // GlobaleDaten::Datenbank is the connected database
    Fehlgeschlagen, // nothing usable (a damaged file among it): the caller shows the
                    // message when there is one and offers the database choice
    Abgelehnt,      // the file must not be used: show the message, ForceQuit, quit
};

struct Ausgang {
    Ergebnis ergebnis = Ergebnis::Fehlgeschlagen;
    QString meldung; // for Abgelehnt, and for a failed server connection
};

// Opens the database of GlobaleDaten::DatenbankTyp from the connection values:
// 3 or less the local file DatenbankPfad, 4 cubeSQL, any other a PostgreSQL
// server. A local file that opens is stored back as an absolute path.
Ausgang OeffneGespeicherte();
// The local file at the path: opening check, connect, install as the open
// database. A large file that needs no check at once opens read-only and is
// checked on a thread of its own: when it passes, writes are allowed and it
// is stamped; when it fails, it stays read-only and the damage handler hears.
Ausgang OeffneLokal(const QString &pfad);

// Receives the message about a file found damaged after it was opened (the
// application shows it and writes nothing more to the collection).
void SetzeBeschaedigtHandler(std::function<void(const QString &meldung)> handler);
// A background check is running (the open collection is read-only).
bool PruefungLaeuft();
// The server of the kind (4 or 5) from the five connection values.
Ausgang OeffneServer(int kind);

// A connection of the server kind (4 cubeSQL, else PostgreSQL) from the five
// connection values; not connected yet.
std::unique_ptr<Connection> NeueServerVerbindung(int kind);

// The five connection values of the globals.
ServerSettings ServerGlobale();

// The message after a failed server connection: database name, host, port and
// user name of the attempt; the password masked. With the attempted
// connection, a kind without a client on this system says so too.
QString ServerFehlerMeldung(const ServerSettings &server);
QString ServerFehlerMeldung(const Connection &versuch, const ServerSettings &server);

} // namespace DatenbankOeffnen
