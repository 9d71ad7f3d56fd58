// Creating a new collection: the local file, its replacement, refusals and
// failures that must leave nothing half-made behind.
#include "DbTestHilfen.h"
#include "SammlungFixture.h"
#include "TestSupport.h"

#include "core/GlobaleDaten.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class DBAnlegenTest : public ::testing::Test
{
protected:
    // A known path and no open connection, so each test can tell whether a failed creation changed
    // the global state.
    void SetUp() override
    {
        GlobaleDaten::Datenbank.reset();
        GlobaleDaten::DatenbankPfad = QStringLiteral("/vorher/Trains.rsd");
    }
    void TearDown() override
    {
        // Both globals are cleared so the next test starts from nothing.
        GlobaleDaten::Datenbank.reset();
        GlobaleDaten::DatenbankPfad.clear();
    }
    // Lists only plain files, so leftovers from creation show up in the comparison.
    QStringList dateien() const { return QDir(ordner.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

    QTemporaryDir ordner;
};

TEST_F(DBAnlegenTest, NewLocalDatabaseBecomesTheOpenOne)
{
    const QString pfad = ordner.filePath(DBAnlegen::ResDBName());
    EXPECT_EQ(DBAnlegen::NeueLokaleDatenbank(pfad, DbKind::Local, DbTest::Zaehler()), DBAnlegen::Ergebnis::Ok);
    // A successful creation leaves a connected database in GlobaleDaten and records its path.
    ASSERT_TRUE(GlobaleDaten::Datenbank && GlobaleDaten::Datenbank->isConnected());
    EXPECT_EQ(GlobaleDaten::DatenbankPfad, pfad);
    EXPECT_EQ(DbTest::Anzahl(*GlobaleDaten::Datenbank, QStringLiteral("SELECT count(*) FROM Kategorien")), 748);
    // Only the new file is in the folder; nothing written during creation remains beside it.
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("Trains.rsd")}) << "no temporary file stays";
}

TEST_F(DBAnlegenTest, ExistingFileIsReplacedByAnEmptyCollection)
{
    const QString pfad = ordner.filePath(QStringLiteral("Alt.rsd"));
    ASSERT_EQ(DBAnlegen::LegeDateiAn(pfad, DbKind::Local, DbTest::Zaehler()), DBAnlegen::Ergebnis::Ok);
    {
        auto db = Connection::createLocal(pfad);
        ASSERT_TRUE(db->connect());
        db->execute(QStringLiteral("INSERT INTO Modelle (ID, Baureihe) VALUES (?, ?)"), {QStringLiteral("x"), QStringLiteral("V 200")});
        db->commit();
        db->close();
    }
    // Creating again on the same path replaces the file: the inserted model is gone and the
    // default rows are present again.
    ASSERT_EQ(DBAnlegen::LegeDateiAn(pfad, DbKind::Local, DbTest::Zaehler()), DBAnlegen::Ergebnis::Ok);
    auto db = Connection::createLocal(pfad);
    ASSERT_TRUE(db->connect());
    EXPECT_EQ(DbTest::Anzahl(*db, QStringLiteral("SELECT count(*) FROM Modelle")), 0);
    EXPECT_EQ(DbTest::Anzahl(*db, QStringLiteral("SELECT count(*) FROM Vorgabewerte")), 127);
}

TEST_F(DBAnlegenTest, FolderThatCannotTakeTheFileChangesNothing)
{
    // The folder "fehlt" does not exist, so the file cannot be created.
    const QString pfad = ordner.filePath(QStringLiteral("fehlt/Trains.rsd"));
    EXPECT_EQ(DBAnlegen::NeueLokaleDatenbank(pfad, DbKind::Local, DbTest::Zaehler()),
              DBAnlegen::Ergebnis::DateiNichtAngelegt);
    // The earlier path and the empty connection remain, and this result has no message of its own.
    EXPECT_EQ(GlobaleDaten::DatenbankPfad, QStringLiteral("/vorher/Trains.rsd"));
    EXPECT_FALSE(GlobaleDaten::Datenbank);
    EXPECT_TRUE(DBAnlegen::Meldung(DBAnlegen::Ergebnis::DateiNichtAngelegt).isEmpty());
}

TEST_F(DBAnlegenTest, TheOpenDatabaseIsNeverReplaced)
{
    const QString pfad = ordner.filePath(QStringLiteral("Offen.rsd"));
    ASSERT_EQ(DBAnlegen::NeueLokaleDatenbank(pfad, DbKind::Local, DbTest::Zaehler()), DBAnlegen::Ergebnis::Ok);
    GlobaleDaten::Datenbank->execute(QStringLiteral("INSERT INTO Modelle (ID) VALUES (?)"), {QStringLiteral("m1")});
    GlobaleDaten::Datenbank->commit();
    Connection *offen = GlobaleDaten::Datenbank.get();

    // Reached through another spelling of the same path.
    const QString andersGeschrieben = ordner.path() + QStringLiteral("/./Offen.rsd");
    EXPECT_EQ(DBAnlegen::NeueLokaleDatenbank(andersGeschrieben, DbKind::Local, DbTest::Zaehler()),
              DBAnlegen::Ergebnis::DateiOffen);
    // The open connection is the same object and still holds its model row.
    EXPECT_EQ(GlobaleDaten::Datenbank.get(), offen);
    EXPECT_EQ(DbTest::Anzahl(*offen, QStringLiteral("SELECT count(*) FROM Modelle")), 1);
    EXPECT_FALSE(DBAnlegen::Meldung(DBAnlegen::Ergebnis::DateiOffen).isEmpty());
}

TEST_F(DBAnlegenTest, QuitDuringCreationLeavesNoFileAndKeepsTheOldOne)
{
    const QString pfad = ordner.filePath(QStringLiteral("Trains.rsd"));
    QFile alt(pfad);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("old collection");
    alt.close();

    // The busy handler ends a running action with an exception; the ID
    // counter stands in for it here.
    int n = 0;
    // Throws on the 500th ID, partway through filling the new collection.
    const IdQuelle abbruch = [&n]() -> QString {
        if (++n == 500)
            throw std::runtime_error("quit");
        return QString::number(n);
    };
    // The exception leaves NeueLokaleDatenbank; afterwards the old file keeps its content, no
    // other file remains and the global path is unchanged.
    EXPECT_THROW(DBAnlegen::NeueLokaleDatenbank(pfad, DbKind::Local, abbruch), std::runtime_error);
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("Trains.rsd")});
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("old collection"));
    EXPECT_EQ(GlobaleDaten::DatenbankPfad, QStringLiteral("/vorher/Trains.rsd"));
}

// A failing statement: the creation reports it and leaves the database as it was.
class InhaltFehlerTest : public ::testing::TestWithParam<int>
{
};

TEST_P(InhaltFehlerTest, FailedStatementRollsEverythingBack)
{
    MQ_KIND_VORAUSSETZUNG(GetParam());
    QTemporaryDir ordner;
    DbTest::LeereDatenbank leer = DbTest::LeereDb(GetParam(), ordner);
    ASSERT_TRUE(leer.db && leer.db->isConnected());
    Connection &db = *leer.db;
    // A table of the collection already exists: its Create Table fails.
    ASSERT_TRUE(db.execute(QStringLiteral("Create Table Modelle (ID VarChar)")));
    ASSERT_TRUE(db.commit());

    EXPECT_FALSE(DBAnlegen::LegeInhaltAn(db, GetParam(), DbTest::Zaehler()));
    QStringList tabellen = db.tableNames();
    // Only the pre-existing table remains, so every table made before the failure was rolled back.
    EXPECT_EQ(tabellen.size(), 1) << tabellen.join(u',').toStdString();
    // The failure message is a fixed text.
    EXPECT_EQ(DBAnlegen::Meldung(DBAnlegen::Ergebnis::Fehler), QStringLiteral("Imposible to create database"));
}

// Runs for a local file and for PostgreSQL, with instance names from SammlungFixture::Name.
INSTANTIATE_TEST_SUITE_P(Arten, InhaltFehlerTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         SammlungFixture::Name);

} // namespace
