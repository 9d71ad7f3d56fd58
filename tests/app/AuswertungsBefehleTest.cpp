// The Reports items as the user chooses them: through the menu bar's dispatch
// of the running program each opens its window, or brings an open one to the
// front unchanged; the windows' own commands; Ctrl+Shift+Z left to a text
// field; a database switch closing the lists it closes.
#include "FensterBefehleTest.h"

#include "app/App.h"
#include "core/QuitRequest.h"
#include "menus/HauptMenue.h"
#include "menus/MenuRouter.h"
#include "reports/Ersatzteile.h"
#include "reports/Historie.h"
#include "reports/Kategorienverteilung.h"
#include "reports/Tacho.h"
#include "reports/Zugbildung.h"
#include "widgets/DBVorgabeQuelle.h"
#include "widgets/VorgabeQuelle.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

using AuswertungsBefehleTest = FensterBefehleTest;

TEST_P(AuswertungsBefehleTest, EachReportsItemOpensItsWindowOnce)
{
    const struct {
        const char *punkt;
        std::function<QWidget *()> offen;
        const char *titel;
    } faelle[] = {
        {"AuswertungErsatzteile", [] { return Ersatzteile::Offen(); }, "Spare Parts"},
        {"AuswertungHistorie", [] { return Historie::Offen(); }, "History"},
        {"AuswertungKategorien", [] { return Kategorienverteilung::Offen(); }, "Categories"},
        {"AuswertungZugbildung", [] { return Zugbildung::Offen(); }, "Marshaling"},
        {"AuswertungTacho", [] { return Tacho::Offen(); }, "Tachometer"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.punkt);
        EXPECT_EQ(fall.offen(), nullptr);
        App().menuRouter().Ausfuehren(QString::fromLatin1(fall.punkt));
        QWidget *fenster = fall.offen();
        ASSERT_NE(fenster, nullptr);
        EXPECT_TRUE(fenster->isVisible());
        EXPECT_EQ(fenster->windowTitle(), QString::fromLatin1(fall.titel));
        App().menuRouter().Ausfuehren(QString::fromLatin1(fall.punkt));
        EXPECT_EQ(fall.offen(), fenster) << "the open window comes to the front";
    }
    // The category distribution is built once, after it shows.
    EXPECT_EQ(Kategorienverteilung::Offen()->ListenModell()->rowCount(), 1) << "only the Total";
}

TEST_P(AuswertungsBefehleTest, AStaleWindowStaysStaleWhenItsItemIsChosenAgain)
{
    App().menuRouter().Ausfuehren(u"AuswertungHistorie"_s);
    Historie *f = Historie::Offen();
    ASSERT_NE(f, nullptr);
    f->Kategorie(1)->setCurrentIndex(1);
    ASSERT_TRUE(f->Veraltet());
    App().menuRouter().Ausfuehren(u"AuswertungHistorie"_s);
    EXPECT_TRUE(f->Veraltet());
    EXPECT_TRUE(f->Hinweis()->isVisible());
}

TEST_P(AuswertungsBefehleTest, TheListsAnswerTheirMenuCommands)
{
    App().menuRouter().Ausfuehren(u"AuswertungErsatzteile"_s);
    Ersatzteile *f = Ersatzteile::Offen();
    ASSERT_NE(f, nullptr);
    Aktiviere(f);
    App().menuRouter().AktualisiereMenues();
    const auto an = [](const char *punkt) { return HauptMenue::Instanz().Punkt(QString::fromLatin1(punkt))->isEnabled(); };
    EXPECT_TRUE(an("AblageDrucken"));
    EXPECT_TRUE(an("BearbeitenFinden"));
    EXPECT_FALSE(an("BearbeitenErneutfinden")) << "nothing found yet";
    EXPECT_FALSE(an("ImportierenDatei"));
    EXPECT_TRUE(App().menuRouter().Ausfuehren(u"AblageSchliessen"_s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Ersatzteile::Offen(), nullptr);

    // With the train list in front, Reduce image size does nothing.
    App().menuRouter().Ausfuehren(u"AuswertungZugbildung"_s);
    Aktiviere(Zugbildung::Offen());
    bool dialog = false;
    QTimer::singleShot(0, [&dialog] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            dialog = true;
            modal->close();
        }
    });
    EXPECT_TRUE(App().menuRouter().Ausfuehren(u"AblageReduzieren"_s));
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog);
}

TEST_P(AuswertungsBefehleTest, ATextFieldKeepsCtrlShiftZForRedo)
{
    App().menuRouter().Ausfuehren(u"AuswertungKategorien"_s);
    Kategorienverteilung *f = Kategorienverteilung::Offen();
    ASSERT_NE(f, nullptr);
    Aktiviere(f);
    f->DatumVon()->setFocus();
    QKeyEvent frage(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(f->DatumVon(), &frage);
    EXPECT_TRUE(frage.isAccepted()) << "the field claims the key";
    QTest::keyClick(f->DatumVon(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Zugbildung::Offen(), nullptr);
    // Elsewhere the key opens the train list.
    f->Hauptliste()->setFocus();
    QTest::keyClick(f->Hauptliste(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(Zugbildung::Offen(), nullptr);
}

TEST_P(AuswertungsBefehleTest, ASwitchClosesTheListsButNotTrainsAndSpeed)
{
    for (const char *punkt : {"AuswertungErsatzteile", "AuswertungHistorie", "AuswertungKategorien",
                              "AuswertungZugbildung", "AuswertungTacho"})
        App().menuRouter().Ausfuehren(QString::fromLatin1(punkt));
    App().FensterSchliessen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Ersatzteile::Offen(), nullptr);
    EXPECT_EQ(Historie::Offen(), nullptr);
    EXPECT_EQ(Kategorienverteilung::Offen(), nullptr);
    EXPECT_NE(Zugbildung::Offen(), nullptr);
    EXPECT_NE(Tacho::Offen(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Arten, AuswertungsBefehleTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);

} // namespace
