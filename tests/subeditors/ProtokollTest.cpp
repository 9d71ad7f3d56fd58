// The protocol the five record editors share, as one table of cases: insert,
// change, stepping with and without automatic saving, letter case, closing,
// window keys and stored geometry.
#include "SubEditorFixture.h"

#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"
#include "subeditors/ErsatzteilBearbeiten.h"
#include "subeditors/FunktionBearbeiten.h"
#include "subeditors/HistorieBearbeiten.h"
#include "subeditors/LebenBearbeiten.h"
#include "subeditors/ZugBearbeiten.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// One row of the parameter table. The description gives the table, titles, log lines and settings
// name; elternId is what SetzeEinfuegen gets and the foreign key the insert test expects.
struct EditorFall {
    const char *name;
    // A plain function pointer, so each table entry must be a lambda that captures nothing.
    DatensatzEditor *(*instanz)();
    const EditorArt *art;
    const char16_t *elternId;
    const char16_t *feld;   // a text field and the column it fills
    const char16_t *spalte;
    bool spareParts;        // the parent is the history editor on entry H1
};

// Each lambda casts its editor to the base class to fit the pointer type. Only the spare-part row
// has a field name that differs from its column (ArtikelNr fills ArtikelNummer).
const EditorFall Faelle[] = {
    {"Historie", [] { return static_cast<DatensatzEditor *>(HistorieBearbeiten::Instanz()); },
     &HistorieBearbeiten::Beschreibung, u"M1", u"Titel", u"Titel", false},
    {"Ersatzteil", [] { return static_cast<DatensatzEditor *>(ErsatzteilBearbeiten::Instanz()); },
     &ErsatzteilBearbeiten::Beschreibung, u"H1", u"ArtikelNr", u"ArtikelNummer", true},
    {"Funktion", [] { return static_cast<DatensatzEditor *>(FunktionBearbeiten::Instanz()); },
     &FunktionBearbeiten::Beschreibung, u"M1", u"Wert", u"Wert", false},
    {"Leben", [] { return static_cast<DatensatzEditor *>(LebenBearbeiten::Instanz()); },
     &LebenBearbeiten::Beschreibung, u"M1", u"Dienststelle", u"Dienststelle", false},
    {"Zug", [] { return static_cast<DatensatzEditor *>(ZugBearbeiten::Instanz()); },
     &ZugBearbeiten::Beschreibung, u"M1", u"Titel", u"Titel", false},
};

// Google Test prints a parameter with this in messages, so failures name the editor.
void PrintTo(const EditorFall &fall, std::ostream *os)
{
    *os << fall.name;
}

class Protokoll : public SubEditorFixture, public ::testing::WithParamInterface<EditorFall>
{
protected:
    void SetUp() override
    {
        SubEditorFixture::SetUp();
        // Deleting E3 leaves two spare parts under H1. Opening the history editor on H1 makes
        // HistorieBearbeiten::Offen() the parent that Id() reads. A failed ASSERT here skips the
        // test body.
        if (GetParam().spareParts) {
            // Two spare parts, as the other parents have two rows.
            db().execute(u"delete from ErsatzTeile where ID = 'E3'"_s);
            db().commit();
            HistorieBearbeiten *h = HistorieBearbeiten::Instanz();
            h->SetzeAendern(u"H1"_s, 0);
            ASSERT_EQ(h->GetListAnzahl(), 2);
        }
    }
    // The rows of the parent's list.
    QString Id(int zeile)
    {
        // For spare parts the rows come from the open history editor. Otherwise the case name
        // selects a fixture list: for "Funktion", row 1 gives "F2". A row past the end gives an
        // empty string.
        if (GetParam().spareParts)
            return HistorieBearbeiten::Offen()->GetID(zeile);
        static const QMap<QString, SubEditoren::ModellListe> listen = {
            {u"Historie"_s, SubEditoren::ModellListe::Historie}, {u"Funktion"_s, SubEditoren::ModellListe::Funktionen},
            {u"Leben"_s, SubEditoren::ModellListe::Leben}, {u"Zug"_s, SubEditoren::ModellListe::Zug}};
        return m_listen.value(listen.value(QString::fromLatin1(GetParam().name))).value(zeile);
    }
    int Refreshs()
    {
        return GetParam().spareParts ? int(std::count(m_log.begin(), m_log.end(), u"Aktualisiere HistorieBearbeiten"_s))
                                     : m_aktualisiert;
    }
    QLineEdit *Feld(DatensatzEditor *e) { return e->findChild<QLineEdit *>(QString::fromUtf16(GetParam().feld)); }
    QString Gespeichert(const QString &id)
    {
        // Reads from the editor's own table, so the check sees what was written to the database,
        // not what the field shows.
        return Wert(QString::fromUtf16(GetParam().art->tabelle), id, QString::fromUtf16(GetParam().spalte)).toString();
    }
    // The settings key is the kind's name followed by the mode, such as "Einfuegen" or "Aendern".
    QString Schluessel(const char16_t *modus) { return QString::fromUtf16(GetParam().art->name) + QString::fromUtf16(modus); }
};

TEST_P(Protokoll, InsertWritesTheRowOnceAndClosesItsKey)
{
    const EditorFall &fall = GetParam();
    DatensatzEditor *e = fall.instanz();
    // Taken before the insert, so the later +1 counts only this one refresh.
    const int vorher = Refreshs();
    e->SetzeEinfuegen(QString::fromUtf16(fall.elternId));
    EXPECT_EQ(e->windowTitle(), QString::fromUtf16(fall.art->titel));
    EXPECT_EQ(e->OK()->text(), u"Insert"_s);
    EXPECT_TRUE(e->RueckButton()->isHidden());
    EXPECT_TRUE(einstellungen.IstOffen(Schluessel(u"Einfuegen")));
    EXPECT_TRUE(menue.eintraege.contains(e->windowTitle()));
    Feld(e)->setText(u"Neu eingefügt"_s);
    e->OK()->click();
    // Lets the deletions the close scheduled run before DatensatzEditor::Offen is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QString tabelle = QString::fromUtf16(fall.art->tabelle);
    // Searches by the text just typed. Exactly one row shows a single write, and its parent column
    // must hold elternId.
    const auto zeilen = DbTest::Zeilen(db(), u"select ID, "_s + QString::fromUtf16(fall.art->elternSpalte) + u" from "_s
                                                 + tabelle + u" where "_s + QString::fromUtf16(fall.spalte) + u" = ?"_s,
                                       {u"Neu eingefügt"_s});
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen[0][1].toString(), QString::fromUtf16(fall.elternId));
    // The date columns are checked only for kinds that keep them: the creation date is set to a
    // fixed date and the change date to today.
    if (fall.art->aenderungsMarken) {
        EXPECT_EQ(Wert(tabelle, zeilen[0][0].toString(), u"Eingearbeitet"_s).toDateTime().date(), QDate(1715, 1, 1));
        EXPECT_EQ(Wert(tabelle, zeilen[0][0].toString(), u"Geaendert"_s).toDateTime().date(), QDate::currentDate());
    }
    EXPECT_FALSE(einstellungen.IstOffen(Schluessel(u"Einfuegen")));
    EXPECT_FALSE(menue.eintraege.contains(QString::fromUtf16(fall.art->titel)));
    EXPECT_EQ(Refreshs(), vorher + 1);
    EXPECT_TRUE(m_log.contains(QString::fromUtf16(fall.art->logEinfuegen)));
    EXPECT_EQ(DatensatzEditor::Offen(*fall.art), nullptr);
}

TEST_P(Protokoll, StepsSaveAfterTheQuestionOrAtOnceAndCancelStillSteps)
{
    const EditorFall &fall = GetParam();
    DatensatzEditor *e = fall.instanz();
    // With two rows, index 0 has only Forward enabled and index 1 only Back.
    const QString id0 = Id(0), id1 = Id(1);
    e->SetzeAendern(id0, 0);
    EXPECT_EQ(e->windowTitle(), QString::fromUtf16(fall.art->aendernTitel));
    EXPECT_EQ(e->OK()->text(), u"Change"_s);
    EXPECT_TRUE(einstellungen.IstOffen(Schluessel(u"Aendern")));
    EXPECT_FALSE(e->RueckButton()->isEnabled());
    EXPECT_TRUE(e->VorButton()->isEnabled());

    // Automatic saving: no question.
    GlobaleDaten::VorEin->SetAutoSpeichern(true);
    Feld(e)->setText(u"Automatisch"_s);
    e->VorButton()->click();
    EXPECT_EQ(Gespeichert(id0), u"Automatisch"_s);
    EXPECT_EQ(e->ListIndex(), 1);
    EXPECT_EQ(e->DatensatzID(), id1);
    EXPECT_TRUE(e->RueckButton()->isEnabled());
    EXPECT_FALSE(e->VorButton()->isEnabled());

    // The question: Cancel drops the change and steps all the same.
    GlobaleDaten::VorEin->SetAutoSpeichern(false);
    const QString vorher = Gespeichert(id1);
    Feld(e)->setText(u"Verworfen"_s);
    // Registered before the step, because the question is modal and holds the step until it is
    // answered.
    AntworteModal(u"Cancel"_s);
    // Returns true although Cancel dropped the edit: the step still happens, from row 1 back to
    // row 0.
    EXPECT_TRUE(e->DialogBlaettern(Qt::Key_PageUp));
    EXPECT_EQ(Gespeichert(id1), vorher);
    EXPECT_EQ(e->ListIndex(), 0);

    // The question: Change saves, then steps.
    Feld(e)->setText(u"Gefragt"_s);
    // Forward from row 0 saves the edit to id0 after the answer and lands on row 1.
    AntworteModal(u"Change"_s);
    e->VorButton()->click();
    EXPECT_EQ(Gespeichert(id0), u"Gefragt"_s);
    EXPECT_EQ(e->ListIndex(), 1);
    EXPECT_TRUE(m_log.contains(QString::fromUtf16(fall.art->logAendern)));
}

TEST_P(Protokoll, LetterCaseAloneIsNoChangeAndTheCloseBoxWritesNothing)
{
    const EditorFall &fall = GetParam();
    DatensatzEditor *e = fall.instanz();
    const QString id0 = Id(0);
    e->SetzeAendern(id0, 0);
    Feld(e)->setText(u"Gemischt"_s);
    // Saves "Gemischt" first, so the next checks compare against stored text.
    ASSERT_TRUE(e->DBAenderung()); // stores the styled text as the editor writes it
    Feld(e)->setText(u"GEMISCHT"_s);
    // Upper case of the stored text alone does not count as a change; other letters do.
    EXPECT_FALSE(e->IsGeaendert());
    Feld(e)->setText(u"Anders"_s);
    EXPECT_TRUE(e->IsGeaendert());
    const int geschlossen = m_geschlossen;
    // close() is the path of the window's close box. The stored value stays "Gemischt" although
    // the field says "Anders".
    e->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Gespeichert(id0), u"Gemischt"_s);
    EXPECT_FALSE(einstellungen.IstOffen(Schluessel(u"Aendern")));
    // The model editor hears of the close, so its list buttons come back.
    EXPECT_EQ(m_geschlossen, geschlossen + (fall.spareParts ? 0 : 1));
}

TEST_P(Protokoll, OpensAtTheStoredGeometryOfItsMode)
{
    const EditorFall &fall = GetParam();
    DatensatzEditor *e = fall.instanz();
    // The size after layout, before any stored geometry is applied.
    const QSize angelegt = e->size();
    // Width 900 and height +60 differ from the laid-out size, so the checks below show which
    // stored values were used.
    einstellungen.SetFensterInfo(Schluessel(u"Aendern"), 40, 50, 900, angelegt.height() + 60);
    e->SetzeAendern(Id(0), 0);
    EXPECT_EQ(e->geometry().topLeft(), QPoint(40, 50));
    // Fixed width always; the spare-part editor keeps its laid-out height too.
    EXPECT_EQ(e->width(), angelegt.width());
    EXPECT_EQ(e->height(), fall.art->groesseLaden ? angelegt.height() + 60 : angelegt.height());
}

TEST_P(Protokoll, ASecondOpeningLeavesTheShownRecordFirst)
{
    const EditorFall &fall = GetParam();
    DatensatzEditor *e = fall.instanz();
    // With automatic saving on, leaving the record saves it without a question dialog.
    GlobaleDaten::VorEin->SetAutoSpeichern(true);
    e->SetzeAendern(Id(0), 0);
    Feld(e)->setText(u"Vor dem Wechsel"_s);
    // A second opening in insert mode must first save the shown record and then close its
    // change-mode key and menu entry.
    e->SetzeEinfuegen(QString::fromUtf16(fall.elternId));
    EXPECT_EQ(Gespeichert(Id(0)), u"Vor dem Wechsel"_s);
    EXPECT_FALSE(einstellungen.IstOffen(Schluessel(u"Aendern")));
    EXPECT_TRUE(einstellungen.IstOffen(Schluessel(u"Einfuegen")));
    EXPECT_FALSE(menue.eintraege.contains(QString::fromUtf16(fall.art->aendernTitel)));
    EXPECT_FALSE(e->Aendern());
}

INSTANTIATE_TEST_SUITE_P(FuenfEditoren, Protokoll, ::testing::ValuesIn(Faelle),
                         [](const auto &info) { return std::string(info.param.name); });

// The train editor's car number has no key handling: page up and down typed
// there never step, while the title steps as every other field does.
TEST_F(SubEditorFixture, PageKeysInTheCarNumberNeverStepTheTrainEditor)
{
    GlobaleDaten::VorEin->SetAutoSpeichern(true); // the step saves without a question
    ZugBearbeiten *e = ZugBearbeiten::Instanz();
    e->SetzeAendern(u"ZB1"_s, 0);
    // Typed keys and focus checks need a shown, active window; the test stops if the window never
    // becomes active.
    e->show();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    auto *wagen = e->findChild<QLineEdit *>(u"WagenNr"_s);
    auto *titel = e->findChild<QLineEdit *>(u"Titel"_s);
    ASSERT_TRUE(wagen && titel);
    wagen->setFocus();
    // Each key must leave both the record and the focus where they were.
    for (const Qt::Key taste : {Qt::Key_PageDown, Qt::Key_PageUp}) {
        QTest::keyClick(wagen, taste);
        EXPECT_EQ(e->DatensatzID(), u"ZB1"_s);
        EXPECT_TRUE(wagen->hasFocus());
    }
    titel->setFocus();
    // The same key in the title steps to the second row and saves without a question.
    QTest::keyClick(titel, Qt::Key_PageDown);
    EXPECT_EQ(e->DatensatzID(), u"ZB2"_s);
}

} // namespace
