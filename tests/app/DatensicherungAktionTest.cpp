// The backup command: a copy into the folder the user chooses, and the end of
// the program when the database cannot be opened again afterwards.
#include "DbTestHilfen.h"
#include "WidgetTestHilfen.h"

#include "app/DatensicherungAktion.h"
#include "core/GlobaleDaten.h"
#include "core/MenuHandlers.h"
#include "core/QuitRequest.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "db/Voreinstellungen.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test has Trains.rsd open as the local database, ForceQuit cleared and the backup command
// bound.
class DatensicherungAktionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Quit::Reset(); // a test of the application may have left its request
        WidgetDienste::SetzeDialoge(&dialoge);
        m_pfad = m_ordner.filePath(u"Trains.rsd"_s);
        ASSERT_EQ(DBAnlegen::LegeDateiAn(m_pfad, DbKind::Local, DbTest::Zaehler()), DBAnlegen::Ergebnis::Ok);
        GlobaleDaten::Datenbank = Connection::createLocal(m_pfad);
        ASSERT_TRUE(GlobaleDaten::Datenbank->connect());
        GlobaleDaten::DatenbankTyp = DbKind::Local;
        GlobaleDaten::DatenbankPfad = m_pfad;
        GlobaleDaten::VorEin = std::make_unique<Voreinstellungen>();
        // Cleared so the second test can see the command set it.
        GlobaleDaten::ForceQuit = false;
        DatensicherungAktion::Binde(handlers);
    }
    void TearDown() override
    {
        GlobaleDaten::Datenbank.reset();
        GlobaleDaten::VorEin.reset();
        // The second test ends with a quit request and no database, so kind, path, ForceQuit and
        // the request are all reset.
        GlobaleDaten::DatenbankTyp = 0;
        GlobaleDaten::DatenbankPfad.clear();
        GlobaleDaten::ForceQuit = false;
        Quit::Reset();
        WidgetDienste::SetzeDialoge(nullptr);
    }

    QTemporaryDir m_ordner;
    QString m_pfad;
    MenuHandlers handlers;
    DialogAttrappe dialoge;
};

TEST_F(DatensicherungAktionTest, KopieInDenGewaehltenOrdner)
{
    QTemporaryDir ziel;
    dialoge.datei = ziel.path();
    EXPECT_TRUE(handlers.Ausfuehren(u"AblageDatensicherung"_s));
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.meldungen.join(u'|').toStdString();
    // The copy is named after the database file with a suffix after a dash, and exactly one such
    // copy must appear.
    const QStringList kopien = QDir(ziel.path()).entryList({u"Trains-*.rsd"_s}, QDir::Files);
    EXPECT_EQ(kopien.size(), 1);
    // After the copy the database is connected again and no quit is requested.
    ASSERT_TRUE(GlobaleDaten::Datenbank && GlobaleDaten::Datenbank->isConnected());
    EXPECT_FALSE(Quit::Requested());
}

TEST_F(DatensicherungAktionTest, OhneWiederverbindungEndetDasProgramm)
{
    QTemporaryDir ziel;
    dialoge.datei = ziel.path();
    // With the source file renamed away, reconnecting after the backup fails.
    ASSERT_TRUE(QFile::rename(m_pfad, m_pfad + u".weg"_s));
    // The command leaves by throwing QuitRequest, after one message and after dropping the global
    // connection.
    EXPECT_THROW(handlers.Ausfuehren(u"AblageDatensicherung"_s), QuitRequest);
    EXPECT_EQ(dialoge.meldungen.size(), 1) << "the user learns why the program ends";
    EXPECT_FALSE(GlobaleDaten::Datenbank);
    EXPECT_TRUE(GlobaleDaten::ForceQuit);
    EXPECT_TRUE(Quit::Requested());
}

} // namespace
