// The application's menu commands, the context menus and the help window.
#include "WidgetTestHilfen.h"

#include "core/GlobaleDaten.h"
#include "core/Plattform.h"
#include "core/MenuHandlers.h"
#include "menus/AppBefehle.h"
#include "menus/CMRoutinen.h"
#include "menus/HauptMenue.h"
#include "menus/Hilfe.h"
#include "menus/HilfeFenster.h"
#include "menus/HilfeOrdner.h"
#include "widgets/LinkOeffner.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPageLayout>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(AppBefehle, AnEvaluationWindowIsJudgedByTheLiveWindowNotByAStoredFlag)
{
    MenuHandlers handlers;
    AppDienste dienste;
    QPointer<QWidget> historie;
    int gebaut = 0, gefuellt = 0, tachoGefuellt = 0;
    // The three callbacks are the lookup of the open window, its builder and its filler. The
    // lookup reads the QPointer, so deleting the widget alone makes the window count as closed.
    dienste.fenster.insert(u"Historie"_s, {[&] { return historie.data(); },
                                           [&] {
                                               ++gebaut;
                                               // The builder reuses a live window, so gebaut counts
                                               // calls, not new widgets.
                                               if (!historie)
                                                   historie = new QWidget;
                                               return historie.data();
                                           },
                                           [&] { ++gefuellt; }});
    QWidget tacho;
    // Tacho has no lookup; the test expects it shown, yet its filler never runs.
    dienste.fenster.insert(u"Tacho"_s, {nullptr, [&] { return &tacho; }, [&] { ++tachoGefuellt; }});
    AppBefehle::ApplicationAddMenuHandlers(handlers, dienste);

    EXPECT_FALSE(handlers.Ausfuehren(u"AuswertungHistorie"_s));
    EXPECT_EQ(gebaut, 1);
    EXPECT_EQ(gefuellt, 1);
    EXPECT_TRUE(historie->isVisible());
    handlers.Ausfuehren(u"AuswertungHistorie"_s);
    EXPECT_EQ(gefuellt, 1) << "an open window is brought forward unchanged";
    // Deleting through the QPointer nulls it, and that is all the next command has to go by.
    delete historie;
    handlers.Ausfuehren(u"AuswertungHistorie"_s);
    EXPECT_EQ(gebaut, 2) << "a closed window is built and filled again";
    EXPECT_EQ(gefuellt, 2);
    // The second window came from the builder and is deleted so it does not outlive the test;
    // tacho lives on the stack.
    delete historie;

    handlers.Ausfuehren(u"AuswertungTacho"_s);
    EXPECT_TRUE(tacho.isVisible());
    EXPECT_EQ(tachoGefuellt, 0);
}

TEST(AppBefehle, QuitUpdateMailAndPageSetupDoWhatTheyStand)
{
    MenuHandlers handlers;
    AppDienste dienste;
    int updates = 0;
    dienste.updatePruefen = [&updates] { ++updates; };
    // An empty optional from page setup acts as a cancelled dialog.
    dienste.seitenEinrichtung = [](const QString &) { return std::optional<QString>(); };
    AppBefehle::ApplicationAddMenuHandlers(handlers, dienste);
    QStringList geoeffnet;
    // Links go to a recorder instead of the desktop; returning true reports the start as
    // successful.
    LinkOeffner::SetzeOeffner([&geoeffnet](const QUrl &url) {
        geoeffnet.append(url.toString());
        return true;
    });

    // Set true first, so the check below shows Quit clearing it rather than a default.
    GlobaleDaten::FensterStatusSpeichern = true;
    EXPECT_FALSE(handlers.Ausfuehren(u"AblageBeenden"_s));
    EXPECT_FALSE(GlobaleDaten::FensterStatusSpeichern);
    // Cleared first, so the update checks are seen to set the manual flag; each check calls the
    // service once.
    GlobaleDaten::UpdateManuell = false;
    handlers.Ausfuehren(u"UpdateTesten"_s);
    handlers.Ausfuehren(u"UpdateTesten"_s);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(GlobaleDaten::UpdateManuell);
    handlers.Ausfuehren(u"ZandevoMail"_s);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(geoeffnet[0].startsWith(u"mailto:"_s));
    EXPECT_TRUE(geoeffnet[0].endsWith(u"?subject=Mac-Quil"_s));
    handlers.Ausfuehren(u"AblagePapierformat"_s); // cancelled: nothing stored, nothing breaks
    // These commands are only checked for a binding, not run.
    for (const QString &name : {u"LokalNeu"_s, u"PostgreSQLOeffnen"_s, u"AppleAbout"_s})
        EXPECT_TRUE(handlers.IstGebunden(name)) << name.toStdString();
    // The opener is global, so it is reset for later tests.
    LinkOeffner::SetzeOeffner({});

    QPageLayout layout;
    // A text in this form reads and writes back unchanged; a text in another form is refused.
    ASSERT_TRUE(AppBefehle::LeseSeitenEinrichtung(u"0;1;10,20,10,20"_s, layout));
    EXPECT_EQ(AppBefehle::SeitenEinrichtungText(layout), u"0;1;10,20,10,20"_s);
    EXPECT_FALSE(AppBefehle::LeseSeitenEinrichtung(u"Mac page setup blob"_s, layout));
}

TEST(AppBefehle, WebItemsOpenTheirPagesAndSayWhenNothingCanBeStarted)
{
    MenuHandlers handlers;
    AppBefehle::ApplicationAddMenuHandlers(handlers, {});
    DialogAttrappe dialoge;
    // Messages go to the test double so they can be counted instead of shown.
    WidgetDienste::SetzeDialoge(&dialoge);
    bool startet = true;
    QStringList geoeffnet;
    LinkOeffner::SetzeOeffner([&](const QUrl &url) {
        geoeffnet.append(url.toString());
        return startet;
    });
    // Each command is paired with the tail its URL must end with; the forum's tail is empty, so
    // its URL is checked by path instead.
    const std::pair<const char16_t *, const char16_t *> faelle[] = {
        {u"ZandevoWeb", u"/index.htm"},
        {u"MacDovrelWeb", u"/Seiten/Englisch/MacQuilE.htm"},
        {u"ZandevoMail", u"?subject=Mac-Quil"},
        {u"ZandevoForum", u""},
    };
    // Runs once with the opener starting something and once failing; only a failure must give
    // exactly one message.
    for (const bool mitProgramm : {true, false}) {
        startet = mitProgramm;
        for (auto [punkt, ende] : faelle) {
            const QString name = QString::fromUtf16(punkt);
            geoeffnet.clear();
            dialoge.meldungen.clear();
            handlers.Ausfuehren(name);
            ASSERT_EQ(geoeffnet.size(), 1) << name.toStdString();
            EXPECT_TRUE(geoeffnet[0].endsWith(QString::fromUtf16(ende))) << geoeffnet[0].toStdString();
            if (name == u"ZandevoForum")
                EXPECT_EQ(QUrl(geoeffnet[0]).path(), QString()) << "the forum's own host, no path";
            ASSERT_EQ(dialoge.meldungen.size(), mitProgramm ? 0 : 1) << name.toStdString();
            // The message must name the address up to any query, e.g. a mailto link without its
            // "?subject=Mac-Quil".
            if (!mitProgramm)
                EXPECT_TRUE(dialoge.meldungen[0].contains(geoeffnet[0].section(u'?', 0, 0)))
                    << dialoge.meldungen[0].toStdString();
        }
    }
    LinkOeffner::SetzeOeffner({});
    // Both globals are reset, so later tests see neither recorder.
    WidgetDienste::SetzeDialoge(nullptr);
}

class CMRoutinenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stands in for the popup: it records each entry's text, "-" for a separator and "(off)"
        // appended when disabled, then returns the action whose text equals waehle, or nullptr, as
        // if the menu were dismissed.
        CMRoutinen::SetzeAuswahl([this](QMenu &menu, const QPoint &) -> QAction * {
            eintraege.clear();
            for (QAction *a : menu.actions())
                eintraege.append(a->isSeparator() ? u"-"_s : a->text() + (a->isEnabled() ? QString() : u"(off)"_s));
            for (QAction *a : menu.actions())
                if (a->text() == waehle)
                    return a;
            return nullptr;
        });
    }
    void TearDown() override
    {
        // The chooser and the context-menu settings are global and changed by tests, so both are
        // reset after each one.
        CMRoutinen::SetzeAuswahl({});
        CMRoutinen::Einstellungen() = {};
    }
    // The entries of the last menu shown, in order.
    QStringList eintraege;
    // Text of the entry to pick; a text no entry has picks nothing.
    QString waehle;
};

TEST_F(CMRoutinenTest, TheListMenuOffersTheFlaggedEntriesAndGivesTheirTags)
{
    waehle = u"Delete..."_s;
    // Three of the four flags set give three entries, and choosing Delete returns its tag; with
    // all flags off the result is 0.
    EXPECT_EQ(CMRoutinen::CMListe(true, false, true, true, {}), CMRoutinen::ListeLoeschen);
    EXPECT_EQ(eintraege, QStringList({u"Insert..."_s, u"Delete..."_s, u"Copy..."_s}));
    EXPECT_EQ(CMRoutinen::CMListe(false, false, false, false, {}), 0);

    // With standard entries on, a separator follows the first entry and the menu ends with Quit;
    // picking Print returns 0, as it runs as a menu-bar command.
    CMRoutinen::Einstellungen().standardEintraege = true;
    waehle = u"Print..."_s;
    EXPECT_EQ(CMRoutinen::CMListe(true, false, false, false, {}), 0) << "a menu-bar command gives no tag";
    EXPECT_EQ(eintraege.value(1), u"-"_s);
    EXPECT_EQ(eintraege.last(), u"Quit"_s);
}

TEST_F(CMRoutinenTest, ThePictureMenuEnablesByPictureAndClipboard)
{
    // Text on the clipboard and no picture given: only Import is enabled, as the listed entries
    // show.
    QApplication::clipboard()->setText(u"kein Bild"_s);
    waehle = u"Import..."_s;
    EXPECT_EQ(CMRoutinen::CMBild(false, {}), CMRoutinen::BildImport);
    EXPECT_EQ(eintraege, QStringList({u"Cut(off)"_s, u"Copy(off)"_s, u"Insert(off)"_s, u"-"_s, u"Export...(off)"_s,
                                      u"Import..."_s, u"Delete...(off)"_s, u"Full Size...(off)"_s}));
    // A small red image is enough to count as a picture on the clipboard; with a picture given as
    // well, no entry is off.
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QApplication::clipboard()->setImage(bild);
    waehle = u"Full Size..."_s;
    EXPECT_EQ(CMRoutinen::CMBild(true, {}), CMRoutinen::BildVollbild);
    EXPECT_FALSE(eintraege.join(u' ').contains(u"(off)"_s));
}

TEST_F(CMRoutinenTest, CutTakesTheSelectionAndLeavesTheRest)
{
    QLineEdit feld(u"abcdef"_s);
    // Start 2, length 3 of "abcdef" selects "cde"; cutting leaves "ab" + "f".
    feld.setSelection(2, 3);
    CMRoutinen::ClipboardAusschneiden(&feld);
    EXPECT_EQ(QApplication::clipboard()->text(), u"cde"_s);
    EXPECT_EQ(feld.text(), u"abf"_s);
    feld.selectAll();
    CMRoutinen::ClipboardAusschneiden(&feld);
    EXPECT_EQ(feld.text(), QString());

    // With text menus on, the edit menu offers Cut, Copy and Insert, and choosing Cut removes the
    // selected "x".
    CMRoutinen::Einstellungen().textMenues = true;
    feld.setText(u"xyz"_s);
    feld.setSelection(0, 1);
    waehle = u"Cut"_s;
    CMRoutinen::CMEditModal(&feld, {});
    EXPECT_EQ(eintraege, QStringList({u"Cut"_s, u"Copy"_s, u"Insert"_s}));
    EXPECT_EQ(feld.text(), u"yz"_s);
}

class HilfeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test unpacks the help package named by MQ_HILFE_PAKET and reads its contents and
        // index; an ASSERT failing in SetUp skips the test body.
        ordner = HilfeOrdner::Entpacke(QStringLiteral(MQ_HILFE_PAKET));
        ASSERT_NE(ordner, nullptr);
        ASSERT_TRUE(ordner->LeseVerzeichnisse());
    }
    std::unique_ptr<HilfeOrdner> ordner;
};

TEST_F(HilfeTest, TheHelpWindowOpensOnItsHomePageWithContentsIndexAndSearch)
{
    EXPECT_TRUE(QFileInfo(ordner->Pfad()).fileName().startsWith(u"Help"_s));
    HilfeFenster fenster(*ordner, u"001-Einleitung.html"_s);
    EXPECT_EQ(fenster.windowTitle(), u"Mac-Quil Help"_s);
    EXPECT_TRUE(fenster.Browser()->toPlainText().contains(u"model railway collection"_s));
    // The start page given is the one selected in the contents tree.
    EXPECT_EQ(fenster.Inhalt()->currentItem()->text(0), u"Introduction"_s);
    EXPECT_EQ(fenster.Inhalt()->topLevelItemCount(), 2);
    // These counts fit the package the build supplies: two top-level entries, the second with four
    // children.
    EXPECT_EQ(fenster.Inhalt()->topLevelItem(1)->childCount(), 4);
    EXPECT_GE(fenster.Index()->count(), 5);

    // Index entries carry their page in Qt::UserRole; opening one moves the contents selection
    // with it.
    fenster.Oeffne(fenster.Index()->item(0)->data(Qt::UserRole).toString()); // Backup
    EXPECT_TRUE(fenster.Browser()->toPlainText().contains(u"File > Backup..."_s));
    EXPECT_EQ(fenster.Inhalt()->currentItem()->text(0), u"Backup"_s);

    // "PostgreSQL" stands in a key, "restore" only in a key of another page.
    QStringList gefunden;
    // The search ignores case: "postgresql" and "RESTORE" match keys written otherwise.
    for (const auto &t : ordner->Suche(u"postgresql"_s))
        gefunden.append(t.name);
    EXPECT_EQ(gefunden, QStringList({u"Starting and databases"_s}));
    EXPECT_EQ(ordner->Suche(u"RESTORE"_s).size(), 1);
}

TEST_F(HilfeTest, LinksOpenOnlyPagesInsideTheFolderAndCheckedOutsideLinks)
{
    using Ziel = HilfeOrdner::Ziel;
    struct Fall {
        const char16_t *source;
        Ziel ziel;
    };
    // Only existing pages inside the folder, with or without an anchor, give Seite; web and mail
    // links give Extern; a bare anchor, other schemes, paths climbing out and missing files give
    // Nichts.
    const Fall faelle[] = {
        {u"#anker", Ziel::Nichts},
        {u"mailto:info@zandevo.example", Ziel::Extern},
        {u"https://www.zandevo.example/", Ziel::Extern},
        {u"file:///etc/passwd", Ziel::Nichts},
        {u"javascript://alert(1)", Ziel::Nichts},
        {u"UHScript:tuWas", Ziel::Nichts},
        {u"002-Datenbanken.html", Ziel::Seite},
        {u"004-Vorgaben.html#categories", Ziel::Seite},
        {u"../../etc/passwd", Ziel::Nichts},
        {u"fehlt.html", Ziel::Nichts},
    };
    // Compared as int, so a mismatch prints as a number.
    for (const Fall &f : faelle)
        EXPECT_EQ(int(ordner->Aufloesen(QString::fromUtf16(f.source)).ziel), int(f.ziel))
            << QString::fromUtf16(f.source).toStdString();
}

TEST(Hilfe, HelpAndManualAreFoundInTheInstalledDataFolder)
{
    // An installed program keeps them in <data>/mac-quil, not beside itself.
    QTemporaryDir daten;
    // The old value is kept, including whether it was set at all, so the end can restore or unset
    // it.
    const QByteArray vorher = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", daten.path().toLocal8Bit());
    const QDir ordner(daten.filePath(u"mac-quil"_s));
    ASSERT_TRUE(ordner.mkpath(u"."_s));
    // The help package and an empty manual placed in <data>/mac-quil are what the lookup must
    // find.
    ASSERT_TRUE(QFile::copy(QStringLiteral(MQ_HILFE_PAKET), ordner.filePath(u"Help.vv"_s)));
    QFile(ordner.filePath(u"User guide.pdf"_s)).open(QIODevice::WriteOnly);
    // With the program folder cleared, the files can only come from the folder under
    // XDG_DATA_HOME.
    Hilfe::SetzeProgrammOrdner({});
    GlobaleDaten::HelpAvailable = Hilfsroutinen::GetHelpAvailable();
    GlobaleDaten::DokuAvailable = Hilfsroutinen::GetDokuAvailable();
    EXPECT_TRUE(GlobaleDaten::HelpAvailable);
    EXPECT_TRUE(GlobaleDaten::DokuAvailable);
    Hilfe::Starten();
    EXPECT_NE(Hilfe::Fenster(), nullptr) << "the help unpacked from the data folder";
    Hilfe::LoescheHilfeDateien();

    QString geoeffnet;
    LinkOeffner::SetzeDateiOeffner([&geoeffnet](const QString &pfad) { geoeffnet = pfad; return true; });
    // With help marked missing, Starten falls back to the manual and hands its path to the file
    // opener.
    GlobaleDaten::HelpAvailable = false;
    Hilfe::Starten();
    EXPECT_EQ(geoeffnet, ordner.filePath(u"User guide.pdf"_s));
    LinkOeffner::SetzeDateiOeffner({});
    GlobaleDaten::DokuAvailable = false;
    if (vorher.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", vorher);
}

TEST(Hilfe, TheHelpCommandUnpacksOnceAndFallsBackToTheManual)
{
    QTemporaryDir programm;
    ASSERT_TRUE(QFile::copy(QStringLiteral(MQ_HILFE_PAKET), programm.filePath(u"Help.vv"_s)));
    // The package is copied into a temporary folder, which is then set as the program folder.
    Hilfe::SetzeProgrammOrdner(programm.path());
    GlobaleDaten::HelpAvailable = true;
    Hilfe::Starten();
    // Held by QPointer, so the test can see the first window being deleted.
    QPointer<HilfeFenster> erstes = Hilfe::Fenster();
    ASSERT_NE(erstes, nullptr);
    EXPECT_TRUE(erstes->isVisible());
    Hilfe::Starten();
    // The replaced window goes by a deferred delete; sending those events now is what nulls the
    // QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(erstes.isNull()) << "the open help window is replaced";
    ASSERT_NE(Hilfe::Fenster(), nullptr);
    // Removing the help files also drops the window, as the null check shows.
    Hilfe::LoescheHilfeDateien();
    EXPECT_EQ(Hilfe::Fenster(), nullptr);

    // An empty manual file is enough; the file opener is replaced, so nothing is really opened.
    QFile(programm.filePath(u"User guide.pdf"_s)).open(QIODevice::WriteOnly);
    QString geoeffnet;
    LinkOeffner::SetzeDateiOeffner([&geoeffnet](const QString &pfad) {
        geoeffnet = pfad;
        return true;
    });
    GlobaleDaten::HelpAvailable = false;
    GlobaleDaten::DokuAvailable = true;
    Hilfe::Starten();
    EXPECT_TRUE(geoeffnet.endsWith(u"User guide.pdf"_s));
    LinkOeffner::SetzeDateiOeffner({});
    // The program folder and flags are global, so they are reset for later tests.
    Hilfe::SetzeProgrammOrdner({});
    GlobaleDaten::DokuAvailable = false;
}
