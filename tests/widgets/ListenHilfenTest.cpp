// Dialog preparation, wait cursor, type-ahead, category memory and row colours.
#include "WidgetTestHilfen.h"

#include "widgets/CopyListe.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace DialogHilfsroutinen;
using namespace Qt::StringLiterals;

class ListenHilfenTest : public WidgetTest
{
protected:
    // Gives the list one column "Name" and one row per text, each carrying the text plus "-id" as
    // its id.
    void Fuelle(const QStringList &firstCells)
    {
        liste.Modell()->SetzeSpalten({u"Name"_s});
        std::vector<ListenZeile> rows;
        for (const QString &cell : firstCells)
            rows.push_back({{cell}, cell + u"-id"_s});
        liste.Modell()->SetzeZeilen(std::move(rows));
    }
    CopyListe liste;
};

TEST_F(ListenHilfenTest, TabSkipsToolButtonsAfterPreparation)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit;
    auto *bevel1 = new QToolButton;
    auto *bevel2 = new QToolButton;
    auto *second = new QLineEdit;
    for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(bevel1),
                       static_cast<QWidget *>(bevel2), static_cast<QWidget *>(second)})
        layout->addWidget(w);
    // After DialogPrepare the two tool buttons between the fields take no Tab focus, so Tab goes
    // from the first field straight to the second.
    DialogPrepare(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST_F(ListenHilfenTest, WaitCursorCyclesThroughThreeFrames)
{
    QTimer timer;
    // Starts the timer and shows frame 1; each WarteCursorNext moves on by one, wrapping after
    // frame 3.
    WarteCursorSet(timer);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(AktWarteCursor(), 1);
    const int expected[] = {2, 3, 1, 2};
    for (int frame : expected) {
        WarteCursorNext();
        EXPECT_EQ(AktWarteCursor(), frame);
    }
    // Reset stops the timer and reports no value.
    EXPECT_FALSE(WarteCursorReset(timer).has_value());
    EXPECT_FALSE(timer.isActive());
}

TEST_F(ListenHilfenTest, TypeAheadScrollsToFirstMatchIgnoringCase)
{
    QStringList names = {u"A"_s, u"b"_s, u"B"_s};
    // The 60 extra rows let the list scroll, so a jump shows up as a different top row.
    for (int i = 0; i < 60; ++i)
        names.append(u"z%1"_s.arg(i));
    Fuelle(names);
    liste.resize(300, 200);
    liste.show();
    liste.selectRow(0);
    // "B" ignoring case first matches "b" in row 1, which is scrolled to the top while the
    // selection stays on row 0.
    EXPECT_TRUE(ListSprung(u"B"_s, &liste));
    EXPECT_EQ(liste.rowAt(0), 1);
    EXPECT_EQ(liste.selectionModel()->selectedRows().value(0).row(), 0);
    EXPECT_FALSE(ListSprung(u"q"_s, &liste));
    // No row starts with "q" or "zz", so both jumps fail and the scroll position stays.
    EXPECT_FALSE(ListSprung(u"zz"_s, &liste));
    EXPECT_EQ(liste.rowAt(0), 1);
}

TEST_F(ListenHilfenTest, TypeAheadInEmptyListFindsNothing)
{
    Fuelle({});
    EXPECT_FALSE(ListSprung(u"a"_s, &liste));
    AllesSelektieren(&liste); // nothing to select, nothing breaks
    EXPECT_TRUE(liste.selectionModel()->selectedRows().isEmpty());
}

TEST_F(ListenHilfenTest, CategoryChoicesAreRemembered)
{
    std::array<int, 6> choices{9, 9, 9, 9, 9, 9};
    // With no combo boxes, slot 0 keeps its value and slots 1 to 5 are set to 0.
    SetzeLetztKategorie(0, choices);
    EXPECT_EQ(choices, (std::array<int, 6>{9, 0, 0, 0, 0, 0}));
    QComboBox pops[5];
    for (int k = 0; k < 5; ++k) {
        pops[k].addItems({u"a"_s, u"b"_s, u"c"_s});
        pops[k].setCurrentIndex(k % 3);
    }
    pops[4].setCurrentIndex(-1);
    // The five boxes hold indices 0, 1, 2, 0 and -1, written into slots 1 to 5; slot 0 stays 9.
    SetzeLetztKategorie({&pops[0], &pops[1], &pops[2], &pops[3], &pops[4]}, choices);
    EXPECT_EQ(choices, (std::array<int, 6>{9, 0, 1, 2, 0, -1}));
}

TEST_F(ListenHilfenTest, EvenRowsGetTheListColourWhileSwitchedOn)
{
    Fuelle({u"a"_s, u"b"_s, u"c"_s});
    auto background = [&](int row) { return liste.Modell()->index(row, 0).data(Qt::BackgroundRole); };
    // Rows 0 and 2 carry the list colour, the odd row no background at all.
    EXPECT_EQ(background(0).value<QColor>(), QColor(237, 243, 254));
    EXPECT_FALSE(background(1).isValid());
    EXPECT_EQ(background(2).value<QColor>(), QColor(237, 243, 254));
    // Slot 1 of ListHintergrund set to "0" switches the colour off, seen on the next data call.
    einstellungen.Schreibe(u"ListHintergrund"_s, 1, u"0"_s);
    EXPECT_FALSE(background(0).isValid());
}

TEST_F(ListenHilfenTest, HeadingsStopSorting)
{
    Fuelle({u"b"_s, u"a"_s});
    SetNichtSortieren(&liste);
    EXPECT_FALSE(liste.isSortingEnabled());
}
