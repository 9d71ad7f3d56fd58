// Copying a whole collection between databases: from a local file up to a
// new server database, and from a PostgreSQL server down to a new local
// file. Only the program's own thirteen tables are copied (those the source
// has), column by column as the schema types them; IDs and change marks
// travel unchanged. Pictures change their form on the way: bytes in a local
// file, large objects on PostgreSQL.
//
// The whole copy is one transaction of the target: the old rows of each
// table are deleted and the source's rows inserted, or, when any row fails,
// the copy stops and the target is left as it was. Failures are counted and
// reported. A mark in the target, committed before and removed by the copy's
// transaction, keeps a copy cut short by a crash from ever opening.
#pragma once

#include "db/Schema.h"

#include <QString>

class Arbeitsanzeige;
class Connection;

namespace DatenbankKopie {

// Texts of the two copy questions.
QString ResServerFensterTitel(); // "Copy database"
QString ResServerMeldung();      // "Do you want to copy the local database to the server?"
QString ResServerKopiere();      // "Copy data..."
QString ResLokaleDBWaehlen();    // "Please select the local database file in the following dialog."
QString ResKeineLokaleDB();      // "You selected no local database."
QString ResLokalFensterTitel();  // "Copy database"
QString ResLokalMeldung();       // "Do you want copy the data from the server to the local database?"
QString ResLokalKopiere();       // "Copy data..."
QString ResKeinServer();         // no connection to the server
QString ResKopieFehler();        // the copy failed; nothing was switched

struct Ergebnis {
    int tabellen = 0;     // tables copied whole
    qint64 zeilen = 0;    // rows inserted into the target
    qint64 fehler = 0;    // rows that failed
    QString fehlerTabelle; // the table at which the copy stopped
    bool ok() const { return fehler == 0 && fehlerTabelle.isEmpty(); }
};

// Copies one table (committed when every row arrived, or with the caller's
// transaction scope). Rows of
// Voreinstellung with an empty Wert are not uploaded to a server.
Ergebnis KopiereTabelle(Connection &quelle, Connection &ziel, const Schema::Tabelle &tabelle);

// Copies every table of ours that the source has, in the schema's order, in
// one transaction; stops at the first table that fails and rolls back.
Ergebnis KopiereAlle(Connection &quelle, Connection &ziel);

enum class Status {
    Kopiert,
    KeineQuelle,   // no source could be had: the user was told
    Fehlgeschlagen // the user was told; the target must not become the open database
};

// The upload into the open database (a new server database): the previous
// local file (GlobaleDaten::DatenbankTyp 3 and DatenbankPfad) without asking,
// else a file the user chooses; the file passes the opening check first.
Status KopiereLokalZumServer(Arbeitsanzeige &anzeige, const QString &programmVersion);

// The download into the open database (a new local file) from the PostgreSQL
// server that the connection globals still describe.
Status KopiereServerZuLokal(Arbeitsanzeige &anzeige);

// Whether the download is offered: the previous database was a PostgreSQL
// server with host and database name.
bool DownloadAngeboten();

} // namespace DatenbankKopie
