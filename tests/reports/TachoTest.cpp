// The speed tool with a clock of the test's own: the values of a measurement,
// the gauge table, the distance inputs, and the stored gauge and distance.
#include "WidgetTestHilfen.h"

#include "DialogPruefung.h"
#include "reports/Tacho.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QFocusEvent>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture that swaps the tool's clock for the uhr field, so each test sets the time in seconds
// directly instead of waiting.
class TachoTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The lambda captures this, so the clock must be reset before the fixture goes away, which
        // TearDown does.
        Tacho::SetzeUhr([this] { return uhr; });
    }
    void TearDown() override
    {
        // Closes a window left open by the test, then runs any pending deferred deletions, so the
        // next test's Instanz() cannot get this window back.
        if (Tacho *t = Tacho::Offen())
            t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Cleared here because the lambda from SetUp still points at this fixture.
        Tacho::SetzeUhr({});
        WidgetTest::TearDown();
    }
    // Start at 10 s, stop after the given seconds.
    void Miss(Tacho *t, double sekunden)
    {
        // The first click starts the timer at 10 s and the second stops it, so the measured time
        // is exactly the given seconds.
        uhr = 10;
        t->StartStop()->click();
        uhr = 10 + sekunden;
        t->StartStop()->click();
    }

    // Seconds on the test's clock; the tool reads them through the function set in SetUp.
    double uhr = 0;
};

TEST_F(TachoTest, H0Over100CentimetresInTwoSeconds)
{
    Tacho *t = Tacho::Instanz();
    // Index 0 of the gauge table is Z, the shown value when nothing is stored.
    EXPECT_EQ(t->NennGroesse()->currentText(), u"Z"_s) << "no stored gauge";
    EXPECT_FALSE(t->StartStop()->isEnabled()) << "empty distance";
    EXPECT_FALSE(t->AusgabeBox()->isEnabled());
    // Index 3 is H0 in the order of Tacho::Nenngroessen that GaugeTable checks.
    t->NennGroesse()->setCurrentIndex(3);
    t->Distanz()->setText(u"100"_s);
    uhr = 10;
    t->StartStop()->click();
    EXPECT_TRUE(t->TimerAktiv());
    EXPECT_EQ(t->StartStop()->text(), u"Stop"_s);
    EXPECT_TRUE(t->Zeit()->text().isEmpty()) << "the first tick shows the values";
    uhr = 12;
    t->StartStop()->click();
    EXPECT_FALSE(t->TimerAktiv());
    EXPECT_FALSE(t->Wiederholung().isActive());
    EXPECT_TRUE(t->AusgabeBox()->isEnabled());
    const QStringList gezeigt{t->Zeit()->text(), t->Modell()->text(), t->Original()->text(), t->Korrigiert()->text()};
    // 100 cm in 2 s is 0.5 m/s; the table gives H0 313.2 km/h for 1 s, so 2 s gives 156.6, and the
    // corrected 223.7 halves to 111.85, shown as 111.9.
    EXPECT_EQ(gezeigt, (QStringList{u"2.0 s"_s, u"0.5 m/s"_s, u"156.6 km/h"_s, u"111.9 km/h"_s}));
    // Another gauge recomputes from the stored times.
    t->NennGroesse()->setCurrentIndex(1);
    // Index 1 is N: 576.0 km/h for 1 s halves to 288.0 for the same 2 s.
    EXPECT_EQ(t->Zeit()->text(), u"2.0 s"_s);
    EXPECT_EQ(t->Original()->text(), u"288.0 km/h"_s);
    PruefeKeinTextAbgeschnitten(t);
    SpeichereBildschirmfoto(t, u"Tacho"_s);
}

TEST_F(TachoTest, GaugeTable)
{
    // 100 cm in 1 s: the prototype speed is 3.6 times the scale number.
    const struct {
        const char *name;
        const char *original;
        const char *korrigiert;
    } tabelle[] = {{"Z", "792.0", "465.9"}, {"N", "576.0", "360.0"}, {"TT", "432.0", "288.0"},
                   {"H0", "313.2", "223.7"}, {"S", "230.4", "177.2"}, {"0", "162.0", "135.0"},
                   {"I", "115.2", "104.7"}, {"II", "81.0", "73.6"}, {"III", "57.6", "52.4"},
                   {"V", "39.6", "36.0"}, {"VII", "28.8", "26.2"}, {"X", "19.8", "18.0"}};
    // Twelve gauges: the order of the local table must match Tacho::Nenngroessen, since Berechne
    // takes the index.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(Tacho::Nenngroessen[i].name, tabelle[i].name);
        // Arguments are the distance in centimetres, the seconds and the gauge index.
        const Tacho::Werte w = Tacho::Berechne(100, 1, i);
        EXPECT_EQ(w.original, QString::fromLatin1(tabelle[i].original) + u" km/h"_s);
        EXPECT_EQ(w.korrigiert, QString::fromLatin1(tabelle[i].korrigiert) + u" km/h"_s);
    }
    // An index of -1, an empty combo box, yields zero instead of a table lookup.
    EXPECT_EQ(Tacho::Berechne(100, 1, -1).original, u"0.0 km/h"_s) << "no gauge chosen";
}

TEST_F(TachoTest, DistanceInputs)
{
    Tacho *t = Tacho::Instanz();
    // gueltig drives both the Start button and a white field background; gelesen is what
    // LeseDistanz makes of the raw text.
    const struct {
        const char *text;
        bool gueltig;
        bool werte; // a positive distance: the output shows
        double gelesen;
    } faelle[] = {
        {"", false, false, 0},     {"12,5", true, true, 12},  {"1.2,5", false, false, 1.2},
        {"12cm", false, false, 12}, {"-5", true, false, -5}, {"5-", true, true, 5},
        {"12.5", true, true, 12.5},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.text);
        t->Distanz()->setText(QString::fromUtf8(fall.text));
        EXPECT_DOUBLE_EQ(Tacho::LeseDistanz(t->Distanz()->text()), fall.gelesen);
        EXPECT_EQ(t->StartStop()->isEnabled(), fall.gueltig);
        EXPECT_EQ(t->Distanz()->palette().color(QPalette::Base) == Qt::white, fall.gueltig);
        // Only valid input can be measured; each measurement takes 2 s on the test clock.
        if (fall.gueltig)
            Miss(t, 2);
        // Invalid cases after a measured one expect a disabled output, so changing the text must
        // disable it again; "-5" is accepted but shows nothing because it is not positive.
        EXPECT_EQ(t->AusgabeBox()->isEnabled(), fall.werte);
    }
    // Leaving the field makes the comma a point.
    t->Distanz()->setText(u"12,5"_s);
    // Sending the event directly needs no real keyboard focus on the window.
    QFocusEvent weg(QEvent::FocusOut);
    QApplication::sendEvent(t->Distanz(), &weg);
    EXPECT_EQ(t->Distanz()->text(), u"12.5"_s);
}

TEST_F(TachoTest, GaugeAndDistanceComeBackButTheMeasurementDoesNot)
{
    Tacho *t = Tacho::Instanz();
    // Index 5 is the gauge named "0".
    t->NennGroesse()->setCurrentIndex(5);
    t->Distanz()->setText(u"80"_s);
    // The measurement is started at 1 s but never stopped before the window closes.
    uhr = 1;
    t->StartStop()->click();
    t->close();
    // Runs the deletion posted by close, so Instanz() below builds a new window from stored
    // settings.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    t = Tacho::Instanz();
    EXPECT_EQ(t->NennGroesse()->currentText(), u"0"_s);
    EXPECT_EQ(t->Distanz()->text(), u"80"_s);
    EXPECT_FALSE(t->TimerAktiv());
    EXPECT_EQ(t->StartStop()->text(), u"Start"_s);
    EXPECT_TRUE(t->Zeit()->text().isEmpty());
}

} // namespace
