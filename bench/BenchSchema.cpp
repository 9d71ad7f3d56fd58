// Creating a new collection on SQLite, beside its floor: the same tables,
// indexes and rows written through the bare SQLite API in one transaction.
#include "db/DBAnlegen.h"
#include "db/Schema.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Each call of the returned source gives the next number as text, "1", "2", "3" and so on; the
// shared counter keeps copies of the source on one sequence, and each call of Zaehler starts again
// at 1.
IdQuelle Zaehler()
{
    auto n = std::make_shared<qint64>(0);
    return [n] { return QString::number(++*n); };
}

void BM_NeueSammlung(benchmark::State &state)
{
    QTemporaryDir ordner;
    int n = 0;
    for (auto _ : state) {
        // Each iteration names a new file (Trains1.rsd, Trains2.rsd, …), so no creation meets a
        // file from an earlier one; all of them stay until the temporary folder goes at the end.
        const QString pfad = ordner.filePath(QStringLiteral("Trains%1.rsd").arg(++n));
        // A fresh counter per creation, so every collection's IDs start at 1 as in the raw floor.
        if (DBAnlegen::LegeDateiAn(pfad, 3, Zaehler()) != DBAnlegen::Ergebnis::Ok)
            state.SkipWithError("creation failed");
    }
}
BENCHMARK(BM_NeueSammlung)->Unit(benchmark::kMillisecond);

// The floor: 13 tables, 54 indexes and 968 rows of the same width through
// one prepared statement per table, no checks.
void BM_NeueSammlungRohesSqlite(benchmark::State &state)
{
    QTemporaryDir ordner;
    int n = 0;
    for (auto _ : state) {
        const QByteArray pfad = ordner.filePath(QStringLiteral("Roh%1.rsd").arg(++n)).toUtf8();
        sqlite3 *db = nullptr;
        sqlite3_open(pfad.constData(), &db);
        // One transaction, so the inserts are committed together rather than each as its own.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const Schema::Tabelle &t : Schema::Tabellen()) {
            sqlite3_exec(db, Schema::TabellenAnweisung(t).toUtf8().constData(), nullptr, nullptr, nullptr);
            for (const Schema::Index &i : t.indexe)
                sqlite3_exec(db, Schema::IndexAnweisung(t, i).toUtf8().constData(), nullptr, nullptr, nullptr);
        }
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO Kategorien (ID, Eingearbeitet, Geaendert, Nummer, MotherNummer, Ebene, Wert) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)",
                           -1, &stmt, nullptr);
        const QByteArray datum = QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8();
        for (int row = 0; row < 127 + 748 + 93; ++row) {
            // IDs run from "1" to "968"; only the ID differs between rows.
            const QByteArray id = QByteArray::number(row + 1);
            // The ID and date buffers are bound as transient, so SQLite copies them; the literals
            // are bound as static because they outlive every step.
            sqlite3_bind_text(stmt, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, datum.constData(), int(datum.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 3, datum.constData(), int(datum.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 4, "12345", 5, SQLITE_STATIC);
            sqlite3_bind_text(stmt, 5, "12340", 5, SQLITE_STATIC);
            sqlite3_bind_int(stmt, 6, 5);
            sqlite3_bind_text(stmt, 7, "Passenger", 9, SQLITE_STATIC);
            sqlite3_step(stmt);
            // Resetting lets the same prepared statement run again; the next row's binds replace
            // these.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_NeueSammlungRohesSqlite)->Unit(benchmark::kMillisecond);

} // namespace
