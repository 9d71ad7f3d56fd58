// Menu handlers bound by item name, the menu refresh, the menus of the
// picture window and the preferences item of the application's own menus.
#include "DbTestHilfen.h"

#include "app/App.h"
#include "core/GlobaleDaten.h"
#include "core/QuitRequest.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "db/Voreinstellungen.h"
#include "menus/HauptMenue.h"
#include "menus/MenuRouter.h"
#include "prefsdialog/VoreinMenue.h"
#include "widgets/EinzelFenster.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A handler's false passes through, and item names match only with the exact case, so the
// lower-case name is unbound.
TEST(MenuHandlers, ItemsRunTheirBoundHandler)
{
    MenuHandlers handlers;
    int aufrufe = 0;
    handlers.Binde(QStringLiteral("AuswertungTacho"), [&] { ++aufrufe; return true; });
    handlers.Binde(QStringLiteral("AblageBeenden"), [] { return false; });
    EXPECT_TRUE(handlers.Ausfuehren(QStringLiteral("AuswertungTacho")));
    EXPECT_EQ(aufrufe, 1);
    EXPECT_FALSE(handlers.Ausfuehren(QStringLiteral("AblageBeenden")));
    EXPECT_FALSE(handlers.Ausfuehren(QStringLiteral("auswertungtacho")));
    EXPECT_FALSE(handlers.IstGebunden(QStringLiteral("UpdateTesten")));
}

TEST(MenuHandlers, RefreshWaitsForThePreferences)
{
    int anpassungen = 0;
    App().menuHandlers().SetzeAnpassung([&] { ++anpassungen; });
    // Without preferences the refresh skips the adjustment; once they exist it runs once.
    GlobaleDaten::VorEin.reset();
    App().Event_EnableMenuItems();
    EXPECT_EQ(anpassungen, 0);
    GlobaleDaten::VorEin = std::make_unique<Voreinstellungen>();
    App().Event_EnableMenuItems();
    EXPECT_EQ(anpassungen, 1);
    GlobaleDaten::VorEin.reset();
    // Clears the adjustment so later tests do not call into this test's counter.
    App().menuHandlers().SetzeAnpassung({});
}

TEST(MenuHandlers, ThePictureWindowHasTheSharedMenusAndTheSubWindowRule)
{
    // The QPointer turns null when the window is deleted, so the delete at the end does nothing
    // after a successful close.
    QPointer<EinzelFenster> fenster = new EinzelFenster;
    QImage bild(300, 200, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    fenster->SetzeBild(bild, QStringLiteral("BR 218"));
    fenster->show();
    fenster->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), fenster.data());
    const QMenuBar *leiste = fenster->findChild<QMenuBar *>();
    ASSERT_NE(leiste, nullptr);
    EXPECT_FALSE(leiste->actions().isEmpty());
    // The display must be at least as tall as the 200-pixel picture.
    EXPECT_GE(fenster->Anzeige()->height(), 200) << "the whole picture shows below the menu bar";

    // With the picture window in front, these four items are disabled while AuswertungTacho stays
    // enabled.
    App().menuRouter().AktualisiereMenues();
    for (const char *punkt : {"AblageDatenbank", "AblageReorg", "AblageDatensicherung", "BearbeitenVoreinstellungen"}) {
        const QAction *aktion = HauptMenue::Instanz().Punkt(QString::fromLatin1(punkt));
        ASSERT_NE(aktion, nullptr) << punkt;
        EXPECT_FALSE(aktion->isEnabled()) << punkt;
    }
    EXPECT_TRUE(HauptMenue::Instanz().Punkt(QStringLiteral("AuswertungTacho"))->isEnabled());

    EXPECT_TRUE(App().menuRouter().Ausfuehren(QStringLiteral("AblageSchliessen")));
    // The window is deleted only when deferred deletes are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenster.isNull()) << "File > Close closed the picture window";
    delete fenster;
}

TEST(MenuHandlers, ThePreferencesItemShowsThePreferencesModallyUntilTheyClose)
{
    // A quit asked for by an earlier test stops every event loop until the
    // application's own loop has run and ended once.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QApplication::exec();
    Quit::Reset();
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"Trains.rsd"_s);
    ASSERT_EQ(DBAnlegen::LegeDateiAn(pfad, DbKind::Local, DbTest::Zaehler()), DBAnlegen::Ergebnis::Ok);
    GlobaleDaten::Datenbank = Connection::createLocal(pfad);
    ASSERT_TRUE(GlobaleDaten::Datenbank->connect());
    GlobaleDaten::DatenbankTyp = DbKind::Local;
    GlobaleDaten::VorEin = std::make_unique<Voreinstellungen>();

    bool modalGezeigt = false;
    // Fires inside the preferences dialog's modal loop, records whether it was shown modally, and
    // presses OK(0) to end it.
    QTimer::singleShot(0, [&modalGezeigt] {
        VoreinMenue *fenster = VoreinMenue::Offen();
        modalGezeigt = fenster && fenster->isVisible() && fenster->isModal();
        if (fenster)
            fenster->OK(0)->click();
    });
    // Returns only after the dialog has closed.
    App().menuHandlers().Ausfuehren(u"BearbeitenVoreinstellungen"_s);
    EXPECT_TRUE(modalGezeigt);
    EXPECT_EQ(VoreinMenue::Offen(), nullptr);
    // OK stored the level names.
    QString name;
    // LadeFeld finds the level 1 name that OK wrote.
    EXPECT_TRUE(GlobaleDaten::VorEin->LadeFeld(u"KategorienName"_s, 1, name));

    GlobaleDaten::VorEin.reset();
    GlobaleDaten::Datenbank.reset();
    GlobaleDaten::DatenbankTyp = 0;
}

} // namespace
