// Reorganisation, the catalogue test, the integrity check and the journal.
#include "OffeneSammlung.h"

#include "core/GlobaleDaten.h"
#include "db/Arbeitsanzeige.h"
#include "db/Wartung.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Aufzeichnung : Arbeitsanzeige {
    QStringList hinweise;
    QStringList meldungen;
    int enden = 0;
    void Start(const QString &h, int) override { hinweise << h; }
    void Ende() override { ++enden; }
    void Meldung(const QString &t) override { meldungen << t; }
};

class WartungTest : public OffeneSammlung
{
};

TEST_P(WartungTest, ReorganisierenLeertPufferUndBleibtGesund)
{
    GlobaleDaten::VorgabePuffer.insert(u"x"_s, u"alt"_s);
    GlobaleDaten::KategorienPuffer.insert(u"y"_s, u"alt"_s);
    Aufzeichnung a;
    const auto ergebnis = Hilfsroutinen::Reorganisieren(db(), a, true);
    EXPECT_EQ(ergebnis, istPg() ? Hilfsroutinen::Integritaet::NichtPruefbar : Hilfsroutinen::Integritaet::Gesund);
    EXPECT_TRUE(GlobaleDaten::VorgabePuffer.isEmpty());
    EXPECT_TRUE(GlobaleDaten::KategorienPuffer.isEmpty());
    EXPECT_EQ(a.hinweise, QStringList{u"Reorganize"_s});
    EXPECT_EQ(a.enden, 1);
    EXPECT_TRUE(a.meldungen.isEmpty());
    EXPECT_FALSE(db().inTransaction());
}

// New local files keep pointer maps (columns after large pictures read fast);
// reorganising gives an older file the same layout.
TEST_P(WartungTest, LokaleDateiBekommtZeigerSeiten)
{
    if (istPg())
        GTEST_SKIP() << "local files only";
    EXPECT_EQ(DbTest::Anzahl(db(), u"PRAGMA auto_vacuum"_s), 2);
    ASSERT_TRUE(db().execute(u"PRAGMA auto_vacuum = NONE"_s));
    ASSERT_TRUE(db().execute(u"VACUUM"_s));
    ASSERT_EQ(DbTest::Anzahl(db(), u"PRAGMA auto_vacuum"_s), 0);
    Aufzeichnung a;
    Hilfsroutinen::Reorganisieren(db(), a, false);
    EXPECT_EQ(DbTest::Anzahl(db(), u"PRAGMA auto_vacuum"_s), 2);
}

TEST_P(WartungTest, KatalogMitLueckeWirdNeuGefuellt)
{
    ASSERT_TRUE(db().execute(u"DELETE FROM ListenAusgabe WHERE FeldDeutsch = 'Wagen Nr. (Zugbildung)'"_s));
    ASSERT_TRUE(db().execute(u"UPDATE ListenAusgabe SET ModellListe = ? WHERE FeldDeutsch = 'Baureihe'"_s, {false}));
    db().commit();
    EXPECT_TRUE(Hilfsroutinen::TesteListenAusgbe(db()));
    EXPECT_EQ(DbTest::Anzahl(db(), u"SELECT count(*) FROM ListenAusgabe"_s), 93);
    EXPECT_TRUE(Hilfsroutinen::FeldVorhanden(db(), u"Wagen Nr. (Zugbildung)"_s));
    // A complete catalogue with an extra row is left as it is.
    ASSERT_TRUE(db().execute(u"INSERT INTO ListenAusgabe (ID, FeldDeutsch) VALUES ('x', 'Extra')"_s));
    db().commit();
    EXPECT_TRUE(Hilfsroutinen::TesteListenAusgbe(db()));
    EXPECT_EQ(DbTest::Anzahl(db(), u"SELECT count(*) FROM ListenAusgabe"_s), 94);
}

TEST_P(WartungTest, ReIndexNurEigeneTabellen)
{
    EXPECT_TRUE(Hilfsroutinen::ReIndex(db(), u"Modelle"_s));
    EXPECT_FALSE(Hilfsroutinen::ReIndex(db(), u"Modelle; DROP TABLE Modelle"_s));
}

INSTANTIATE_TEST_SUITE_P(Arten, WartungTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);

TEST(Wartung, BeschaedigteDateiWirdAlsFehlerhaftGemeldet)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"kaputt.rsd"_s);
    {
        auto db = Connection::createLocal(pfad);
        ASSERT_TRUE(db->createDatabaseFile());
        db->execute(u"CREATE TABLE t (a VarChar)"_s);
        for (int i = 0; i < 2000; ++i)
            db->execute(u"INSERT INTO t VALUES (?)"_s, {QString(200, u'x')});
        db->commit();
        db->close();
    }
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(8192);
    f.write(QByteArray(4096, '\x55'));
    f.close();
    auto db = Connection::createLocal(pfad);
    db->connect();
    Aufzeichnung a;
    EXPECT_EQ(Hilfsroutinen::DBIntegrity(*db, a), Hilfsroutinen::Integritaet::Fehlerhaft);
    ASSERT_FALSE(a.meldungen.isEmpty());
    EXPECT_TRUE(a.meldungen.first().startsWith(u"While checking the database errors occured."_s));
}

TEST(Wartung, JournalWirdNieGeloescht)
{
    QTemporaryDir ordner;
    GlobaleDaten::DatenbankPfad = ordner.filePath(u"Trains.rsd"_s);
    for (const QString &p : QStringList{GlobaleDaten::DatenbankPfad, GlobaleDaten::DatenbankPfad + u"-journal"_s}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile journal(GlobaleDaten::DatenbankPfad + u"-journal"_s);
    journal.open(QIODevice::ReadWrite);
    journal.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime);
    journal.close();
    EXPECT_TRUE(Hilfsroutinen::LoescheJournalDatei());
    EXPECT_TRUE(journal.exists());
    GlobaleDaten::DatenbankPfad.clear();
    EXPECT_FALSE(Hilfsroutinen::LoescheJournalDatei());
}

} // namespace
