// The layout of a collection database (schema 15): the thirteen tables with
// their columns and type words, their indexes, and the statements that create
// them. Creation, the copies between databases and the tests all read it here.
#pragma once

#include <QString>
#include <QStringView>

#include <span>

class Connection;

namespace Schema {

// The schema number of the layout below.
constexpr int AktuellesSchema = 15;

struct Spalte {
    const char *name;
    const char *typ; // type word as written for the local kind
};

struct Index {
    const char *name;
    const char *spalten; // column list as it stands between the brackets
};

struct Tabelle {
    const char *name;
    std::span<const Spalte> spalten;
    std::span<const Index> indexe;
    bool typenUmschreiben; // false for tables holding none of the rewritten type words
    bool hatId;            // the ID column is the primary key on PostgreSQL
};

// The thirteen tables in the order they are created.
std::span<const Tabelle> Tabellen();

// The table of that name (ignoring case), or nullptr. Table names taken from
// outside go through here so that SQL only ever names our own tables.
const Tabelle *FindeTabelle(QStringView name);

// "Create Table T (col type, ...)" with the type words as written.
QString TabellenAnweisung(const Tabelle &tabelle);
// "Create Index N on T (cols)".
QString IndexAnweisung(const Tabelle &tabelle, const Index &index);

// The statement for the database kind: on PostgreSQL "Int64", "Double" and
// "Blob" become "decimal", "double precision" and "OID"; unchanged otherwise.
QString SetDBTyp(int kind, const QString &anweisung);

// On PostgreSQL adds the primary key "<table>_pKey" on id, folding the
// outcome into the sticky error flag; nothing on other kinds.
void AddPrimaryKey(Connection &db, int kind, const QString &tabelle, bool &fehler);

// Creates every table, primary key (PostgreSQL) and index on an empty
// database. A failing statement does not stop the sequence; the first error
// is logged. Commits nothing. Returns false when any statement failed.
bool ErstelleSchema(Connection &db, int kind);

// True when every table of the layout exists with all of its columns
// (compared ignoring case; further tables or columns don't matter).
bool HatAktuellesLayout(Connection &db);

} // namespace Schema
