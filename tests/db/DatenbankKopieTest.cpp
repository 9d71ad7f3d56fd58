// Copying a populated local collection up to PostgreSQL and back down: every
// row, picture and setting arrives; a failing table leaves the target as it was.
#include "OffeneSammlung.h"
#include "TestSupport.h"

#include "core/GlobaleDaten.h"
#include "db/Arbeitsanzeige.h"
#include "db/BildSpeicher.h"
#include "db/DatenbankKopie.h"
#include "sql/RecordSet.h"
#include "db/Schema.h"
#include "db/Voreinstellungen.h"
#include "core/StringUtils.h"
#include "db/DBAktualisieren.h"
#include "db/Unversehrtheit.h"

#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Aufzeichnung : Arbeitsanzeige {
    QStringList meldungen;
    QString datei;
    void Meldung(const QString &t) override { meldungen << t; }
    QString WaehleDatenbankDatei() override { return datei; }
};

// Every row of a table as normalised texts, sorted, so two kinds compare.
QList<QStringList> Inhalt(Connection &db, const Schema::Tabelle &t)
{
    // Test double for the progress display: each message is recorded, and the database-file dialog
    // is answered with whatever `datei` holds, which is nothing unless a test sets it.
    QStringList spalten;
    for (const Schema::Spalte &s : t.spalten)
        spalten << QString::fromLatin1(s.name);
    QList<QStringList> zeilen;
    // The columns are named in schema order so each row's texts line up with the loop below,
    // whichever side and kind the connection is.
    const auto rs = db.select(u"SELECT "_s + spalten.join(u", "_s) + u" FROM "_s + QString::fromLatin1(t.name));
    // EXPECT rather than ASSERT because the function returns a value; after a failed select the
    // loop is skipped and an empty list comes back.
    EXPECT_TRUE(rs) << t.name;
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList z;
        for (const Schema::Spalte &s : t.spalten) {
            const QString name = QString::fromLatin1(s.name);
            const QString typ = QString::fromLatin1(s.typ).toLower();
            // Only the ISO date is compared, e.g. "2024-03-05", since one side may carry a time of
            // day and the other not.
            if (typ == u"date") // a server's date column keeps no time of day
                z << rs->date(name).date().toString(Qt::ISODate);
            else if (typ == u"boolean")
                z << (rs->isNull(name) ? u""_s : QString::number(rs->boolean(name)));
            else if (typ == u"blob")
                z << QString::fromLatin1(rs->blob(name).toHex());
            else if (typ == u"double" || typ == u"integer" || typ == u"smallint")
                z << (rs->isNull(name) ? u""_s : QString::number(rs->dbl(name)));
            else
                z << rs->text(name);
        }
        zeilen << z;
    }
    // The SELECT has no ORDER BY, so sorting removes any dependence on the order a database
    // returns rows in.
    std::sort(zeilen.begin(), zeilen.end());
    return zeilen;
}

class DatenbankKopieTest : public OffeneSammlung
{
protected:
    // Each copy has the PostgreSQL test server on one side.
    void SetUp() override
    {
        // The server requirement is checked before the base set-up opens the local collection.
        MQ_REQUIRE_PG(pg);
        (void)pg;
        OffeneSammlung::SetUp();
    }

    // The open local collection gets models with pictures, a life-cycle
    // event, a document, settings and a history entry with a spare part.
    void Fuelle()
    {
        // Thirty models, IDs 1001 to 1030. Each gets Bild1 of width 21 to 50 with a path, and
        // every third one (i = 3, 6, …, 30, ten models) also gets Bild4 without a path, so 1003
        // has both.
        for (int i = 1; i <= 30; ++i) {
            const QString id = QString::number(1000 + i);
            FuegeModellEin(id, QString::number(i));
            // A fresh record set of the row is read before each picture is saved, because the
            // picture is saved through the record set passed in.
            auto rs = db().select(u"SELECT * FROM Modelle WHERE ID = ?"_s, {id});
            ASSERT_TRUE(Hilfsroutinen::BildSpeichern(*rs, u"Bild1"_s, TestBild(20 + i, 10), u"/p/"_s + id));
            if (i % 3 == 0) {
                rs = db().select(u"SELECT * FROM Modelle WHERE ID = ?"_s, {id});
                ASSERT_TRUE(Hilfsroutinen::BildSpeichern(*rs, u"Bild4"_s, TestBild(5, 7, qRgb(1, 2, 3)), {}));
            }
            // Price 1999+i, Sound true for even i and weight 2.5·i give each row distinct integer,
            // boolean and double values for Inhalt to compare.
            db().execute(u"UPDATE Modelle SET KaufPreis = ?, Sound = ?, Gewicht = ? WHERE ID = ?"_s,
                         {1999 + i, i % 2 == 0, 2.5 * i, id});
        }
        // The dependent tables get one row each, pointing at models 1001 to 1003 and at history
        // H1, with non-ASCII text.
        db().execute(u"INSERT INTO Lebenslauf (ID, ModellID, Dienststelle) VALUES ('L1', '1001', 'Bw Köln')"_s);
        db().execute(u"INSERT INTO Dokumente (ID, ModellID, Art, Titel) VALUES ('D1', '1002', 3, 'Plan')"_s);
        db().execute(u"INSERT INTO Historie (ID, ModellID, Titel) VALUES ('H1', '1003', 'Räder')"_s);
        db().execute(u"INSERT INTO ErsatzTeile (ID, HistorieID, Anzahl) VALUES ('E1', 'H1', 4)"_s);
        // The life-cycle row is committed before its picture is saved through a select of that
        // row.
        db().commit();
        auto rs = db().select(u"SELECT * FROM Lebenslauf WHERE ID = 'L1'"_s);
        ASSERT_TRUE(Hilfsroutinen::BildSpeichern(*rs, u"Bild"_s, TestBild(33, 44), {}));
        GlobaleDaten::VorEin->SpeichereFeld(u"Waehrung"_s, 1, u"€"_s);
        db().commit();
    }
};

TEST_P(DatenbankKopieTest, HinaufUndZurueckIstIdentisch)
{
    Fuelle();
    // An ASSERT inside Fuelle only leaves Fuelle, so the test must stop here itself.
    if (HasFatalFailure())
        return;
    DbTest::LeereDatenbank server = NeueSammlung(DbKind::PostgreSql, {});
    ASSERT_TRUE(server.db);
    const DatenbankKopie::Ergebnis hinauf = DatenbankKopie::KopiereAlle(db(), *server.db);
    ASSERT_TRUE(hinauf.ok()) << hinauf.fehlerTabelle.toStdString();
    // The reported table count must equal the local table count, so no table was skipped.
    EXPECT_EQ(hinauf.tabellen, int(db().tableNames().size()));
    // On the server the pictures are large objects.
    const auto modell = server.db->select(u"SELECT * FROM Modelle WHERE ID = '1003'"_s);
    // Model 1003 (i = 3) has Bild1 and Bild4, which on the server hold object numbers above zero;
    // Bild2 was never set and must hold 0.
    EXPECT_GT(modell->int64(u"Bild1PICT"_s), 0);
    EXPECT_GT(modell->int64(u"Bild4JPEG"_s), 0);
    EXPECT_EQ(modell->int64(u"Bild2PICT"_s), 0) << "no object for an empty picture";

    // A new, empty local file receives the server's copy.
    DbTest::LeereDatenbank lokal = NeueSammlung(DbKind::Local, u"Zurueck.rsd"_s);
    ASSERT_TRUE(lokal.db);
    const DatenbankKopie::Ergebnis zurueck = DatenbankKopie::KopiereAlle(*server.db, *lokal.db);
    ASSERT_TRUE(zurueck.ok()) << zurueck.fehlerTabelle.toStdString();
    // Every schema table is compared row by row after the round trip, through the normalised texts
    // of Inhalt.
    for (const Schema::Tabelle &t : Schema::Tabellen())
        EXPECT_EQ(Inhalt(*lokal.db, t), Inhalt(db(), t)) << t.name;
}

TEST_P(DatenbankKopieTest, ObjektnummerOhneObjektKommtAlsLeeresBildHerunter)
{
    Fuelle();
    if (HasFatalFailure())
        return;
    DbTest::LeereDatenbank server = NeueSammlung(DbKind::PostgreSql, {});
    ASSERT_TRUE(server.db);
    ASSERT_TRUE(DatenbankKopie::KopiereAlle(db(), *server.db).ok());
    // Model 1029 (i = 29) has only Bild1; its empty Bild3 column is given an object number
    // directly on the server, behind which, by the test's name, no object stands.
    ASSERT_TRUE(server.db->execute(u"UPDATE Modelle SET Bild3Pict = CAST(? AS oid) WHERE ID = '1029'"_s,
                                   {qint64(3999999999LL)}));
    server.db->commit();
    DbTest::LeereDatenbank lokal = NeueSammlung(DbKind::Local, u"Zurueck.rsd"_s);
    ASSERT_TRUE(lokal.db);
    const DatenbankKopie::Ergebnis e = DatenbankKopie::KopiereAlle(*server.db, *lokal.db);
    ASSERT_TRUE(e.ok()) << e.fehlerTabelle.toStdString();
    // All 30 rows still arrive: the number without an object does not stop its row.
    EXPECT_EQ(DbTest::Anzahl(*lokal.db, u"SELECT count(*) FROM Modelle"_s), 30);
    const auto rs = lokal.db->select(u"SELECT * FROM Modelle WHERE ID = '1029'"_s);
    // The dangling number arrives as an empty picture, while the same row's Bild1 must match the
    // original's bytes.
    EXPECT_TRUE(rs->blob(u"Bild3PICT"_s).isEmpty());
    const auto vorher = db().select(u"SELECT * FROM Modelle WHERE ID = '1029'"_s);
    EXPECT_EQ(rs->blob(u"Bild1PICT"_s), vorher->blob(u"Bild1PICT"_s));
}

TEST_P(DatenbankKopieTest, FehlerhafteTabelleBleibtUnveraendertUndStopptDieKopie)
{
    Fuelle();
    if (HasFatalFailure())
        return;
    DbTest::LeereDatenbank server = NeueSammlung(DbKind::PostgreSql, {});
    ASSERT_TRUE(server.db);
    // Dropping the Wert column makes writing Vorgabewerte on the server fail during the copy.
    ASSERT_TRUE(server.db->execute(u"ALTER TABLE Vorgabewerte DROP COLUMN Wert"_s));
    server.db->commit();
    const int vorher = DbTest::Anzahl(*server.db, u"SELECT count(*) FROM Vorgabewerte"_s);
    // The target table must already hold rows, so "unchanged" below is a real check.
    ASSERT_GT(vorher, 0);
    const DatenbankKopie::Ergebnis e = DatenbankKopie::KopiereAlle(db(), *server.db);
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(e.fehlerTabelle, u"Vorgabewerte"_s);
    EXPECT_GT(e.fehler, 0);
    // Vorgabewerte keeps its earlier row count and Modelle stays empty, so the tables copied
    // before the failing one are rolled back too.
    EXPECT_EQ(DbTest::Anzahl(*server.db, u"SELECT count(*) FROM Vorgabewerte"_s), vorher);
    EXPECT_EQ(DbTest::Anzahl(*server.db, u"SELECT count(*) FROM Modelle"_s), 0) << "the tables before roll back too";
    EXPECT_FALSE(Unversehrtheit::KopieUnterbrochen(*server.db)) << "a failed copy leaves the target as it was";
}

TEST_P(DatenbankKopieTest, HochladenFindetDieVorherigeDateiOhneFrage)
{
    Fuelle();
    if (HasFatalFailure())
        return;
    DbTest::LeereDatenbank server = NeueSammlung(DbKind::PostgreSql, {});
    ASSERT_TRUE(server.db);
    std::unique_ptr<Connection> lokal = std::move(GlobaleDaten::Datenbank);
    // An empty setting is added on the local side to check that it is left out of the upload.
    lokal->execute(u"INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES ('Leer', 1, '')"_s);
    lokal->commit();
    GlobaleDaten::Datenbank = std::move(server.db);
    Aufzeichnung a;
    // The recorder gives no file from its dialog, so a Kopiert status with no messages means the
    // local file was found without asking.
    EXPECT_EQ(DatenbankKopie::KopiereLokalZumServer(a, u"99.0"_s), DatenbankKopie::Status::Kopiert);
    EXPECT_TRUE(a.meldungen.isEmpty()) << a.meldungen.join(u'|').toStdString();
    EXPECT_EQ(DbTest::Anzahl(db(), u"SELECT count(*) FROM Modelle"_s), 30);
    EXPECT_EQ(DbTest::Anzahl(db(), u"SELECT count(*) FROM Voreinstellung WHERE Feld = 'Leer'"_s), 0)
        << "an empty setting is not uploaded";
    server.db = std::move(GlobaleDaten::Datenbank);
    GlobaleDaten::Datenbank = std::move(lokal);
}

// A copy run in a child process and killed (as by kill -9) the given time
// after it began; a negative time lets it run to its end.
void KopiereImKind(const Connection &quelle, const Connection &ziel, int abbruchMs)
{
    // The child opens fresh connections of the same kind and place rather than using the parent's.
    const auto nachbau = [](const Connection &c) {
        return c.kind() == DbKind::PostgreSql ? Connection::createPostgres(c.serverSettings())
                                              : Connection::createLocal(c.path());
    };
    // The pipe is a start signal: the child writes one byte once both connections are up, so the
    // kill delay counts from the start of the copy and not from the fork.
    int kanal[2];
    ASSERT_EQ(::pipe(kanal), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    // Child branch: it exits with 0 only if both connections opened and the copy succeeded, and
    // _exit skips the atexit handlers and stdio flushing of the test process image.
    if (kind == 0) {
        ::close(kanal[0]);
        const auto q = nachbau(quelle);
        const auto z = nachbau(ziel);
        const bool verbunden = q->connect() && z->connect();
        [[maybe_unused]] const auto geschrieben = ::write(kanal[1], "x", 1);
        ::_exit(verbunden && DatenbankKopie::KopiereAlle(*q, *z).ok() ? 0 : 1);
    }
    ::close(kanal[1]);
    char zeichen = 0;
    // This blocks until the child's byte arrives; since the parent closed its write end, a child
    // that dies before writing makes read return at end of file instead of hanging.
    [[maybe_unused]] const auto gelesen = ::read(kanal[0], &zeichen, 1);
    ::close(kanal[0]);
    // A negative delay lets the copy finish on its own.
    if (abbruchMs >= 0) {
        QThread::msleep(abbruchMs);
        ::kill(kind, SIGKILL);
    }
    // waitpid reaps the child in both cases; the exit status is checked only for an uninterrupted
    // run, since a killed child has none.
    int status = 0;
    ::waitpid(kind, &status, 0);
    if (abbruchMs < 0)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The rows of every table, counted.
QList<int> Zeilenzahlen(Connection &db)
{
    // The counts follow the schema's table order, so two lists compare table by table.
    QList<int> zahlen;
    for (const Schema::Tabelle &t : Schema::Tabellen())
        zahlen << DbTest::Anzahl(db, u"SELECT count(*) FROM "_s + QString::fromLatin1(t.name));
    return zahlen;
}

// A copy killed at any moment never opens as a collection: the target is
// refused at opening, or it holds everything.
TEST_P(DatenbankKopieTest, AbgebrocheneKopieOeffnetNieAlsSammlung)
{
    Fuelle();
    if (HasFatalFailure())
        return;
    auto historie = db().prepare(u"INSERT INTO Historie (ID, ModellID, Titel) VALUES (?, ?, ?)"_s);
    // 5000 extra history rows, with ModellID cycling through 1001 to 1030, make the copy last long
    // enough for the kills below to land inside it.
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(historie->execute({u"HX%1"_s.arg(i), QString::number(1001 + i % 30), u"Wartung %1"_s.arg(i)}));
    db().commit();
    const QList<int> alles = Zeilenzahlen(db());
    DbTest::LeereDatenbank server = NeueSammlung(DbKind::PostgreSql, {});
    ASSERT_TRUE(server.db);
    // This first copy gives the download direction a filled server to copy from.
    ASSERT_TRUE(DatenbankKopie::KopiereAlle(db(), *server.db).ok());

    const QString version = StringUtils::GetProgVersion();
    // Each direction runs: up from the local file to a new server database, and down from the
    // server to a new local file.
    for (const bool hinauf : {true, false}) {
        Connection &quelle = hinauf ? db() : *server.db;
        int nummer = 0;
        // Every target is new; the counter gives the names Ziel1.rsd, Ziel2.rsd and so on.
        const auto neuesZiel = [&] {
            return NeueSammlung(hinauf ? DbKind::PostgreSql : DbKind::Local, u"Ziel%1.rsd"_s.arg(++nummer));
        };
        qint64 dauer = 0;
        {
            DbTest::LeereDatenbank ziel = neuesZiel();
            ASSERT_TRUE(ziel.db);
            QElapsedTimer uhr;
            uhr.start();
            // An uninterrupted run measures the copy's duration and checks that the target gets
            // every row.
            KopiereImKind(quelle, *ziel.db, -1);
            dauer = uhr.elapsed();
            EXPECT_EQ(Zeilenzahlen(*ziel.db), alles) << hinauf;
        }
        int abgewiesen = 0;
        // Kills land at 10, 50 and 90 percent of the measured duration, e.g. 40, 200 and 360 ms
        // for a copy of 400 ms.
        for (const double anteil : {0.1, 0.5, 0.9}) {
            DbTest::LeereDatenbank ziel = neuesZiel();
            ASSERT_TRUE(ziel.db);
            KopiereImKind(quelle, *ziel.db, int(dauer * anteil));
            const QList<int> gefunden = Zeilenzahlen(*ziel.db); // before the opening stamps its rows
            // A server target is checked through its open connection, a local one through its file
            // path, each against the program's version.
            const DBAktualisieren::Pruefung p =
                hinauf ? DBAktualisieren::PruefeDatenbank(*ziel.db, version)
                       : DBAktualisieren::Versionspruefung(ziel.db->path(), version);
            // A target that passes the opening check must hold every row of every table.
            if (p.ok()) {
                EXPECT_EQ(gefunden, alles) << hinauf << " " << anteil;
                continue;
            }
            ++abgewiesen;
            // A refused target must show the interrupted-copy message with its own name (database
            // name or file path) filled in.
            const QString name = hinauf ? ziel.db->serverSettings().database : ziel.db->path();
            EXPECT_EQ(p.meldung, StringUtils::ErsetzeText(Unversehrtheit::ResKopieUnterbrochen(), name));
        }
        // At least one of the three kills must fall inside the copy, or the run proved nothing.
        EXPECT_GT(abgewiesen, 0) << "no kill came during the copy";
    }
}

// The suite runs only with a local collection open.
INSTANTIATE_TEST_SUITE_P(Arten, DatenbankKopieTest, ::testing::Values(DbKind::Local), OffeneSammlung::Name);

TEST(DatenbankKopie, OhneQuelleWirdNichtsKopiert)
{
    // Upload with a PostgreSQL type and no local path: the recorder's dialog returns nothing, so
    // the copy ends with KeineQuelle after asking and then reporting the missing file.
    GlobaleDaten::DatenbankTyp = DbKind::PostgreSql;
    GlobaleDaten::DatenbankPfad.clear();
    Aufzeichnung a;
    EXPECT_EQ(DatenbankKopie::KopiereLokalZumServer(a, u"99.0"_s), DatenbankKopie::Status::KeineQuelle);
    EXPECT_EQ(a.meldungen, (QStringList{u"Please select the local database file in the following dialog."_s,
                                        u"You selected no local database."_s}));

    // Port 1 on the loopback address is taken as unreachable; the globals describe a server, so
    // the download is offered, but connecting ends it with one message.
    GlobaleDaten::DatenbankHost = u"127.0.0.1"_s;
    GlobaleDaten::DatenbankPort = 1;
    GlobaleDaten::DatenbankName = u"nichts"_s;
    Aufzeichnung b;
    EXPECT_TRUE(DatenbankKopie::DownloadAngeboten());
    EXPECT_EQ(DatenbankKopie::KopiereServerZuLokal(b), DatenbankKopie::Status::KeineQuelle);
    ASSERT_EQ(b.meldungen.size(), 1);
    EXPECT_TRUE(b.meldungen[0].startsWith(u"No conection to the server"_s));
    // The globals are reset both for the offer check below and for the tests that follow, which
    // share them.
    GlobaleDaten::DatenbankTyp = 0;
    GlobaleDaten::DatenbankHost.clear();
    GlobaleDaten::DatenbankName.clear();
    EXPECT_FALSE(DatenbankKopie::DownloadAngeboten());
}

} // namespace
