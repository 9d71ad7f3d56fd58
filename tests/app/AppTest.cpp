// The application object: its events, the quit request and the handler of
// unhandled exceptions, run through the real event loop.
#include "TestApp.h"
#include "TestSupport.h"

#include "app/App.h"
#include "core/EventWrapper.h"
#include "core/GlobaleDaten.h"
#include "core/QuitRequest.h"
#include "modellist/Modelle.h"

#include <QEventLoop>
#include <QFileOpenEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Registered during static initialisation, so the shared application object is a TestApp. SetUp
// asserts on this flag before it casts.
const bool registriert = TestSupport::setApplicationFactory(
    [](int &argc, char **argv) -> std::unique_ptr<QApplication> { return std::make_unique<TestApp>(argc, argv); });

class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registriert);
        // This cast is valid only because the factory above creates the application.
        testApp = static_cast<TestApp *>(&App());
        // The application object outlives each test, so the records of earlier tests are cleared
        // here.
        testApp->schritte.clear();
        testApp->unhandled.clear();
        testApp->meldungen.clear();
        testApp->echterStart = false;
        // Set so that closing the main window quits; one test below turns it off for a while.
        GlobaleDaten::AutoBeenden = true;
    }
    // Runs the application with the scenario as Open event; a quit that
    // never comes fails the test instead of hanging it.
    void starte(std::function<void()> szenario)
    {
        testApp->szenario = std::move(szenario);
        // After 5 s it records "timeout" and quits, so a test that never quits fails its
        // expectations instead of hanging.
        QTimer notbremse;
        notbremse.setSingleShot(true);
        QObject::connect(&notbremse, &QTimer::timeout, [this] {
            testApp->schritte << QStringLiteral("timeout");
            Quit::RequestQuietly();
        });
        notbremse.start(5000);
        // Returns once the quit has run; the steps are recorded up to and including "close".
        testApp->run();
    }
    void schritt(const char *name) { testApp->schritte << QString::fromLatin1(name); }

    TestApp *testApp = nullptr;
};

TEST_F(AppTest, AppIsTheOneApplicationObject)
{
    EXPECT_EQ(&App(), &App());
    EXPECT_EQ(&App(), qApp);
}

TEST_F(AppTest, QuitTwoCallsDeepRunsNothingAfterItAndCloseFollows)
{
    // The quit is requested two calls deep. The expected steps show that nothing after it in
    // either caller runs, and neither does the zero timer started earlier.
    const auto tiefer = [this] {
        schritt("b");
        Quit::Request();
        schritt("nach quit");
    };
    const auto tief = [&] {
        schritt("a");
        tiefer();
        schritt("nach b");
    };
    QTimer spaeter;
    QObject::connect(&spaeter, &QTimer::timeout, [this] { schritt("spaeter"); });
    starte([&] {
        spaeter.start(0);
        tief();
        schritt("nach a");
    });
    EXPECT_EQ(testApp->schritte, (QStringList{"open", "a", "b", "close"}));
    EXPECT_TRUE(testApp->unhandled.isEmpty());
}

TEST_F(AppTest, QuitInsideANestedLoopEndsTheHandlerThatRanTheLoop)
{
    starte([this] {
        // This runs inside the nested loop below. After the loop returns, ThrowIfRequested ends
        // the Open handler, so "nach dialog" is never recorded.
        QTimer::singleShot(0, [this] {
            schritt("im dialog");
            Quit::Request();
        });
        QEventLoop dialog;
        dialog.exec();
        Quit::ThrowIfRequested();
        schritt("nach dialog");
    });
    EXPECT_EQ(testApp->schritte, (QStringList{"open", "im dialog", "close"}));
    EXPECT_TRUE(testApp->unhandled.isEmpty());
}

TEST_F(AppTest, ExceptionReachesTheHandlerOnceAndTheProgramQuits)
{
    starte([this] {
        QTimer::singleShot(0, [this] {
            schritt("slot");
            // The exception leaves a slot called from the event loop. It must reach the handler
            // exactly once, and the message must show the text indented by four spaces.
            throw std::runtime_error("Datei fehlt");
        });
    });
    EXPECT_EQ(testApp->unhandled, QStringList{QStringLiteral("Datei fehlt")});
    EXPECT_EQ(testApp->schritte, (QStringList{"open", "slot", "close"}));
    ASSERT_EQ(testApp->meldungen.size(), 1);
    EXPECT_TRUE(testApp->meldungen[0].contains(QStringLiteral("\n    Datei fehlt")));
}

TEST_F(AppTest, ExceptionInAGuardedSlotInsideAnEventIsReportedOnce)
{
    starte([] {
        // Parented to the application so the sender outlives the scenario lambda.
        auto *sender = new QObject(qApp);
        QObject::connect(sender, &QObject::objectNameChanged,
                         EventWrapper::Guard([] { throw std::logic_error("innen"); }));
        QTimer::singleShot(0, [sender] { sender->setObjectName(QStringLiteral("x")); });
    });
    EXPECT_EQ(testApp->unhandled, QStringList{QStringLiteral("innen")});
    EXPECT_EQ(testApp->schritte.last(), QStringLiteral("close"));
}

TEST_F(AppTest, UnhandledMessageNamesTheProgramAndTheError)
{
    EXPECT_EQ(app::UnhandledMeldung(QStringLiteral("Datei fehlt")),
              QStringLiteral("Mac-Quil must be terminated because of the error\n\n    Datei fehlt\n\n"
                             "\rIf this error occurs more frequently, conatact the author, please."));
    // Empty error text falls back to "unkown error", indented by three spaces.
    EXPECT_EQ(app::UnhandledMeldung(QString()),
              QStringLiteral("Mac-Quil must be terminated because of the error\n\n   unkown error\n\n"
                             "\rIf this error occurs more frequently, conatact the author, please."));
}

TEST_F(AppTest, ClosingTheMainWindowQuitsOnlyWhileAutoBeendenIsSet)
{
    starte([this] {
        // The main window on no collection at all: an empty list.
        GlobaleDaten::AutoBeenden = false;
        Modelle::Instanz()->close();
        // Runs the pending deferred deletes so that Offen reflects the closed window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        schritt(Modelle::Offen() ? "noch offen" : "zu ohne quit");
        GlobaleDaten::AutoBeenden = true;
        // Instanz gives a main window again after the first one has gone.
        Modelle *zweites = Modelle::Instanz();
        // Closed from the event loop with the flag set again; the run must end with "close" and no
        // timeout.
        QTimer::singleShot(0, [zweites] { zweites->close(); });
    });
    EXPECT_TRUE(testApp->schritte.contains(QStringLiteral("zu ohne quit")));
    EXPECT_FALSE(testApp->schritte.contains(QStringLiteral("timeout")));
    EXPECT_EQ(testApp->schritte.last(), QStringLiteral("close"));
}

TEST_F(AppTest, TheDesktopsQuitRunsTheCloseEvent)
{
    // A plain QCoreApplication::quit, as the desktop sends, still goes through the close step.
    starte([] { QTimer::singleShot(0, [] { QCoreApplication::quit(); }); });
    EXPECT_EQ(testApp->schritte, (QStringList{"open", "close"}));
}

TEST_F(AppTest, AHandedOverDocumentIsRefusedWithOneMessage)
{
    starte([] {
        // The event the platform sends to hand a document to the program; the file need not exist.
        QFileOpenEvent oeffnen(QStringLiteral("/tmp/Trains.rsd"));
        QCoreApplication::sendEvent(qApp, &oeffnen);
        Quit::Request();
    });
    ASSERT_EQ(testApp->meldungen.size(), 1);
    EXPECT_TRUE(testApp->meldungen[0].startsWith(QStringLiteral("The assignement to the database")));
    // The handed-over document is not taken as the database.
    EXPECT_EQ(GlobaleDaten::DatenbankPfad, QString());
}

} // namespace
