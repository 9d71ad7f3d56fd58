// Start-up and shutdown as a new user sees them: the folder choice, the
// database choice on the first start, the stored collection on the second.
#include "TestApp.h"
#include "VerwaisteKopie.h"

#include "core/BenutzerEinstellungen.h"
#include "core/Debug.h"
#include "core/FormatEinstellungen.h"
#include "core/EventWrapper.h"
#include "core/GlobaleDaten.h"
#include "core/Plattform.h"
#include "core/QuitRequest.h"
#include "core/Verbindungsdatei.h"
#include "db/DBAktualisieren.h"
#include "db/Datenbank.h"
#include "db/DatenbankOeffnen.h"
#include "db/Unversehrtheit.h"
#include "sql/RecordSet.h"
#include "sql/RecordSet.h"
#include "db/UniqueID.h"
#include "db/Voreinstellungen.h"
#include "menus/MenuRouter.h"
#include "modeleditor/ModellBearbeiten.h"
#include "modellist/Modelle.h"
#include "prefsdialog/VoreinMenue.h"
#include "sync/SyncDirekt.h"
#include "sync/SyncServer.h"
#include "refdata/KategorienBearbeiten.h"
#include "core/StringUtils.h"
#include "menus/HauptMenue.h"
#include "update/About.h"
#include "update/UpdatePruefen.h"
#include "update/VersionsSignatur.h"
#include "update/WebFetchKonfigurieren.h"
#include "widgets/CopyListe.h"
#include "widgets/FensterRoutinen.h"

#include "LoopbackServer.h"
#include "TestSchluessel.h"
#include "WidgetTestHilfen.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// An update server on loopback that offers version 4.2, signed with a key
// the program takes as its release key while this lives.
struct VersionsServer {
    // Members are built in declaration order, so the server and the key exist before the
    // constructor body registers the key and the reply, and they are destroyed only after the
    // destructor has cleared the key.
    LoopbackServer server;
    TestSchluessel schluessel;
    // The path the tests count requests on with Anfragen; the update check has to ask for this
    // same path, or every count stays at zero.
    const QString pfad = QStringLiteral("/Seiten/QuilVersion.txt");
    VersionsServer()
    {
        VersionsSignatur::SetzeSchluessel(schluessel.Oeffentlich());
        // The reply has status 200 and a body of a version line and notes joined by a carriage
        // return; the menu check in the update test expects its "current version" message for this
        // reply.
        server.Setze(pfad, {200, "4.2\rNotes"});
    }
    // Clearing the key in the destructor means a later test never checks signatures against this
    // test's key, even when an ASSERT ends the test early.
    ~VersionsServer() { VersionsSignatur::SetzeSchluessel({}); }
};

// Each test gets a fresh temporary root with a home and a program folder; every starte call runs
// the whole application loop once, so a test with several calls behaves like several process
// starts that share only the files on disk.
class StartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An invalid temporary directory would leave every path below pointing nowhere, so the
        // test stops here.
        ASSERT_TRUE(wurzel.isValid());
        QDir(wurzel.path()).mkpath(QStringLiteral("home"));
        QDir(wurzel.path()).mkpath(QStringLiteral("programm"));
        // The aggregate fills the members of Orte in declaration order; tests read programmOrdner
        // and benutzerOrdner back from it, and starte copies the whole struct into the app on each
        // run, so a test can change it before it calls starte.
        orte = {pfad("programm"), pfad("home/.config/Mac-Quil"), pfad("home")};
        // The cast is unchecked: the test binary's application object has to be a TestApp for the
        // recorded steps, messages, hints and hooks used below to exist.
        testApp = static_cast<TestApp *>(&App());
        // Every line the program sends to the system log is collected, so the portable and
        // no-folder tests can require that nothing was logged.
        Debug::SetzeSystemLog([this](const QString &text) { systemLog << text; });
    }
    void TearDown() override
    {
        // The callback captures this, so it is removed before the fixture goes away.
        Debug::SetzeSystemLog({});
        // Resetting the globals here keeps one test's database, preferences and sync state out of
        // the next test.
        vergiss();
    }
    // Builds paths under the temporary root; for example pfad("home") gives <root>/home. The name
    // is read as Latin-1, so only plain ASCII names are passed.
    QString pfad(const char *relativ) const { return QDir(wurzel.path()).filePath(QString::fromLatin1(relativ)); }
    // Reads orte at call time, so after a test clears benutzerOrdner the result is a bare file
    // name; the name is read as UTF-8.
    QString imBenutzerOrdner(const char *name) const { return QDir(orte.benutzerOrdner).filePath(QString::fromUtf8(name)); }

    // What a new process starts with.
    static void vergiss()
    {
        using namespace GlobaleDaten;
        // Each global a run sets is put back to its starting value, so the next starte sees no
        // database, no preferences, no connection file and no preference folder.
        SetzeFormatEinstellungen(nullptr);
        Datenbank.reset();
        VorEin.reset();
        Verbindungsdatei::InGlobale({});
        PrefOrdner.clear();
        DebugAusgeben = false;
        ForceQuit = false;
        // AutoBeenden starts out true; the switch test checks that closing all windows leaves it
        // that way.
        AutoBeenden = true;
        FensterStatusSpeichern = false;
        // A counter of 0 is what a run holds before it has loaded the stored one; the lost-counter
        // test relies on a quit in that state leaving the stored value alone.
        LastUniqueID = 0;
        BenutzerEinstellungen::VergissLaufwerte();
        SyncDirekt::Vergiss();
    }
    // The database choice of a first start: a new collection under the proposed name.
    static void NeueSammlung(WaehleDB &dialog)
    {
        // The save dialog is answered with its own proposal, so the new collection lands where the
        // program proposes; the tests then find it as Trains.rsd in the user folder.
        dialog.fragDateiSpeichern = [](QWidget *, const QString &, const QString &vorschlag) { return vorschlag; };
        dialog.Neu_Action();
    }
    // Runs the step once the main window's list is filled: the fill lets
    // timers run, so a step may otherwise start in the middle of it.
    static void NachDerFuellung(std::function<void()> schritt)
    {
        // With no main window open there is no fill to wait for, and the step runs at once.
        if (const Modelle *fenster = Modelle::Offen(); fenster && fenster->FuelltGerade()) {
            // Polls every 10 ms until the fill is over; the step is captured by value, so it
            // outlives this call through every retry.
            QTimer::singleShot(10, EventWrapper::Guard([schritt] { NachDerFuellung(schritt); }));
            return;
        }
        schritt();
    }
    // Runs the step once the start-up is done: the splash closes last, after
    // the list has been filled.
    // A run that ended during its start-up drops its step.
    static void NachDemStart(std::function<void()> schritt, int lauf)
    {
        // s_lauf is raised when starte begins a run and again when run returns, so a retry left
        // over from an earlier run no longer matches. Example: the third starte captures 5 and
        // leaves s_lauf at 6, so a retry still queued with 5 returns here.
        if (lauf != s_lauf)
            return;
        // The splash is waited for first because it closes last; while it is open the check
        // repeats every 10 ms, and only then is the fill waited for.
        if (About::Offen()) {
            QTimer::singleShot(10, EventWrapper::Guard([schritt, lauf] { NachDemStart(schritt, lauf); }));
            return;
        }
        NachDerFuellung(schritt);
    }
    // An inline static shared by all fixture instances, so the count keeps rising across tests and
    // a run number is never given out twice.
    static inline int s_lauf = 0;
    // One run of the program that quits as soon as the start-up is done.
    void starte(std::function<void(WaehleDB &)> waehle = {}, std::function<void()> danach = Quit::RequestQuietly)
    {
        // Clears what the previous run left in the globals and in the TestApp's recordings, so
        // every check after starte sees only this run.
        vergiss();
        testApp->schritte.clear();
        testApp->meldungen.clear();
        testApp->hinweise.clear();
        testApp->waehleAufrufe = 0;
        // echterStart, orte and waehle are set only for the duration of run and put back once it
        // returns.
        testApp->echterStart = true;
        testApp->orte = orte;
        // Tests leave waehle empty when the run should open the stored collection without the
        // database choice.
        testApp->waehle = std::move(waehle);
        const int lauf = ++s_lauf;
        // Two nested zero timers: the outer one fires on the first pass of event processing and
        // queues the inner one behind whatever that pass posted, and only then does polling with
        // NachDemStart begin.
        QTimer::singleShot(0, [danach, lauf] {
            QTimer::singleShot(0, EventWrapper::Guard([danach, lauf] { NachDemStart(danach, lauf); }));
        });
        // run blocks until the application quits; every queued step runs inside it, so the checks
        // after starte see the state the quit left behind.
        testApp->run();
        // Raising the counter again makes any retry still queued for this run return without doing
        // anything.
        ++s_lauf;
        testApp->echterStart = false;
        testApp->orte.reset();
        testApp->waehle = {};
    }

    QTemporaryDir wurzel;
    PrefOrdnerWahl::Orte orte;
    TestApp *testApp = nullptr;
    QStringList systemLog;
};

TEST_F(StartTest, FirstStartCreatesTheCollectionAndTheSecondOpensIt)
{
    // Unlike NeueSammlung, this choice also checks which file type the save dialog is asked for.
    starte([](WaehleDB &dialog) {
        dialog.fragDateiSpeichern = [](QWidget *, const QString &typ, const QString &vorschlag) {
            EXPECT_EQ(typ, QStringLiteral("Datenbank"));
            return vorschlag;
        };
        dialog.Neu_Action();
    });
    // The first start shows the database choice exactly once.
    EXPECT_EQ(testApp->waehleAufrufe, 1);
    EXPECT_TRUE(testApp->meldungen.isEmpty()) << qPrintable(testApp->meldungen.join(u'\n'));
    const QString sammlung = imBenutzerOrdner("Trains.rsd");
    ASSERT_TRUE(QFile::exists(sammlung));
    // The last recorded step is close, so the run came to its orderly end after it created the
    // collection.
    EXPECT_EQ(testApp->schritte.last(), QStringLiteral("close"));
    // The connection file in the user folder has to store the collection's path; the second start
    // below opens the collection from it.
    const auto verbindung = Verbindungsdatei::Lese(imBenutzerOrdner("Mac-Quil (Pref.)"));
    ASSERT_TRUE(verbindung);
    EXPECT_EQ(verbindung->typ, 3);
    EXPECT_EQ(verbindung->pfad, sammlung);
    // The first start writes a log in the user folder; only the first line, its header, is
    // checked, by prefix.
    QFile log(imBenutzerOrdner("MacQuilLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readLine().startsWith("Debugausgaben f\xc3\xbcr Mac-Dovrel 4.2 ("));

    // A second run with no choice callback has to open the stored collection by itself, asking
    // nothing.
    starte();
    EXPECT_EQ(testApp->waehleAufrufe, 0);
    ASSERT_TRUE(GlobaleDaten::Datenbank);
    EXPECT_EQ(GlobaleDaten::DatenbankPfad, sammlung);
    // A separate connection, opened after the run has ended, reads the schema version stored in
    // the created file.
    auto db = Connection::createLocal(sammlung);
    ASSERT_TRUE(db->connect());
    EXPECT_EQ(DBAktualisieren::GetDBSchema(*db), 15);
}

TEST_F(StartTest, AfterALostCounterTheNextIdIsAboveTheLargestOfTheCollection)
{
    starte(NeueSammlung);
    const QString sammlung = imBenutzerOrdner("Trains.rsd");
    // Reads the stored LastUniqueID straight from the file, or -1 when the row is missing.
    const auto gespeicherterZaehler = [&] {
        auto db = Connection::createLocal(sammlung);
        db->connect();
        auto zeile = db->select(QStringLiteral("SELECT Wert FROM Voreinstellung WHERE Feld = 'LastUniqueID'"));
        return zeile && !zeile->eof() ? zeile->text(QStringLiteral("Wert")).toLongLong() : -1;
    };
    {
        // A crash after rows with high IDs were written, before the counter was stored.
        auto db = Connection::createLocal(sammlung);
        ASSERT_TRUE(db->connect());
        // The row's ID lies far above the stored counter of 5, as if the counter update had been
        // lost.
        ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO Modelle (ID) VALUES ('900000000000')")));
        ASSERT_TRUE(db->execute(QStringLiteral("UPDATE Voreinstellung SET Wert = '5' WHERE Feld = 'LastUniqueID'")));
        db->commit();
    }
    QString neueId;
    starte({}, [&] {
        // Asked after start-up, so by then the counter has been loaded and checked against the
        // collection.
        neueId = Hilfsroutinen::GetUniqueID();
        Quit::RequestQuietly();
    });
    // With the counter at 5 and a row with ID 900000000000 in Modelle, a new ID can only be larger
    // if start-up raised the counter past the largest existing ID.
    EXPECT_GT(neueId.toLongLong(), 900000000000LL);
    EXPECT_GE(gespeicherterZaehler(), neueId.toLongLong()) << "the quit stores the counter";

    // A run that ends before it loaded the counter never lowers the stored one.
    const qint64 vorher = gespeicherterZaehler();
    // Setting the counter to 0 just before the quit puts the run in the state of one that never
    // loaded it; its quit must not write that 0.
    starte({}, [] {
        GlobaleDaten::LastUniqueID = 0;
        Quit::RequestQuietly();
    });
    EXPECT_EQ(gespeicherterZaehler(), vorher);
}

TEST_F(StartTest, StartDeletesWhatEndedRunsLeftAndTheHelpWindowKeepsItsFrame)
{
    // XDG_CACHE_HOME is saved and pointed into the temporary root, so the private temp folder lies
    // there; at the end it is restored, or unset if it was unset before.
    const QByteArray cacheVorher = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", pfad("cache").toLocal8Bit());
    // An empty file under the download name in the private temp folder; the start has to remove
    // it.
    const QString download = QDir(Hilfsroutinen::PrivaterTempOrdner()).filePath(GlobaleDaten::QuilDatei());
    QFile datei(download);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    // The copy of a file being imported when a run was killed.
    const QString kopie = VerwaisteKopie();
    ASSERT_TRUE(QFileInfo::exists(kopie));
    // The help window's frame is set just before the quit, so the quit is what stores it.
    starte(NeueSammlung, [] {
        using namespace UniHelpGlobals;
        // Where the user left the help window.
        UHelpLeft = 123;
        UHelpTop = 140;
        UHelpWidth = 640;
        UHelpHeight = 410;
        Quit::RequestQuietly();
    });
    EXPECT_FALSE(QFile::exists(download));
    EXPECT_TRUE(QDir(QFileInfo(kopie).path()).isEmpty()) << "neither the copy nor its lock is left";
    // vergiss does not touch these globals, so they are zeroed by hand; any frame the next run
    // shows has to come from what the quit stored.
    UniHelpGlobals::UHelpLeft = UniHelpGlobals::UHelpTop = UniHelpGlobals::UHelpWidth = UniHelpGlobals::UHelpHeight = 0;
    QList<int> rahmen;
    starte({}, [&rahmen] {
        using namespace UniHelpGlobals;
        rahmen = {UHelpLeft, UHelpTop, UHelpWidth, UHelpHeight};
        Quit::RequestQuietly();
    });
    EXPECT_EQ(rahmen, (QList<int>{123, 140, 640, 410}));
    if (cacheVorher.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", cacheVorher);
}

TEST_F(StartTest, ABusyDatabaseQuitsWithoutWritingToIt)
{
    starte(NeueSammlung);
    const QString sammlung = imBenutzerOrdner("Trains.rsd");
    // Collects the values of LastUniqueID and Port; before the busy run only the counter row
    // exists, hence exactly one value.
    const auto zaehler = [&] {
        auto db = Connection::createLocal(sammlung);
        db->connect();
        auto zeilen = db->select(QStringLiteral("SELECT Wert FROM Voreinstellung WHERE Feld = 'LastUniqueID' OR Feld = 'Port'"));
        QStringList werte;
        for (; zeilen && !zeilen->eof(); zeilen->moveNext())
            werte << zeilen->text(QStringLiteral("Wert"));
        return werte;
    };
    const QStringList vorher = zaehler();
    ASSERT_EQ(vorher.size(), 1);

    // Declared outside the run so its open write survives the quit and is rolled back only
    // afterwards.
    std::unique_ptr<Connection> andere;
    starte({}, [&] {
        // Another program holds the write lock of the file.
        andere = Connection::createLocal(sammlung);
        ASSERT_TRUE(andere->connect());
        // The insert makes the second connection hold the file's write lock until the rollback
        // after the run.
        ASSERT_TRUE(andere->execute(QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES ('x', 1, 'y')")));
        // A busy timeout of 0 makes the program's next write fail at once instead of waiting for
        // the lock.
        GlobaleDaten::Datenbank->setBusyTimeout(0);
        // This write meets the lock; the checks below require one message, no further step, an
        // orderly close and no change to the stored values.
        GlobaleDaten::VorEin->SpeichereFeld(QStringLiteral("Port"), QStringLiteral("9000"));
        testApp->schritte << QStringLiteral("nach dem Fehler");
    });
    andere->rollback();
    andere->close();
    ASSERT_EQ(testApp->meldungen.size(), 1);
    EXPECT_TRUE(testApp->meldungen[0].startsWith(QStringLiteral("Another instance of Mac-Quil is running\r\r")));
    EXPECT_FALSE(testApp->schritte.contains(QStringLiteral("nach dem Fehler")));
    EXPECT_FALSE(GlobaleDaten::ForceQuit);
    EXPECT_EQ(testApp->schritte.last(), QStringLiteral("close"));
    EXPECT_EQ(zaehler(), vorher);
}

TEST_F(StartTest, ClosingTheWindowsForASwitchKeepsTheProgramRunning)
{
    starte(NeueSammlung, [this] {
        // Both windows are marked open before they are closed, as they would be in a running
        // session.
        GlobaleDaten::VorEin->SetOffen(QStringLiteral("Modelle"));
        GlobaleDaten::VorEin->SetOffen(QStringLiteral("Zugbildung"));
        App().FensterSchliessen();
        testApp->schritte << QStringLiteral("weiter");
        EXPECT_TRUE(GlobaleDaten::AutoBeenden);
        for (QWidget *fenster : QApplication::topLevelWidgets())
            EXPECT_FALSE(fenster->isVisible()) << qPrintable(fenster->windowTitle());
        Quit::Request();
    });
    // The program's close comes only after the explicit Quit::Request, not from closing all its
    // windows.
    EXPECT_EQ(testApp->schritte, (QStringList{"open", "weiter", "close"}));
}

TEST_F(StartTest, TheMainWindowRemembersItsSettingsInTheCollection)
{
    int breite = 0;
    starte(NeueSammlung, [&] {
        NachDerFuellung([&] {
            Modelle *fenster = Modelle::Offen();
            ASSERT_NE(fenster, nullptr);
            // Grown by 120 by 60 so the stored size differs from the default; the width is read
            // back afterwards because the window may adjust the requested size.
            fenster->resize(fenster->width() + 120, fenster->height() + 60);
            breite = fenster->width();
            fenster->Baureihe()->setText(QStringLiteral("BR 01"));
            fenster->Hauptliste()->setColumnWidth(2, 91);
            Quit::Request();
        });
    });
    // Reads one preference by field and number, or an empty string when the row is missing.
    const auto gespeichert = [&](const char *feld, int nummer) {
        auto db = Connection::createLocal(imBenutzerOrdner("Trains.rsd"));
        db->connect();
        auto zeile = db->select(QStringLiteral("SELECT Wert FROM Voreinstellung WHERE Feld = ? AND Nummer = ?"),
                                {QString::fromLatin1(feld), nummer});
        return zeile && !zeile->eof() ? zeile->text(QStringLiteral("Wert")) : QString();
    };
    // WertModelle keeps the filter text under number 2 and, under number 1, a comma-separated list
    // whose third entry is the column width set above.
    EXPECT_EQ(gespeichert("WertModelle", 2), QStringLiteral("BR 01"));
    EXPECT_EQ(gespeichert("WertModelle", 1).split(u',').value(2), QStringLiteral("91"));
    EXPECT_FALSE(gespeichert("WinModelle", 1).isEmpty());

    // The next run opens the window as it was left.
    starte({}, [&] {
        NachDerFuellung([&] {
            Modelle *fenster = Modelle::Offen();
            ASSERT_NE(fenster, nullptr);
            EXPECT_EQ(fenster->width(), breite);
            EXPECT_EQ(fenster->Baureihe()->text(), QStringLiteral("BR 01"));
            EXPECT_EQ(fenster->Hauptliste()->columnWidth(2), 91);
            Quit::Request();
        });
    });
}

TEST_F(StartTest, ClosingTheCategoryEditorRefreshesTheMainWindow)
{
    starte(NeueSammlung, [] {
        NachDerFuellung([] {
            Modelle *fenster = Modelle::Offen();
            ASSERT_NE(fenster, nullptr);
            EXPECT_EQ(fenster->GetListAnzahl(), 0);
            DatabaseRecord modell;
            modell.setColumn(QStringLiteral("ID"), QStringLiteral("M1"));
            modell.setColumn(QStringLiteral("Baureihe"), QStringLiteral("BR 01"));
            // The row is written straight into the database behind the window's back, so only a
            // reload can bring it into the list.
            ASSERT_TRUE(GlobaleDaten::Datenbank->insertRecord(QStringLiteral("Modelle"), modell));
            GlobaleDaten::Datenbank->commit();
            // Rejecting the editor is the close under test; the count going from 0 to 1 shows that
            // the window reloaded its list.
            KategorienBearbeiten::Instanz()->reject();
            EXPECT_EQ(fenster->GetListAnzahl(), 1);
            Quit::Request();
        });
    });
}

TEST_F(StartTest, ASwitchClosesTheMainWindowAndTheNextAccessBuildsANewOne)
{
    starte(NeueSammlung, [] {
        NachDerFuellung([] {
            Modelle *alt = Modelle::Offen();
            ASSERT_NE(alt, nullptr);
            EXPECT_TRUE(GlobaleDaten::VorEin->IstOffen(QStringLiteral("Modelle")));
            App().FensterSchliessen();
            EXPECT_FALSE(alt->isVisible());
            EXPECT_EQ(Modelle::Offen(), nullptr); // even before the old one is deleted
            // Instanz has to build a fresh, visible window here, since the old one is closed and
            // no longer counts as open.
            Modelle *neu = Modelle::Instanz();
            EXPECT_NE(neu, alt);
            EXPECT_TRUE(neu->isVisible());
            Quit::Request();
        });
    });
}

// The window's menu bar as a screen reader reads it: five named menus, each
// a live child with a parent to go back to.
void PruefeMenueLeiste(QMainWindow *fenster)
{
    ASSERT_NE(fenster, nullptr);
    QAccessibleInterface *leiste = QAccessible::queryAccessibleInterface(fenster->menuBar());
    ASSERT_NE(leiste, nullptr);
    // ASSERT returns from this helper only, so a caller goes on after a failure here.
    ASSERT_EQ(leiste->childCount(), 5);
    for (int i = 0; i < leiste->childCount(); ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface *menue = leiste->child(i);
        ASSERT_NE(menue, nullptr);
        EXPECT_TRUE(menue->isValid());
        EXPECT_FALSE(menue->text(QAccessible::Name).isEmpty());
        EXPECT_NE(menue->parent(), nullptr);
        // The index lookup has to give i back, so the bar's list of children and its lookup agree.
        EXPECT_EQ(leiste->indexOfChild(menue), i);
    }
}

TEST_F(StartTest, AfterASwitchTheMenuBarsStillShowTheirMenusToAScreenReader)
{
    // The dialog stub answers the file dialog of the new-collection command with home/Neu.rsd.
    DialogAttrappe dialoge;
    dialoge.datei = pfad("home/Neu.rsd");
    starte(NeueSammlung, [&] {
        NachDerFuellung([&] {
            PruefeMenueLeiste(Modelle::Offen());
            // The stub is installed only around the command and removed right after it.
            WidgetDienste::SetzeDialoge(&dialoge);
            App().menuRouter().Ausfuehren(QStringLiteral("LokalNeu"));
            WidgetDienste::SetzeDialoge(nullptr);
            // Deletes the windows scheduled for deletion now, so the checks that follow never
            // reach objects that are about to be deleted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(GlobaleDaten::DatenbankPfad, dialoge.datei);
            // The switch fills the new main window, so the next checks wait for that fill as well.
            NachDerFuellung([] {
                Modelle *fenster = Modelle::Offen();
                PruefeMenueLeiste(fenster);
                // An editor opened afterwards.
                fenster->EinfuegenKnopf()->click();
                PruefeMenueLeiste(ModellBearbeiten::Offen());
                Quit::Request();
            });
        });
    });
    EXPECT_TRUE(testApp->meldungen.isEmpty()) << qPrintable(testApp->meldungen.join(u'\n'));
}

TEST_F(StartTest, QuitInTheDatabaseChoiceWritesNothing)
{
    starte([](WaehleDB &dialog) { dialog.Beenden_Action(); });
    EXPECT_EQ(testApp->waehleAufrufe, 1);
    // Quitting in the choice forces the quit, opens no database and leaves no connection file
    // behind.
    EXPECT_TRUE(GlobaleDaten::ForceQuit);
    EXPECT_FALSE(GlobaleDaten::Datenbank);
    EXPECT_FALSE(QFile::exists(imBenutzerOrdner("Mac-Quil (Pref.)")));
    EXPECT_EQ(testApp->schritte, (QStringList{"open", "close"}));
}

TEST_F(StartTest, PortableModeLogsNothing)
{
    // A connection file with default contents in the program folder makes that folder the
    // preference folder, as the first check below confirms.
    ASSERT_TRUE(Verbindungsdatei::Schreibe(QDir(orte.programmOrdner).filePath(QStringLiteral("Mac-Quil (Pref.)")), {}));
    starte([](WaehleDB &dialog) { dialog.Beenden_Action(); });
    EXPECT_EQ(GlobaleDaten::PrefOrdner, orte.programmOrdner);
    EXPECT_FALSE(GlobaleDaten::DebugAusgeben);
    EXPECT_FALSE(QFile::exists(QDir(orte.programmOrdner).filePath(QStringLiteral("MacQuilLog.txt"))));
    // The user folder is never created.
    EXPECT_FALSE(QDir(orte.benutzerOrdner).exists());
    EXPECT_TRUE(systemLog.isEmpty());
}

TEST_F(StartTest, NoUsableFolderSaysSoOnceAndQuitsWithoutALog)
{
    // With no user folder and a program folder that does not exist, there is nowhere to write the
    // preferences.
    orte.benutzerOrdner.clear();
    orte.programmOrdner = pfad("fehlt");
    starte();
    ASSERT_EQ(testApp->meldungen.size(), 1);
    EXPECT_EQ(testApp->meldungen[0], QStringLiteral("It is not possible to write the preference file. \r\r"
                                                    "Please check your system. Mac-Quil must be terminated."));
    EXPECT_TRUE(GlobaleDaten::ForceQuit);
    // The run ends before it reaches the database choice.
    EXPECT_EQ(testApp->waehleAufrufe, 0);
    EXPECT_TRUE(systemLog.isEmpty());
    EXPECT_EQ(testApp->schritte, (QStringList{"open", "close"}));
}

TEST_F(StartTest, AFileThatIsNoCollectionIsRefusedInTheChoice)
{
    const QString keineDatenbank = pfad("home/notiz.rsd");
    QFile datei(keineDatenbank);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("no database");
    datei.close();
    starte([&](WaehleDB &dialog) {
        // The open dialog answers with a plain text file that carries the collection's extension.
        dialog.fragDateiOeffnen = [&](QWidget *, const QString &) { return keineDatenbank; };
        dialog.Auswaehlen_Action();
        EXPECT_FALSE(GlobaleDaten::Datenbank);
        dialog.Beenden_Action();
    });
    // The message names the file and says what is wrong with it.
    EXPECT_EQ(testApp->meldungen.filter(QStringLiteral("The file ") + keineDatenbank + QStringLiteral(" is no database")).size(), 1)
        << testApp->meldungen.join(u'|').toStdString();
}

// A page of a cleanly closed collection overwritten while it was closed (a
// bad disk, a copy tool): the root page of the model table.
void BeschaedigeModellSeite(const QString &sammlung)
{
    // SQLite numbers its pages from 1, so page n starts at byte (n - 1) times the page size; for
    // example root page 3 with 4096-byte pages starts at byte 8192.
    int seite = 0, groesse = 0;
    {
        auto db = Connection::createLocal(sammlung);
        ASSERT_TRUE(db->connect());
        auto zeile = db->select(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Modelle'"));
        ASSERT_TRUE(zeile && !zeile->eof());
        seite = zeile->value(0).toInt();
        auto format = db->select(QStringLiteral("PRAGMA page_size"));
        groesse = format->value(0).toInt();
        // The connection is closed before the file is written, so no open handle keeps or writes
        // back the old page.
        db->close();
    }
    // Page 1 holds the database header, so a root page above 1 leaves the header intact and the
    // file still looks like a database.
    ASSERT_GT(seite, 1);
    QFile datei(sammlung);
    ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
    ASSERT_TRUE(datei.seek(qint64(seite - 1) * groesse));
    datei.write(QByteArray(groesse, '\x5a'));
}

// SHA-256 of the whole file, or an empty array when it cannot be opened, so two unreadable files
// compare equal.
QByteArray Pruefsumme(const QString &pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(datei.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
}

TEST_F(StartTest, ACollectionDamagedWhileClosedIsRefusedBeforeAnythingIsWritten)
{
    starte(NeueSammlung);
    const QString sammlung = imBenutzerOrdner("Trains.rsd");
    BeschaedigeModellSeite(sammlung);
    // The hash is taken after the damage, so any later write by the program would change it.
    const QByteArray vorher = Pruefsumme(sammlung);

    // The refused collection leads back to the choice, which quits.
    starte([](WaehleDB &dialog) { dialog.Beenden_Action(); });
    EXPECT_EQ(testApp->waehleAufrufe, 1);
    ASSERT_EQ(testApp->meldungen.size(), 1);
    EXPECT_TRUE(testApp->meldungen[0].startsWith(QStringLiteral("The database file ") + sammlung
                                                 + QStringLiteral(" is damaged")))
        << qPrintable(testApp->meldungen[0]);
    EXPECT_EQ(Pruefsumme(sammlung), vorher);
}

// Above the bound the file opens read-only at once and is checked on a
// thread of its own: a healthy one becomes writeable, a damaged one says so
// and is never written, not even by the quit.
TEST_F(StartTest, ALargeCollectionIsCheckedInTheBackgroundAndStaysReadOnlyUntilItPasses)
{
    starte(NeueSammlung);
    const QString sammlung = imBenutzerOrdner("Trains.rsd");
    // A bound of 0 puts every collection above it, so this run takes the read-only path with the
    // background check.
    Unversehrtheit::SetzePruefGrenze(0);
    starte({}, [&] {
        // Waits up to 5 s for the check to end; the Port write below is expected to succeed only
        // because the healthy file has become writeable by then.
        EXPECT_TRUE(QTest::qWaitFor([] { return !DatenbankOeffnen::PruefungLaeuft(); }, 5000));
        EXPECT_TRUE(GlobaleDaten::VorEin->SpeichereFeld(QStringLiteral("Port"), QStringLiteral("9002")));
        Quit::RequestQuietly();
    });
    EXPECT_TRUE(testApp->meldungen.isEmpty()) << qPrintable(testApp->meldungen.join(u'\n'));
    {
        auto db = Connection::createLocal(sammlung);
        ASSERT_TRUE(db->connect());
        auto zeile = db->select(QStringLiteral("SELECT Wert FROM Voreinstellung WHERE Feld = 'Port'"));
        ASSERT_TRUE(zeile && !zeile->eof());
        EXPECT_EQ(zeile->text(QStringLiteral("Wert")), QStringLiteral("9002"));
        EXPECT_FALSE(Unversehrtheit::SitzungOffen(*db)) << "closed cleanly";
    }

    // The damaged run has to report the damage from the background check and leave the file byte
    // for byte unchanged, the Port write and the quit included.
    BeschaedigeModellSeite(sammlung);
    const QByteArray vorher = Pruefsumme(sammlung);
    starte({}, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !testApp->meldungen.isEmpty(); }, 5000));
        GlobaleDaten::VorEin->SpeichereFeld(QStringLiteral("Port"), QStringLiteral("9003"));
        Quit::Request();
    });
    // Set back only after both runs, since the damaged run needs the bound of 0 too.
    Unversehrtheit::SetzePruefGrenze(-1);
    ASSERT_EQ(testApp->meldungen.size(), 1);
    EXPECT_TRUE(testApp->meldungen[0].contains(QStringLiteral(" is damaged"))) << qPrintable(testApp->meldungen[0]);
    EXPECT_EQ(Pruefsumme(sammlung), vorher);
}

// The version check at the end of start-up follows the user's "AutoUpdate"
// and "UpdateServer" of this computer, never a collection's; the menu command
// asks in any case and says that the version is current. About and the web
// picture sources open from their menu commands; the splash is gone once the
// main window is up.
TEST_F(StartTest, TheStartUpAsksTheUpdateServerOnlyWithAutomaticChecksOn)
{
    DialogAttrappe dialoge;
    // Every dialog the runs show goes to the stub, which records the message texts in
    // dialoge.meldungen.
    WidgetDienste::SetzeDialoge(&dialoge);
    LoopbackServer server;
    TestSchluessel schluessel;
    VersionsSignatur::SetzeSchluessel(schluessel.Oeffentlich());
    const QString versionPfad = QStringLiteral("/Seiten/QuilVersion.txt");
    server.Setze(versionPfad, {200, "4.2\rNotes"});
    starte(NeueSammlung);
    const auto setze = [&](const char *feld, const QString &wert) {
        // Writes into the user's settings file in INI form under the Benutzer group; QSettings
        // writes the value out at the latest when it is destroyed at the end of each call.
        QSettings benutzer(imBenutzerOrdner("Mac-Quil.conf"), QSettings::IniFormat);
        benutzer.setValue(QStringLiteral("Benutzer/") + QString::fromLatin1(feld), wert);
    };
    // A collection from elsewhere names its own server: it is not asked.
    {
        auto db = Connection::createLocal(imBenutzerOrdner("Trains.rsd"));
        ASSERT_TRUE(db->connect());
        // The collection names the loopback server and turns AutoUpdate on; a request counted
        // after the next run would mean the collection's values were used.
        for (const auto &[feld, wert] : {std::pair{"UpdateServer", server.Adresse()}, {"AutoUpdate", QStringLiteral("1")}})
            ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES (?, 1, ?)"),
                                    {QString::fromLatin1(feld), wert}));
        db->commit();
    }
    starte({}, [] {
        // A short wait, so a check started by the start-up could reach the server before the quit.
        QTest::qWait(100);
        Quit::RequestQuietly();
    });
    EXPECT_EQ(server.Anfragen(versionPfad), 0);

    // Now the user's own settings name the server, with automatic checks off.
    setze("UpdateServer", server.Adresse());
    setze("AutoUpdate", QStringLiteral("0"));
    starte({}, [&] {
        EXPECT_FALSE(About::Offen());
        // The menu command checks whatever AutoUpdate says; the wait ends with the stub's message.
        testApp->menuHandlers().Ausfuehren(QStringLiteral("UpdateTesten"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialoge.meldungen.isEmpty(); }, 10000));
        // The closure handles the modal About window that the next command opens, closing it with
        // its OK button.
        WennModal([] {
            About *about = About::Offen();
            ASSERT_TRUE(about);
            EXPECT_TRUE(about->OK()->isVisible());
            about->OK()->click();
        });
        testApp->menuHandlers().Ausfuehren(QStringLiteral("AppleAbout"));
        WennModal([] { WebFetchKonfigurieren::Offen()->reject(); });
        testApp->menuHandlers().Ausfuehren(QStringLiteral("WebFetchKonfig"));
        Quit::RequestQuietly();
    });
    EXPECT_EQ(server.Anfragen(versionPfad), 1); // the menu command's only
    EXPECT_EQ(dialoge.meldungen, QStringList{QStringLiteral("Diese Version ist auf dem neuesten Stand.")});

    // With AutoUpdate on, the start-up itself asks, which raises the count to 2.
    setze("AutoUpdate", QStringLiteral("1"));
    dialoge.meldungen.clear();
    starte({}, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.Anfragen(versionPfad) == 2; }, 10000));
        QTest::qWait(100); // the reply of a current version says nothing
        Quit::RequestQuietly();
    });
    EXPECT_EQ(server.Anfragen(versionPfad), 2);
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
    WidgetDienste::SetzeDialoge(nullptr);
    VersionsSignatur::SetzeSchluessel({});
}

// A copy built without the release key: its menu item says it cannot check
// for updates, the command says why, and the start-up asks no server.
TEST_F(StartTest, ACopyWithoutTheReleaseKeySaysItCannotCheckForUpdates)
{
    // A build with a release key cannot show the keyless behaviour, so the test is skipped there.
    if (UpdatePruefen::KannPruefen())
        GTEST_SKIP() << "this build has a release key";
    DialogAttrappe dialoge;
    WidgetDienste::SetzeDialoge(&dialoge);
    LoopbackServer server;
    const QString versionPfad = QStringLiteral("/Seiten/QuilVersion.txt");
    server.Setze(versionPfad, {200, "4.2\rNotes"});
    starte(NeueSammlung);
    {
        // Both settings would make the start-up ask; the keyless build still has to send no
        // request.
        QSettings benutzer(imBenutzerOrdner("Mac-Quil.conf"), QSettings::IniFormat);
        benutzer.setValue(QStringLiteral("Benutzer/UpdateServer"), server.Adresse());
        benutzer.setValue(QStringLiteral("Benutzer/AutoUpdate"), QStringLiteral("1"));
    }
    QString menuePunkt;
    starte({}, [&] {
        // Anpassen runs first so that the item's text reflects the missing key before it is read.
        testApp->menuHandlers().Anpassen();
        menuePunkt = HauptMenue::Instanz().Punkt(QStringLiteral("UpdateTesten"))->text();
        testApp->menuHandlers().Ausfuehren(QStringLiteral("UpdateTesten"));
        Quit::RequestQuietly();
    });
    WidgetDienste::SetzeDialoge(nullptr);
    EXPECT_EQ(menuePunkt, UpdatePruefen::ResMenueOhneSchluessel());
    EXPECT_EQ(dialoge.meldungen,
              QStringList{StringUtils::ErsetzeText(UpdatePruefen::ResOhneSchluessel()).replace(u'\r', u'\n')});
    EXPECT_EQ(server.Anfragen(versionPfad), 0);
}

// A settings file of the user's that cannot be read: the application says
// so once, naming the file, however many of its settings change.
TEST_F(StartTest, AnUnreadableSettingsFileIsSaidOnceByTheApplication)
{
    starte(NeueSammlung);
    {
        QFile kaputt(imBenutzerOrdner("Mac-Quil.conf"));
        ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
        // A group header without its closing bracket makes the file unreadable as INI.
        kaputt.write("[Benutzer\nDruckenCUPS=1\n");
    }
    starte({}, [] {
        // Two settings change, but only one message naming the file is allowed.
        GlobaleDaten::VorEin->SetDruckenCUPS(true);
        GlobaleDaten::VorEin->SetCUPSDrucken(QStringLiteral("lpr ^2"));
        Quit::RequestQuietly();
    });
    EXPECT_EQ(testApp->meldungen.filter(imBenutzerOrdner("Mac-Quil.conf")).size(), 1)
        << testApp->meldungen.join(u" | ").toStdString();
    const QSettings neu(imBenutzerOrdner("Mac-Quil.conf"), QSettings::IniFormat);
    EXPECT_EQ(neu.value(QStringLiteral("Benutzer/CUPSDrucken")).toString(), QStringLiteral("lpr ^2"));
}

// The start-up's update check takes the server and the user's choice only
// from a settings file the user alone can change and that can be read: a
// link to the user's own file (a kept dotfile) is followed; one to a file
// others can write, or a file that cannot be read, asks no server and is said
// once at start-up, naming the file.
TEST_F(StartTest, TheStartUpChecksForUpdatesOnlyAsAUsableSettingsFileSays)
{
    VersionsServer update;
    LoopbackServer &server = update.server;
    const QString &versionPfad = update.pfad;
    starte(NeueSammlung);
    // The real settings lie outside the user folder; the user folder gets a symbolic link to them.
    QTemporaryDir woanders;
    const QString ziel = QDir(woanders.path()).filePath(QStringLiteral("mac-quil.conf"));
    {
        QSettings benutzer(ziel, QSettings::IniFormat);
        benutzer.setValue(QStringLiteral("Benutzer/UpdateServer"), server.Adresse());
        benutzer.setValue(QStringLiteral("Benutzer/AutoUpdate"), QStringLiteral("1"));
    }
    const QString datei = imBenutzerOrdner("Mac-Quil.conf");
    QFile::remove(datei);
    ASSERT_TRUE(QFile::link(ziel, datei));
    // One start-up; what it said of either file.
    const auto schritt = [&](int anfragen) {
        starte({}, [&] {
            QTest::qWaitFor([&] { return server.Anfragen(versionPfad) == anfragen; }, 5000);
            QTest::qWait(100);
            Quit::RequestQuietly();
        });
        EXPECT_EQ(server.Anfragen(versionPfad), anfragen);
        return testApp->meldungen.filter(woanders.path()).size() + testApp->meldungen.filter(datei).size();
    };
    EXPECT_EQ(schritt(1), 0);
    // Making the target writable by others makes the link unusable for the update settings.
    ASSERT_TRUE(QFile::setPermissions(ziel, QFile::permissions(ziel) | QFile::WriteOther));
    EXPECT_EQ(schritt(1), 1);
    EXPECT_EQ(testApp->meldungen.filter(ziel).size(), 1) << testApp->meldungen.join(u" | ").toStdString();
    // A folder under the settings file's name gives a settings file that cannot be read.
    ASSERT_TRUE(QFile::remove(datei) && QDir().mkdir(datei));
    EXPECT_EQ(schritt(1), 1);
    EXPECT_EQ(testApp->meldungen.filter(datei).size(), 1) << testApp->meldungen.join(u" | ").toStdString();
}

// A collection whose sync switch someone else turned on (a friend's, one from
// another computer) opens no port at start and says so once; its user
// switches sync on in the preferences with the hint's button and OK, and from
// then on it is served, after a restart too. A copy of it in another folder
// is another collection: switching to it stops the server, switching back
// starts it.
TEST_F(StartTest, ACollectionWithSyncOnFromElsewhereIsServedOnlyOnceItsUserSwitchesSyncOn)
{
    DialogAttrappe dialoge;
    WidgetDienste::SetzeDialoge(&dialoge);
    starte(NeueSammlung);
    const QString sammlung = imBenutzerOrdner("Trains.rsd");
    quint16 port = 0;
    {
        // A free port is found by letting a server bind to any port, which closes at the end of
        // the block; the collection then names that port.
        QTcpServer frei;
        ASSERT_TRUE(frei.listen(QHostAddress::LocalHost));
        port = frei.serverPort();
    }
    {
        auto db = Connection::createLocal(sammlung);
        ASSERT_TRUE(db->connect());
        // Sync switched on and the port stored in the collection itself, not in the user's
        // settings.
        for (const auto &[feld, wert] :
             {std::pair{"iOSSyncDirekt", QStringLiteral("1")}, {"Port", QString::number(port)}})
            ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES (?, 1, ?)"),
                                    {QString::fromLatin1(feld), wert}));
        db->commit();
    }
    const QString kopie = pfad("woanders/Trains.rsd");
    // The copy is made after sync was switched on, so it carries the same values but lies at
    // another path.
    ASSERT_TRUE(QDir().mkpath(pfad("woanders")) && QFile::copy(sammlung, kopie));
    // True only while the sync server runs on the chosen port.
    const auto laeuft = [port] {
        return SyncDirekt::Server() && SyncDirekt::Server()->laeuft() && SyncDirekt::Server()->port() == port;
    };

    bool beimStart = true, nachOK = false;
    starte({}, [&] {
        beimStart = laeuft();
        // The preferences window is handled inside its modal loop: the button beside the sync
        // switch takes the setting over, then OK; a window still open afterwards is closed so the
        // run can go on.
        WennModal([] {
            VoreinMenue *f = VoreinMenue::Offen();
            if (!f)
                return ADD_FAILURE() << "no preferences window";
            if (auto *knopf = qobject_cast<QPushButton *>(f->Element(QStringLiteral("iOSSyncCheckDirektUebernehmen"))))
                knopf->click();
            else
                ADD_FAILURE() << "no button beside the sync switch";
            f->OK(0)->click();
            if (VoreinMenue::Offen())
                VoreinMenue::Offen()->close();
        });
        testApp->menuHandlers().Ausfuehren(QStringLiteral("BearbeitenVoreinstellungen"));
        nachOK = laeuft();
        Quit::RequestQuietly();
    });
    EXPECT_FALSE(beimStart);
    EXPECT_TRUE(nachOK);
    ASSERT_EQ(testApp->hinweise.size(), 1) << testApp->hinweise.join(u" | ").toStdString();
    EXPECT_TRUE(testApp->hinweise[0].contains(QFileInfo(sammlung).canonicalFilePath()));

    bool aufKopie = true, zurueck = false;
    beimStart = false;
    // In the third run the setting has been taken over, so the server has to run from the start.
    starte({}, [&] {
        beimStart = laeuft();
        dialoge.datei = kopie;
        testApp->menuHandlers().Ausfuehren(QStringLiteral("LokalOeffnen"));
        // aufKopie turns true if the server still runs with the copy open or if the copy was not
        // opened.
        aufKopie = laeuft() || GlobaleDaten::DatenbankPfad != kopie;
        dialoge.datei = sammlung;
        testApp->menuHandlers().Ausfuehren(QStringLiteral("LokalOeffnen"));
        zurueck = laeuft() && GlobaleDaten::DatenbankPfad == sammlung;
        Quit::RequestQuietly();
    });
    SyncDirekt::SyncServerRestart(false);
    WidgetDienste::SetzeDialoge(nullptr);
    EXPECT_TRUE(beimStart);
    EXPECT_FALSE(aufKopie);
    EXPECT_TRUE(zurueck);
    // Again exactly one hint, now for the copy, raised when the copy was opened.
    ASSERT_EQ(testApp->hinweise.size(), 1) << testApp->hinweise.join(u" | ").toStdString();
    EXPECT_TRUE(testApp->hinweise[0].contains(QFileInfo(kopie).canonicalFilePath()));
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.meldungen.join(u" | ").toStdString();
    EXPECT_TRUE(testApp->meldungen.isEmpty()) << testApp->meldungen.join(u" | ").toStdString();
}

} // namespace
