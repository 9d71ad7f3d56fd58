// How the model editor's controls reach its handlers, the keys and menu
// commands it answers, the picture canvas and slots, and its opening from
// the model list.
#include "ModellEditorFixture.h"

#include "modeleditor/DokuListenModell.h"
#include "modeleditor/ModellEditorDienste.h"
#include "modellist/ModellListeDienste.h"
#include "modellist/Modelle.h"
#include "widgets/CopyListe.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;

namespace {

class ModellBearbeitenEreignisTest : public ModellEditorFixture
{
protected:
    // Records each call of the handler "name" as control and index.
    void Protokolliere(ModellBearbeiten *f, const QString &name, bool ergebnis = false)
    {
        // SetzeHandler keys on the name, so calling Protokolliere again for the same handler
        // replaces the earlier lambda. Each record goes into aufrufe as "handler control index",
        // e.g. "Hoechst_TextChange Hoechst(2) 2". The returned ergebnis is the handler's answer to
        // the control.
        f->Register().SetzeHandler(name, [this, name, ergebnis](EreignisDaten &d) {
            aufrufe.append(name + u' ' + Name(d.steuer) + u' ' + QString::number(d.index));
            letzte = d;
            return ergebnis;
        });
    }
    // Accumulates across calls until a test clears it, so one test can count several handlers'
    // calls together.
    QStringList aufrufe;
    // Holds the full event data of the most recent call, so tests can check fields such as taste,
    // ort, zeile and spalte that aufrufe does not record.
    EreignisDaten letzte;
};

// Each case installs a recorder for one handler, fires the matching control, and expects exactly
// one record or none.
TEST_F(ModellBearbeitenEreignisTest, EachBoundEventReachesItsHandlerWithTheControlAndItsIndex)
{
    ModellBearbeiten *f = ZeigeEditor();
    // A case with an empty erwartet asserts that the action reaches no handler at all.
    struct Fall {
        QString handler;
        std::function<void()> ausloesen;
        QString erwartet; // control and index as the handler saw them; empty: no call
    };
    const std::vector<Fall> faelle = {
        {u"Hoechst_TextChange"_s, [f] { f->Register().Hole<QLineEdit>(u"Hoechst", 2)->setText(u"5"_s); },
         u"Hoechst(2) 2"_s},
        {u"Kategorie_Change"_s,
         [f] {
             // A new item is appended and selected so that the current index really changes and
             // the change signal fires.
             auto *pop = f->Register().Hole<QComboBox>(u"Kategorie", 4);
             pop->addItem(u"x"_s);
             pop->setCurrentIndex(pop->count() - 1);
         },
         u"Kategorie(4) 4"_s},
        {u"HoechstEinheit_Action"_s, [f] { f->Register().Hole<QToolButton>(u"HoechstEinheit", 2)->click(); },
         u"HoechstEinheit(2) 2"_s},
        {u"HoechstArt_Change"_s, [f] { f->Register().Hole<QComboBox>(u"HoechstArt", 3)->setCurrentIndex(1); },
         u"HoechstArt(3) 3"_s},
        {u"Lieferantinfo_Action"_s, [f] { f->Register().Hole<QToolButton>(u"Lieferantinfo")->click(); },
         u"Lieferantinfo -1"_s},
        {u"Rauch_Action"_s, [f] { f->Register().Hole<QAbstractButton>(u"Rauch")->click(); }, u"Rauch -1"_s},
        {u"OK_Action"_s, [f] { f->OK()->click(); }, u"OK -1"_s},
        {u"Auswahl_Change"_s, [f] { f->Auswahl()->setCurrentIndex(1); }, u"Auswahl -1"_s},
        {u"AnzahlArrows_Up"_s,
         [f] { QTest::mouseClick(f->Register().Hole<QWidget>(u"AnzahlArrows"), Qt::LeftButton, {}, {6, 3}); },
         u"AnzahlArrows -1"_s},
        {u"AnzahlArrows_Down"_s,
         [f] { QTest::mouseClick(f->Register().Hole<QWidget>(u"AnzahlArrows"), Qt::LeftButton, {}, {6, 20}); },
         u"AnzahlArrows -1"_s},
        {u"WarteCursorTimer_Action"_s,
         [f] { QMetaObject::invokeMethod(f->Register().Hole<QTimer>(u"WarteCursorTimer"), "timeout"); },
         u"WarteCursorTimer -1"_s},
        // Only Bewertung reports GotFocus among the pick lists.
        {u"Bewertung_GotFocus"_s,
         [f] {
             // Auswahl is moved back to 0 before the focus is set, so Bewertung is focused under
             // that selection.
             f->Auswahl()->setCurrentIndex(0);
             f->Register().Hole<QWidget>(u"Bewertung")->setFocus();
         },
         u"Bewertung -1"_s},
        {u"Achsfolge_GotFocus"_s, [f] { f->Register().Hole<QWidget>(u"Achsfolge")->setFocus(); }, QString()},
        {u"KaufPreis_GotFocus"_s, [f] { f->Register().Hole<QWidget>(u"KaufPreis")->setFocus(); }, u"KaufPreis -1"_s},
        {u"KaufPreis_LostFocus"_s, [f] { f->Register().Hole<QWidget>(u"Text")->setFocus(); }, u"KaufPreis -1"_s},
        // Year fields report no focus events.
        {u"Baujahr_LostFocus"_s, [f] { f->Register().Hole<QWidget>(u"Baureihe")->setFocus(); }, QString()},
    };
    // Order matters: the KaufPreis_LostFocus case relies on the focus that the KaufPreis_GotFocus
    // case left on KaufPreis.
    for (const Fall &fall : faelle) {
        aufrufe.clear();
        Protokolliere(f, fall.handler);
        fall.ausloesen();
        // Delivers queued signals and focus events before aufrufe is checked.
        QCoreApplication::processEvents();
        // Tags any failure below with the handler's name, since all cases share one test.
        SCOPED_TRACE(fall.handler.toStdString());
        if (fall.erwartet.isEmpty())
            EXPECT_TRUE(aufrufe.isEmpty()) << aufrufe.join(u", "_s).toStdString();
        else
            EXPECT_EQ(aufrufe, QStringList{fall.handler + u' ' + fall.erwartet});
        // Clearing the handler stops a later case from also recording into this one, e.g. the
        // GotFocus recorder when KaufPreis loses focus.
        f->Register().SetzeHandler(fall.handler, {});
    }
}

TEST_F(ModellBearbeitenEreignisTest, AKeyOrClickHandlerThatAnswersTrueTakesItFromTheControl)
{
    ModellBearbeiten *f = ZeigeEditor();
    auto *laenge = f->Register().Hole<QLineEdit>(u"Laenge");
    // With a handler answering true, each key is taken from the field, so typing "12" leaves it
    // empty and letzte holds the last key, "2".
    Protokolliere(f, u"Laenge_KeyDown"_s, true);
    QTest::keyClicks(laenge, u"12"_s);
    EXPECT_EQ(laenge->text(), QString());
    EXPECT_EQ(letzte.taste, u"2"_s);
    // Re-registering the same name with false replaces the consuming handler, so the same two keys
    // now reach the field.
    Protokolliere(f, u"Laenge_KeyDown"_s, false);
    QTest::keyClicks(laenge, u"12"_s);
    EXPECT_EQ(laenge->text(), u"12"_s);

    // The wheel never changes a pop-up on its way over it.
    auto *pop = f->Register().Hole<QComboBox>(u"Haendler");
    // An angle delta of (0, -120) is one wheel notch downward, and the combo box must still be at
    // index 0 afterwards.
    QWheelEvent rad(QPointF(5, 5), pop->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pop, &rad);
    EXPECT_EQ(pop->currentIndex(), 0);

    Protokolliere(f, u"Baureihe_MouseDown"_s, false);
    // The handler answers false here; the point checked is the click position in Baureihe's own
    // coordinates.
    QTest::mouseClick(f->Register().Hole<QWidget>(u"Baureihe"), Qt::LeftButton, {}, {10, 5});
    EXPECT_EQ(letzte.ort, QPoint(10, 5));
    // aufrufe was never cleared: two calls from the first "12", two from the second, and one click
    // make five.
    EXPECT_EQ(aufrufe.size(), 5); // four keys, one click
}

TEST_F(ModellBearbeitenEreignisTest, EscapeCancelsAndReturnPressesOnlyTheDefaultOK)
{
    ModellBearbeiten *f = ZeigeEditor();
    Protokolliere(f, u"OK_Action"_s);
    Protokolliere(f, u"Abbrechen_Action"_s);
    // Return goes to the window itself; without a default button neither OK_Action nor
    // Abbrechen_Action runs.
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_TRUE(aufrufe.isEmpty()); // OK is not yet the default button
    f->OK()->setDefault(true);
    QTest::keyClick(f, Qt::Key_Return);
    // Escape reaches Abbrechen_Action without any default flag, giving the second record.
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_EQ(aufrufe, (QStringList{u"OK_Action OK -1"_s, u"Abbrechen_Action Abbrechen -1"_s}));
}

TEST_F(ModellBearbeitenEreignisTest, EditCopyAndPasteReachOnlyTheFocusedCopyList)
{
    ModellBearbeiten *f = ZeigeEditor();
    // The ID check is replaced for this test with one that accepts every pair; it is reset at the
    // end so that later tests do not inherit it.
    CopyListe::SetzeIdPruefung([](const QString &, const QString &) { return true; });
    QStringList kopiert;
    // Pasted IDs for FunkListe arrive here instead of being stored.
    f->Listen().SetzeKopieren(u"FunkListe"_s, [&](const QStringList &ids) { kopiert.append(ids); });
    auto *hist = f->Register().Hole<CopyListe>(u"HistListe");
    hist->Modell()->SetzeZeilen({{{u"Wartung"_s, u"01.02.2005"_s, u"Radsatz"_s, QString()}, u"H1"_s}});
    auto *doku = f->Register().Hole<QTableView>(u"DokuListe");
    static_cast<DokuListenModell *>(doku->model())->SetzeZeilen({{u"URL"_s, u"Seite"_s, u"x"_s, u"D1"_s, 1}});
    // A known clipboard text shows whether the refused copy from the documents list touched the
    // clipboard.
    QApplication::clipboard()->setText(u"vorher"_s);

    // The documents list takes no part in Copy and Paste.
    f->Auswahl()->setCurrentIndex(5);
    doku->setFocus();
    doku->selectRow(0);
    EXPECT_FALSE(f->MenueBefehl(u"EditCopy"_s, 0));
    EXPECT_EQ(QApplication::clipboard()->text(), u"vorher"_s);

    f->Auswahl()->setCurrentIndex(0);
    hist->setFocus();
    hist->selectRow(0);
    EXPECT_TRUE(f->MenueBefehl(u"EditCopy"_s, 0));
    // The copied row's ID is stored under the MIME type named after HistListe, which only a list
    // of that name accepts on paste.
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(CopyListe::MimeTyp(u"HistListe"_s)), "H1");
    // History entries are not pasted into the functions list.
    f->Auswahl()->setCurrentIndex(1);
    f->Register().Hole<QWidget>(u"FunkListe")->setFocus();
    // The clipboard still holds only the HistListe type, so pasting into the focused FunkListe is
    // refused.
    EXPECT_FALSE(f->MenueBefehl(u"EditPaste"_s, 0));
    auto *daten = new QMimeData;
    // Two IDs joined by ':' arrive at the paste callback as the separate entries F1 and F2.
    daten->setData(CopyListe::MimeTyp(u"FunkListe"_s), "F1:F2");
    QApplication::clipboard()->setMimeData(daten);
    EXPECT_TRUE(f->MenueBefehl(u"EditPaste"_s, 0));
    EXPECT_EQ(kopiert, (QStringList{u"F1"_s, u"F2"_s}));
    // With the focus outside the lists neither command is the window's.
    f->Register().Hole<QWidget>(u"Baureihe")->setFocus();
    // With focus on Baureihe the command is refused and the callback is not called again, so
    // kopiert keeps its two entries.
    EXPECT_FALSE(f->MenueBefehl(u"EditPaste"_s, 0));
    EXPECT_EQ(kopiert.size(), 2);
    CopyListe::SetzeIdPruefung(nullptr);
}

TEST_F(ModellBearbeitenEreignisTest, TheWindowsMenuItemsReachItsHandlersAndCloseClosesIt)
{
    ModellBearbeiten *f = Editor();
    Protokolliere(f, u"_WebFetch_Action"_s);
    // The number given with the menu command reaches the handler as EreignisDaten::index.
    EXPECT_TRUE(f->MenueBefehl(u"WebFetch"_s, 7));
    EXPECT_EQ(letzte.index, 7);
    EXPECT_TRUE(f->MenueBefehl(u"ExportierenBild"_s, 0));
    EXPECT_FALSE(f->MenueBefehl(u"AblageDrucken"_s, 0));
    // The QPointer becomes null once the window is deleted, so the test can see the close without
    // a dangling pointer.
    QPointer<ModellBearbeiten> fenster = f;
    EXPECT_TRUE(f->MenueBefehl(u"AblageSchliessen"_s, 0));
    // The close takes effect through deferred deletion, which only happens when these posted
    // events are sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenster.isNull());
}

TEST_F(ModellBearbeitenEreignisTest, TheSlotButtonsShowOneSlotAndTheCanvasItsPictureOrAFrame)
{
    ModellBearbeiten *f = Editor();
    auto knopf = [f](int i) { return f->Register().Hole<QToolButton>(u"BildAuswahl", i); };
    // Each pair is (button clicked, slot expected). Clicking slot 2 a second time keeps it shown
    // and checked instead of toggling it off.
    const std::vector<std::pair<int, int>> klicks = {{2, 2}, {2, 2}, {0, 0}, {3, 3}};
    for (const auto &[klick, gezeigt] : klicks) {
        knopf(klick)->click();
        EXPECT_EQ(f->Bilder().GetBildNr(), gezeigt);
        // Exactly one of the four buttons is checked, the one for the shown slot.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(knopf(i)->isChecked(), i == gezeigt) << klick << " " << i;
    }
    auto *bild = f->Register().Hole<QWidget>(u"Bild");
    EXPECT_EQ(bild->toolTip(), u"Here you can isnert a picture"_s);
    // An empty slot draws a black frame, checked here at the top-left and bottom-right pixels.
    QImage leer = bild->grab().toImage();
    EXPECT_EQ(leer.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(leer.pixelColor(bild->width() - 1, bild->height() - 1), QColor(Qt::black));

    // A 50 x 100 picture scaled to the canvas height of 109 gives 50 * 109 / 100 = 54.5, drawn 54
    // wide. Right-aligned at x 272, it starts at 219 (272 - 53), while 217 is left of it.
    QImage rot(50, 100, QImage::Format_RGB32);
    rot.fill(Qt::red);
    f->Bilder().SetzeBild(3, rot, QString());
    const QImage gemalt = bild->grab().toImage();
    // Once a slot holds a picture, the hint tooltip is cleared.
    EXPECT_EQ(bild->toolTip(), QString());
    // 273 x 109: the picture grows to 54 x 109 and sits in the bottom right corner.
    EXPECT_EQ(gemalt.pixelColor(272, 108), QColor(Qt::red));
    EXPECT_EQ(gemalt.pixelColor(272 - 53, 0), QColor(Qt::red));
    EXPECT_NE(gemalt.pixelColor(272 - 55, 50), QColor(Qt::red));
}

TEST_F(ModellBearbeitenEreignisTest, TheDocumentsListEditsTitlesAndTextsButNotTheTextOfANotice)
{
    ModellBearbeiten *f = Editor();
    auto *modell = static_cast<DokuListenModell *>(f->Register().Hole<QTableView>(u"DokuListe")->model());
    EXPECT_EQ(modell->columnCount(), 3);
    EXPECT_EQ(modell->headerData(2, Qt::Horizontal).toString(), u"Text"_s);
    // One link row and one notice row; the notice row also carries styled text, returned through
    // StyledRolle.
    modell->SetzeZeilen({{u"URL"_s, u"Seite"_s, u"http://a"_s, u"D1"_s, 1, u"http://a"_s},
                         {u"Notice"_s, u"Notiz"_s, u"kurz"_s, u"D2"_s, 4, {}, u"{\\rtf1 kurz}"_s}});
    Protokolliere(f, u"DokuListe_CellTextChange"_s);
    // Each entry is (row, column, editable). Column 0 is never editable, and column 2 is editable
    // for the link row but not for the notice row.
    const std::vector<std::tuple<int, int, bool>> zellen = {
        {0, 0, false}, {0, 1, true}, {0, 2, true}, {1, 1, true}, {1, 2, false}};
    for (const auto &[zeile, spalte, editierbar] : zellen) {
        aufrufe.clear();
        EXPECT_EQ(modell->setData(modell->index(zeile, spalte), u"neu"_s), editierbar) << zeile << spalte;
        // Only an accepted edit calls DokuListe_CellTextChange, once, with the cell's row and
        // column in letzte.
        EXPECT_EQ(aufrufe.size(), editierbar ? 1 : 0);
        if (editierbar) {
            EXPECT_EQ(std::pair(letzte.zeile, letzte.spalte), std::pair(zeile, spalte));
        }
    }
    EXPECT_EQ(modell->index(1, 0).data(DokuListenModell::IdRolle).toString(), u"D2"_s);
    EXPECT_EQ(modell->index(1, 0).data(DokuListenModell::StyledRolle).toString(), u"{\\rtf1 kurz}"_s);
    // No drops before the list is first filled by the documents handling.
    EXPECT_FALSE(f->Register().Hole<QTableView>(u"DokuListe")->viewport()->acceptDrops());
}

TEST_F(ModellBearbeitenEreignisTest, TheListsInsertAndChangeOpenTheEditorUnderItsKeys)
{
    // The model list's insert and change buttons only open the editor after this hookup.
    ModellEditor::VerbindeModellListe();
    Modelle *liste = Fenster();
    liste->EinfuegenKnopf()->click();
    ModellBearbeiten *f = ModellBearbeiten::Offen();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), u"Insert Train"_s);
    EXPECT_TRUE(f->Register().Hole<QWidget>(u"RueckButton")->isHidden());
    EXPECT_TRUE(einstellungen.IstOffen(u"ModelleEinfuegen"_s));
    // The list's insert button stays disabled while the editor is open.
    EXPECT_FALSE(liste->EinfuegenKnopf()->isEnabled());
    // A new model has no history rows to change, delete or copy.
    EXPECT_TRUE(f->Register().Hole<QPushButton>(u"HistEinfuegen")->isEnabled());
    for (const char16_t *knopf : {u"HistAendern", u"HistLoeschen", u"HistKopieren"})
        EXPECT_FALSE(f->Register().Hole<QPushButton>(knopf)->isEnabled()) << QString::fromUtf16(knopf).toStdString();
    // Nothing stored yet: the widths are shared out over the list's width less 15.
    const std::vector<std::pair<const char16_t *, QList<int>>> breiten = {
        {u"DokuListe", {290, 290, 291}}, {u"HistListe", {217, 217, 217, 220}}, {u"ZugListe", {217, 217, 217, 220}}};
    for (const auto &[name, soll] : breiten) {
        auto *tabelle = f->Register().Hole<QTableView>(name);
        QList<int> ist;
        for (int c = 0; c < soll.size(); ++c)
            ist.append(tabelle->columnWidth(c));
        EXPECT_EQ(ist, soll) << QString::fromUtf16(name).toStdString();
    }
    // Closing clears the open marker in einstellungen and enables the list's insert button again.
    Schliesse(f);
    EXPECT_FALSE(einstellungen.IstOffen(u"ModelleEinfuegen"_s));
    // The list's commands come back as the editor closes, whichever window is in front then.
    EXPECT_TRUE(liste->EinfuegenKnopf()->isEnabled());

    // The selected row becomes the editor's ListIndex, here 1.
    liste->Hauptliste()->selectRow(1);
    liste->AendernKnopf()->click();
    f = ModellBearbeiten::Offen();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), u"Change Train"_s);
    EXPECT_EQ(f->OK()->text(), u"Change"_s);
    EXPECT_EQ(f->Zustand().ListIndex, 1);
    EXPECT_FALSE(f->Register().Hole<QWidget>(u"VorButton")->isHidden());
    EXPECT_TRUE(einstellungen.IstOffen(u"ModelleAendern"_s));
    // The list services are reset to empty so that the connection made above does not carry over
    // into other tests.
    ModellListe::Dienste() = {};
}

} // namespace
