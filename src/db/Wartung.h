// Keeping a collection database in shape: the output field catalogue test,
// rebuilding the indexes, compacting, the integrity check, and the journal
// of a local file (which is left to SQLite).
#pragma once

#include <QString>

class Arbeitsanzeige;
class Connection;

namespace Hilfsroutinen {

QString ResReorgFortschritt(); // "Reorganize"
QString ResDBIntegraty();      // shown when the integrity check finds errors

enum class Integritaet {
    Gesund,
    Fehlerhaft,    // errors found, or the check itself failed
    NichtPruefbar, // a server kind: the server keeps its own consistency
};

// Tests the catalogue, commits, rebuilds the indexes of the eleven tables,
// commits, compacts, commits, empties the lookup caches and checks the
// integrity (a failed check is shown to the user). With zeigen the progress
// window is shown meanwhile. Returns the integrity verdict.
Integritaet Reorganisieren(Connection &db, Arbeitsanzeige &anzeige, bool zeigen = true);

// Refills the output field catalogue when one of its 93 titles is missing,
// in one transaction (a failed refill leaves the old catalogue). Commits
// only when it refilled. False when the refill failed.
bool TesteListenAusgbe(Connection &db);

// Whether ListenAusgabe has a row with that German title.
bool FeldVorhanden(Connection &db, const QString &titel);

// "REINDEX T" ("REINDEX TABLE T" on PostgreSQL); only the program's own tables.
bool ReIndex(Connection &db, const QString &tabelle);

// "PRAGMA integrity_check" on a local file: every row other than "ok" is
// shown with ResDBIntegraty; a check that cannot run counts as failed and is
// shown once.
Integritaet DBIntegrity(Connection &db, Arbeitsanzeige &anzeige);

// A journal beside the local database file is what SQLite needs to recover
// after a crash, so it is never deleted: its presence is only logged.
// Returns whether one exists.
bool LoescheJournalDatei();

} // namespace Hilfsroutinen
