// The server-input and database-choice dialogs driven offscreen.
#include "app/ServerEingabe.h"
#include "app/WaehleDB.h"
#include "sql/CubeSqlConnection.h"
#include "core/GlobaleDaten.h"
#include "core/Verbindungsdatei.h"

#include "DbTestHilfen.h"
#include "TestSupport.h"
#include "db/Datenbank.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DialogeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stored connection values each test starts from: kind 5, name bahn, host db.local, port
        // 5432, a user and the password geheim.
        Verbindungsdatei::InGlobale({5, {}, QStringLiteral("bahn"), QStringLiteral("db.local"), 5432,
                                     QStringLiteral("jürgen"), QStringLiteral("geheim")});
        GlobaleDaten::ForceQuit = false;
    }
    void TearDown() override
    {
        Verbindungsdatei::InGlobale({});
        GlobaleDaten::ForceQuit = false;
    }
    // The copy question, answered as the copy went; records which way it was asked.
    static auto kopie(QList<bool> &fragen, bool gelungen)
    {
        // The lambda keeps fragen by reference, so the list must outlive the dialog's use of it.
        // zumServer is false for the download question and true for the upload question.
        return [&fragen, gelungen](QWidget *, bool zumServer) -> std::optional<DatenbankKopie::Status> {
            fragen << zumServer;
            return gelungen ? DatenbankKopie::Status::Kopiert : DatenbankKopie::Status::Fehlgeschlagen;
        };
    }
    static QList<QLineEdit *> felder(QWidget &dialog) { return dialog.findChildren<QLineEdit *>(); }
    // Finds a button by its exact label; returns nullptr when none matches.
    static QPushButton *knopf(QWidget &dialog, const QString &text)
    {
        for (auto *button : dialog.findChildren<QPushButton *>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
};

TEST_F(DialogeTest, ServerInputShowsTheValuesWithThePasswordMasked)
{
    ServerEingabe dialog;
    const auto edits = felder(dialog);
    // Five fields: index 0 the name, 1 the host, 2 the port, 4 the password.
    ASSERT_EQ(edits.size(), 5);
    EXPECT_EQ(edits[0]->text(), QStringLiteral("bahn"));
    EXPECT_EQ(edits[2]->text(), QStringLiteral("5432"));
    EXPECT_EQ(edits[4]->text(), QStringLiteral("geheim"));
    EXPECT_EQ(edits[4]->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edits[0]->echoMode(), QLineEdit::Normal);
}

TEST_F(DialogeTest, ServerInputOkWritesTheTypedValuesReturnPressesIt)
{
    ServerEingabe dialog;
    dialog.show();
    const auto edits = felder(dialog);
    edits[1]->setText(QStringLiteral("server2"));
    // A port typed with a trailing letter; the expected global port is 6543.
    edits[2]->setText(QStringLiteral("6543x"));
    edits[1]->setFocus();
    // Return in a line edit presses OK, which writes the typed values to the globals.
    QTest::keyClick(edits[1], Qt::Key_Return);
    EXPECT_TRUE(dialog.GetOKGedrueckt());
    EXPECT_EQ(GlobaleDaten::DatenbankHost, QStringLiteral("server2"));
    EXPECT_EQ(GlobaleDaten::DatenbankPort, 6543);
    // The untouched password field keeps the stored value.
    EXPECT_EQ(GlobaleDaten::DatenbankPassword, QStringLiteral("geheim"));
}

TEST_F(DialogeTest, ServerInputCancelAndEscapeKeepTheValues)
{
    for (const bool escape : {false, true}) {
        ServerEingabe dialog;
        dialog.show();
        felder(dialog)[0]->setText(QStringLiteral("anders"));
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            knopf(dialog, QStringLiteral("Cancel"))->click();
        EXPECT_FALSE(dialog.GetOKGedrueckt());
        EXPECT_FALSE(dialog.isVisible());
        // Neither Cancel nor Escape writes the changed name.
        EXPECT_EQ(GlobaleDaten::DatenbankName, QStringLiteral("bahn"));
    }
}

TEST_F(DialogeTest, DatabaseChoiceStartsWithTheLocalKindAndEscapeOrCloseQuit)
{
    // Three ways out: Escape, closing the window, and the Quit button. Each must mark the program
    // to end.
    for (int weg = 0; weg < 3; ++weg) {
        // Cleared because the previous pass set it.
        GlobaleDaten::ForceQuit = false;
        WaehleDB dialog;
        dialog.show();
        EXPECT_EQ(dialog.findChild<QComboBox *>()->currentText(), QStringLiteral("Local database (Standard)"));
        if (weg == 0)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (weg == 1)
            dialog.close();
        else
            knopf(dialog, QStringLiteral("Quit"))->click();
        EXPECT_TRUE(dialog.ProgBeenden()) << weg;
        EXPECT_TRUE(GlobaleDaten::ForceQuit) << weg;
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(DialogeTest, ReturnPressesOpen)
{
    WaehleDB dialog;
    dialog.show();
    int gefragt = 0;
    // The injected file chooser answers with an empty path, which acts as Cancel.
    dialog.fragDateiOeffnen = [&](QWidget *, const QString &typ) {
        EXPECT_EQ(typ, QStringLiteral("Datenbank"));
        ++gefragt;
        return QString();
    };
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(gefragt, 1);
    // A cancelled file choice leaves the dialog open.
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogeTest, CancelledFileChoiceLeavesTheDialogOpen)
{
    WaehleDB dialog;
    dialog.show();
    int gefragt = 0;
    dialog.fragDateiOeffnen = [&](QWidget *, const QString &) { ++gefragt; return QString(); };
    dialog.fragDateiSpeichern = [&](QWidget *, const QString &, const QString &) { ++gefragt; return QString(); };
    knopf(dialog, QStringLiteral("Open"))->click();
    knopf(dialog, QStringLiteral("New"))->click();
    EXPECT_EQ(gefragt, 2);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.ProgBeenden());
}

TEST_F(DialogeTest, FailedServerConnectionMasksThePassword)
{
    WaehleDB dialog;
    dialog.findChild<QComboBox *>()->setCurrentIndex(1); // cubeSQL: no client here, always fails
    QStringList meldungen;
    dialog.fragServer = [](QWidget *) { return true; };
    dialog.zeigeMeldung = [&](QWidget *, const QString &text) { meldungen << text; };
    dialog.Auswaehlen_Action();
    ASSERT_EQ(meldungen.size(), 1);
    // Each line of the message ends in a carriage return.
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("    Host: db.local\r")));
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("    UserName: jürgen\r")));
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("    Password: ********")));
    EXPECT_FALSE(meldungen[0].contains(QStringLiteral("geheim")));
    EXPECT_TRUE(meldungen[0].contains(CubeSqlConnection::unavailableMessage()));
}

TEST_F(DialogeTest, NewFileAfterAServerOffersTheDownloadAndDropsAFailedCopy)
{
    // The stored collection was on a PostgreSQL server (see SetUp).
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("Neu.rsd"));
    for (const bool gelungen : {false, true}) {
        WaehleDB dialog;
        dialog.show();
        QList<bool> fragen;
        // The save chooser returns the same path in both passes.
        dialog.fragDateiSpeichern = [&](QWidget *, const QString &, const QString &) { return pfad; };
        dialog.fragKopie = kopie(fragen, gelungen);
        dialog.Neu_Action();
        // Asked once, for the download direction.
        EXPECT_EQ(fragen, QList<bool>{false});
        EXPECT_EQ(dialog.isVisible(), !gelungen);
        // The file exists only when the copy succeeded.
        EXPECT_EQ(QFile::exists(pfad), gelungen) << "a half-filled file is removed";
        EXPECT_EQ(bool(GlobaleDaten::Datenbank), gelungen);
        // After a successful copy the kind changes from the stored 5 to 3; after a failure it
        // stays 5.
        EXPECT_EQ(GlobaleDaten::DatenbankTyp, gelungen ? 3 : 5);
    }
    // The successful pass left a connection open.
    GlobaleDaten::Datenbank.reset();
}

TEST_F(DialogeTest, NewServerDatabaseOffersTheUploadAndDropsAFailedCopy)
{
    MQ_REQUIRE_PG(pg);
    (void)pg;
    for (const bool gelungen : {false, true}) {
        DbTest::PgDatenbank server;
        ASSERT_TRUE(server.ok());
        const ServerSettings s = server.verbinde()->serverSettings();
        // Stored kind 3 with a fresh server database's settings; index 2 of the combo box is
        // chosen below.
        Verbindungsdatei::InGlobale({3, {}, s.database, s.host, s.port, s.user, s.password});
        WaehleDB dialog;
        dialog.show();
        dialog.findChild<QComboBox *>()->setCurrentIndex(2);
        QList<bool> fragen;
        dialog.fragServer = [](QWidget *) { return true; };
        dialog.fragKopie = kopie(fragen, gelungen);
        dialog.Neu_Action();
        // Asked once, for the upload direction.
        EXPECT_EQ(fragen, QList<bool>{true});
        EXPECT_EQ(dialog.isVisible(), !gelungen);
        EXPECT_EQ(bool(GlobaleDaten::Datenbank), gelungen);
        EXPECT_EQ(GlobaleDaten::DatenbankTyp, gelungen ? 5 : 3);
        // Dropped in each pass, before that pass's server database goes out of scope.
        GlobaleDaten::Datenbank.reset();
    }
}

} // namespace
