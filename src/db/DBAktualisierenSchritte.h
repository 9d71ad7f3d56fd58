// The migration steps 02 to 13 that bring an older collection database up to
// the current schema. Each step runs in one transaction on the database and
// leaves the schema number of the step it completed; a step that fails is
// rolled back and stops the migration. Every step may run again on a database
// it already changed: it looks at the tables, columns and indexes that exist,
// and its data conversion fills only what the step itself has just added.
#pragma once

#include <QString>

#include <span>

class Connection;
class MigrationsLauf;

namespace DBAktualisieren {

// One step: its schema change and its data conversion; false on a failure.
struct Schritt {
    int nummer; // runs when the stored schema is at most nummer + 1
    bool (*schema)(MigrationsLauf &lauf);
    bool (*daten)(MigrationsLauf &lauf);
};
std::span<const Schritt> Schritte();

struct Migrationsergebnis {
    bool ok = true;
    int schema = 0;          // the schema the database is at afterwards
    int fehlerSchritt = 0;   // the step that failed
    QString fehlerMeldung;   // the database's error text of that failure
};

// Runs every step due for the schema, each in its own transaction, stamping
// the schema row after each. Stops at the first failing step.
Migrationsergebnis FuehreSchritteAus(Connection &db, int kind, int vonSchema);

// Rebuilds of the two oldest tables (step 07): a new table with the kept
// columns, every row copied and the copy counted before the old table goes.
bool BereinigeKategorien(MigrationsLauf &lauf);
bool BereinigeModelle(MigrationsLauf &lauf);

// Decoder functions of old databases: names from the settings become
// default values of kind "Funktion", each model's sixteen flags rows of
// Funktionen.
bool SetzeFunkNamen(MigrationsLauf &lauf);

// Model notes kept as style runs in table Notiz become NotizPlain and
// NotizStyled (RTF) of the model row; a model that has a styled note keeps it.
bool WandleNotiz(MigrationsLauf &lauf);

} // namespace DBAktualisieren
