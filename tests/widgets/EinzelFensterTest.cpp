// The full-size picture window.
#include "WidgetTestHilfen.h"

#include "DialogPruefung.h"
#include "core/GlobaleDaten.h"
#include "widgets/EinzelFenster.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

class EinzelFensterTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Turns on storing of window state, which the open-flag checks below depend on.
        GlobaleDaten::FensterStatusSpeichern = true;
        screen = QGuiApplication::primaryScreen()->geometry().size();
    }
    // A picture with a yellow top-left quarter on dark green.
    static QImage Bild(int w, int h)
    {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QPainter painter(&picture);
        painter.fillRect(0, 0, w / 2, h / 2, Qt::yellow);
        return picture;
    }
    QSize screen;
};

TEST_F(EinzelFensterTest, SmallPictureFitsTheWindowExactly)
{
    auto *window = new EinzelFenster;
    window->SetzeBild(Bild(300, 200), u""_s);
    // A picture smaller than the screen sets the window to the picture plus 16 by 17, e.g. 300 ×
    // 200 gives 316 × 217.
    EXPECT_EQ(window->size(), QSize(316, 217));
    EXPECT_EQ(window->Anzeige()->size(), QSize(301, 203));
    EXPECT_EQ(window->ScrollHori()->maximum(), 0);
    EXPECT_EQ(window->ScrollVert()->maximum(), 0);
    // An empty caption leaves the title without brackets.
    EXPECT_EQ(window->windowTitle(), u"Full picture"_s);
    window->show();
    SpeichereBildschirmfoto(window, u"EinzelFenster"_s);
    window->close();
}

TEST_F(EinzelFensterTest, LargePictureKeepsTheDesignedSizeAndScrolls)
{
    // A picture larger than the screen by 500 × 400 pixels.
    const QSize big(screen.width() + 500, screen.height() + 400);
    auto *window = new EinzelFenster;
    window->SetzeBild(Bild(big.width(), big.height()), u"BR 218"_s);
    EXPECT_EQ(window->size(), QSize(429, 193));
    EXPECT_EQ(window->Anzeige()->size(), QSize(414, 179));
    // The scroll range is the picture size minus the display size, on each axis.
    EXPECT_EQ(window->ScrollHori()->maximum(), big.width() - 414);
    EXPECT_EQ(window->ScrollVert()->maximum(), big.height() - 179);
    // The window may grow only until the whole picture shows, with the same 16 by 17 margin.
    EXPECT_EQ(window->maximumSize(), big + QSize(16, 17));
    EXPECT_EQ(window->ScrollVert()->singleStep(), 2);
    EXPECT_EQ(window->ScrollHori()->pageStep(), 50);
    EXPECT_EQ(window->windowTitle(), u"Full picture (BR 218)"_s);
    EXPECT_EQ(menue.eintraege, QStringList{u"Full picture (BR 218)"_s});

    window->show();
    window->ScrollHori()->setValue(window->ScrollHori()->maximum());
    // Once the window is this large, the scroll range shrinks to 0 and the value is clamped to it.
    window->resize(big + QSize(16, 17)); // enlarged until all of it fits
    EXPECT_EQ(window->ScrollHori()->maximum(), 0);
    EXPECT_EQ(window->ScrollHori()->value(), 0);

    QPointer<EinzelFenster> guard = window;
    QTest::keySequence(window, QKeySequence::Close);
    window->close();
    // Closing removes the window's menu entry and clears the "Vollbild" open flag.
    EXPECT_TRUE(menue.eintraege.isEmpty());
    EXPECT_FALSE(einstellungen.IstOffen(u"Vollbild"_s));
}

TEST_F(EinzelFensterTest, WidthFitsOnlyWhenSmallerThanTheScreen)
{
    auto *stays = new EinzelFenster;
    // A picture 16 pixels narrower than the screen would fill it completely, so the window keeps
    // its designed width of 429.
    stays->SetzeBild(Bild(screen.width() - 16, 50), u""_s);
    EXPECT_EQ(stays->width(), 429);
    auto *fits = new EinzelFenster;
    fits->SetzeBild(Bild(screen.width() - 17, 50), u""_s);
    // One pixel narrower still, the window fits: (screen − 17) + 16 = screen − 1.
    EXPECT_EQ(fits->width(), screen.width() - 1);
    stays->close();
    fits->close();
}

TEST_F(EinzelFensterTest, TwoWindowsAreBothListedAndTheLastClosedSizeIsKept)
{
    auto *first = new EinzelFenster;
    first->SetzeBild(Bild(3000, 3000), u"A"_s);
    auto *second = new EinzelFenster;
    second->SetzeBild(Bild(3000, 3000), u"B"_s);
    EXPECT_EQ(menue.eintraege, (QStringList{u"Full picture (A)"_s, u"Full picture (B)"_s}));
    EXPECT_TRUE(einstellungen.IstOffen(u"Vollbild"_s));
    second->resize(500, 300);
    // The second window is closed first and the first window last, so the first window's size (429
    // × 193) is what a new window takes, not 500 × 300.
    second->close();
    first->close();
    auto *third = new EinzelFenster;
    EXPECT_EQ(third->size(), QSize(429, 193));
    third->close();
}
