// Reading 100,000 rows of 13 columns through RecordSet against the same
// SELECT read through the bare SQLite API (and bare libpq when a PostgreSQL
// server is configured through MQ_PG_*). Both sides turn every cell into the
// value a caller uses (QString, int, double, QDateTime, bool). Each side's
// warm-up run is one of the alternating rounds, and the fastest round counts.
// Without TZ set, the C library reads the zone file for every date, on both
// sides alike; TZ=UTC shows the layer's own cost more sharply.
#include "sql/Connection.h"
#include "sql/DbValue.h"
#include "sql/RecordSet.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Both stores hold this many rows: the local file is filled by a loop over 0..Rows-1, and the
// server table by generate_series(0, Rows-1).
constexpr int Rows = 100000;

// %1 takes the floating type of each backend: "Double" locally, "double precision" on PostgreSQL.
// The column order must match SelectAll, because every reader indexes columns as 0–6 text, 7–9
// integer, 10 double, 11 date and 12 boolean.
const char *const CreateTable =
    "Create Table Modelle (ID VarChar, Baureihe VarChar, Hersteller VarChar, ArtikelNummer VarChar, "
    "Epoche VarChar, Gattung VarChar, Textfeld VarChar, Anzahl Integer, KaufPreis Integer, Baujahr Integer, "
    "Laenge %1, KaufDatum Date, Beleuchtung Boolean)";
const char *const SelectAll = "SELECT ID, Baureihe, Hersteller, ArtikelNummer, Epoche, Gattung, Textfeld, Anzahl, "
                              "KaufPreis, Baujahr, Laenge, KaufDatum, Beleuchtung FROM Modelle";

// What both sides accumulate, so nothing read can be optimised away.
struct Sink {
    // Each value adds to this one total. A date adds only its day of month and a double is
    // truncated, but each is still fully converted first.
    qint64 sum = 0;
    void add(const QString &s) { sum += s.size(); }
    void add(qint64 n) { sum += n; }
    void add(double d) { sum += qint64(d); }
    void add(const QDateTime &d) { sum += d.date().day(); }
};

// Runs the bare read and ours alternately, so both meet the same load, and
// reports the fastest run of each and their ratio (the figure that must stay
// at or below 1.3).
void reportRatio(benchmark::State &state, const std::function<void(Sink &)> &bare,
                 const std::function<void(Sink &)> &ours)
{
    // With Iterations(1), one benchmark iteration runs 9 rounds of 2 reads each, 18 full reads in
    // all.
    constexpr int Rounds = 9;
    // The starting value in milliseconds is far above any real read, so the first timing of each
    // side replaces it.
    double bestBare = 1e9;
    double bestOurs = 1e9;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            for (int side = 0; side < 2; ++side) {
                QElapsedTimer timer;
                timer.start();
                Sink sink;
                (side == 0 ? bare : ours)(sink);
                benchmark::DoNotOptimize(sink.sum);
                // Side 0 is always the bare read and side 1 always RecordSet, so each round runs
                // bare first and ours second.
                double &best = side == 0 ? bestBare : bestOurs;
                // Nanoseconds become milliseconds here, for example 850,000,000 ns gives 850 ms.
                best = std::min(best, timer.nsecsElapsed() / 1e6);
            }
        }
    }
    state.counters["bare_ms"] = bestBare;
    state.counters["recordset_ms"] = bestOurs;
    // For example, 120 ms for ours against 100 ms bare gives a ratio of 1.2.
    state.counters["ratio"] = bestOurs / bestBare;
}

QString localFile()
{
    // Both statics live until the process ends. The file is built on the first call only, and the
    // second call from BM_LocalRatio returns the cached path.
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    path = dir.filePath(QStringLiteral("bench.rsd"));
    auto db = Connection::createLocal(path);
    db->createDatabaseFile();
    db->execute(QString::fromLatin1(CreateTable).arg(QStringLiteral("Double")));
    auto insert = db->prepare(QStringLiteral("INSERT INTO Modelle VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < Rows; ++i) {
        // Every value is derived from i. For i = 3: ID "100003", "BR 3", "Hersteller 3", "A-21",
        // Anzahl 4, KaufPreis 39, Baujahr 1953, Laenge 13.5, 2003-04-04 12:00, Beleuchtung false.
        insert->execute({QString::number(100000 + i), QStringLiteral("BR %1").arg(i % 250),
                         QStringLiteral("Hersteller %1").arg(i % 40), QStringLiteral("A-%1").arg(i * 7),
                         QStringLiteral("III"), QStringLiteral("Dampflok"),
                         QStringLiteral("Ein Modell mit etwas Text Nummer %1").arg(i), i % 5 + 1, i * 13 % 50000,
                         1950 + i % 70, 10.5 + i % 100, QDateTime(QDate(2000 + i % 20, 1 + i % 12, 1 + i % 28), QTime(12, 0)),
                         i % 2 == 0});
    }
    // The commit comes before the path is returned, so the separate sqlite3 handle opened later
    // sees all rows.
    db->commit();
    return path;
}

void readWithRecordSet(Connection &db, Sink &sink)
{
    // Each cell below is fetched by field name, while the bare readers use column indexes.
    auto rows = db.select(QString::fromLatin1(SelectAll));
    // Field names as the program writes them: literals.
    const QString names[13] = {u"ID"_s, u"Baureihe"_s, u"Hersteller"_s, u"ArtikelNummer"_s, u"Epoche"_s,
                               u"Gattung"_s, u"Textfeld"_s, u"Anzahl"_s, u"KaufPreis"_s, u"Baujahr"_s,
                               u"Laenge"_s, u"KaufDatum"_s, u"Beleuchtung"_s};
    for (; !rows->eof(); rows->moveNext()) {
        for (int c = 0; c < 7; ++c)
            sink.add(rows->text(names[c]));
        for (int c = 7; c < 10; ++c)
            sink.add(qint64(rows->integer(names[c])));
        sink.add(rows->dbl(names[10]));
        sink.add(rows->date(names[11]));
        sink.add(qint64(rows->boolean(names[12])));
    }
}

void readBareSqlite(sqlite3 *db, Sink &sink)
{
    sqlite3_stmt *stmt = nullptr;
    // A length of -1 makes SQLite read the statement up to its terminating NUL.
    sqlite3_prepare_v2(db, SelectAll, -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < 7; ++c)
            sink.add(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                                       sqlite3_column_bytes(stmt, c)));
        for (int c = 7; c < 10; ++c)
            sink.add(qint64(sqlite3_column_int(stmt, c)));
        sink.add(sqlite3_column_double(stmt, 10));
        // The date is stored as text and parsed here from its pointer and byte length.
        sink.add(DbValue::parseDate(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 11)),
                                    sqlite3_column_bytes(stmt, 11)));
        // The boolean is read as an integer, and any nonzero value counts as true.
        sink.add(qint64(sqlite3_column_int(stmt, 12) != 0));
    }
    sqlite3_finalize(stmt);
}

void BM_LocalRatio(benchmark::State &state)
{
    const QByteArray path = localFile().toUtf8();
    sqlite3 *bare = nullptr;
    // NOMUTEX leaves this handle without SQLite's per-call locking. The handle only reads, on this
    // one thread.
    sqlite3_open_v2(path.constData(), &bare, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    auto db = Connection::createLocal(localFile());
    db->connect();
    // The lambdas capture bare by value and db by reference. Both outlive reportRatio, which calls
    // the lambdas synchronously.
    reportRatio(state, [bare](Sink &sink) { readBareSqlite(bare, sink); },
                [&db](Sink &sink) { readWithRecordSet(*db, sink); });
    sqlite3_close(bare);
}
BENCHMARK(BM_LocalRatio)->Unit(benchmark::kMillisecond)->Iterations(1);

// The server's settings from MQ_PG_*, or none.
bool serverSettings(ServerSettings *s)
{
    // An unset or empty MQ_PG_HOST means no server, and BM_ServerRatio then skips.
    if (qEnvironmentVariableIsEmpty("MQ_PG_HOST"))
        return false;
    s->host = qEnvironmentVariable("MQ_PG_HOST");
    // This yields 0 when MQ_PG_PORT is unset or not a number.
    s->port = qEnvironmentVariableIntValue("MQ_PG_PORT");
    s->database = qEnvironmentVariable("MQ_PG_DB", QStringLiteral("mq_test"));
    s->user = qEnvironmentVariable("MQ_PG_USER", QStringLiteral("mq_test"));
    s->password = qEnvironmentVariable("MQ_PG_PASSWORD");
    return true;
}

// A server connection whose schema holds the generated table.
std::unique_ptr<Connection> serverWithTable(const ServerSettings &settings)
{
    auto db = Connection::createPostgres(settings);
    if (!db->connect())
        return nullptr;
    db->execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS mq_bench"));
    // The search_path lets the unqualified Modelle in every statement resolve to mq_bench.
    db->execute(QStringLiteral("SET search_path TO mq_bench"));
    db->commit();
    // The table is dropped and regenerated once per process, and later calls reuse it.
    static bool filled = false;
    if (!filled) {
        db->execute(QStringLiteral("DROP TABLE IF EXISTS Modelle"));
        db->execute(QString::fromLatin1(CreateTable).arg(QStringLiteral("double precision")));
        // g runs over 0..Rows-1 with the same formulas as the local insert. make_date gives a
        // plain date, whereas the local rows carry 12:00.
        db->execute(QStringLiteral(
            "INSERT INTO Modelle SELECT (100000 + g)::text, 'BR ' || (g % 250), 'Hersteller ' || (g % 40), "
            "'A-' || (g * 7), 'III', 'Dampflok', 'Ein Modell mit etwas Text Nummer ' || g, g % 5 + 1, "
            "g * 13 % 50000, 1950 + g % 70, 10.5 + g % 100, make_date(2000 + g % 20, 1 + g % 12, 1 + g % 28), "
            "g % 2 = 0 FROM generate_series(0, ?) g"),
                    {Rows - 1});
        db->commit();
        filled = true;
    }
    return db;
}

PGconn *bareServer(const ServerSettings &settings)
{
    const QByteArray host = settings.host.toUtf8(), port = QByteArray::number(settings.port),
                     dbname = settings.database.toUtf8(), user = settings.user.toUtf8(),
                     password = settings.password.toUtf8();
    const char *keys[] = {"host", "port", "dbname", "user", "password", "options", nullptr};
    // The options entry sets the same search_path for the bare connection, so SelectAll reads the
    // same table. Both arrays end with nullptr as libpq requires, and the final 0 leaves dbname
    // unexpanded.
    const char *values[] = {host, port, dbname, user, password, "-c search_path=mq_bench", nullptr};
    return PQconnectdbParams(keys, values, 0);
}

void readBareLibpq(PGconn *conn, Sink &sink)
{
    // A result format of 0 asks for text, so every cell below arrives as a string. The whole
    // result is held client-side before the loop starts.
    PGresult *result = PQexecParams(conn, SelectAll, 0, nullptr, nullptr, nullptr, nullptr, 0);
    const int rows = PQntuples(result);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 7; ++c)
            sink.add(QString::fromUtf8(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
        for (int c = 7; c < 10; ++c)
            sink.add(qint64(std::strtol(PQgetvalue(result, r, c), nullptr, 10)));
        sink.add(std::strtod(PQgetvalue(result, r, 10), nullptr));
        sink.add(DbValue::parseDate(PQgetvalue(result, r, 11), PQgetlength(result, r, 11)));
        // PostgreSQL writes booleans in text form as 't' or 'f'.
        sink.add(qint64(PQgetvalue(result, r, 12)[0] == 't'));
    }
    PQclear(result);
}

void BM_ServerRatio(benchmark::State &state)
{
    ServerSettings settings;
    std::unique_ptr<Connection> db;
    // db is assigned only when settings were found. If either step fails, the benchmark skips
    // before any bare connection is made.
    if (!serverSettings(&settings) || !(db = serverWithTable(settings))) {
        state.SkipWithError("no PostgreSQL server (MQ_PG_*)");
        return;
    }
    PGconn *bare = bareServer(settings);
    reportRatio(state, [bare](Sink &sink) { readBareLibpq(bare, sink); },
                [&db](Sink &sink) { readWithRecordSet(*db, sink); });
    PQfinish(bare);
}
BENCHMARK(BM_ServerRatio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
