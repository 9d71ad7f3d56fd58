// The Reports items as the user chooses them: through the menu bar's dispatch
// of the running program each opens its window, or brings an open one to the
// front unchanged; the windows' own commands; Ctrl+Shift+Z left to a text
// field; a database switch closing the lists it closes; a model saved in the
// model editor refreshing the open lists.
#include "FensterBefehleTest.h"

#include "app/App.h"
#include "core/GlobaleDaten.h"
#include "core/QuitRequest.h"
#include "db/Voreinstellungen.h"
#include "menus/HauptMenue.h"
#include "menus/MenuRouter.h"
#include "modeleditor/ModellBearbeiten.h"
#include "modellist/Modelle.h"
#include "reports/Ersatzteile.h"
#include "reports/Historie.h"
#include "reports/Kategorienverteilung.h"
#include "reports/Tacho.h"
#include "reports/Zugbildung.h"
#include "widgets/CopyListe.h"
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
    // For each case: the menu item's name, how to get its window when open, and the expected
    // title.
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
        // Each list must be closed before its item is chosen.
        EXPECT_EQ(fall.offen(), nullptr);
        App().menuRouter().Ausfuehren(QString::fromLatin1(fall.punkt));
        QWidget *fenster = fall.offen();
        ASSERT_NE(fenster, nullptr);
        EXPECT_TRUE(fenster->isVisible());
        EXPECT_EQ(fenster->windowTitle(), QString::fromLatin1(fall.titel));
        // Choosing the item again must return the same window rather than open a second one.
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
    // Changing a filter marks the window stale until it is rebuilt.
    f->Kategorie(1)->setCurrentIndex(1);
    ASSERT_TRUE(f->Veraltet());
    // Bringing the window forward must not rebuild it; the hint stays visible.
    App().menuRouter().Ausfuehren(u"AuswertungHistorie"_s);
    EXPECT_TRUE(f->Veraltet());
    EXPECT_TRUE(f->Hinweis()->isVisible());
}

TEST_P(AuswertungsBefehleTest, TheListsAnswerTheirMenuCommands)
{
    App().menuRouter().Ausfuehren(u"AuswertungErsatzteile"_s);
    Ersatzteile *f = Ersatzteile::Offen();
    ASSERT_NE(f, nullptr);
    // The enabled state of the menu items is computed for the active window, so that window is
    // activated before the menus are updated.
    Aktiviere(f);
    App().menuRouter().AktualisiereMenues();
    const auto an = [](const char *punkt) { return HauptMenue::Instanz().Punkt(QString::fromLatin1(punkt))->isEnabled(); };
    EXPECT_TRUE(an("AblageDrucken"));
    EXPECT_TRUE(an("BearbeitenFinden"));
    EXPECT_FALSE(an("BearbeitenErneutfinden")) << "nothing found yet";
    EXPECT_FALSE(an("ImportierenDatei"));
    // True means the router handled the command; the window's deferred deletion is run before
    // checking that it is gone.
    EXPECT_TRUE(App().menuRouter().Ausfuehren(u"AblageSchliessen"_s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Ersatzteile::Offen(), nullptr);

    // With the train list in front, Reduce image size does nothing.
    App().menuRouter().Ausfuehren(u"AuswertungZugbildung"_s);
    Aktiviere(Zugbildung::Offen());
    bool dialog = false;
    // The zero timer fires inside a modal dialog's loop if one opens, or otherwise in
    // processEvents below. Either way, it records and closes any modal widget it finds.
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
    // An accepted ShortcutOverride means the focused widget claims the key, so the application
    // shortcut does not fire.
    QKeyEvent frage(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(f->DatumVon(), &frage);
    EXPECT_TRUE(frage.isAccepted()) << "the field claims the key";
    QTest::keyClick(f->DatumVon(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // The key stayed in the field, so the train list was not opened.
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
    // Called as on a database switch: the spare parts, history and category lists close, while the
    // train list and the tachometer stay open.
    App().FensterSchliessen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Ersatzteile::Offen(), nullptr);
    EXPECT_EQ(Historie::Offen(), nullptr);
    EXPECT_EQ(Kategorienverteilung::Offen(), nullptr);
    EXPECT_NE(Zugbildung::Offen(), nullptr);
    EXPECT_NE(Tacho::Offen(), nullptr);
}

// The user's path: the history list open with an action chosen but not yet
// applied, a model changed in the editor opened from the model list, OK. The
// list rebuilds from the filters on screen and shows the new class; the spare
// parts list, whose stored open flag is set without a window, stays closed.
TEST_P(AuswertungsBefehleTest, AModelSavedInTheEditorRefreshesTheOpenLists)
{
    // Two action default values; history entries refer to them by ID.
    for (const auto &[id, wert] : {std::pair{u"tW"_s, u"AAA Wartung"_s}, {u"tR"_s, u"AAA Reparatur"_s}}) {
        DatabaseRecord vorgabe;
        vorgabe.setColumn(u"ID"_s, id);
        vorgabe.setColumn(u"Art"_s, u"Aktion"_s);
        vorgabe.setColumn(u"Wert"_s, wert);
        ASSERT_TRUE(db().insertRecord(u"Vorgabewerte"_s, vorgabe));
    }
    FuegeModellEin(u"M1"_s);
    ASSERT_TRUE(db().execute(u"update Modelle set Baureihe = 'BR 01' where ID = 'M1'"_s));
    // Two history entries for M1, one for each action, so the history list starts with two rows.
    for (const auto &[id, aktion] : {std::pair{u"H1"_s, u"tW"_s}, {u"H2"_s, u"tR"_s}}) {
        DatabaseRecord eintrag;
        eintrag.setColumn(u"ID"_s, id);
        eintrag.setColumn(u"ModellID"_s, u"M1"_s);
        eintrag.setColumn(u"Aktion"_s, aktion);
        eintrag.setColumn(u"Datum"_s, QDateTime(QDate(1990, 6, 1), QTime(0, 0)));
        eintrag.setColumn(u"Titel"_s, QString(u"Titel "_s + id));
        ASSERT_TRUE(db().insertRecord(u"Historie"_s, eintrag));
    }
    // The rows are committed before any window reads them.
    db().commit();
    // The stored open flag for the spare parts list is set with no window, so the refresh below
    // can be checked not to open it.
    GlobaleDaten::VorEin->SetOffen(u"Ersatzteile"_s);

    App().menuRouter().Ausfuehren(u"AuswertungHistorie"_s);
    Historie *historie = Historie::Offen();
    ASSERT_NE(historie, nullptr);
    const QAbstractItemModel *zeilen = historie->Hauptliste()->model();
    ASSERT_EQ(zeilen->rowCount(), 2);
    EXPECT_EQ(zeilen->index(0, 4).data().toString(), u"BR 01"_s);
    // Choosing maintenance in the second filter only marks the list stale; the list still shows
    // both rows.
    const int wartung = historie->Vorgabe(1)->findText(u"AAA Wartung"_s);
    ASSERT_GE(wartung, 0);
    historie->Vorgabe(1)->setCurrentIndex(wartung);
    ASSERT_TRUE(historie->Veraltet());

    Modelle *liste = Modelle::Instanz();
    liste->show();
    liste->Aktualisiere();
    ASSERT_EQ(liste->GetListAnzahl(), 1);
    // The row chosen as a click chooses it, whatever modifier an earlier key left.
    liste->Hauptliste()->selectionModel()->select(liste->Hauptliste()->model()->index(0, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    liste->AendernKnopf()->click();
    ModellBearbeiten *editor = ModellBearbeiten::Offen();
    ASSERT_NE(editor, nullptr);
    auto *baureihe = editor->Register().Hole<QLineEdit>(u"Baureihe");
    ASSERT_NE(baureihe, nullptr);
    baureihe->setFocus();
    // Selecting all first makes the typed text replace "BR 01".
    baureihe->selectAll();
    QTest::keyClicks(baureihe, u"BR 50"_s);
    ASSERT_TRUE(editor->OK()->isEnabled());
    editor->OK()->click();
    // Runs the editor's deferred deletion before Offen is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(ModellBearbeiten::Offen(), nullptr);
    EXPECT_FALSE(historie->Veraltet()) << "rebuilt from the choices on screen";
    // Rebuilt with the maintenance filter, only entry H1 is left, now showing the new series.
    ASSERT_EQ(zeilen->rowCount(), 1);
    EXPECT_EQ(zeilen->index(0, 2).data().toString(), u"Titel H1"_s);
    EXPECT_EQ(zeilen->index(0, 4).data().toString(), u"BR 50"_s);
    EXPECT_EQ(Ersatzteile::Offen(), nullptr);
}

// Every test runs once against a local database and once against PostgreSQL; OffeneSammlung::Name
// names the two instances.
INSTANTIATE_TEST_SUITE_P(Arten, AuswertungsBefehleTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);

} // namespace
