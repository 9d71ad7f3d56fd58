// Creating a new collection database: a local file or an empty server
// database filled with the schema, the seed lists, the field catalogue and
// the schema stamp. The save dialog and the message boxes belong to the
// caller; these functions take the chosen path and report the outcome.
#pragma once

#include "db/ZeilenSchreiber.h"

#include <QString>

class Connection;

namespace DBAnlegen {

QString ResDBName();       // suggested name of a new file
QString ResAnlegeFehler(); // shown when creating failed
QString ResDateiOffen();   // shown when the chosen file is the open database

enum class Ergebnis {
    Ok,
    DateiNichtAngelegt, // the file could not be created (no message, as before)
    Fehler,             // schema, seeds or stamp failed: ResAnlegeFehler
    DateiOffen,         // the chosen file is the open database: ResDateiOffen
};

// The message to show for an outcome, empty when none.
QString Meldung(Ergebnis ergebnis);

// Fills an open, empty database of the kind with everything a new collection
// holds, in one transaction: committed when every statement succeeded, rolled
// back otherwise (a failing statement is logged; the rest still runs).
bool LegeInhaltAn(Connection &db, int kind, const IdQuelle &neueId);

// Creates the local database file at the path (replacing an existing file,
// never the open database) and fills it. On any failure no file is left
// behind.
Ergebnis LegeDateiAn(const QString &pfad, int kind, const IdQuelle &neueId);

// The whole "new local database" with the path the user chose: creates the
// file, connects it, makes it GlobaleDaten::Datenbank and stores its path;
// the previous connection and path stay when anything fails.
Ergebnis NeueLokaleDatenbank(const QString &pfad, int kind, const IdQuelle &neueId);

} // namespace DBAnlegen
