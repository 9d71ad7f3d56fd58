/*
 * Lets a long run stay responsive but stoppable: while an instance lives, its application-wide
 * event filter consumes every key press and lets only the stop keys set the cancel flag. Mouse
 * presses reach only the objects registered for passing, and other input is dropped. Yield pumps
 * events at most every 50 ms and then checks for a quit.
 */
#include "AbbrechbarerLauf.h"

#include "QuitRequest.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>

AbbrechbarerLauf::AbbrechbarerLauf()
{
    // Without an application instance no filter is installed, so input is not blocked and stop
    // keys never set the flag.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

AbbrechbarerLauf::~AbbrechbarerLauf()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void AbbrechbarerLauf::Yield()
{
    const qint64 jetzt = QDateTime::currentMSecsSinceEpoch();
    // m_letzterYield starts at -1, so the first call always pumps; a call 30 ms after the last
    // returns at once, and one 50 ms after it pumps.
    if (m_letzterYield >= 0 && jetzt - m_letzterYield < 50)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Taken after pumping, so the 50 ms gap counts from the end of this pass.
    m_letzterYield = QDateTime::currentMSecsSinceEpoch();
    // Checked after pumping, so a request raised by an event just processed ends the run here.
    Quit::ThrowIfRequested();
}

bool AbbrechbarerLauf::IstStopTaste(int key, Qt::KeyboardModifiers modifiers)
{
    return key == Qt::Key_Escape || (key == Qt::Key_Period && (modifiers & Qt::ControlModifier));
}

bool AbbrechbarerLauf::eventFilter(QObject *objekt, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *taste = static_cast<QKeyEvent *>(event);
        if (IstStopTaste(taste->key(), taste->modifiers()))
            m_abbruch = true;
        // Every key press is consumed, stop key or not, so no shortcut or typing reaches widgets.
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // A destroyed target leaves a null QPointer in the list, which never matches.
        if (m_durchlass.contains(objekt))
            return QObject::eventFilter(objekt, event);
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
        return true; // no other input reaches the program while the run lasts
    default:
        return QObject::eventFilter(objekt, event);
    }
}
