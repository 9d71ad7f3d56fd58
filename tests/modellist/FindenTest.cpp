// Find and find next over any list: headings, cell texts, the current row.
#include "ModellListeFixture.h"

#include "widgets/ErneutFinden.h"
#include "widgets/Finden.h"
#include "widgets/ListenSuche.h"
#include "modellist/Modelle.h"
#include "widgets/CopyListe.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Eight rows of two columns; "Dampflok" stands in rows 2 and 7 only.
class FindenTest : public ::testing::Test
{
protected:
    // Row 4's price "12,50" holds a comma, which the find-next parameter must survive.
    void SetUp() override
    {
        m_modell.setHorizontalHeaderLabels({u"Name"_s, u"Preis"_s});
        for (int r = 0; r < 8; ++r) {
            const bool lok = r == 2 || r == 7;
            m_modell.appendRow({new QStandardItem(lok ? u"Dampflok"_s : u"Wagen %1"_s.arg(r)),
                                new QStandardItem(r == 4 ? u"12,50"_s : u"ID%1"_s.arg(r))});
        }
        m_liste.setModel(&m_modell);
        // Whole-row selection, so a hit selects its row as the tests check with isRowSelected.
        m_liste.setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    // -1 while there is no current index.
    int Aktuell() const { return m_liste.currentIndex().row(); }

    QStandardItemModel m_modell;
    QTableView m_liste;
};

TEST_F(FindenTest, ComparisonsIgnoreCase)
{
    using namespace ListenSuche;
    // Cell, search text, comparison and expected result; 7 is no named comparison and must match
    // nothing.
    const std::vector<std::tuple<const char16_t *, const char16_t *, int, bool>> faelle = {
        {u"DAMPFLOK", u"LOK", IstGleich, false}, {u"DAMPFLOK", u"LOK", Enthaelt, true},
        {u"DAMPFLOK", u"LOK", EndetMit, true},   {u"DAMPFLOK", u"LOK", BeginntMit, false},
        {u"DAMPFLOK", u"DAMPF", BeginntMit, true}, {u"LOK", u"DAMPFLOK", EndetMit, false},
        {u"LOK", u"LOK", IstGleich, true},       {u"LOK", u"LOK", 7, false},
    };
    for (const auto &[zelle, suche, vergleich, passt] : faelle)
        EXPECT_EQ(Passt(QString::fromUtf16(zelle), QString::fromUtf16(suche), vergleich), passt);
}

TEST_F(FindenTest, DialogFindsTheFirstHitAndHandsBackItsParameter)
{
    Finden dialog;
    dialog.SetzeWert(&m_liste, true);
    EXPECT_EQ(dialog.Spalte()->count(), 4); // all columns, separator, two headings
    EXPECT_FALSE(dialog.OK()->isEnabled());
    dialog.Text()->setText(u"lok"_s);
    EXPECT_TRUE(dialog.OK()->isEnabled());
    dialog.OK()->click();
    // The third field is the hit's row, 2, and the text stays as it was typed.
    EXPECT_EQ(dialog.GetWert(), u"0,1,2,1,lok"_s);
    EXPECT_EQ(Aktuell(), 2);
    EXPECT_TRUE(m_liste.selectionModel()->isRowSelected(2));

    // One column only, and no hit: empty parameter, selection unchanged.
    Finden zweiter;
    zweiter.SetzeWert(&m_liste, true);
    // Entry 3 is the second heading, "Preis", whose cells never contain "lok", so there is no hit.
    zweiter.Spalte()->setCurrentIndex(3);
    zweiter.Text()->setText(u"lok"_s);
    zweiter.OK()->click();
    EXPECT_EQ(zweiter.GetWert(), QString());
    // The row found by the first dialog stays current.
    EXPECT_EQ(Aktuell(), 2);
}

TEST_F(FindenTest, FindNextRunsOnAndStartsAgainAfterTheEnd)
{
    // The search starts after row 2 and finds the next "Dampflok" in row 7; the text comes back
    // upper-cased.
    QString p = u"0,1,2,1,dampf"_s;
    p = ErneutFinden::ErneutFinden(&m_liste, p);
    EXPECT_EQ(p, u"0,1,7,1,DAMPF"_s);
    EXPECT_EQ(Aktuell(), 7);
    p = ErneutFinden::ErneutFinden(&m_liste, p);
    // Nothing follows row 7, so the row field becomes -1 and the current row stays at 7.
    EXPECT_EQ(p, u"0,1,-1,1,DAMPF"_s);
    EXPECT_EQ(Aktuell(), 7);
    p = ErneutFinden::ErneutFinden(&m_liste, p);
    // From -1 the search starts at the top again and finds row 2.
    EXPECT_EQ(p, u"0,1,2,1,DAMPF"_s);
    // The text is everything after the fourth comma; a row beyond the end ends at once.
    EXPECT_EQ(ErneutFinden::ErneutFinden(&m_liste, u"0,1,0,1,12,50"_s), u"0,1,4,1,12,50"_s);
    // Row 99 lies past the eight rows, so it ends at -1; the non-numeric fourth field comes back
    // as 0.
    EXPECT_EQ(ErneutFinden::ErneutFinden(&m_liste, u"0,1,99,x,lok"_s), u"0,1,-1,0,LOK"_s);
    EXPECT_EQ(ErneutFinden::ErneutFinden(&m_liste, u"9,1,0,1,lok"_s), u"9,1,-1,1,LOK"_s); // a column it lacks
    // An empty parameter gives an empty result.
    EXPECT_EQ(ErneutFinden::ErneutFinden(&m_liste, QString()), QString());
}

class FindenFensterTest : public ModellListeFixture
{
};

TEST_F(FindenFensterTest, ModelListFindsItsCellsButNotTheHiddenId)
{
    Modelle *f = Modelle::Instanz();
    EXPECT_FALSE(f->MenueAktiviert(u"BearbeitenErneutfinden"_s));
    // The answer is registered before the menu action that opens the dialog.
    WennModal([] {
        auto *dialog = qobject_cast<Finden *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Text()->setText(u"M1"_s); // only the hidden ID holds it
        dialog->OK()->click();
    });
    f->MenueAktion(u"BearbeitenFinden"_s);
    // A search without a hit leaves no parameter behind, and find next stays off.
    EXPECT_TRUE(f->FindeInfo().isEmpty());
    WennModal([] {
        auto *dialog = qobject_cast<Finden *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Text()->setText(u"br 1"_s);
        dialog->OK()->click();
    });
    f->MenueAktion(u"BearbeitenFinden"_s);
    ASSERT_FALSE(f->FindeInfo().isEmpty());
    // "br 1" is found in "BR 103" (M2) but not in "BR 01" (M1), so the hit is M2.
    EXPECT_EQ(f->GetID(ListenSuche::Parameter::Lese(f->FindeInfo()).zeile), u"M2"_s);
    EXPECT_TRUE(f->MenueAktiviert(u"BearbeitenErneutfinden"_s));
    EXPECT_TRUE(f->MenueAktiviert(u"EditLoeschen"_s)); // the hit is selected
    f->MenueAktion(u"BearbeitenErneutfinden"_s);
    // No later row contains "br 1", so find next ends at row -1.
    EXPECT_EQ(ListenSuche::Parameter::Lese(f->FindeInfo()).zeile, -1);
}

} // namespace
