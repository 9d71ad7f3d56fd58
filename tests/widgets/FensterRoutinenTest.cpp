// Window and column memory.
#include "WidgetTestHilfen.h"

#include "core/GlobaleDaten.h"
#include "widgets/CopyListe.h"
#include "widgets/FensterRoutinen.h"

#include <QGuiApplication>
#include <QScreen>

using namespace FensterRoutinen;
using namespace Qt::StringLiterals;

class FensterRoutinenTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        fenster.setWindowTitle(u"Historie"_s);
        // The minimum size is what stored sizes are raised to.
        fenster.setMinimumSize(200, 150);
        fenster.setGeometry(30, 40, 400, 300);
        GlobaleDaten::FensterStatusSpeichern = true;
    }
    QRect Verfuegbar() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    QWidget fenster;
};

TEST_F(FensterRoutinenTest, RestoresPositionOnScreenAndSizeNotBelowMinimum)
{
    einstellungen.SetFensterInfo(u"Historie"_s, 100, 60, 120, 500);
    LadeFensterInfo(&fenster, u"Historie"_s);
    // The stored width of 120 is raised to the minimum of 200; the height of 500 is kept. Loading
    // also marks the window open and lists its title in the menu.
    EXPECT_EQ(fenster.geometry(), QRect(100, 60, 200, 500));
    EXPECT_TRUE(einstellungen.IstOffen(u"Historie"_s));
    EXPECT_EQ(menue.eintraege, QStringList{u"Historie"_s});
}

TEST_F(FensterRoutinenTest, PositionOffEveryScreenKeepsDesignedPlaceButTakesSize)
{
    const QRect area = Verfuegbar();
    einstellungen.SetFensterInfo(u"Historie"_s, area.right() + 600, 10, 640, 480);
    LadeFensterInfo(&fenster, u"Historie"_s);
    // A position 600 pixels past the right edge is dropped in favour of the designed 30, 40, but
    // the stored size is still applied.
    EXPECT_EQ(fenster.geometry(), QRect(30, 40, 640, 480));
}

TEST_F(FensterRoutinenTest, DialogKeepsDesignedSize)
{
    einstellungen.SetFensterInfo(u"VoreinMenue"_s, 100, 60, 900, 900);
    LadeDialogInfo(&fenster, u"VoreinMenue"_s);
    // A dialog takes the stored position but keeps its designed size.
    EXPECT_EQ(fenster.geometry(), QRect(100, 60, 400, 300));
}

TEST_F(FensterRoutinenTest, NothingStoredKeepsDesignAndStillMarksOpen)
{
    LadeFensterInfo(&fenster, u"Tacho"_s);
    EXPECT_EQ(fenster.geometry(), QRect(30, 40, 400, 300));
    EXPECT_TRUE(einstellungen.IstOffen(u"Tacho"_s));
}

TEST_F(FensterRoutinenTest, StoringClearsOpenFlagExceptWhileQuitting)
{
    LadeFensterInfo(&fenster, u"Historie"_s);
    fenster.setGeometry(50, 70, 410, 310);
    // Saving writes the geometry, clears the open flag, removes the menu entry and refreshes the
    // menu once.
    SpeichereFensterInfo(&fenster, u"Historie"_s);
    int l, t, w, h;
    ASSERT_TRUE(einstellungen.GetFensterInfo(u"Historie"_s, l, t, w, h));
    EXPECT_EQ(QRect(l, t, w, h), QRect(50, 70, 410, 310));
    EXPECT_FALSE(einstellungen.IstOffen(u"Historie"_s));
    EXPECT_TRUE(menue.eintraege.isEmpty());
    EXPECT_EQ(menue.aktualisiert, 1);

    LadeFensterInfo(&fenster, u"Historie"_s);
    // While quitting, the geometry is still saved but the open flag stays set.
    GlobaleDaten::FensterStatusSpeichern = false;
    fenster.setGeometry(60, 70, 410, 310);
    SpeichereFensterInfo(&fenster, u"Historie"_s);
    einstellungen.GetFensterInfo(u"Historie"_s, l, t, w, h);
    EXPECT_EQ(l, 60);
    EXPECT_TRUE(einstellungen.IstOffen(u"Historie"_s));
}

TEST_F(FensterRoutinenTest, MalformedRectangleReadsMissingFieldsAsZero)
{
    // "abc,60" gives left 0 and top 60. The missing width and height are 0, so the size is raised
    // to the minimum of 200 × 150.
    einstellungen.Schreibe(u"WinHistorie"_s, 1, u"abc,60"_s);
    LadeFensterInfo(&fenster, u"Historie"_s);
    EXPECT_EQ(fenster.size(), QSize(200, 150));
}

TEST(IsInScreen, EdgesBelongToTheScreenTheirFarSideDoesNot)
{
    // Two screens side by side. Each covers its left and top edges but not the pixel past its
    // right or bottom edge, e.g. y = 22 + 878 = 900 is outside.
    const QList<QRect> two = {QRect(0, 22, 1440, 878), QRect(1440, 0, 1024, 768)};
    EXPECT_TRUE(IsInScreen(two, 0, 22));
    EXPECT_FALSE(IsInScreen(two, 0, 21));
    EXPECT_FALSE(IsInScreen(two, 100, 900));
    EXPECT_TRUE(IsInScreen(two, 1440, 0)); // on the second screen
    EXPECT_TRUE(IsInScreen(two, 2463, 767));
    EXPECT_FALSE(IsInScreen(two, 2464, 10));
    EXPECT_FALSE(IsInScreen({}, 0, 0));
}

// Stored text, column count and list width, the expected widths, and optional minimum widths per
// column.
struct BreitenFall {
    const char *stored;
    int columns, width;
    QList<int> expected;
    QList<int> minimum = {};
};

// Readable test names instead of the bytes of the case.
inline void PrintTo(const BreitenFall &c, std::ostream *out)
{
    *out << '[' << c.stored << "] in " << c.columns << " columns of " << c.width;
}

class SpaltenBreitenTest : public ::testing::TestWithParam<BreitenFall>
{
};

TEST_P(SpaltenBreitenTest, StoredTextOrEqualWidths)
{
    const BreitenFall c = GetParam();
    EXPECT_EQ(SpaltenBreiten(QString::fromUtf8(c.stored), c.columns, c.width, c.minimum), c.expected) << c.stored;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SpaltenBreitenTest,
    ::testing::Values(BreitenFall{"80,120,240", 3, 600, {80, 120, 240}},
                      BreitenFall{"", 4, 600, {146, 146, 146, 147}},
                      BreitenFall{"80,120,240", 4, 600, {146, 146, 146, 147}},
                      BreitenFall{"80,*,120,240", 4, 600, {146, 146, 146, 147}},
                      BreitenFall{"80,20%,120,240", 4, 600, {146, 146, 146, 147}},
                      BreitenFall{"", 1, 600, {585}},
                      // Guards: no columns divide nothing, widths never go below zero.
                      BreitenFall{"80,120", 0, 600, {}},
                      BreitenFall{"", 2, 10, {0, 0}},
                      BreitenFall{"-40,120", 2, 600, {0, 120}},
                      // Equal widths, but none narrower than its heading; stored widths stay.
                      BreitenFall{"", 6, 615, {100, 100, 100, 100, 100, 100}, {60, 90, 100, 80, 70, 95}},
                      BreitenFall{"", 4, 75, {40, 15, 15, 60}, {40, 10, 0, 60}},
                      BreitenFall{"12,12", 2, 600, {12, 12}, {50, 50}}));

TEST_F(FensterRoutinenTest, ColumnWidthsRoundTripThroughTheStore)
{
    CopyListe liste;
    liste.resize(600, 200);
    liste.Modell()->SetzeSpalten({u"a"_s, u"b"_s, u"c"_s});
    SetzeSpaltenWerte(u"Historie"_s, 1, &liste);
    // With nothing stored, three columns of a 600-wide list get (600 − 15) / 3 = 195 each.
    EXPECT_EQ(liste.columnWidth(0), 195);
    liste.setColumnWidth(1, 120);
    SpeichereSpaltenWerte(u"Historie"_s, 1, &liste);
    QString text;
    ASSERT_TRUE(einstellungen.GetFensterWert(u"Historie"_s, 1, text));
    // Saving writes the widths as comma-separated text.
    EXPECT_EQ(text, u"195,120,195"_s);
    liste.setColumnWidth(1, 10);
    SetzeSpaltenWerte(u"Historie"_s, 1, &liste);
    EXPECT_EQ(liste.columnWidth(1), 120);
}

TEST_F(FensterRoutinenTest, HelpRectangleOffScreenMovesToTheCorner)
{
    LadeHilfeFensterPos();
    EXPECT_EQ(UniHelpGlobals::UHelpWidth, 600);
    EXPECT_EQ(UniHelpGlobals::UHelpLeft, 50);
    // Values given in the order width, height, top, left. A left and top of 90000 lie off every
    // screen, so the window moves to 10, 50 and keeps the width of 500.
    einstellungen.SetHilfePositionen(500, 300, 90000, 90000);
    LadeHilfeFensterPos();
    EXPECT_EQ(UniHelpGlobals::UHelpLeft, 10);
    EXPECT_EQ(UniHelpGlobals::UHelpTop, 50);
    EXPECT_EQ(UniHelpGlobals::UHelpWidth, 500);
    UniHelpGlobals::UHelpLeft = 77;
    // Saving writes the current help globals back, as the left of 77 shows.
    SpeichereHilfeFensterPos();
    int w, h, t, l;
    einstellungen.GetHilfePositionen(w, h, t, l);
    EXPECT_EQ(l, 77);
}
