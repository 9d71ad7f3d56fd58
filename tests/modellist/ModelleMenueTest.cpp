// The main window's menu commands as the menu bar delivers them: which items
// its enabling pass switches on, and where each chosen item ends up.
#include "ModellListeFixture.h"

#include "core/MenuHandlers.h"
#include "menus/HauptMenue.h"
#include "menus/MenuRouter.h"
#include "widgets/Finden.h"
#include "modellist/ModellListeDienste.h"
#include "modellist/Modelle.h"
#include "widgets/CopyListe.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

class ModelleMenueTest : public ModellListeFixture
{
protected:
    void SetUp() override
    {
        ModellListeFixture::SetUp();
        router.SetzeAppHandler(&app);
        // Selection changes ask the menu bar for its enabling pass.
        WidgetDienste::SetzeMenue(&router);
        f = Fenster();
        Aktiviere();
    }
    // The window in front again, as after a modal dialog closed.
    void Aktiviere()
    {
        f->activateWindow();
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }
    // The item's state after a full enabling pass, as when its menu opens.
    bool Aktiv(const QString &name)
    {
        router.AktualisiereMenues();
        return menu.Punkt(name)->isEnabled();
    }
    bool AnMarkiert(const QString &name) const { return menu.Punkt(name)->isEnabled(); }
    // Answers the next find dialog with the text.
    static void SucheImDialog(const QString &text)
    {
        WennModal([text] {
            auto *dialog = qobject_cast<Finden *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->Text()->setText(text);
            dialog->OK()->click();
        });
    }

    HauptMenue &menu = HauptMenue::Instanz();
    MenuHandlers app;
    MenuRouter router{menu};
    Modelle *f = nullptr;
};

TEST_F(ModelleMenueTest, DeleteFollowsItsButtonAndFindNextAFind)
{
    for (const QString &name : {u"AblageDrucken"_s, u"ExportierenClipboard"_s, u"ExportierenDatei"_s,
                                u"ExportierenExcel"_s, u"ImportierenClipboard"_s, u"ImportierenDatei"_s,
                                u"ImportierenExcel"_s, u"BearbeitenFinden"_s, u"EditAlles"_s, u"ExportierenPDF"_s})
        EXPECT_TRUE(Aktiv(name)) << name.toStdString();
    EXPECT_FALSE(Aktiv(u"EditLoeschen"_s));
    EXPECT_FALSE(Aktiv(u"BearbeitenErneutfinden"_s));

    // A selection switches Delete on by itself; the open editor switches it off.
    Markiere(f, {1});
    EXPECT_TRUE(AnMarkiert(u"EditLoeschen"_s));
    einstellungen.SetOffen(u"ModelleAendern"_s);
    Markiere(f, {0, 1});
    EXPECT_FALSE(AnMarkiert(u"EditLoeschen"_s));
    EXPECT_FALSE(f->LoeschenKnopf()->isEnabled());
    EXPECT_TRUE(Aktiv(u"BearbeitenFinden"_s));
    einstellungen.ResetOffen(u"ModelleAendern"_s);

    // Find next is there after a hit and gone after a find without one.
    SucheImDialog(u"br 1"_s);
    EXPECT_TRUE(router.Ausfuehren(u"BearbeitenFinden"_s));
    Aktiviere();
    EXPECT_TRUE(Aktiv(u"BearbeitenErneutfinden"_s));
    EXPECT_EQ(Ids(f).at(f->Hauptliste()->currentIndex().row()), u"M2"_s);
    EXPECT_TRUE(router.Ausfuehren(u"BearbeitenErneutfinden"_s));
    EXPECT_TRUE(f->FindeInfo().startsWith(u"0,1,-1,"_s)); // no further hit
    SucheImDialog(u"nirgends"_s);
    EXPECT_TRUE(router.Ausfuehren(u"BearbeitenFinden"_s));
    Aktiviere();
    EXPECT_FALSE(Aktiv(u"BearbeitenErneutfinden"_s));
}

TEST_F(ModelleMenueTest, CommandsReachTheListAndTheServices)
{
    QStringList gerufen;
    ModellListeDienste &d = ModellListe::Dienste();
    const auto mitListe = [this, &gerufen](const QString &was, QAbstractItemView *liste) {
        gerufen.append(liste == f->Hauptliste() ? was : u"fremde Liste"_s);
    };
    d.DruckeListe = [&](QAbstractItemView *l, const QString &titel) { mitListe(u"Drucken "_s + titel, l); };
    d.ExportiereListePDF = [&](QAbstractItemView *l, const QString &titel) { mitListe(u"PDF "_s + titel, l); };
    d.DruckeSteckbrief = [&](QAbstractItemView *l) { mitListe(u"Steckbrief"_s, l); };
    // The main list asks about its selected rows: it never passes the whole-list flag.
    d.Exportiere = [&](const QString &art, QAbstractItemView *l, bool alle) {
        mitListe(u"Export "_s + art + (alle ? u" (whole list)"_s : QString()), l);
    };
    d.Importiere = [&](const QString &art) { gerufen.append(u"Import "_s + art); };
    const std::pair<const char16_t *, const char16_t *> faelle[] = {
        {u"AblageDrucken", u"Drucken Trains"},     {u"ExportierenPDF", u"PDF Trains"},
        {u"AblageSteckbrief", u"Steckbrief"},      {u"ExportierenDatei", u"Export Datei"},
        {u"ExportierenExcel", u"Export Excel"},    {u"ExportierenClipboard", u"Export Clipboard"},
        {u"ExportierenXML", u"Export XML"},        {u"ExportierenHTML", u"Export HTML"},
        {u"ImportierenDatei", u"Import Datei"},    {u"ImportierenExcel", u"Import Excel"},
        {u"ImportierenClipboard", u"Import Clipboard"}, {u"ImportierenXML", u"Import XML"}};
    for (const auto &[punkt, erwartet] : faelle) {
        gerufen.clear();
        EXPECT_TRUE(router.Ausfuehren(QString::fromUtf16(punkt)));
        EXPECT_EQ(gerufen, QStringList{QString::fromUtf16(erwartet)});
    }
    // Unknown to the window: the application's turn.
    EXPECT_FALSE(router.Ausfuehren(u"AuswertungHistorie"_s));
}

// A screen reader triggers File > Export > XML... without activating the
// window, and some window managers leave no window active: the command still
// reaches the window whose menu bar carries it.
TEST_F(ModelleMenueTest, AnItemTriggeredWithNoWindowActiveActsOnTheListWindow)
{
    QStringList gerufen;
    ModellListe::Dienste().Exportiere = [&](const QString &art, QAbstractItemView *liste, bool) {
        gerufen.append(liste == f->Hauptliste() ? art : u"fremde Liste"_s);
    };
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), nullptr);

    QAccessibleInterface *export_ = QAccessible::queryAccessibleInterface(menu.Menu(u"AblageExportieren"_s));
    ASSERT_NE(export_, nullptr);
    QAccessibleInterface *xml = nullptr;
    for (int i = 0; i < export_->childCount(); ++i)
        if (QAccessibleInterface *kind = export_->child(i); kind && kind->text(QAccessible::Name) == u"XML..."_s)
            xml = kind;
    ASSERT_NE(xml, nullptr);
    ASSERT_NE(xml->actionInterface(), nullptr);
    xml->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(gerufen, QStringList{u"XML"_s});

    gerufen.clear();
    menu.Punkt(u"ExportierenXML"_s)->trigger();
    EXPECT_EQ(gerufen, QStringList{u"XML"_s});
}

TEST_F(ModelleMenueTest, PrintCommandsAreOffWhileARunIsGoing)
{
    bool laeuft = true;
    int gerufen = 0;
    ModellListeDienste &d = ModellListe::Dienste();
    d.DruckLaeuft = [&] { return laeuft; };
    d.DruckeListe = [&](QAbstractItemView *, const QString &) { ++gerufen; };
    d.ExportiereListePDF = [&](QAbstractItemView *, const QString &) { ++gerufen; };
    d.DruckeSteckbrief = [&](QAbstractItemView *) { ++gerufen; };
    Aktiviere();
    for (const QString punkt : {u"AblageDrucken"_s, u"ExportierenPDF"_s, u"AblageSteckbrief"_s}) {
        laeuft = true;
        EXPECT_FALSE(Aktiv(punkt)) << punkt.toStdString();
        router.Ausfuehren(punkt);
        EXPECT_EQ(gerufen, 0);
        laeuft = false;
        EXPECT_TRUE(Aktiv(punkt)) << punkt.toStdString();
    }
}

TEST_F(ModelleMenueTest, EditItemsActOnTheListOnlyWhileItHasTheFocus)
{
    // Select All in the search field selects its text, not the rows.
    f->Baureihe()->setText(u"BR"_s);
    f->Aktualisiere();
    f->Baureihe()->setFocus();
    router.Ausfuehren(u"EditAlles"_s);
    EXPECT_EQ(f->Baureihe()->selectedText(), u"BR"_s);
    EXPECT_TRUE(f->Hauptliste()->selectionModel()->selectedRows().isEmpty());
    f->Hauptliste()->setFocus();
    router.Ausfuehren(u"EditAlles"_s);
    EXPECT_EQ(f->Hauptliste()->selectionModel()->selectedRows().size(), 2);

    // Copy and Paste of the list: one copy for each selected model.
    Markiere(f, {0});
    EXPECT_TRUE(router.Ausfuehren(u"EditCopy"_s));
    EXPECT_TRUE(router.Ausfuehren(u"EditPaste"_s));
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle"_s), 4);
    QCoreApplication::processEvents(); // the paste's refresh
    EXPECT_EQ(f->GetListAnzahl(), 3);

    // Delete asks first and deletes the selected models.
    Markiere(f, {0, 1});
    AntworteModal(u"OK"_s);
    EXPECT_TRUE(router.Ausfuehren(u"EditLoeschen"_s));
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle"_s), 2);
    Aktiviere();

    // Close closes the window.
    router.Ausfuehren(u"AblageSchliessen"_s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Modelle::Offen(), nullptr);
}

} // namespace

namespace {

// The case a new user reported: a copy made with the Copy button, the list
// sorted by the "Categorie 2" column, "BR 01" (with its blank) in every
// column, then Find and Find next by their keys.
TEST_F(ModelleMenueTest, FindNextAdvancesOverACopyInAListSortedByACategory)
{
    QTableView *liste = f->Hauptliste();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualRect(liste->model()->index(Zeile(f, u"M1"_s), 0)).center());
    QTest::mouseClick(f->KopierenKnopf(), Qt::LeftButton);
    ASSERT_EQ(f->GetListAnzahl(), 4);
    int kategorie2 = -1;
    for (int c = 0; c < liste->model()->columnCount(); ++c)
        if (liste->model()->headerData(c, Qt::Horizontal).toString() == u"Categorie 2"_s)
            kategorie2 = c;
    ASSERT_GE(kategorie2, 0);
    QTest::mouseClick(liste->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(liste->horizontalHeader()->sectionViewportPosition(kategorie2) + 5, 5));
    const QStringList ids = Ids(f);
    ASSERT_NE(ids.first(), u"M1"_s) << "sorted: the two of class BR 01 last";
    const auto taste = [](int key) {
        QWidget *ziel = QApplication::focusWidget();
        QTest::keyClick(ziel ? ziel : QApplication::activeWindow(), Qt::Key(key), Qt::ControlModifier);
    };
    SucheImDialog(u"BR 01"_s);
    taste(Qt::Key_F);
    Aktiviere();
    const int erste = liste->currentIndex().row();
    ASSERT_EQ(ids.value(erste), u"M1"_s);
    taste(Qt::Key_G);
    EXPECT_EQ(liste->currentIndex().row(), erste + 1);
    EXPECT_TRUE(liste->selectionModel()->isRowSelected(erste + 1));
    taste(Qt::Key_G);
    EXPECT_EQ(liste->currentIndex().row(), erste + 1) << "no third: the selection stays, the next starts at the top";
    taste(Qt::Key_G);
    EXPECT_EQ(liste->currentIndex().row(), erste);
}

} // namespace
