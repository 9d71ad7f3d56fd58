// An open collection of either kind for the tests that drive the running
// program's windows through its menu commands: dialogs that never block,
// the default values from the collection, every window closed afterwards.
#pragma once

#include "OffeneSammlung.h"
#include "WidgetTestHilfen.h"

#include "core/QuitRequest.h"
#include "widgets/DBVorgabeQuelle.h"

#include <QApplication>
#include <QTest>

class FensterBefehleTest : public OffeneSammlung
{
protected:
    void SetUp() override
    {
        Quit::Reset();
        OffeneSammlung::SetUp();
        WidgetDienste::SetzeDialoge(&dialoge);
        WidgetDienste::SetzeVorgaben(&vorgaben);
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WidgetDienste::SetzeDialoge(nullptr);
        WidgetDienste::SetzeVorgaben(nullptr);
        OffeneSammlung::TearDown();
    }
    // The window in front, where menu commands go.
    static void Aktiviere(QWidget *w)
    {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    DialogAttrappe dialoge;
    DBVorgabeQuelle vorgaben;
};
