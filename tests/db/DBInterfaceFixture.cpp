/*
 * Prepares every parameterized test over a fresh database. For the local kind it is an SQLite file
 * in a temporary folder; for the other kind it is a PostgreSQL database from DbTest::PgDatenbank.
 * SetUp creates the schema and installs the connection as GlobaleDaten::Datenbank, so the
 * data-access functions under test work on it. It then fills a fixed collection of rows and
 * commits them. The helpers insert rows, store pictures the way each kind does, and read IDs and
 * tombstones back. TearDown rolls back and closes the connection before dropping it and the
 * server, so uncommitted changes of a test never reach the next one.
 */
#include "DBInterfaceFixture.h"

#include "TestSupport.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"
#include "db/Schema.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

// Names the instantiated tests by kind, so that every test runs as an SQLite and a PostgreSQL
// variant with a readable suffix.
std::string DbArtName(const ::testing::TestParamInfo<DbArt> &info)
{
    return info.param == DbArt::Lokal ? "SQLite" : "PostgreSQL";
}

// gtest calls this overload when it prints the parameter in failure messages, so failures show the
// same two names.
void PrintTo(DbArt art, std::ostream *os)
{
    *os << (art == DbArt::Lokal ? "SQLite" : "PostgreSQL");
}

QStringList Ids(const DBInterface::Auswahl &auswahl, const QString &spalte)
{
    if (!auswahl)
        return {u"<none>"_s};
    QStringList ids;
    for (auswahl->moveFirst(); !auswahl->eof(); auswahl->moveNext())
        ids.append(auswahl->text(spalte));
    // Rewinds after the walk so the caller can still read fields of the first row, as the delete
    // tests do after checking a single ID.
    auswahl->moveFirst();
    return ids;
}

void DBInterfaceTest::SetUp()
{
    std::unique_ptr<Connection> verbindung;
    // The SQLite file lives in m_ordner, which exists as long as the fixture does.
    if (GetParam() == DbArt::Lokal) {
        ASSERT_TRUE(m_ordner.isValid());
        verbindung = Connection::createLocal(m_ordner.filePath(u"Trains.rsd"_s));
        ASSERT_TRUE(verbindung->createDatabaseFile()) << verbindung->errorMessage().toStdString();
    } else {
        MQ_REQUIRE_PG(pg);
        (void)pg;
        // The server is kept in a member so that TearDown can release it after the connection that
        // points into it is gone.
        m_server = std::make_unique<DbTest::PgDatenbank>();
        ASSERT_TRUE(m_server->ok()) << m_server->fehler().toStdString();
        verbindung = m_server->verbinde();
        ASSERT_TRUE(verbindung->isConnected()) << verbindung->errorMessage().toStdString();
    }
    // Schema creation and its commit are asserted together, and the connection's error text is
    // printed when either fails; a fatal assertion here ends the test before any rows exist.
    ASSERT_TRUE(Schema::ErstelleSchema(*verbindung, verbindung->kind()) && verbindung->commit())
        << verbindung->errorMessage().toStdString();
    // The global must be set before the collection is filled, because fuege and bild reach the
    // database only through db().
    GlobaleDaten::Datenbank = std::move(verbindung);
    fuelleSammlung();
    // Committing makes the fixture the baseline that the tests' rollbacks return to; without it a
    // rollback would also remove the collection.
    ASSERT_TRUE(db().commit());
}

void DBInterfaceTest::TearDown()
{
    // The guard is needed because a test may already have reset the global; rollback discards
    // whatever a test left uncommitted.
    if (GlobaleDaten::Datenbank) {
        GlobaleDaten::Datenbank->rollback();
        GlobaleDaten::Datenbank->close();
    }
    GlobaleDaten::Datenbank.reset();
    m_server.reset();
}

// Precondition: GlobaleDaten::Datenbank is set; after a test resets it, this must not be called.
Connection &DBInterfaceTest::db()
{
    return *GlobaleDaten::Datenbank;
}

// Every pair becomes one column of the new row; columns not named keep the table's defaults, and a
// failed insert reports the connection's error text.
void DBInterfaceTest::fuege(const QString &tabelle, const Spalten &spalten)
{
    DatabaseRecord zeile;
    for (const auto &[name, wert] : spalten)
        zeile.setColumn(name, wert);
    ASSERT_TRUE(db().insertRecord(tabelle, zeile)) << db().errorMessage().toStdString();
}

// SQLite stores the picture bytes in the column itself. PostgreSQL writes them as a large object
// and stores its number as a qint64, which grossesObjektDa later looks up.
QVariant DBInterfaceTest::bild(const QByteArray &daten)
{
    if (!istPostgres())
        return daten;
    return qint64(db().largeObjectWrite(daten));
}

// Counts the catalog rows for that large-object number; only exactly one row counts as present. A
// failed query gives false, and the catalog exists on PostgreSQL only.
bool DBInterfaceTest::grossesObjektDa(const QVariant &nummer)
{
    auto rs = db().select(u"select count(*) as n from pg_largeobject_metadata where oid = ?"_s,
                          {nummer.toLongLong()});
    return rs && rs->integer(u"n"_s) == 1;
}

// The table name is pasted into the statement text. IDs are text, so "order by ID" puts "10" and
// "11" before "9", which is the order the expected lists use.
QStringList DBInterfaceTest::idsVon(const QString &tabelle)
{
    return Ids(db().select(u"select ID from "_s + tabelle + u" order by ID"_s));
}

// Starts at the set's first row as the select leaves it. A null set yields an empty list, the same
// as an empty log.
QStringList DBInterfaceTest::grabsteine()
{
    QStringList liste;
    auto rs = DBInterface::DBSelGeloescht();
    for (; rs && !rs->eof(); rs->moveNext())
        liste.append(rs->text(u"LoeschTabelle"_s) + u':' + rs->text(u"LoeschID"_s));
    return liste;
}

// PostgreSQL needs a plpgsql trigger function that raises an exception, while SQLite aborts inside
// the trigger body. The commit keeps the trigger in place across the rollbacks the test then
// makes.
void DBInterfaceTest::sperreLoeschen(const QString &tabelle)
{
    if (istPostgres()) {
        ASSERT_TRUE(db().execute(u"create or replace function mq_sperre() returns trigger as "
                                 "'begin raise exception ''gesperrt''; end' language plpgsql"_s));
        ASSERT_TRUE(db().execute(u"create trigger mq_sperre before delete on "_s + tabelle
                                 + u" for each row execute function mq_sperre()"_s));
    } else {
        ASSERT_TRUE(db().execute(u"create trigger mq_sperre before delete on "_s + tabelle
                                 + u" begin select raise(abort, 'gesperrt'); end"_s));
    }
    ASSERT_TRUE(db().commit());
}

// The values cover the edge cases the tests need: IDs 9, 10 and 11 to show text order; quotes in
// "O'Brien", "O'Neil" and "S'9"; an umlaut, "_" and "%" in model 9 and a backslash in model 11;
// category 35 on level 5 under a mother "77" that has no row; and Aktion 301 and Ersatzteil type
// 401, which have no Vorgabewerte row.
void DBInterfaceTest::fuelleSammlung()
{
    // Lebenslauf 41 is dated thirty years before this day, so ordering by date puts 41 ahead of
    // 40.
    const QDateTime tag(QDate(2020, 5, 1), QTime(0, 0));
    for (const auto &[id, art, wert] : {std::tuple{"100", "Hersteller", "Alpha"}, {"101", "Hersteller", "O'Brien"},
                                        {"200", "Ort", "Keller"}, {"201", "Ort", "Dachboden"},
                                        {"300", "Aktion", "Wartung"}, {"400", "Ersatzteil", "Motor"},
                                        {"500", "Zugbildung", "Nachtzug"}})
        fuege(u"Vorgabewerte"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"Art"_s, QString::fromUtf8(art)},
                                  {u"Wert"_s, QString::fromUtf8(wert)}});
    for (const auto &[id, ebene, mutter, nummer, wert] :
         {std::tuple{"31", 1, "Top", "1", "Lok"}, {"32", 1, "Top", "2", "Wagen"}, {"33", 2, "1", "11", "Dampf"},
          {"34", 2, "1", "12", "Diesel"}, {"35", 5, "77", "55", "Tief"}})
        fuege(u"Kategorien"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"Ebene"_s, ebene},
                                {u"MotherNummer"_s, QString::fromUtf8(mutter)}, {u"Nummer"_s, QString::fromUtf8(nummer)},
                                {u"Wert"_s, QString::fromUtf8(wert)}});

    // The picture value is kept in a member so the delete tests can check whether its large object
    // still exists.
    m_bildModell10 = bild("png-1");
    fuege(u"Modelle"_s, {{u"ID"_s, u"10"_s}, {u"Baureihe"_s, u"BR 01"_s}, {u"Hersteller"_s, u"100"_s},
                         {u"Haendler"_s, u"h1"_s}, {u"Epoche"_s, u"e1"_s}, {u"Gesellschaft"_s, u"g1"_s},
                         {u"Bewertung"_s, u"b1"_s}, {u"Ort"_s, u"200"_s}, {u"Kategorie1"_s, u"1"_s},
                         {u"Kategorie2"_s, u"11"_s}, {u"ArtikelNummer"_s, u"A-1"_s}, {u"BetriebsNr"_s, u"01 001"_s},
                         {u"SerienNummer"_s, u"S1"_s}, {u"Anzahl"_s, 1}, {u"KaufPreis"_s, 1000},
                         {u"KaufDatum"_s, tag}, {u"ErstProduktJahr"_s, 1990},
                         {u"Bild1Pict"_s, m_bildModell10}, {u"Bild1Pfad"_s, u"/bilder/b1.png"_s}});
    fuege(u"Modelle"_s, {{u"ID"_s, u"9"_s}, {u"Baureihe"_s, u"Äpfel_Zug 50% O'Neil"_s}, {u"Hersteller"_s, u"101"_s},
                         {u"Epoche"_s, u"e2"_s}, {u"Kategorie1"_s, u"2"_s}, {u"Kategorie5"_s, u"55"_s},
                         {u"Ort"_s, u"200"_s}, {u"SerienNummer"_s, u"S'9"_s}, {u"Anzahl"_s, 2}});
    fuege(u"Modelle"_s, {{u"ID"_s, u"11"_s}, {u"Baureihe"_s, u"äpfelzug 500 c:\\x"_s}, {u"Hersteller"_s, u"100"_s},
                         {u"Kategorie1"_s, u"1"_s}, {u"Kategorie2"_s, u"12"_s}, {u"Ort"_s, u"201"_s},
                         {u"ArtikelNummer"_s, u"A-1"_s}, {u"Anzahl"_s, 1}});

    // Historie 20 is dated 2020 and 21 is dated 2019, so by date model 10's rows come as 21, 20.
    // Only 22 gets Aktion 301.
    for (const auto &[id, modell, jahr] : {std::tuple{"20", "10", 2020}, {"21", "10", 2019}, {"22", "11", 2018}})
        fuege(u"Historie"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"ModellID"_s, QString::fromUtf8(modell)},
                              {u"Aktion"_s, id == std::string_view("22") ? u"301"_s : u"300"_s},
                              {u"Datum"_s, QDateTime(QDate(jahr, 1, 1), QTime(0, 0))}});
    // Parts 10 and 9 both belong to Historie 20, with article numbers B and A, so text order of ID
    // and article order differ.
    for (const auto &[id, historie, art, nummer] :
         {std::tuple{"10", "20", "400", "B"}, {"9", "20", "400", "A"}, {"12", "22", "401", "C"}})
        fuege(u"ErsatzTeile"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"HistorieID"_s, QString::fromUtf8(historie)},
                                 {u"Art"_s, QString::fromUtf8(art)}, {u"ArtikelNummer"_s, QString::fromUtf8(nummer)},
                                 {u"Anzahl"_s, 1}});

    m_bildLeben40 = bild("png-40");
    fuege(u"Lebenslauf"_s, {{u"ID"_s, u"40"_s}, {u"ModellID"_s, u"10"_s}, {u"VonDatum"_s, tag},
                            {u"BildPict"_s, m_bildLeben40}, {u"BildPfad"_s, u"/bilder/l40.png"_s}});
    fuege(u"Lebenslauf"_s, {{u"ID"_s, u"41"_s}, {u"ModellID"_s, u"10"_s}, {u"VonDatum"_s, tag.addYears(-30)}});
    fuege(u"Lebenslauf"_s, {{u"ID"_s, u"42"_s}, {u"ModellID"_s, u"11"_s}, {u"VonDatum"_s, tag}});

    m_bildDoku50 = bild("png-50");
    fuege(u"Dokumente"_s, {{u"ID"_s, u"50"_s}, {u"ModellID"_s, u"10"_s}, {u"BildPict"_s, m_bildDoku50},
                           {u"DateiPfadAbs"_s, u"/docs/a.pdf"_s}});
    fuege(u"Dokumente"_s, {{u"ID"_s, u"51"_s}, {u"ModellID"_s, u"10"_s}});
    fuege(u"Dokumente"_s, {{u"ID"_s, u"52"_s}, {u"ModellID"_s, u"11"_s}});

    // F2 on 60 and F1 on 61 make ordering by Funktion give 61, 60.
    for (const auto &[id, modell, funktion] : {std::tuple{"60", "10", "F2"}, {"61", "10", "F1"}, {"62", "11", "F0"}})
        fuege(u"Funktionen"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"ModellID"_s, QString::fromUtf8(modell)},
                                {u"Funktion"_s, QString::fromUtf8(funktion)}});
    for (const auto &[id, modell, zug] : {std::tuple{"70", "10", "500"}, {"71", "11", "500"}, {"72", "11", "501"}})
        fuege(u"Zugbildung"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"ModellID"_s, QString::fromUtf8(modell)},
                                {u"Zug"_s, QString::fromUtf8(zug)}});
    // Nummer 3, 1 and 2 make ordering by Nummer give 81, 82, 80; only 80 and 81 are in Bereich 1.
    for (const auto &[id, nummer, feld, bereich] :
         {std::tuple{"80", 3, "Baureihe", 1}, {"81", 1, "Kategorie 1", 1}, {"82", 2, "Datum", 3}})
        fuege(u"ListenAusgabe"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"Nummer"_s, nummer},
                                   {u"FeldDeutsch"_s, QString::fromUtf8(feld)}, {u"Bereich"_s, bereich}});
}

// Each TEST_P below runs once per kind, with DbArtName supplying the suffix.
INSTANTIATE_TEST_SUITE_P(Arten, DBInterfaceTest, ::testing::Values(DbArt::Lokal, DbArt::Postgres), DbArtName);
