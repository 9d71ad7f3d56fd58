#include "StopTasten.h"

#include "core/DoEvents.h"
#include "core/QuitRequest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace Drucken {

class StopTasten::Filter : public QObject
{
public:
    bool gestoppt = false;

protected:
    bool eventFilter(QObject *ziel, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            const auto *taste = static_cast<QKeyEvent *>(e);
            if (taste->key() == Qt::Key_Escape
                || (taste->key() == Qt::Key_Period && (taste->modifiers() & Qt::ControlModifier)))
                gestoppt = true;
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            return true;
        default:
            return QObject::eventFilter(ziel, e);
        }
    }
};

namespace {

StopTasten::Filter *g_filter = nullptr;
int g_pausen = 0;

} // namespace

StopTasten::StopTasten()
    : m_filter(std::make_unique<Filter>())
{
    if (!g_filter) {
        g_filter = m_filter.get();
        QCoreApplication::instance()->installEventFilter(g_filter);
    }
}

StopTasten::~StopTasten()
{
    if (g_filter == m_filter.get()) {
        QCoreApplication::instance()->removeEventFilter(g_filter);
        g_filter = nullptr;
    }
}

StopTasten::Pause::Pause()
{
    if (g_filter && g_pausen++ == 0)
        QCoreApplication::instance()->removeEventFilter(g_filter);
}

StopTasten::Pause::~Pause()
{
    if (g_filter && --g_pausen == 0)
        QCoreApplication::instance()->installEventFilter(g_filter);
}

bool YieldGestoppt()
{
    if (!g_filter) {
        DoEvents();
        return false;
    }
    static QElapsedTimer seit;
    if (!seit.isValid() || seit.elapsed() >= 50) {
        // Input reaches the filter, which lets only the stop keys count.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        Quit::ThrowIfRequested();
        seit.restart();
    }
    return g_filter->gestoppt;
}

} // namespace Drucken
