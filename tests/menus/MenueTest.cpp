// The menu bar: its structure, the enabling rules, dispatch by item name,
// the Window menu and the texts of the web picture sources.
#include "core/GlobaleDaten.h"
#include "core/MenuHandlers.h"
#include "menus/HauptMenue.h"
#include "menus/Menue.h"
#include "menus/MenuRouter.h"
#include "menus/MenuZiel.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Gives a menu's layout as one list to compare: each action's objectName in order, with "-" in
// place of each separator, so separators count as entries.
QStringList Namen(const QMenu *menu)
{
    QStringList namen;
    for (const QAction *a : menu->actions())
        namen.append(a->isSeparator() ? u"-"_s : a->objectName());
    return namen;
}

// A document window with its own handlers and enabling rules.
class TestFenster : public QWidget, public MenuZiel
{
public:
    // Each instance gets its own menu bar from HauptMenue::Instanz().NeueMenueLeiste(this) above a
    // QLineEdit; tests use feld when they need a text field to hold the focus.
    explicit TestFenster(const QString &title)
    {
        setWindowTitle(title);
        auto *layout = new QVBoxLayout(this);
        layout->setMenuBar(HauptMenue::Instanz().NeueMenueLeiste(this));
        layout->addWidget(feld = new QLineEdit);
    }
    // Records every command name it is offered in befehle, in arrival order, and returns true only
    // for names listed in handled; the int argument is ignored. A false return is what lets the
    // router pass the command on to the application handler, as
    // ACommandGoesToTheFrontWindowThenToTheApplication checks.
    bool MenueBefehl(const QString &name, int) override
    {
        befehle.append(name);
        return handled.contains(name);
    }
    // Calls Menue::DisableUnterFenster only when unterFenster is set, so with two windows open a
    // test chooses which one turns those items off while it is in front.
    void MenueAktivieren(HauptMenue &menu) override
    {
        if (unterFenster)
            Menue::DisableUnterFenster(menu);
    }
    QLineEdit *feld;
    QStringList befehle;
    // Names for which MenueBefehl reports the command as taken; empty by default, so the window
    // takes nothing.
    QStringList handled;
    bool unterFenster = false;
};

} // namespace

// menu is a reference to the one HauptMenue instance, and nothing in SetUp resets its items, so a
// test that adds entries, such as to the Window menu, removes them again.
class MenueTest : public ::testing::Test
{
protected:
    // Each test gets the application handler, the application's enabling rules through
    // Menue::AdjustMenu and a quit callback that only sets beendet, so quitting never ends the
    // test run.
    void SetUp() override
    {
        router.SetzeAppHandler(&app);
        router.SetzeAppRegeln([](HauptMenue &m) { Menue::AdjustMenu(m); });
        router.SetzeBeenden([this] { beendet = true; });
        // The enabling test changes these global flags, so every test starts again from type 3
        // with help on and the manual off; under type 3 AblageDatensicherung is on.
        GlobaleDaten::DatenbankTyp = 3;
        GlobaleDaten::HelpAvailable = true;
        GlobaleDaten::DokuAvailable = false;
    }
    // The item must exist: the pointer from Punkt is used without a check.
    bool aktiv(const char *name) { return menu.Punkt(QString::fromLatin1(name))->isEnabled(); }
    // The enabling rules and the dispatch go by the front window, so this waits until Qt reports w
    // active; the ASSERT inside this void helper ends only the helper, not the test.
    void zeige(QWidget &w)
    {
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    HauptMenue &menu = HauptMenue::Instanz();
    MenuHandlers app;
    // Members are built in declaration order, so menu has to stay above router, which takes it in
    // its initializer.
    MenuRouter router{menu};
    bool beendet = false;
};

TEST_F(MenueTest, TheBarHoldsFiveMenusWithEveryItemInOrder)
{
    EXPECT_EQ(&HauptMenue::Instanz(), &menu);
    QStringList titel;
    for (QMenu *m : menu.Menues())
        titel.append(m->title());
    EXPECT_EQ(titel, QStringList({u"&File"_s, u"&Edit"_s, u"Rep&orts"_s, u"&Window"_s, u"Help"_s}));
    EXPECT_EQ(Namen(menu.Menu(u"AblageMenu"_s)),
              QStringList({u"AblageDatenbank"_s, u"-"_s, u"AblageSchliessen"_s, u"-"_s, u"AblagePapierformat"_s,
                           u"AblageDrucken"_s, u"AblageSteckbrief"_s, u"-"_s, u"AblageReduzieren"_s,
                           u"AblageReorg"_s, u"-"_s, u"AblageExportieren"_s, u"AblageImportieren"_s,
                           u"AblageWebFetch"_s, u"AblageDatensicherung"_s, u"-"_s, u"AblageBeenden"_s}));
    // Both sizes include separators, as Namen turns each into "-".
    EXPECT_EQ(Namen(menu.Menu(u"BearbeitenMenu"_s)).size(), 13);
    EXPECT_EQ(Namen(menu.Menu(u"Auswertung"_s)).size(), 13);
    EXPECT_EQ(Namen(menu.Menu(u"Help"_s)),
              QStringList({u"HelpMenueMacQuilHilfe"_s, u"UpdateTesten"_s, u"-"_s, u"ZandevoWeb"_s,
                           u"ZandevoMail"_s, u"-"_s, u"MacDovrelWeb"_s, u"ZandevoForum"_s, u"AppleAbout"_s,
                           u"-"_s}));
    // The Window menu starts empty; the Window menu test adds its entries through FensterMenueAdd
    // and removes them all at its end.
    EXPECT_TRUE(menu.Menu(u"FensterListe"_s)->actions().isEmpty());
    EXPECT_EQ(Namen(menu.Menu(u"AblageDatei"_s)), QStringList({u"LokalNeu"_s, u"LokalOeffnen"_s}));
    EXPECT_EQ(menu.Menu(u"AblageWebFetch"_s)->actions().size(), 11);
    // Punkt with an index counts from 1: index 4 is the fourth action, at list position 3.
    EXPECT_EQ(menu.Punkt(u"WebFetch"_s, 4), menu.Menu(u"AblageWebFetch"_s)->actions().at(3));
    EXPECT_EQ(HauptMenue::Punkte().size(), std::size_t(85 + 5));
}

TEST_F(MenueTest, TextsAndShortcutsFollowTheDesign)
{
    struct Erwartet {
        const char *name;
        const char16_t *text;
        const char *kuerzel;
    };
    // Each row gives an item's name, its expected text and its shortcut as text, with nullptr for
    // an item that must have no shortcut.
    const Erwartet punkte[] = {
        {"AblageSchliessen", u"Close", "Ctrl+W"},         {"AblageDrucken", u"Print...", "Ctrl+P"},
        {"AblageSteckbrief", u"Print Abstract...", "Ctrl+Shift+P"}, {"AblageBeenden", u"Quit", "Ctrl+Q"},
        {"EditCut", u"Cut", "Ctrl+X"},                    {"EditCopy", u"Copy", "Ctrl+C"},
        {"EditPaste", u"Insert", "Ctrl+V"},               {"EditLoeschen", u"Delete", "Ctrl+;"},
        {"EditAlles", u"Select All", "Ctrl+A"},           {"BearbeitenFinden", u"Find...", "Ctrl+F"},
        {"BearbeitenErneutfinden", u"Find next", "Ctrl+G"}, {"BalkenAusgaben", u"Costs...", "Ctrl+Shift+A"},
        {"BalkenEinnahmen", u"Earn...", "Ctrl+Shift+E"},  {"BalkenAktuellerWert", u"Price...", "Ctrl+Shift+L"},
        {"BalkenKatalogpreis", u"Catalog Price...", "Ctrl+Shift+K"},
        {"BalkenKaufpreis", u"Purchase Price...", "Ctrl+Shift+U"},
        {"AuswertungHistorie", u"History...", "Ctrl+Shift+H"},
        {"AuswertungErsatzteile", u"Spare Parts...", "Ctrl+Shift+T"},
        {"AuswertungKategorien", u"Categories...", "Ctrl+Shift+C"},
        {"AuswertungZugbildung", u"Marshaling...", "Ctrl+Shift+Z"},
        {"AuswertungTacho", u"Speedometer...", "Ctrl+Shift+G"},
        {"HelpMenueMacQuilHilfe", u"Mac-Quil Help", "Ctrl+?"},
        {"ExportierenClipboard", u"Clipboard...", nullptr}, {"ImportierenExcel", u"Excel...", nullptr},
        {"PostgreSQLNeu", u"New...", nullptr},            {"AppleAbout", u"About Mac-Quil...", nullptr},
        {"AblageDatenbank", u"Database", nullptr},        {"ZandevoForum", u"Forum (German only)", nullptr},
    };
    for (const Erwartet &e : punkte) {
        const QAction *a = menu.Punkt(QString::fromLatin1(e.name));
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), QString::fromUtf16(e.text)) << e.name;
        // For a null kuerzel the item's shortcut must equal an empty QKeySequence, so any shortcut
        // at all on those items fails.
        EXPECT_EQ(a->shortcut(), e.kuerzel ? QKeySequence(QString::fromLatin1(e.kuerzel)) : QKeySequence()) << e.name;
    }
    // A line end or other control character in an item's text shows as a
    // stray box or an empty line in the menu.
    for (const QAction *a : menu.Aktionen())
        EXPECT_FALSE(std::any_of(a->text().cbegin(), a->text().cend(),
                                 [](QChar c) { return c.category() == QChar::Other_Control; }))
            << a->text().toStdString();
    // shortcut() is only the first of the item's shortcuts; F1 is checked among the full list from
    // shortcuts().
    EXPECT_TRUE(menu.Punkt(u"HelpMenueMacQuilHilfe"_s)->shortcuts().contains(QKeySequence(Qt::Key_F1)));
    EXPECT_EQ(menu.Punkt(u"WebFetch"_s, 9)->text(), u"Untitled"_s);
    // AutoEnable is false for the File menu's own action and true for the Reports menu's; the Help
    // menu's last action, a separator by the structure test, is false as well.
    EXPECT_FALSE(menu.AutoEnable(menu.Menu(u"AblageMenu"_s)->menuAction()));
    EXPECT_TRUE(menu.AutoEnable(menu.Menu(u"Auswertung"_s)->menuAction()));
    EXPECT_FALSE(menu.AutoEnable(menu.Menu(u"Help"_s)->actions().last()));
}

TEST_F(MenueTest, EnablingRulesFollowWindowsDatabaseKindAndHelp)
{
    TestFenster liste(u"Modelle"_s);
    zeige(liste);
    router.AktualisiereMenues();
    EXPECT_FALSE(aktiv("AblageSchliessen")) << "one window open";
    EXPECT_TRUE(aktiv("AblageDatensicherung"));
    EXPECT_TRUE(aktiv("HelpMenueMacQuilHilfe"));

    // The second window sets unterFenster, so its MenueAktivieren runs Menue::DisableUnterFenster
    // once it is in front; Close comes on with two windows open.
    TestFenster editor(u"Editor"_s);
    editor.unterFenster = true;
    zeige(editor);
    router.AktualisiereMenues();
    EXPECT_TRUE(aktiv("AblageSchliessen"));
    for (const char *name : {"AblageDatenbank", "AblageReorg", "AblageDatensicherung", "BearbeitenVoreinstellungen"})
        EXPECT_FALSE(aktiv(name)) << name;

    // liste comes to the front again with editor still open; liste does not call
    // DisableUnterFenster, and the database type and help flags change before the next update.
    zeige(liste);
    // Under type 5 AblageReorg is on but AblageDatensicherung is off; with help off and
    // DokuAvailable still false from SetUp the help item goes off.
    GlobaleDaten::DatenbankTyp = 5;
    GlobaleDaten::HelpAvailable = false;
    router.AktualisiereMenues();
    EXPECT_TRUE(aktiv("AblageReorg"));
    EXPECT_FALSE(aktiv("AblageDatensicherung")) << "server database";
    EXPECT_FALSE(aktiv("HelpMenueMacQuilHilfe"));
    // HelpAvailable false with DokuAvailable true is enough to turn the help item on.
    GlobaleDaten::DokuAvailable = true;
    router.AktualisiereMenues();
    EXPECT_TRUE(aktiv("HelpMenueMacQuilHilfe")) << "the manual alone is enough";
}

TEST_F(MenueTest, ACommandGoesToTheFrontWindowThenToTheApplication)
{
    QStringList appBefehle;
    // The binding captures name by value: the loop's reference points into the braced list, which
    // is gone once the loop ends, while the bound lambda lives on in app. Each returns false, so
    // the command counts as not taken there.
    for (const QString &name : {u"AblageReduzieren"_s, u"BalkenAusgaben"_s})
        app.Binde(name, [&appBefehle, name] {
            appBefehle.append(name);
            return false;
        });
    TestFenster zug(u"Zugbildung"_s);
    // zug takes AblageReduzieren itself; BalkenAusgaben it only records and then leaves to app.
    zug.handled = {u"AblageReduzieren"_s};
    zeige(zug);
    // The focus is on the window, not on feld, for the first two commands.
    zug.setFocus();

    menu.Punkt(u"AblageReduzieren"_s)->trigger();
    menu.Punkt(u"BalkenAusgaben"_s)->trigger();
    // The window sees both commands first, in trigger order; app receives only the one the window
    // left.
    EXPECT_EQ(zug.befehle, QStringList({u"AblageReduzieren"_s, u"BalkenAusgaben"_s}));
    EXPECT_EQ(appBefehle, QStringList({u"BalkenAusgaben"_s})) << "the window took the picture reduction";

    // A text field does its own editing; the window never sees the command.
    zug.feld->setFocus();
    zug.feld->setText(u"Lok"_s);
    zug.feld->selectAll();
    // Worked case: the three selected letters are cut, leaving an empty field and befehle still at
    // 2 entries.
    menu.Punkt(u"EditCut"_s)->trigger();
    EXPECT_EQ(zug.feld->text(), QString());
    EXPECT_EQ(zug.befehle.size(), 2);

    // No handler is bound to AblageBeenden and zug does not list it, so Ausfuehren returns false
    // and the router falls back to the quit callback from SetUp.
    EXPECT_FALSE(router.Ausfuehren(u"AblageBeenden"_s));
    EXPECT_TRUE(beendet) << "nobody took the quit over";
}

TEST_F(MenueTest, EnablingRunsBeforeAShortcutFires)
{
    int aufrufe = 0;
    // The binding returns true and counts its calls; one call shows the shortcut ran exactly once.
    app.Binde(u"BalkenKatalogpreis"_s, [&aufrufe] {
        ++aufrufe;
        return true;
    });
    TestFenster liste(u"Modelle"_s);
    zeige(liste);
    menu.Punkt(u"BalkenKatalogpreis"_s)->setEnabled(false); // left off by an earlier pass
    // Ctrl+Shift+K is this item's shortcut by the texts test, and the key goes to feld in the
    // front window. The item was off when the key was pressed, so a count of 1 shows the enabling
    // rules turned it back on before the shortcut was handled.
    QTest::keyClick(liste.feld, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(aufrufe, 1);
}

TEST_F(MenueTest, TheWindowMenuNumbersItsFirstTenEntriesAndBringsAWindowForward)
{
    // Twelve entries, two more than the ten digit shortcuts Ctrl+0 to Ctrl+9.
    for (int i = 0; i < 12; ++i)
        router.FensterMenueAdd(u"Fenster "_s + QString::number(i));
    const QList<QAction *> eintraege = menu.Menu(u"FensterListe"_s)->actions();
    ASSERT_EQ(eintraege.size(), 12);
    EXPECT_EQ(eintraege[0]->shortcut(), QKeySequence(u"Ctrl+0"_s));
    EXPECT_EQ(eintraege[9]->shortcut(), QKeySequence(u"Ctrl+9"_s));
    EXPECT_TRUE(eintraege[10]->shortcut().isEmpty());
    // The names are given in capitals, so matching a title on delete ignores case; 3 to 11 and
    // then 0 go, leaving Fenster 1 and Fenster 2.
    for (int i = 3; i < 12; ++i)
        router.FensterMenueDelete(u"FENSTER "_s + QString::number(i));
    router.FensterMenueDelete(u"Fenster 0"_s);
    QList<QAction *> rest = menu.Menu(u"FensterListe"_s)->actions();
    ASSERT_EQ(rest.size(), 2);
    EXPECT_EQ(rest[0]->shortcut(), QKeySequence(u"Ctrl+1"_s)) << "no renumbering on delete";
    // A delete leaves the gaps, but after this add the shortcuts of positions 0 and 2 are Ctrl+0
    // and Ctrl+2 again.
    router.FensterMenueAdd(u"Neu"_s);
    rest = menu.Menu(u"FensterListe"_s)->actions();
    EXPECT_EQ(rest[0]->shortcut(), QKeySequence(u"Ctrl+0"_s));
    EXPECT_EQ(rest[2]->shortcut(), QKeySequence(u"Ctrl+2"_s));

    // The two titles differ only in case; a is hidden when the entry fires and b is shown, and the
    // entry must not show a again.
    TestFenster a(u"Neu"_s), b(u"neu"_s);
    a.show();
    b.show();
    a.hide();
    b.hide();
    b.show();
    rest[2]->trigger();
    EXPECT_TRUE(b.isVisible());
    EXPECT_FALSE(a.isVisible()) << "a closed window is not brought back";
    // Removing the rest leaves the shared Window menu empty again, as the structure test expects
    // at its start.
    for (const QString &t : {u"Fenster 1"_s, u"Fenster 2"_s, u"Neu"_s})
        router.FensterMenueDelete(t);
    EXPECT_TRUE(menu.Menu(u"FensterListe"_s)->actions().isEmpty());
}
