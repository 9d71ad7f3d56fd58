// The progress window as the long operations use it.
#include "WidgetTestHilfen.h"

#include "DialogPruefung.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/Fortschritt.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

class FortschrittTest : public WidgetTest
{
protected:
    // Closes the shared window whether or not the test already did, so no wait cursor is left
    // behind and the next test gets a window that starts over.
    void TearDown() override
    {
        Fortschritt::Fenster()->close(); // as the callers close it, open or not
        WidgetTest::TearDown();
    }
};

TEST_F(FortschrittTest, OneWindowModalWithWaitCursorUntilClosed)
{
    Fortschritt *window = Fortschritt::Fenster();
    EXPECT_EQ(Fortschritt::Fenster(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(window->size(), QSize(348, 95));
    EXPECT_EQ(window->windowTitle(), u"Mac-Quil"_s);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(DialogHilfsroutinen::AktWarteCursor(), 1);
    QTest::keyClick(window, Qt::Key_Escape); // no way for the user to close it
    EXPECT_TRUE(window->isVisible());
    window->SetzeStart(u"Copying Modelle"_s, 0);
    PruefeKeinTextAbgeschnitten(window);
    SpeichereBildschirmfoto(window, u"Fortschritt"_s);

    // Closing removes the override cursor, and the window handed out afterwards starts again with
    // no redraws and an empty hint.
    window->close();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Fortschritt *next = Fortschritt::Fenster();
    EXPECT_EQ(next->Neuzeichnungen(), 0);
    EXPECT_EQ(next->Hinweis(), u""_s);
}

TEST_F(FortschrittTest, CountedStepsStopAtTheMaximum)
{
    Fortschritt *window = Fortschritt::Fenster();
    // With a maximum of 0 the steps are not counted, so Weiter neither redraws nor raises the
    // maximum.
    window->SetzeStart(u"Import"_s, 0);
    const int before = window->Neuzeichnungen();
    for (int i = 0; i < 3; ++i)
        window->Weiter();
    EXPECT_EQ(window->Neuzeichnungen(), before);
    EXPECT_EQ(window->Maximum(), 0);

    // A maximum of 5 costs one redraw for the start and one per step up to 5, so the last three of
    // the eight steps change nothing: before + 1 + 5.
    window->SetzeStart(u"Import"_s, 5);
    for (int i = 0; i < 8; ++i)
        window->Weiter();
    EXPECT_EQ(window->Wert(), 5);
    EXPECT_EQ(window->Neuzeichnungen(), before + 1 + 5);
}

// One case: the refresh rate to set (negative leaves the default), how many Bewege calls to make
// and how many redraws they must cause.
struct RateFall {
    int rate, calls, redraws;
};

// Readable test names instead of the bytes of the case.
inline void PrintTo(const RateFall &c, std::ostream *out)
{
    *out << "rate " << c.rate << ", " << c.calls << " calls";
}

class RefreshRateTest : public FortschrittTest, public ::testing::WithParamInterface<RateFall>
{
};

TEST_P(RefreshRateTest, RedrawsOnEveryRatePlusOnethCall)
{
    const auto c = GetParam();
    Fortschritt *window = Fortschritt::Fenster();
    window->SetzeStart(u"Export"_s, 0);
    if (c.rate >= 0)
        window->SetzeRefreshRate(c.rate);
    const int before = window->Neuzeichnungen();
    for (int i = 0; i < c.calls; ++i)
        window->Bewege();
    EXPECT_EQ(window->Neuzeichnungen() - before, c.redraws);
}

// A redraw falls on every (rate + 1)th call: rate 1 gives 10 / 2 = 5, rate 0 redraws on each call,
// rate 50 gives 102 / 51 = 2, and the default acts as 500, first redrawing on call 501.
INSTANTIATE_TEST_SUITE_P(Faelle, RefreshRateTest,
                         ::testing::Values(RateFall{1, 10, 5}, RateFall{0, 7, 7}, RateFall{-1, 500, 0},
                                           RateFall{-1, 501, 1}, RateFall{50, 102, 2}));

TEST_F(FortschrittTest, RestartKeepsTheKeptAliveCount)
{
    Fortschritt *window = Fortschritt::Fenster();
    window->SetzeRefreshRate(1); // before the start: no lasting effect
    window->SetzeStart(u"a"_s, 0);
    for (int i = 0; i < 400; ++i)
        window->Bewege();
    // Starting again does not reset the count of Bewege calls, so the 101 calls after it add to
    // the 400 before it and cross the default limit once.
    window->SetzeStart(u"b"_s, 0);
    const int before = window->Neuzeichnungen();
    for (int i = 0; i < 101; ++i)
        window->Bewege();
    EXPECT_EQ(window->Neuzeichnungen() - before, 1); // 400 + 101 > 500
    EXPECT_EQ(window->Hinweis(), u"b"_s);
}
