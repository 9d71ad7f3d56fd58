// The floor of a list fill: a statement stepped through the bare SQLite API,
// every value read by its type.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <benchmark/benchmark.h>
#include <functional>
#include <sqlite3.h>

// Opens the file as the program opens a collection: read and write, and no
// locking inside SQLite (one thread uses the connection).
inline sqlite3 *SqliteRohOeffnen(const QString &pfad)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(pfad).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    return db;
}

// Runs the statement to its end, with the texts bound to its parameters in
// order; returns the number of rows, and a sum of what was read so that
// nothing is optimised away.
inline int SqliteRohLesen(sqlite3 *db, const QByteArray &sql, qint64 &summe, const QList<QByteArray> &texte = {})
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    for (qsizetype i = 0; i < texte.size(); ++i)
        sqlite3_bind_text(stmt, int(i + 1), texte[i].constData(), int(texte[i].size()), SQLITE_STATIC);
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

// The floor as a benchmark: one connection for every repeat, the statement
// run to its end each time.
inline void SqliteRohMessen(benchmark::State &state, const QString &pfad, const QByteArray &sql, int zeilenSoll)
{
    sqlite3 *db = SqliteRohOeffnen(pfad);
    for (auto _ : state) {
        qint64 summe = 0;
        if (SqliteRohLesen(db, sql, summe) != zeilenSoll)
            state.SkipWithError("bare select incomplete");
        benchmark::DoNotOptimize(summe);
    }
    sqlite3_close(db);
}

// The floor's run in a fresh process: the statement built and the connection
// opened untimed, the statement run timed.
inline auto SqliteRohErsterLauf(QByteArray (*abfrage)())
{
    return [abfrage](const QString &pfad) {
        sqlite3 *db = SqliteRohOeffnen(pfad);
        const QByteArray sql = abfrage();
        return std::function<void()>([db, sql] {
            qint64 summe = 0;
            SqliteRohLesen(db, sql, summe);
            benchmark::DoNotOptimize(summe);
        });
    };
}
