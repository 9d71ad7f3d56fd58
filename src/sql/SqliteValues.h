// Typed values in and out of SQLite statements: binding QVariants and reading
// columns by the type word they were declared with.
#pragma once

#include <QVariant>

struct sqlite3_stmt;
class RecordSet;

namespace SqliteValues {

// Binds the values to the statement's placeholders in order; false (with
// *error) when their number differs from the placeholders'. The texts are
// written into *texts, which SQLite reads in place: keep it until the
// statement has run and its bindings are cleared.
bool bind(sqlite3_stmt *statement, const QVariantList &params, QByteArray *texts, QString *error);

// Steps the statement, already stepped once with result `first`, to its end,
// appending every row to `rows`. Returns the last SQLite result code
// (SQLITE_DONE when all went well).
int readRows(sqlite3_stmt *statement, int first, RecordSet &rows);

} // namespace SqliteValues
