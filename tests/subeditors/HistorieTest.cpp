// The history editor with its spare parts: what a new entry's spare parts
// become, the marks of a stored entry, deleting, copying and pasting spare
// parts, and the keys of the list.
#include "SubEditorFixture.h"

#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"
#include "subeditors/EditorFelder.h"
#include "subeditors/ErsatzteilBearbeiten.h"
#include "subeditors/HistorieBearbeiten.h"
#include "widgets/CopyListe.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture for the history editor, with helpers that add a spare part through the user interface,
// count the stored spare parts of an entry and select whole rows of the spare-part list.
class Historie : public SubEditorFixture
{
protected:
    // Adds a spare part through the list's Insert and the spare-part editor's OK.
    void NeuesTeil(HistorieBearbeiten *h, const QString &nummer)
    {
        h->ErsatzEinfuegen()->click();
        // Insert is expected to open a spare-part editor. If it did not, the assertion ends the
        // helper before it types into nothing.
        ErsatzteilBearbeiten *teil = ErsatzteilBearbeiten::Offen();
        ASSERT_NE(teil, nullptr);
        teil->ArtikelNr()->setText(nummer);
        teil->OK()->click();
        // Flushes deferred deletes so the spare-part editor closed by OK is really gone before the
        // caller goes on or checks Offen again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Counts ErsatzTeile rows in the database, not list rows, so it shows what has already been
    // written for the entry.
    int Teile(const QString &historieId)
    {
        return Anzahl(u"select count(*) from ErsatzTeile where HistorieID = ?"_s, {historieId});
    }
    // Clears the selection first and then adds each row as a whole-row selection. An empty list
    // leaves nothing selected.
    static void Markiere(HistorieBearbeiten *h, const QList<int> &zeilen)
    {
        h->Hauptliste()->clearSelection();
        for (int r : zeilen)
            h->Hauptliste()->selectionModel()->select(h->Hauptliste()->model()->index(r, 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// Spare parts of a new entry are written at once: two rows exist before Cancel. Cancel removes
// both, leaves one Geloescht row per part and never stores the entry itself.
TEST_F(Historie, ANewEntryCancelledLeavesTombstonesOfItsSparePartsAndNoEntry)
{
    HistorieBearbeiten *h = HistorieBearbeiten::Instanz();
    h->SetzeEinfuegen(u"M1"_s);
    EXPECT_EQ(h->windowTitle(), u"History"_s);
    EXPECT_EQ(h->Aktion()->Pop()->currentIndex(), 0); // the first action by its text
    EXPECT_EQ(h->GetListAnzahl(), 0);
    EXPECT_TRUE(h->ErsatzEinfuegen()->isEnabled());
    EXPECT_FALSE(h->ErsatzAendern()->isEnabled());
    // The id is taken before adding parts, because the parts are stored under it while the entry
    // is still unsaved.
    const QString id = h->DatensatzID();
    NeuesTeil(h, u"A-1"_s);
    NeuesTeil(h, u"A-2"_s);
    EXPECT_EQ(h->GetListAnzahl(), 2);
    EXPECT_EQ(Teile(id), 2);
    h->Abbrechen()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Teile(id), 0);
    EXPECT_EQ(Anzahl(u"select count(*) from Historie where ID = ?"_s, {id}), 0);
    // Two parts were added, so exactly two tombstones for Ersatzteile are expected.
    EXPECT_EQ(Anzahl(u"select count(*) from Geloescht where LoeschTabelle = 'Ersatzteile'"_s), 2);
}

// OK stores the entry. The cleared date field is stored as 1 January 1715, both as Datum and as
// Eingearbeitet, while Geaendert gets today's date. The spare part stays.
TEST_F(Historie, OKStoresTheEntryWithItsMarksAndKeepsItsSpareParts)
{
    HistorieBearbeiten *h = HistorieBearbeiten::Instanz();
    h->SetzeEinfuegen(u"M1"_s);
    const QString id = h->DatensatzID();
    NeuesTeil(h, u"B-1"_s);
    // Clearing the date field gives the 1715-01-01 value that the Datum and Eingearbeitet checks
    // below expect.
    h->Datum()->Feld()->clear();
    h->Titel()->setText(u"Radtausch"_s);
    h->Aktion()->Zeige(u"A1"_s);
    h->OK()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Wert(u"Historie"_s, id, u"Eingearbeitet"_s).toDateTime().date(), QDate(1715, 1, 1));
    EXPECT_EQ(Wert(u"Historie"_s, id, u"Geaendert"_s).toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(Wert(u"Historie"_s, id, u"Datum"_s).toDateTime().date(), QDate(1715, 1, 1));
    EXPECT_EQ(Wert(u"Historie"_s, id, u"Aktion"_s).toString(), u"A1"_s);
    EXPECT_EQ(Teile(id), 1);
}

// In change mode, Cancel throws away the title edit, so H2 keeps "Motor". The spare part added in
// between was already written and still counts.
TEST_F(Historie, InChangeModeASparePartAddedBeforeCancelStays)
{
    HistorieBearbeiten *h = HistorieBearbeiten::Instanz();
    h->SetzeAendern(u"H2"_s, 1);
    h->Titel()->setText(u"verworfen"_s);
    NeuesTeil(h, u"C-1"_s);
    h->Abbrechen()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Teile(u"H2"_s), 1);
    EXPECT_EQ(Wert(u"Historie"_s, u"H2"_s, u"Titel"_s).toString(), u"Motor"_s);
}

// An open spare-part editor closes when its history editor steps to another entry or is closed.
TEST_F(Historie, TheSparePartEditorClosesWithItsEntryAndBeforeAStep)
{
    HistorieBearbeiten *h = HistorieBearbeiten::Instanz();
    h->SetzeAendern(u"H1"_s, 0);
    h->ErsatzEinfuegen()->click();
    ASSERT_NE(ErsatzteilBearbeiten::Offen(), nullptr);
    // While the spare-part editor is open, Insert is disabled, and DimButtons keeps Delete
    // disabled as well.
    EXPECT_FALSE(h->ErsatzEinfuegen()->isEnabled());
    h->DimButtons();
    EXPECT_FALSE(h->ErsatzLoeschen()->isEnabled());
    AntworteModal(u"Cancel"_s); // the entry's empty styled text counts as a change
    // Stepping forward from H1 at index 0 lands on H2 and takes the open spare-part editor with
    // it.
    h->VorButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ErsatzteilBearbeiten::Offen(), nullptr);
    EXPECT_EQ(h->DatensatzID(), u"H2"_s);

    // Answers with Cancel the question that leaving H2 for a new entry may raise.
    AntworteModal(u"Cancel"_s);
    h->SetzeEinfuegen(u"M1"_s);
    h->ErsatzEinfuegen()->click();
    ErsatzteilBearbeiten *teil = ErsatzteilBearbeiten::Offen();
    ASSERT_NE(teil, nullptr);
    // Closing the history editor itself also closes the spare-part editor it opened.
    h->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ErsatzteilBearbeiten::Offen(), nullptr);
}

// Each case sets a selection and checks the buttons. With no row, only Insert is enabled. With one
// row, Change, Delete and Copy are enabled. With two rows, only Delete stays enabled, because
// Change and Copy act on a single row.
TEST_F(Historie, ButtonsFollowTheSelection)
{
    HistorieBearbeiten *h = HistorieBearbeiten::Instanz();
    h->SetzeAendern(u"H1"_s, 0);
    struct Fall {
        QList<int> zeilen;
        bool aendern, loeschen, kopieren;
    };
    const Fall faelle[] = {{{}, false, false, false}, {{0}, true, true, true}, {{0, 2}, false, true, false}};
    for (const Fall &f : faelle) {
        Markiere(h, f.zeilen);
        EXPECT_EQ(h->ErsatzAendern()->isEnabled(), f.aendern) << f.zeilen.size();
        EXPECT_EQ(h->ErsatzLoeschen()->isEnabled(), f.loeschen) << f.zeilen.size();
        EXPECT_EQ(h->ErsatzKopieren()->isEnabled(), f.kopieren) << f.zeilen.size();
        EXPECT_TRUE(h->ErsatzEinfuegen()->isEnabled());
    }
}

// Deleting asks first. Cancel keeps all three parts of H1. OK removes them from the database and
// the list and writes one tombstone each.
TEST_F(Historie, DeletingThreeWritesThreeTombstonesAndCancelDeletesNothing)
{
    HistorieBearbeiten *h = HistorieBearbeiten::Instanz();
    h->SetzeAendern(u"H1"_s, 0);
    Markiere(h, {0, 1, 2});
    AntworteModal(u"Cancel"_s);
    h->Loesche();
    EXPECT_EQ(Teile(u"H1"_s), 3);
    Markiere(h, {0, 1, 2});
    AntworteModal(u"OK"_s);
    h->Loesche();
    EXPECT_EQ(Teile(u"H1"_s), 0);
    EXPECT_EQ(h->GetListAnzahl(), 0);
    EXPECT_EQ(Anzahl(u"select count(*) from Geloescht where LoeschTabelle = 'Ersatzteile'"_s), 3);
}

TEST_F(Historie, BackspaceInATextFieldEditsTheTextAndInTheListDeletes)
{
    HistorieBearbeiten *h = HistorieBearbeiten::Instanz();
    h->SetzeAendern(u"H1"_s, 0);
    Markiere(h, {0});
    h->Titel()->setText(u"Radsatz"_s);
    // The cursor at 7 is the end of "Radsatz", so Backspace removes the final "z" and deletes no
    // spare part.
    h->Titel()->setCursorPosition(7);
    QTest::keyClick(h->Titel(), Qt::Key_Backspace);
    EXPECT_EQ(h->Titel()->text(), u"Radsat"_s);
    EXPECT_EQ(Teile(u"H1"_s), 3);
    AntworteModal(u"OK"_s);
    // The same key with the list focused deletes the selected row after the OK answer, so H1 goes
    // from 3 parts to 2.
    QTest::keyClick(h->Hauptliste(), Qt::Key_Backspace);
    EXPECT_EQ(Teile(u"H1"_s), 2);
}

// Copy duplicates the selected part within H1, so 3 parts become 4. The duplicate keeps Preis 350
// and Anzahl 1 but has an Eingearbeitet before 1716.
TEST_F(Historie, CopyDuplicatesAndPasteCopiesEveryIdThatStillExists)
{
    HistorieBearbeiten *h = HistorieBearbeiten::Instanz();
    h->SetzeAendern(u"H1"_s, 0);
    Markiere(h, {0});
    h->ErsatzKopieren()->click();
    EXPECT_EQ(Teile(u"H1"_s), 4);
    EXPECT_EQ(Anzahl(u"select count(*) from ErsatzTeile where HistorieID = 'H1' and Preis = 350 and Anzahl = 1 "
                     "and Eingearbeitet < ?"_s,
                     {QDateTime(QDate(1716, 1, 1), QTime(0, 0))}),
              1);

    // Copy two rows, delete the source of one, paste into another entry.
    Markiere(h, {0, 1});
    h->Hauptliste()->setFocus();
    // With the list focused, copying puts the selected IDs on the clipboard under the ErsatzListe
    // mime type, joined by ":". Two rows give two IDs.
    ASSERT_TRUE(h->Hauptliste()->EditCopyAction());
    const QStringList ids = QString::fromUtf8(QApplication::clipboard()->mimeData()->data(
                                                  CopyListe::MimeTyp(u"ErsatzListe"_s)))
                                .split(u':');
    ASSERT_EQ(ids.size(), 2);
    // The second source is deleted before pasting, so pasting into H2 copies only the ID that
    // still exists. H2 ends with one part, in the database and in the list.
    db().execute(u"delete from ErsatzTeile where ID = ?"_s, {ids[1]});
    db().commit();
    AntworteModal(u"Cancel"_s); // H1's empty styled text asks before it is left
    h->SetzeAendern(u"H2"_s, 1);
    ASSERT_TRUE(h->Hauptliste()->EditPasteAction());
    EXPECT_EQ(Teile(u"H2"_s), 1);
    EXPECT_EQ(h->GetListAnzahl(), 1);
}

// The value "weg" matches no popup entry, so the popup shows index -1. Geaendert still reports no
// change for "weg", so saving keeps it instead of blanking it.
TEST_F(Historie, AnEntryWhoseActionNamesNoValueKeepsItThroughAStep)
{
    db().execute(u"update Historie set Aktion = 'weg', TextStyled = '' where ID = 'H1'"_s);
    db().commit();
    HistorieBearbeiten *h = HistorieBearbeiten::Instanz();
    h->SetzeAendern(u"H1"_s, 0);
    EXPECT_EQ(h->Aktion()->Pop()->currentIndex(), -1);
    EXPECT_FALSE(h->Aktion()->Geaendert(u"weg"_s));
    // With autosave on, stepping saves without asking, and nothing needs an answer queued.
    GlobaleDaten::VorEin->SetAutoSpeichern(true);
    h->VorButton()->click(); // saves: the empty styled text counts as a change
    EXPECT_EQ(Wert(u"Historie"_s, u"H1"_s, u"Aktion"_s).toString(), u"weg"_s);
}

// The 31st of February is not a date, so OK and the step buttons turn off and PageDown stays at
// index 0. Clearing the field makes the date valid again, because an empty date is allowed.
TEST_F(Historie, AWrongDateDisablesOKAndTheStepButtons)
{
    HistorieBearbeiten *h = HistorieBearbeiten::Instanz();
    h->SetzeAendern(u"H1"_s, 0);
    ASSERT_TRUE(h->VorButton()->isEnabled());
    h->Datum()->Feld()->setText(u"31.02.2020"_s);
    EXPECT_FALSE(h->OK()->isEnabled());
    EXPECT_FALSE(h->VorButton()->isEnabled());
    // This passes whether or not DialogBlaettern reports success, as long as the index has not
    // moved.
    EXPECT_FALSE(h->DialogBlaettern(Qt::Key_PageDown) && h->ListIndex() != 0);
    EXPECT_EQ(h->ListIndex(), 0);
    h->Datum()->Feld()->clear();
    EXPECT_TRUE(h->OK()->isEnabled());
    EXPECT_TRUE(h->VorButton()->isEnabled());
}

} // namespace
