// The windows of the update and the web picture sources, offscreen: the
// About box and the splash, the offer of a new version, and the nine web
// picture sources on a collection of either kind.
#include "DbTestHilfen.h"
#include "DialogPruefung.h"
#include "TestSupport.h"
#include "WidgetTestHilfen.h"

#include "core/BenutzerEinstellungen.h"
#include "core/GlobaleDaten.h"
#include "core/StringUtils.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "db/Voreinstellungen.h"
#include "menus/HauptMenue.h"
#include "update/About.h"
#include "update/UpdateFragen.h"
#include "update/UpdateLaden.h"
#include "update/WebFetchKonfigurieren.h"
#include "widgets/PopMenues.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// The settings store on a fresh collection of the kind.
class Sammlung : public WidgetTest
{
protected:
    // Builds a fresh collection of the given kind and hands it to the globals: it fills the
    // content, moves the connection into GlobaleDaten::Datenbank, records the kind, and only then
    // creates the settings store and applies the format settings. WebQuellen calls this from its
    // own SetUp with its parameter, so WidgetTest::SetUp runs once per test either way.
    void Oeffne(int kind)
    {
        WidgetTest::SetUp();
        // ASSERT_TRUE in this void helper only leaves Oeffne, so the test body still runs if the
        // database fails to open.
        m_sammlung = DbTest::LeereDb(kind, m_ordner);
        ASSERT_TRUE(m_sammlung.db && m_sammlung.db->isConnected());
        ASSERT_TRUE(DBAnlegen::LegeInhaltAn(*m_sammlung.db, kind, DbTest::Zaehler()));
        // From here the global owns the connection and m_sammlung.db is empty; TearDown resets the
        // global.
        GlobaleDaten::Datenbank = std::move(m_sammlung.db);
        GlobaleDaten::DatenbankTyp = kind;
        GlobaleDaten::VorEin = std::make_unique<Voreinstellungen>();
        SetzeFormatEinstellungen(GlobaleDaten::VorEin.get());
        delete GlobaleDaten::UpdateVerfuegbar;
    }
    void SetUp() override { Oeffne(DbKind::Local); }
    // Runs the widget teardown first and drops the settings store before the database it reads
    // from, then clears the kind back to 0.
    void TearDown() override
    {
        WidgetTest::TearDown();
        GlobaleDaten::VorEin.reset();
        GlobaleDaten::Datenbank.reset();
        GlobaleDaten::DatenbankTyp = 0;
    }
    // The stored value of a setting as the table holds it.
    QString Gespeichert(const QString &feld, int nummer)
    {
        // Reads the table directly with SQL, so it shows what was written to disk and not what the
        // settings store holds in memory.
        const auto zeilen = DbTest::Zeilen(*GlobaleDaten::Datenbank,
                                           u"SELECT Wert FROM Voreinstellung WHERE Feld = ? AND Nummer = ?"_s,
                                           {feld, nummer});
        return zeilen.isEmpty() ? u"<none>"_s : zeilen.first().value(0).toString();
    }

    // Declared before m_sammlung so that it is destroyed after it, which keeps the folder alive
    // while the collection inside it is torn down.
    QTemporaryDir m_ordner;
    DbTest::LeereDatenbank m_sammlung;
};

// Runs the web-source tests once per database kind given in INSTANTIATE_TEST_SUITE_P.
class WebQuellen : public Sammlung, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        MQ_KIND_VORAUSSETZUNG(GetParam());
        Oeffne(GetParam());
    }
    // The text of entry n in the "WebFetch" menu of the main menu, which OK is expected to
    // retitle.
    static QString MenueText(int n) { return HauptMenue::Instanz().Punkt(u"WebFetch"_s, n)->text(); }
};

TEST_P(WebQuellen, TheWindowShowsTheDefaultsAndTypingStopsAtTheLimits)
{
    // The window is owned here and deleted at the end of the test without being shown.
    std::unique_ptr<WebFetchKonfigurieren> fenster(WebFetchKonfigurieren::Instanz());
    EXPECT_EQ(fenster->Name(3)->text(), u"URL 3"_s);
    EXPECT_EQ(fenster->URL(3)->text(), u"http://"_s);
    EXPECT_EQ(fenster->NameText(9)->text(), u"Name 9:"_s);
    EXPECT_EQ(fenster->URLText(1)->text(), u"URL 1:"_s);
    // The pop-up of each row holds 13 variables; entry 6 is "Class", which the next tests insert.
    EXPECT_EQ(fenster->URLPopup(2)->count(), 13);
    EXPECT_EQ(fenster->URLPopup(2)->itemText(6), u"Class"_s);
    PruefeKeinTextAbgeschnitten(fenster.get());
    SpeichereBildschirmfoto(fenster.get(), u"WebFetchKonfigurieren"_s);

    const struct {
        QLineEdit *feld;
        int grenze;
    } felder[] = {{fenster->Name(1), WebFetchKonfigurieren::NameLaenge},
                  {fenster->URL(1), WebFetchKonfigurieren::URLLaenge}};
    for (const auto &f : felder) {
        f.feld->clear();
        // Types five characters more than the limit, for example 255 for a limit of 250; the field
        // must keep exactly the limit.
        QTest::keyClicks(f.feld, QString(f.grenze + 5, u'x'));
        EXPECT_EQ(f.feld->text().size(), f.grenze);
    }
}

TEST_P(WebQuellen, AVariableGoesInAtTheCursorOrOverTheSelection)
{
    std::unique_ptr<WebFetchKonfigurieren> fenster(WebFetchKonfigurieren::Instanz());
    QLineEdit *url = fenster->URL(2);
    url->setText(u"http://x.example/"_s); // cursor at the end
    fenster->URLPopup_Change(2, fenster->URLPopup(2)->findText(u"Class"_s));
    EXPECT_EQ(url->text(), u"http://x.example/<Class>"_s);
    EXPECT_EQ(url->cursorPosition(), url->text().size());

    // Selects the 9 characters from offset 7, which the next insertion replaces.
    url->setSelection(7, 9); // "x.example"
    GlobaleDaten::VorEin->SetKategorienName(1, u"Gauge"_s);
    // The pop-up is rebuilt after category 1 is renamed, so that its entry 0 now inserts
    // "<Gauge>".
    PopMenues::ErstellePopWebFetchVariablen(fenster->URLPopup(2));
    fenster->URLPopup_Change(2, 0);
    EXPECT_EQ(url->text(), u"http://<Gauge>/<Class>"_s);
    EXPECT_EQ(url->cursorPosition(), 14); // right behind ">"
    EXPECT_FALSE(url->hasSelectedText());
    EXPECT_EQ(fenster->URL(1)->text(), u"http://"_s); // the other rows stay
}

// A variable from the pop-up obeys the URL's limit of 250 characters as
// typing does, and OK stores no field past its limit.
TEST_P(WebQuellen, AVariableThatDoesNotFitGoesInNowhereAndNothingLongerIsStored)
{
    // A raw pointer is used because the test checks through Offen() that OK leaves this same
    // window open, and then deletes it by hand.
    WebFetchKonfigurieren *fenster = WebFetchKonfigurieren::Instanz();
    QLineEdit *url = fenster->URL(1);
    QComboBox *pop = fenster->URLPopup(1);
    const int klasse = pop->findText(u"Class"_s); // "<Class>": 7 characters
    const QString fast = u"https://"_s + QString(WebFetchKonfigurieren::URLLaenge - 8 - 7, u'x');
    url->setText(fast);
    pop->setCurrentIndex(klasse);
    // Emitting activated stands for a pick by the user; the first pick exactly fills the field.
    Q_EMIT pop->activated(klasse);
    EXPECT_EQ(url->text(), fast + u"<Class>"_s);
    pop->setCurrentIndex(klasse);
    Q_EMIT pop->activated(klasse);
    // A second "<Class>" would need 7 characters past the limit, so the text stays as it was.
    EXPECT_EQ(url->text(), fast + u"<Class>"_s);
    // Over a selection it fits again.
    url->setSelection(8, 7);
    Q_EMIT pop->activated(klasse);
    EXPECT_EQ(url->text().size(), WebFetchKonfigurieren::URLLaenge);

    url->setText(QString(WebFetchKonfigurieren::URLLaenge + 1, u'y')); // no path of the window gets here
    fenster->OK()->click();
    EXPECT_EQ(WebFetchKonfigurieren::Offen(), fenster);
    EXPECT_EQ(GlobaleDaten::VorEin->GetWebFetchURL(1), u"http://"_s);
    delete fenster;
}

TEST_P(WebQuellen, OKStoresAllNinePairsAndRetitlesTheMenu)
{
    WebFetchKonfigurieren *fenster = WebFetchKonfigurieren::Instanz();
    for (int r = 1; r <= 9; ++r) {
        fenster->Name(r)->setText(u"Quelle "_s + QString::number(r));
        fenster->URL(r)->setText(u"https://bilder.example/"_s + QString::number(r) + u"/<Class>"_s);
    }
    // Row 4 gets an empty name, to show how an empty name is stored and shown.
    fenster->Name(4)->clear();
    // exec() blocks, so the Return key must be pressed from inside the running modal loop.
    WennModal([fenster] { QTest::keyClick(fenster, Qt::Key_Return); });
    fenster->exec();
    EXPECT_FALSE(WebFetchKonfigurieren::Offen());
    for (int r = 1; r <= 9; ++r) {
        const QString name = r == 4 ? QString() : u"Quelle "_s + QString::number(r);
        EXPECT_EQ(MenueText(r), name) << r;
        EXPECT_EQ(GlobaleDaten::VorEin->GetWebFetchURL(r), u"https://bilder.example/"_s + QString::number(r) + u"/<Class>"_s);
    }
    // An empty name is stored in the table as GlobaleDaten::LeerEintrag(), while its menu entry
    // shows empty text.
    EXPECT_EQ(Gespeichert(u"WebFetchName"_s, 4), GlobaleDaten::LeerEintrag());
    EXPECT_EQ(Gespeichert(u"WebFetchName"_s, 9), u"Quelle 9"_s);

    // The next opening reads the store afresh; Cancel changes nothing.
    fenster = WebFetchKonfigurieren::Instanz();
    EXPECT_EQ(fenster->Name(4)->text(), QString());
    fenster->Name(5)->setText(u"Verworfen"_s);
    WennModal([fenster] { QTest::keyClick(fenster, Qt::Key_Escape); });
    fenster->exec();
    EXPECT_EQ(GlobaleDaten::VorEin->GetWebFetchName(5), u"Quelle 5"_s);
    EXPECT_EQ(MenueText(5), u"Quelle 5"_s);
}

// The lambda names each instance "SQLite" or "PostgreSQL" instead of an index.
INSTANTIATE_TEST_SUITE_P(Arten, WebQuellen, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         [](const auto &info) { return info.param == DbKind::Local ? "SQLite" : "PostgreSQL"; });

TEST(AboutFenster, TheVersionShowsTheBuildNumberOnlyWithAltOrCtrl)
{
    const struct {
        Qt::KeyboardModifiers tasten;
        const char16_t *text;
    } faelle[] = {{Qt::NoModifier, u"Version 5.2"},
                  {Qt::ShiftModifier, u"Version 5.2"},
                  {Qt::AltModifier, u"Version 5.2-3"},
                  {Qt::ControlModifier, u"Version 5.2-3"}};
    for (const auto &f : faelle) {
        // The build number 3 is appended with a '-' only when Alt or Ctrl is held; Shift alone
        // shows the plain version.
        About about(u"5.2"_s, 3, f.tasten);
        EXPECT_EQ(about.Version()->text(), QString::fromUtf16(f.text));
    }
    About about(u"5.2"_s, 3, Qt::NoModifier);
    EXPECT_TRUE(about.Copyright()->text().endsWith(u' ' + StringUtils::GetProgJahr()));
    // The year must have four digits, so the check before it cannot pass on a shorter string.
    EXPECT_EQ(StringUtils::GetProgJahr().size(), 4);
    PruefeKeinTextAbgeschnitten(&about);
    // The picture and the lettering show whole.
    PruefeBilderGanz(&about);
}

TEST(AboutFenster, TheSplashSaysStartingAndHasNoOKTheBoxAfterItHasOne)
{
    // Replaces the query for held keys with one that reports Ctrl, so the version must show the
    // build suffix.
    About::SetzeTastenAbfrage([] { return Qt::KeyboardModifiers(Qt::ControlModifier); });
    About *splash = About::Instanz();
    splash->show();
    splash->SetzeStart();
    EXPECT_TRUE(splash->StartText()->isVisible());
    EXPECT_EQ(splash->StartText()->text(), u"Starting..."_s);
    EXPECT_FALSE(splash->OK()->isVisible());
    EXPECT_TRUE(splash->Version()->text().startsWith(u"Version "_s + StringUtils::GetProgVersion() + u'-'));
    QTest::keyClick(splash, Qt::Key_Escape); // only start-up closes the splash
    EXPECT_TRUE(splash->isVisible());
    SpeichereBildschirmfoto(splash, u"Startbild"_s);
    splash->close();
    // Deferred deletions are run here so that the closed splash is gone before Offen() is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(About::Offen());

    // With no keys reported, the box shows the version without a build number.
    About::SetzeTastenAbfrage([] { return Qt::KeyboardModifiers(); });
    About *box = About::Instanz();
    EXPECT_EQ(box->Version()->text(), u"Version "_s + StringUtils::GetProgVersion());
    WennModal([box] {
        EXPECT_TRUE(box->OK()->isVisible());
        EXPECT_FALSE(box->StartText()->isVisible());
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(box->exec(), QDialog::Accepted);
    EXPECT_FALSE(About::Offen());
    // Restores the default key query so that later tests do not see Ctrl.
    About::SetzeTastenAbfrage({});
}

// The offer of a new version.
class Angebot : public Sammlung
{
protected:
    // A digest of 32 bytes, the length of SHA-256, and a size of 1000: a checksum of valid shape
    // that is never compared with a real download.
    static VersionsDatei::Pruefsumme Summe() { return {QByteArray(32, 'a'), 1000}; }
    const QUrl archiv{u"http://127.0.0.1:9/Media/Programme/MacQuil.zip"_s};
};

TEST_F(Angebot, NotesReplaceTheHintAndMakeTheWindowTaller)
{
    // The true argument marks the program folder as installable here as in every Angebot test.
    UpdateFragen ohne(true);
    ohne.SetzeHinweis({});
    ohne.show();
    EXPECT_TRUE(ohne.UpdateHinweis()->isVisible());
    EXPECT_FALSE(ohne.UpdateText()->isVisible());
    EXPECT_EQ(ohne.height(), 180);
    PruefeKeinTextAbgeschnitten(&ohne);

    UpdateFragen mit(true);
    // Notes separated by CR show as LF lines in the text field.
    mit.SetzeHinweis(u"Neu:\r- Größere Bilder\r- Schnellere Listen"_s);
    mit.show();
    EXPECT_FALSE(mit.UpdateHinweis()->isVisible());
    EXPECT_TRUE(mit.UpdateText()->isVisible());
    EXPECT_EQ(mit.UpdateText()->toPlainText(), u"Neu:\n- Größere Bilder\n- Schnellere Listen"_s);
    // With notes the window grows from 180 to 200, and the 120 tall text pushes the install button
    // down to y 160.
    EXPECT_EQ(mit.height(), 200);
    EXPECT_EQ(mit.UpdateText()->height(), 120);
    EXPECT_EQ(mit.Installieren()->y(), 160);
    SpeichereBildschirmfoto(&mit, u"UpdateFragen"_s);
}

TEST_F(Angebot, WhatCanBeLoadedFollowsChecksumFolderAndDatabase)
{
    const struct {
        const char *fall;
        bool summe;
        bool installierbar;
        int kind;
        // In every row, Load is enabled only with a checksum, and Install is visible only for an
        // installable folder. Install is enabled only when the row has a checksum, an installable
        // folder and a Local database.
        bool laden, installierenSichtbar, installieren;
    } faelle[] = {
        {"all there", true, true, DbKind::Local, true, true, true},
        {"no checksum line", false, true, DbKind::Local, false, true, false},
        {"system program folder", true, false, DbKind::Local, true, false, false},
        {"server database", true, true, DbKind::PostgreSql, true, true, false},
    };
    for (const auto &f : faelle) {
        // The kind is set before the window is built and given its archive.
        GlobaleDaten::DatenbankTyp = f.kind;
        UpdateFragen fragen(f.installierbar);
        fragen.SetzeArchiv(f.summe ? std::optional(Summe()) : std::nullopt, archiv);
        EXPECT_EQ(fragen.Laden()->isEnabled(), f.laden) << f.fall;
        EXPECT_EQ(fragen.Installieren()->isVisibleTo(&fragen), f.installierenSichtbar) << f.fall;
        EXPECT_EQ(fragen.Installieren()->isEnabled(), f.installieren) << f.fall;
        EXPECT_TRUE(fragen.Spaeter()->isEnabled() && fragen.Deaktivieren()->isEnabled()) << f.fall;
    }
}

// Automatic checks are the user's setting of this computer, not the collection's.
TEST_F(Angebot, DeactivateStoresNoAutomaticChecksLaterNothing)
{
    // Called at both ends, so the AutoUpdate value read here comes only from this test and none of
    // it is left for later tests.
    BenutzerEinstellungen::VergissLaufwerte();
    UpdateFragen spaeter(true);
    spaeter.Spaeter()->click();
    // Later writes nothing, so no AutoUpdate value is read back.
    EXPECT_FALSE(BenutzerEinstellungen::Lese(u"AutoUpdate"_s));
    EXPECT_TRUE(GlobaleDaten::VorEin->GetAutoUpdate());
    UpdateFragen fragen(true);
    fragen.Deaktivieren()->click();
    // Deactivate writes "0" to the user's settings and no row to the collection's table, yet the
    // settings store still reports automatic checks as off.
    EXPECT_EQ(BenutzerEinstellungen::Lese(u"AutoUpdate"_s), u"0"_s);
    EXPECT_EQ(Gespeichert(u"AutoUpdate"_s, 1), u"<none>"_s);
    EXPECT_FALSE(GlobaleDaten::VorEin->GetAutoUpdate());
    EXPECT_FALSE(fragen.isVisible());
    BenutzerEinstellungen::VergissLaufwerte();
}

TEST_F(Angebot, LoadWithACancelledSaveDialogStartsNothing)
{
    UpdateFragen fragen(true);
    fragen.SetzeArchiv(Summe(), archiv);
    dialoge.datei.clear(); // the user cancels the save dialog
    fragen.Laden()->click();
    // With the save dialog cancelled, no download is started, and Load stays enabled for another
    // try.
    EXPECT_FALSE(GlobaleDaten::UpdateVerfuegbar);
    EXPECT_TRUE(fragen.Laden()->isEnabled());
}

} // namespace
