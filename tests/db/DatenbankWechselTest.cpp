// Switching the open collection: a failed switch leaves the previous
// database open; a successful one empties the caches and marks the main window.
#include "OffeneSammlung.h"

#include "TestSupport.h"

#include "core/GlobaleDaten.h"
#include "core/QuitRequest.h"
#include "db/DBAnlegen.h"
#include "db/DatenbankOeffnen.h"
#include "db/DatenbankWechsel.h"
#include "db/UniqueID.h"
#include "db/Voreinstellungen.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// Test double for the switch's user interface. Every call is counted or recorded; FrageKopie
// records the direction asked, throws QuitRequest when `beendet` is set, runs a real copy when
// `echteKopie` is set, and otherwise returns the preset answer, empty by default.
struct TestOberflaeche : WechselOberflaeche {
    QStringList meldungen;
    int geschlossen = 0;
    int aktualisiert = 0;
    const Connection *beimAktualisieren = nullptr; // the open database the refresh read
    QList<bool> fragen;
    std::optional<DatenbankKopie::Status> antwort;
    bool echteKopie = false;
    bool beendet = false; // a quit request ends the copy half way

    void Meldung(const QString &t) override { meldungen << t; }
    void FensterSchliessen() override { ++geschlossen; }
    void HauptfensterAktualisieren() override
    {
        ++aktualisiert;
        // Keeping the open database at the moment of the refresh shows which collection the main
        // window read.
        beimAktualisieren = GlobaleDaten::Datenbank.get();
    }
    std::optional<DatenbankKopie::Status> FrageKopie(bool zumServer) override
    {
        fragen << zumServer;
        if (beendet)
            throw QuitRequest();
        if (echteKopie)
            return zumServer ? DatenbankKopie::KopiereLokalZumServer(*this, u"99.0"_s)
                             : DatenbankKopie::KopiereServerZuLokal(*this);
        return antwort;
    }
};

class DatenbankWechselTest : public OffeneSammlung
{
};

TEST_P(DatenbankWechselTest, UngueltigeDateiLaesstDieOffeneDatenbank)
{
    Connection *vorher = GlobaleDaten::Datenbank.get();
    const int typ = GlobaleDaten::DatenbankTyp;
    const QString kein = m_ordner.filePath(u"kein.rsd"_s);
    QFile f(kein);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 5000 bytes of 'z' make a file that cannot be opened as a collection.
    f.write(QByteArray(5000, 'z'));
    f.close();
    TestOberflaeche ui;
    EXPECT_FALSE(DatenbankWechsel::LokalOeffnen(ui, kein, u"99.0"_s));
    // After the refusal the same connection object stays in place and connected, the type is
    // unchanged, one message was shown and the window was not closed.
    EXPECT_EQ(GlobaleDaten::Datenbank.get(), vorher);
    EXPECT_TRUE(vorher->isConnected());
    EXPECT_EQ(GlobaleDaten::DatenbankTyp, typ);
    EXPECT_EQ(ui.meldungen.size(), 1);
    EXPECT_EQ(ui.geschlossen, 0);
}

// A file that is no collection or is cut short gets one clear message that
// names it, the same at start-up (before the database choice) as from the menu.
TEST_P(DatenbankWechselTest, UnbrauchbareDateiMeldetSichBeimStartWieImMenue)
{
    const QString sammlung = m_ordner.filePath(u"Voll.rsd"_s);
    // A real collection is made first so its first half can serve as the truncated file.
    ASSERT_EQ(DBAnlegen::LegeDateiAn(sammlung, DbKind::Local, DbTest::Zaehler()), DBAnlegen::Ergebnis::Ok);
    QFile voll(sammlung);
    ASSERT_TRUE(voll.open(QIODevice::ReadOnly));
    const QByteArray inhalt = voll.readAll();
    const std::pair<const char *, QByteArray> dateien[] = {
        {"Unsinn.rsd", QByteArray(5000, 'z')},
        {"Gekuerzt.rsd", inhalt.left(inhalt.size() / 2)},
    };
    for (const auto &[name, bytes] : dateien) {
        const QString pfad = m_ordner.filePath(QLatin1String(name));
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        Connection *vorher = GlobaleDaten::Datenbank.get();
        // The start-up path is tried first; its message becomes the expected text for the menu
        // path.
        const DatenbankOeffnen::Ausgang start = DatenbankOeffnen::OeffneLokal(pfad);
        EXPECT_EQ(start.ergebnis, DatenbankOeffnen::Ergebnis::Fehlgeschlagen) << name;
        EXPECT_TRUE(start.meldung.contains(pfad)) << name << ": " << start.meldung.toStdString();
        TestOberflaeche ui;
        EXPECT_FALSE(DatenbankWechsel::LokalOeffnen(ui, pfad, u"99.0"_s));
        // From the menu exactly one message appears, identical to the start-up one.
        EXPECT_EQ(ui.meldungen, QStringList{start.meldung}) << name;
        EXPECT_EQ(GlobaleDaten::Datenbank.get(), vorher);
    }
}

TEST_P(DatenbankWechselTest, UnerreichbarerServerLaesstDieOffeneDatenbank)
{
    Connection *vorher = GlobaleDaten::Datenbank.get();
    TestOberflaeche ui;
    // Port 1 on the loopback address is taken as unreachable; the password is the text the message
    // must not contain.
    const ServerSettings s{u"db"_s, u"127.0.0.1"_s, 1, u"anna"_s, u"geheim"_s};
    EXPECT_FALSE(DatenbankWechsel::ServerOeffnen(ui, DbKind::PostgreSql, s, u"99.0"_s));
    // Opening and creating both fail, one message each, so two in all; only the first is checked
    // for the password and the host.
    EXPECT_FALSE(DatenbankWechsel::ServerNeu(ui, DbKind::PostgreSql, s, u"99.0"_s));
    EXPECT_EQ(GlobaleDaten::Datenbank.get(), vorher);
    ASSERT_EQ(ui.meldungen.size(), 2);
    EXPECT_FALSE(ui.meldungen[0].contains(u"geheim"_s)) << "the password is never shown";
    EXPECT_TRUE(ui.meldungen[0].contains(u"127.0.0.1"_s));
}

TEST_P(DatenbankWechselTest, OeffnenEinerAnderenDatei)
{
    DbTest::LeereDatenbank andere = NeueSammlung(DbKind::Local, u"Andere.rsd"_s);
    ASSERT_TRUE(andere.db);
    // The other collection holds an ID that the next unique ID must exceed after the switch.
    andere.db->execute(u"INSERT INTO Modelle (ID) VALUES ('88888888888')"_s);
    andere.db->commit();
    // The file is closed so the switch opens it itself.
    andere.db->close();
    // One entry in each cache makes their emptying visible.
    GlobaleDaten::VorgabePuffer.insert(u"a"_s, u"b"_s);
    GlobaleDaten::KategorienPuffer.insert(u"a"_s, u"b"_s);
    TestOberflaeche ui;
    ASSERT_TRUE(DatenbankWechsel::LokalOeffnen(ui, m_ordner.filePath(u"Andere.rsd"_s), u"99.0"_s));
    EXPECT_EQ(GlobaleDaten::DatenbankTyp, DbKind::Local);
    EXPECT_EQ(GlobaleDaten::DatenbankPfad, m_ordner.filePath(u"Andere.rsd"_s));
    EXPECT_TRUE(GlobaleDaten::VorgabePuffer.isEmpty());
    EXPECT_TRUE(GlobaleDaten::KategorienPuffer.isEmpty());
    EXPECT_TRUE(GlobaleDaten::VorEin->IstOffen(u"Modelle"_s));
    // The old window is closed once and the main window refreshed once.
    EXPECT_EQ(ui.geschlossen, 1);
    EXPECT_EQ(ui.aktualisiert, 1);
    EXPECT_GT(Hilfsroutinen::GetUniqueID().toDouble(), 88888888888.0) << "IDs rise above the new collection's IDs";
}

TEST_P(DatenbankWechselTest, NeuerServerMitFehlgeschlagenerKopieBleibtBeimAlten)
{
    MQ_REQUIRE_PG(pg);
    (void)pg;
    Connection *vorher = GlobaleDaten::Datenbank.get();
    DbTest::PgDatenbank leer;
    ASSERT_TRUE(leer.ok());
    const ServerSettings s = leer.verbinde()->serverSettings();
    TestOberflaeche ui;
    // The copy question is answered with a failure without copying anything.
    ui.antwort = DatenbankKopie::Status::Fehlgeschlagen;
    EXPECT_FALSE(DatenbankWechsel::ServerNeu(ui, DbKind::PostgreSql, s, u"99.0"_s));
    // Exactly one question, towards the server (true).
    EXPECT_EQ(ui.fragen, QList<bool>{true});
    EXPECT_EQ(GlobaleDaten::Datenbank.get(), vorher);
    // A refresh still happens and reads the database that stays open, and the type stays local.
    EXPECT_EQ(ui.beimAktualisieren, vorher) << "the list refreshes from the database that stays open";
    EXPECT_EQ(GlobaleDaten::DatenbankTyp, DbKind::Local);
}

TEST_P(DatenbankWechselTest, NeuerServerMitKopieUndZurueck)
{
    MQ_REQUIRE_PG(pg);
    (void)pg;
    // Model 4711 must be found on the server after the real upload.
    FuegeModellEin(u"4711"_s);
    DbTest::PgDatenbank leer;
    ASSERT_TRUE(leer.ok());
    const ServerSettings s = leer.verbinde()->serverSettings();
    TestOberflaeche ui;
    ui.echteKopie = true;
    ASSERT_TRUE(DatenbankWechsel::ServerNeu(ui, DbKind::PostgreSql, s, u"99.0"_s)) << ui.meldungen.join(u'|').toStdString();
    EXPECT_EQ(GlobaleDaten::DatenbankTyp, DbKind::PostgreSql);
    EXPECT_EQ(GlobaleDaten::Datenbank->kind(), DbKind::PostgreSql);
    EXPECT_EQ(DbTest::Anzahl(db(), u"SELECT count(*) FROM Modelle WHERE ID = '4711'"_s), 1);
    EXPECT_EQ(ui.aktualisiert, 1);

    // Back down into a new local file, offered because a PostgreSQL server was open.
    TestOberflaeche runter;
    runter.echteKopie = true;
    const QString datei = m_ordner.filePath(u"Runter.rsd"_s);
    // The globals now describe the server from the step above, so creating a local file asks once
    // for the download (false).
    ASSERT_TRUE(DatenbankWechsel::LokalNeu(runter, datei)) << runter.meldungen.join(u'|').toStdString();
    EXPECT_EQ(runter.fragen, QList<bool>{false});
    EXPECT_EQ(GlobaleDaten::DatenbankTyp, DbKind::Local);
    EXPECT_EQ(GlobaleDaten::DatenbankPfad, datei);
    EXPECT_EQ(DbTest::Anzahl(db(), u"SELECT count(*) FROM Modelle WHERE ID = '4711'"_s), 1);
}

TEST_P(DatenbankWechselTest, BeendenWaehrendDerKopieLaesstDieOffeneDatenbank)
{
    // The globals still describe a PostgreSQL server, so a new local file offers the download.
    Connection *vorher = GlobaleDaten::Datenbank.get();
    // Only the globals are set to a server; the open connection stays the local one.
    GlobaleDaten::DatenbankTyp = DbKind::PostgreSql;
    GlobaleDaten::DatenbankHost = u"db.local"_s;
    GlobaleDaten::DatenbankName = u"bahn"_s;
    TestOberflaeche ui;
    ui.beendet = true;
    const QString datei = m_ordner.filePath(u"Halb.rsd"_s);
    // The QuitRequest thrown from the copy question passes out of LokalNeu unchanged.
    EXPECT_THROW(DatenbankWechsel::LokalNeu(ui, datei), QuitRequest);
    EXPECT_EQ(ui.fragen, QList<bool>{false});
    EXPECT_EQ(GlobaleDaten::Datenbank.get(), vorher);
    EXPECT_EQ(GlobaleDaten::DatenbankTyp, DbKind::PostgreSql) << "nothing was switched";
    // The new file must be gone after the quit.
    EXPECT_FALSE(QFile::exists(datei)) << "the half-filled file is not left as a collection";
    // Host and name are cleared so the following tests see no server.
    GlobaleDaten::DatenbankHost.clear();
    GlobaleDaten::DatenbankName.clear();
}

INSTANTIATE_TEST_SUITE_P(Arten, DatenbankWechselTest, ::testing::Values(DbKind::Local), OffeneSammlung::Name);

} // namespace
