// The calendar pop-up driven as the date fields use it.
#include "WidgetTestHilfen.h"

#include "DialogPruefung.h"
#include "core/StringUtils.h"
#include "widgets/KalenderPopUp.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

class KalenderTest : public WidgetTest
{
protected:
    // Finds a tool button by object name; the day buttons are Tag1 to Tag42, six rows of seven.
    QToolButton *Knopf(const QString &name) { return kalender.findChild<QToolButton *>(name); }
    QToolButton *Tag(int i) { return Knopf(u"Tag%1"_s.arg(i)); }
    // Indices of the day buttons shown in the pop-up; cells outside the month are hidden.
    QList<int> SichtbareTage()
    {
        QList<int> shown;
        for (int i = 1; i <= 42; ++i)
            if (Tag(i)->isVisibleTo(&kalender))
                shown.append(i);
        return shown;
    }
    // Opens the pop-up over the field, runs the clicks, ends with the key.
    void Waehle(std::function<void()> clicks, Qt::Key key)
    {
        // Reads the field and places the pop-up at (10, 10); clicks and key are queued to run
        // inside exec(), and LeseDatum writes the answer back only after the dialog ends.
        kalender.SetzeDatum(&feld, 10, 10);
        WennModal([this, clicks, key] {
            clicks();
            QTest::keyClick(&kalender, key);
        });
        kalender.exec();
        kalender.LeseDatum(&feld);
    }

    QLineEdit feld;
    KalenderPopUp kalender;
};

TEST_F(KalenderTest, EmptyFieldShowsTodayAndOkWritesIt)
{
    Waehle([] {}, Qt::Key_Return);
    EXPECT_EQ(feld.text(), StringUtils::Date2Text(QDate::currentDate()));
}

TEST_F(KalenderTest, CancelLeavesAnyTextAsItWas)
{
    feld.setText(u"kein Datum"_s);
    // Even after moving on and clicking a day, Escape must leave the field as it was.
    Waehle([this] { Knopf(u"Rechts"_s)->click(); Tag(20)->click(); }, Qt::Key_Escape);
    EXPECT_EQ(feld.text(), u"kein Datum"_s);
}

TEST_F(KalenderTest, MonthChangeKeepsTheDayWithinTheMonth)
{
    feld.setText(u"31.01.2011"_s);
    Waehle([this] {
        EXPECT_EQ(kalender.GetTag(), 31);
        EXPECT_EQ(kalender.GetMonat(), 1);
        // 31 January moved to February 2011 is cut to that month's last day, 28.
        Knopf(u"Monat2"_s)->click();
        EXPECT_EQ(kalender.GetTag(), 28);
    }, Qt::Key_Return);
    EXPECT_EQ(feld.text(), u"28.02.2011"_s);
}

TEST_F(KalenderTest, GridStartsOnMonday)
{
    feld.setText(u"10.02.2010"_s); // 1 February 2010 is a Monday
    kalender.SetzeDatum(&feld, 0, 0);
    QList<int> expected;
    for (int i = 1; i <= 28; ++i)
        expected.append(i);
    // As the month starts on a Monday, buttons 1 to 28 are days 1 to 28 and day 10 is button 10.
    EXPECT_EQ(SichtbareTage(), expected);
    EXPECT_EQ(kalender.GetTagIndex(), 10);

    feld.setText(u"01.08.2010"_s); // a Sunday
    kalender.SetzeDatum(&feld, 0, 0);
    // 1 August 2010 falls in the seventh column, so day 1 is button 7 and day 31 is button 7 + 30
    // = 37.
    EXPECT_EQ(SichtbareTage().first(), 7);
    EXPECT_EQ(SichtbareTage().last(), 37);
    EXPECT_EQ(Tag(7)->text(), u"1"_s);
}

TEST_F(KalenderTest, YearArrowsKeepMonthAndDay)
{
    feld.setText(u"29.02.2012"_s);
    Waehle([this] {
        // One year on, 29 February 2012 has no match in 2013 and becomes the 28th.
        Knopf(u"Rechts"_s)->click();
        EXPECT_EQ(kalender.GetJahr(), 2013);
        Tag(kalender.GetTagIndex())->click(); // the pressed day stays pressed
    }, Qt::Key_Return);
    EXPECT_EQ(feld.text(), u"28.02.2013"_s);
}

TEST_F(KalenderTest, DayClickMovesThePressedState)
{
    feld.setText(u"05.03.2012"_s); // 1 March 2012 is a Thursday: day 10 is button 13
    kalender.SetzeDatum(&feld, 0, 0);
    // Day 5 from the field was button 8; clicking day 10 must take its pressed state away.
    Tag(13)->click();
    EXPECT_EQ(kalender.GetTag(), 10);
    EXPECT_FALSE(Tag(8)->isChecked());
}

TEST_F(KalenderTest, YearBeforeNoDateLimitWritesEmptyText)
{
    feld.setText(u"01.05.1716"_s);
    // One year back from 1716 falls below the lowest year the field takes, so OK writes an empty
    // text.
    Waehle([this] { Knopf(u"Links"_s)->click(); }, Qt::Key_Return);
    EXPECT_EQ(feld.text(), u""_s);
}

TEST_F(KalenderTest, OpensAboveAndLeftNearTheScreenEdge)
{
    if (QGuiApplication::screens().size() != 1)
        GTEST_SKIP() << "placement rule applies to one screen";
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The pop-up is 171 by 239; asked to open at the bottom-right corner less its own size, it
    // moves back by its width and height once more, while a point well inside the screen is used
    // as given.
    kalender.SetzeDatum(&feld, screen.width() - 171, screen.height() - 239);
    EXPECT_EQ(kalender.pos(), QPoint(screen.width() - 342, screen.height() - 478));
    kalender.SetzeDatum(&feld, 100, 80);
    EXPECT_EQ(kalender.pos(), QPoint(100, 80));
}

TEST_F(KalenderTest, DesignedSizeWithoutClippedText)
{
    feld.setText(u"31.12.2010"_s);
    kalender.SetzeDatum(&feld, 0, 0);
    EXPECT_EQ(kalender.size(), QSize(171, 239));
    PruefeKeinTextAbgeschnitten(&kalender);
    SpeichereBildschirmfoto(&kalender, u"KalenderPopUp"_s);
}
