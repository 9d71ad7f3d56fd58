// A run that may be stopped: its stop keys end it, other input never reaches
// the windows while it lasts, and everything works again afterwards.
#include "core/AbbrechbarerLauf.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One case: a key, its modifiers, and whether that combination must stop the run.
struct Taste {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool stoppt;
};

class AbbrechbarerLaufTest : public ::testing::TestWithParam<Taste>
{
};

// Runs a few yields with the key posted to the window meanwhile.
bool LaufMitTaste(QWidget &fenster, const Taste &taste)
{
    AbbrechbarerLauf lauf;
    QCoreApplication::postEvent(&fenster, new QKeyEvent(QEvent::KeyPress, taste.key, taste.modifiers));
    // At most three rounds of yield and a 60 ms wait. A stopping key ends the loop early; a key
    // that does not stop the run goes through all three rounds.
    for (int i = 0; i < 3 && !lauf.Abbruch(); ++i) {
        lauf.Yield();
        QTest::qWait(60);
    }
    return lauf.Abbruch();
}

TEST_P(AbbrechbarerLaufTest, OnlyTheStopKeysStopTheRun)
{
    QWidget fenster;
    fenster.show();
    EXPECT_EQ(LaufMitTaste(fenster, GetParam()), GetParam().stoppt);
}

// Period stops only with Control, and Control stops only with Period, so the test checks both the
// key and the modifier.
INSTANTIATE_TEST_SUITE_P(Tasten, AbbrechbarerLaufTest,
                         ::testing::Values(Taste{Qt::Key_Escape, Qt::NoModifier, true},
                                           Taste{Qt::Key_Period, Qt::ControlModifier, true},
                                           Taste{Qt::Key_Period, Qt::NoModifier, false},
                                           Taste{Qt::Key_A, Qt::ControlModifier, false}));

TEST(AbbrechbarerLauf, ClicksDuringTheRunNeverReachTheWindowAndDoAfterIt)
{
    QPushButton knopf(QStringLiteral("Stop"));
    knopf.show();
    QSignalSpy geklickt(&knopf, &QPushButton::clicked);
    const QPoint mitte = knopf.rect().center();
    auto klick = [&] {
        for (QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(&knopf, new QMouseEvent(art, mitte, knopf.mapToGlobal(mitte), Qt::LeftButton,
                                                                 Qt::LeftButton, Qt::NoModifier));
    };
    {
        // The click is posted while the run exists. The two yields handle the events without
        // passing them to the button, and a click is not a stop key.
        AbbrechbarerLauf lauf;
        klick();
        lauf.Yield();
        QTest::qWait(60);
        lauf.Yield();
        EXPECT_FALSE(lauf.Abbruch());
    }
    // Once the run is gone, none of the earlier click arrives late. A new click then reaches the
    // button after a single processEvents.
    EXPECT_EQ(geklickt.count(), 0);
    klick();
    QCoreApplication::processEvents();
    EXPECT_EQ(geklickt.count(), 1);
}

} // namespace
