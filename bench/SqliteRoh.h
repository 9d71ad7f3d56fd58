// The floor of a list fill: a statement stepped through the bare SQLite API,
// every value read by its type.
#pragma once

#include <QByteArray>
#include <sqlite3.h>

// Runs the statement to its end; returns the number of rows, and a sum of
// what was read so that nothing is optimised away.
inline int SqliteRohLesen(sqlite3 *db, const QByteArray &sql, qint64 &summe)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    int zeilen = 0;
    const int spalten = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++zeilen;
        for (int c = 0; c < spalten; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: summe += sqlite3_column_int64(stmt, c); break;
            case SQLITE_FLOAT: summe += qint64(sqlite3_column_double(stmt, c)); break;
            case SQLITE_TEXT: summe += *sqlite3_column_text(stmt, c) + sqlite3_column_bytes(stmt, c); break;
            case SQLITE_BLOB: summe += sqlite3_column_bytes(stmt, c); break;
            default: break;
            }
        }
    }
    sqlite3_finalize(stmt);
    return zeilen;
}
