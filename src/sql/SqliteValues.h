// Typed values in and out of SQLite statements: binding QVariants and reading
// columns by the type word they were declared with.
#pragma once

#include <QVariant>

struct sqlite3_stmt;
class RecordSet;

namespace SqliteValues {

// Binds the values to the statement's placeholders in order; false (with
// *error) when their number differs from the placeholders'.
bool bind(sqlite3_stmt *statement, const QVariantList &params, QString *error);

// Whether a value is large enough (a picture, a long text) that the
// statement should not keep its copy once it has run.
bool holdsLargeValue(const QVariantList &params);

// Steps the statement, already stepped once with result `first`, to its end,
// appending every row to `rows`. Returns the last SQLite result code
// (SQLITE_DONE when all went well).
int readRows(sqlite3_stmt *statement, int first, RecordSet &rows);

} // namespace SqliteValues
