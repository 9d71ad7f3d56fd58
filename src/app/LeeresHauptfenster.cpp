/*
 * Placeholder main window that deletes itself when closed and then quits the program, but only if
 * GlobaleDaten::AutoBeenden is set.
 */
#include "LeeresHauptfenster.h"

#include "core/EventWrapper.h"
#include "core/GlobaleDaten.h"
#include "core/QuitRequest.h"

#include <QCloseEvent>

LeeresHauptfenster::LeeresHauptfenster(QWidget *parent)
    : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(GlobaleDaten::ProgName());
    resize(800, 500);
}

void LeeresHauptfenster::closeEvent(QCloseEvent *event)
{
    // The close is always accepted, so the window goes away even when no quit follows.
    event->accept();
    EventWrapper::Run([] {
        if (GlobaleDaten::AutoBeenden)
            Quit::Request();
    });
}
