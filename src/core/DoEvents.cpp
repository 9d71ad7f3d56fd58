/*
 * Throttles event pumping with one static timer shared by every caller, excluding user input, then
 * checks for quit.
 */
#include "DoEvents.h"

#include "QuitRequest.h"

#include <QCoreApplication>
#include <QElapsedTimer>

void DoEvents()
{
    static QElapsedTimer sinceLastYield;
    if (sinceLastYield.isValid() && sinceLastYield.elapsed() < 50)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceLastYield.start();
    Quit::ThrowIfRequested();
}
