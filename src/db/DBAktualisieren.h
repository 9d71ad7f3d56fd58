// The opening check of a local database file, and the version and schema
// rows every database keeps in its settings table. The checks return their
// verdict; the caller shows the message and ends the program.
#pragma once

#include "db/Schema.h"

#include <QString>

#include <functional>
#include <optional>

class Connection;

namespace DBAktualisieren {

// Messages with "^P" already replaced by the program name.
QString ResSchreibGeschuetzt();
QString ResSchreibGesperrt();
QString ResFehlerNeuer();
QString ResBackupAusgewaehlt();
QString ResSchemaUnlesbar();
// A migration step failed: ^1 the step, ^2 the schema the database stays at,
// ^3 the database's error text.
QString ResMigrationFehlgeschlagen(int schritt, int schema, const QString &fehler);

// Verdict of a check: accepted, or refused with the message to show before
// the program quits (setting GlobaleDaten::ForceQuit).
struct Pruefung {
    QString meldung;
    // The file is damaged, no database or an interrupted copy: at start-up
    // another database may be chosen instead of quitting.
    bool unbrauchbar = false;
    // Accepted unread: a large file whose last session ended cleanly. It is
    // opened read-only and checked in the background (Freigeben after).
    bool spaeterPruefen = false;
    bool ok() const { return meldung.isEmpty(); }
};

// How the file system is asked about a file. Tests replace it: root may
// write any file.
struct Dateirechte {
    std::function<bool(const QString &pfad)> schreibbar; // file and its folder (SQLite writes its journal there)
    std::function<bool(const QString &pfad)> gesperrt;   // the immutable attribute where the file system has one
};
Dateirechte EchteDateirechte();

// The whole check of a local file before it becomes the open database:
// writeable, not locked, not written by a newer version, not a backup copy,
// schema readable, and whole (read through first when its last session did
// not end cleanly or before a migration), no interrupted copy; then the
// migration, the two stamps and the session mark. A refused file is left
// untouched. An empty path passes, and so does a file another program holds
// (the caller's connect says so); a file that is no database is refused.
// Files up to Unversehrtheit::PruefGrenze are always read through; with
// hintergrund a larger one that needs no check for another reason is left
// untouched and unread (spaeterPruefen).
Pruefung Versionspruefung(const QString &pfad, const QString &programmVersion,
                          const Dateirechte &rechte = EchteDateirechte(), bool hintergrund = false);
// A file accepted with spaeterPruefen has passed its check on the open
// connection: writes are allowed again, the version and schema are stamped
// and the session mark is set.
Pruefung Freigeben(Connection &db, const QString &programmVersion);

// True when the stored version is newer than the program's: major and minor
// numbers compared as numbers; the third number does not count.
bool IstNeuer(const QString &programmVersion, const QString &gespeicherteVersion);
Pruefung TesteNeuer(const QString &programmVersion, const QString &gespeicherteVersion);

// Refuses one of the program's backup copies: the six characters after the
// first "-" of the file name equal the file's modification date as yyMMdd.
Pruefung TesteBackup(const QString &pfad);

// For opening a server database: refuses an interrupted copy, a newer
// version, a newer or an unreadable schema before the migration touches
// anything.
Pruefung PruefeDatenbank(Connection &db, const QString &programmVersion);

// Runs the migration on a connection of its own to a writeable file; refused
// when a step failed (the file keeps the schema of its last completed step).
Pruefung AktualisiereDBFile(const QString &pfad, const QString &programmVersion);

// The migration driver: brings an older schema up to date, one transaction
// per step, then stamps the schema and the version. A database already in the
// current layout is only stamped, whatever its schema row says. One whose
// schema cannot be read or that a newer version wrote is left unchanged; so is
// every step from the one that failed: the result is then false and the
// message (when asked for) says why.
bool AktualisiereDB(Connection &db, int kind, const QString &programmVersion, QString *meldung = nullptr);

// "Version" row; "1.0" unless exactly one row exists.
QString GetDBVersion(Connection &db);
// Replaces the "Version" row and commits; never lowers a newer stored version
// (then nothing is written and the result is false).
bool SetDBVersion(Connection &db, const QString &version);

// "Schema" row: 2 when absent (the oldest layout had none); nothing when the
// read fails, the row is doubled or its text is no number.
std::optional<int> GetDBSchema(Connection &db);
// The schema that decides the migration: the current one when the tables
// already have its layout, else the stored number.
std::optional<int> WirksamesSchema(Connection &db);
// Replaces the "Schema" row with the current schema and commits.
void SetDBSchema(Connection &db);
// Replaces the "Schema" row without a commit, for a caller's transaction
// (a migration step stamps the schema it has reached). False on an error.
bool SchreibeDBSchema(Connection &db, int schema = Schema::AktuellesSchema);

// The record-ID counter for work on this database: the current time in
// seconds (1904 scale), raised to the stored "LastUniqueID" when exactly one
// such row holds a larger number.
double LadeDBUniqueID(Connection &db);

} // namespace DBAktualisieren
