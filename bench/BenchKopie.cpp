// Copying a collection of 10,000 models with pictures from SQLite up to
// PostgreSQL and back down, beside its floor: the same rows moved in one
// transaction with plain prepared inserts through the bare libpq and SQLite
// APIs (no COPY). Needs the PostgreSQL test server (MQ_PG_* as for the tests).
// Also the opening check of the same local collection after a clean quit
// (no whole-file check) and after a crash (SQLite's quick check first).
#include "db/BildSpeicher.h"
#include "sql/Connection.h"
#include "sql/RecordSet.h"
#include "db/DBAnlegen.h"
#include "db/DatenbankKopie.h"
#include "db/Schema.h"
#include "db/Unversehrtheit.h"
#include "core/StringUtils.h"
#include "db/DBAktualisieren.h"

#include <QDateTime>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The number of models in the source collection; each carries two pictures.
constexpr int Modelle = 10000;

// Every call of Zaehler starts its own sequence "1", "2", and so on. All copies of one returned
// function share that sequence.
IdQuelle Zaehler()
{
    auto n = std::make_shared<qint64>(0);
    return [n] { return QString::number(++*n); };
}

// Database and user default to mq_test. The port is 0 when MQ_PG_PORT is unset or not a number.
ServerSettings PgEinstellungen()
{
    return {qEnvironmentVariable("MQ_PG_DB", u"mq_test"_s), qEnvironmentVariable("MQ_PG_HOST"),
            qEnvironmentVariableIntValue("MQ_PG_PORT"), qEnvironmentVariable("MQ_PG_USER", u"mq_test"_s),
            qEnvironmentVariable("MQ_PG_PASSWORD")};
}

// A 64×48 PNG whose fill colour comes from n, plus a 32-pixel diagonal starting at row n % 48. For
// n = 300 the fill is (44, 1, 90) and the line starts at row 12.
QByteArray Bild(int n)
{
    QImage bild(64, 48, QImage::Format_RGB32);
    bild.fill(qRgb(n % 256, (n / 256) % 256, 90));
    for (int x = 0; x < 32; ++x)
        bild.setPixel(x, (n + x) % 48, qRgb(255, x * 8, 0)); // no two pictures alike
    return Hilfsroutinen::KodiereBild(bild, "PNG");
}

// The source: a new collection with the models, two pictures each.
struct Quelle {
    QTemporaryDir ordner;
    QString pfad;
    Quelle()
    {
        pfad = ordner.filePath(u"Quelle.rsd"_s);
        // Creates the empty collection first, so the prepared insert below finds its tables.
        DBAnlegen::LegeDateiAn(pfad, DbKind::Local, Zaehler());
        auto db = Connection::createLocal(pfad);
        db->connect();
        auto einfuegen = db->prepare(u"INSERT INTO Modelle (ID, Baureihe, BetriebsNr, KaufPreis, Gewicht, "
                                     "Sound, Geaendert, Bild1Pict, Bild1JPEG, Bild2Pict, Bild2JPEG) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
        if (!einfuegen)
            qFatal("no insert: %s", qPrintable(db->errorMessage()));
        const QDateTime jetzt = QDateTime::currentDateTime();
        for (int i = 0; i < Modelle; ++i) {
            // The second picture's seed is offset by 50,000, so a model's two pictures differ.
            // Each picture is stored in both its Pict and its JPEG column.
            const QByteArray a = Bild(i), b = Bild(i + 50000);
            // For i = 13 this inserts ID 100013, "BR 13", "13-6", price 1013 and weight 93.5, with
            // Sound false because 13 is odd.
            einfuegen->execute({QString::number(100000 + i), u"BR %1"_s.arg(i % 250), u"%1-%2"_s.arg(i).arg(i % 7),
                                1000 + i, 80.5 + i % 30, i % 2 == 0, jetzt, a, a, b, b});
        }
        db->commit();
        db->close();
    }
};

Quelle &DieQuelle()
{
    static Quelle quelle;
    return quelle;
}

// A target collection on the server, emptied of its large objects before a run.
std::unique_ptr<Connection> ServerZiel()
{
    auto db = Connection::createPostgres(PgEinstellungen());
    if (!db->connect())
        return nullptr;
    for (const Schema::Tabelle &t : Schema::Tabellen())
        db->execute(u"DROP TABLE IF EXISTS "_s + QString::fromLatin1(t.name));
    db->select(u"SELECT lo_unlink(oid) FROM pg_largeobject_metadata"_s);
    db->commit();
    DBAnlegen::LegeInhaltAn(*db, DbKind::PostgreSql, Zaehler());
    return db;
}

// Column names in schema order. The same list serves the select and the insert, so positions match
// on both sides.
QString Spalten(const Schema::Tabelle &t)
{
    QStringList namen;
    for (const Schema::Spalte &s : t.spalten)
        namen << QString::fromLatin1(s.name);
    return namen.join(u", "_s);
}

// A column counts as a picture when its schema type is the text "Blob".
bool IstBild(const Schema::Spalte &s)
{
    return QLatin1StringView(s.typ) == "Blob"_L1;
}

PGconn *RohVerbinden()
{
    const ServerSettings s = PgEinstellungen();
    const QByteArray info = u"host=%1 port=%2 dbname=%3 user=%4 password=%5"_s.arg(s.host).arg(s.port).arg(
                                s.database, s.user, s.password).toUtf8();
    return PQconnectdb(info.constData());
}

// Runs a statement and frees its result at once; the outcome is not inspected.
void Pq(PGconn *pg, const char *sql)
{
    PQclear(PQexec(pg, sql));
}

// The floor upward: every table read with sqlite3 and written with one
// prepared INSERT per row through libpq, pictures as large objects made in
// the same statement, all in one transaction.
void RohHinauf(sqlite3 *lite, PGconn *pg)
{
    Pq(pg, "BEGIN");
    int nr = 0;
    for (const Schema::Tabelle &t : Schema::Tabellen()) {
        const QString name = QString::fromLatin1(t.name);
        // Empties the table before its rows are inserted.
        Pq(pg, (u"DELETE FROM "_s + name).toUtf8().constData());
        QStringList plaetze;
        for (int i = 0; i < int(t.spalten.size()); ++i)
            plaetze << (IstBild(t.spalten[i]) ? u"lo_from_bytea(0, $%1)"_s : u"$%1"_s).arg(i + 1);
        // Statement names s1, s2 and so on, one per table, because a prepared statement's name
        // must be unique within the libpq session.
        const QByteArray stmt = QByteArray("s") + QByteArray::number(++nr);
        PQclear(PQprepare(pg, stmt.constData(),
                          (u"INSERT INTO "_s + name + u" ("_s + Spalten(t) + u") VALUES ("_s + plaetze.join(u", "_s)
                           + u')').toUtf8().constData(),
                          0, nullptr));
        sqlite3_stmt *sel = nullptr;
        sqlite3_prepare_v2(lite, (u"SELECT "_s + Spalten(t) + u" FROM "_s + name).toUtf8().constData(), -1, &sel,
                           nullptr);
        const int n = int(t.spalten.size());
        std::vector<const char *> werte(n);
        std::vector<int> laengen(n), formate(n);
        while (sqlite3_step(sel) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) {
                const bool blob = IstBild(t.spalten[i]);
                // A null pointer makes libpq send SQL NULL. The text or blob accessor is called
                // before sqlite3_column_bytes, so the length matches the pointer just fetched.
                werte[i] = sqlite3_column_type(sel, i) == SQLITE_NULL
                    ? nullptr
                    : static_cast<const char *>(blob ? sqlite3_column_blob(sel, i) : sqlite3_column_text(sel, i));
                laengen[i] = sqlite3_column_bytes(sel, i);
                // Pictures are sent in binary format, where libpq uses the given length. Other
                // values are sent as text, where it reads up to the terminating zero.
                formate[i] = blob ? 1 : 0;
            }
            PQclear(PQexecPrepared(pg, stmt.constData(), n, werte.data(), laengen.data(), formate.data(), 0));
        }
        sqlite3_finalize(sel);
    }
    Pq(pg, "COMMIT");
}

// The floor downward: every table read through libpq (pictures with lo_get)
// and written with one prepared sqlite3 INSERT per row, in one transaction.
void RohHerunter(PGconn *pg, sqlite3 *lite)
{
    sqlite3_exec(lite, "BEGIN", nullptr, nullptr, nullptr);
    for (const Schema::Tabelle &t : Schema::Tabellen()) {
        const QString name = QString::fromLatin1(t.name);
        sqlite3_exec(lite, (u"DELETE FROM "_s + name).toUtf8().constData(), nullptr, nullptr, nullptr);
        QStringList ausdruecke, plaetze;
        for (const Schema::Spalte &s : t.spalten) {
            const QString c = QString::fromLatin1(s.name);
            // A picture column is read as lo_get(oid), wrapped in CASE so that a missing picture
            // stays NULL.
            ausdruecke << (IstBild(s) ? u"CASE WHEN "_s + c + u" IS NULL THEN NULL ELSE lo_get("_s + c + u") END"_s : c);
            plaetze << u"?"_s;
        }
        // The whole table's result is held in memory before any row is inserted.
        PGresult *res = PQexec(pg, (u"SELECT "_s + ausdruecke.join(u", "_s) + u" FROM "_s + name).toUtf8().constData());
        sqlite3_stmt *ins = nullptr;
        sqlite3_prepare_v2(lite, (u"INSERT INTO "_s + name + u" ("_s + Spalten(t) + u") VALUES ("_s
                                  + plaetze.join(u", "_s) + u')').toUtf8().constData(),
                           -1, &ins, nullptr);
        for (int r = 0; r < PQntuples(res); ++r) {
            for (int i = 0; i < int(t.spalten.size()); ++i) {
                if (PQgetisnull(res, r, i)) {
                    sqlite3_bind_null(ins, i + 1);
                } else if (IstBild(t.spalten[i])) {
                    size_t laenge = 0;
                    // In text results the bytea from lo_get arrives escaped, so it is unescaped
                    // first. The transient binding copies the bytes before PQfreemem releases
                    // them.
                    unsigned char *bytes =
                        PQunescapeBytea(reinterpret_cast<const unsigned char *>(PQgetvalue(res, r, i)), &laenge);
                    sqlite3_bind_blob(ins, i + 1, bytes, int(laenge), SQLITE_TRANSIENT);
                    PQfreemem(bytes);
                } else {
                    sqlite3_bind_text(ins, i + 1, PQgetvalue(res, r, i), PQgetlength(res, r, i), SQLITE_TRANSIENT);
                }
            }
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        PQclear(res);
    }
    sqlite3_exec(lite, "COMMIT", nullptr, nullptr, nullptr);
}

// Returns true, and marks the benchmark skipped, when MQ_PG_HOST is unset or empty.
bool OhneServer(benchmark::State &state)
{
    if (!qEnvironmentVariableIsEmpty("MQ_PG_HOST"))
        return false;
    state.SkipWithError("no PostgreSQL test server (MQ_PG_HOST)");
    return true;
}

void BM_KopieHinauf(benchmark::State &state)
{
    if (OhneServer(state))
        return;
    auto quelle = Connection::createLocal(DieQuelle().pfad);
    quelle->connect();
    for (auto _ : state) {
        // Rebuilding the server collection is kept out of the measured time.
        state.PauseTiming();
        auto ziel = ServerZiel();
        state.ResumeTiming();
        // Without a target, a default Ergebnis stands in, and the failure message takes its table
        // name from it. break ends the loop at the first failure.
        const DatenbankKopie::Ergebnis e = ziel ? DatenbankKopie::KopiereAlle(*quelle, *ziel) : DatenbankKopie::Ergebnis{};
        if (!ziel || !e.ok()) {
            state.SkipWithError(("copy failed at " + e.fehlerTabelle).toUtf8().constData());
            break;
        }
    }
}
BENCHMARK(BM_KopieHinauf)->Unit(benchmark::kSecond)->Iterations(2);

void BM_KopieHinaufRoh(benchmark::State &state)
{
    if (OhneServer(state))
        return;
    sqlite3 *lite = nullptr;
    sqlite3_open(DieQuelle().pfad.toUtf8().constData(), &lite);
    for (auto _ : state) {
        state.PauseTiming();
        // Only the rebuild is wanted here. The returned connection is destroyed at once, and the
        // bare upload uses its own libpq connection.
        ServerZiel();
        PGconn *pg = RohVerbinden();
        state.ResumeTiming();
        RohHinauf(lite, pg);
        PQfinish(pg);
    }
    sqlite3_close(lite);
}
BENCHMARK(BM_KopieHinaufRoh)->Unit(benchmark::kSecond)->Iterations(2);

// A server collection filled by the upload, the source of both downloads.
void FuelleServer()
{
    auto quelle = Connection::createLocal(DieQuelle().pfad);
    quelle->connect();
    auto ziel = ServerZiel();
    DatenbankKopie::KopiereAlle(*quelle, *ziel);
}

void BM_KopieHerunter(benchmark::State &state)
{
    if (OhneServer(state))
        return;
    FuelleServer();
    auto quelle = Connection::createPostgres(PgEinstellungen());
    quelle->connect();
    QTemporaryDir ordner;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass creates a new numbered file, so every download lands in an empty collection.
        const QString pfad = ordner.filePath(u"Ziel%1.rsd"_s.arg(++n));
        DBAnlegen::LegeDateiAn(pfad, DbKind::Local, Zaehler());
        auto ziel = Connection::createLocal(pfad);
        ziel->connect();
        state.ResumeTiming();
        const DatenbankKopie::Ergebnis e = DatenbankKopie::KopiereAlle(*quelle, *ziel);
        if (!e.ok()) {
            state.SkipWithError(("copy failed at " + e.fehlerTabelle).toUtf8().constData());
            break;
        }
    }
}
BENCHMARK(BM_KopieHerunter)->Unit(benchmark::kSecond)->Iterations(2);

void BM_KopieHerunterRoh(benchmark::State &state)
{
    if (OhneServer(state))
        return;
    FuelleServer();
    PGconn *pg = RohVerbinden();
    QTemporaryDir ordner;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString pfad = ordner.filePath(u"Roh%1.rsd"_s.arg(++n));
        DBAnlegen::LegeDateiAn(pfad, DbKind::Local, Zaehler());
        sqlite3 *lite = nullptr;
        sqlite3_open(pfad.toUtf8().constData(), &lite);
        state.ResumeTiming();
        RohHerunter(pg, lite);
        sqlite3_close(lite);
    }
    PQfinish(pg);
}
BENCHMARK(BM_KopieHerunterRoh)->Unit(benchmark::kSecond)->Iterations(2);

// Argument 0: the last session ended with a clean quit; 1: it did not.
void BM_Oeffnungspruefung(benchmark::State &state)
{
    const QString pfad = DieQuelle().pfad;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = Connection::createLocal(pfad);
        db->connect();
        Unversehrtheit::MarkiereSitzung(*db, state.range(0) != 0);
        db->close();
        state.ResumeTiming();
        const DBAktualisieren::Pruefung p = DBAktualisieren::Versionspruefung(pfad, StringUtils::GetProgVersion());
        if (!p.ok())
            state.SkipWithError(qPrintable(p.meldung));
    }
}
// Five iterations per argument, each starting from a freshly set session mark.
BENCHMARK(BM_Oeffnungspruefung)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
