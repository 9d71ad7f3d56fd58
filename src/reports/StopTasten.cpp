/*
 * Keeps one shared cancellable run for the stop keys. The first StopTasten owns the Filter and
 * publishes it in g_lauf, and nested instances own nothing. Pause objects are counted: the first
 * removes the filter from the application and the last reinstalls it. YieldGestoppt yields through
 * the run, or only processes events when no run exists.
 */
#include "StopTasten.h"

#include "core/AbbrechbarerLauf.h"
#include "core/DoEvents.h"

#include <QCoreApplication>

namespace Drucken {

class StopTasten::Filter : public AbbrechbarerLauf
{
};

namespace {

StopTasten::Filter *g_lauf = nullptr;
int g_pausen = 0;

} // namespace

StopTasten::StopTasten()
{
    if (!g_lauf) {
        m_filter = std::make_unique<Filter>();
        g_lauf = m_filter.get();
    }
}

StopTasten::~StopTasten()
{
    if (m_filter && g_lauf == m_filter.get())
        g_lauf = nullptr;
}

StopTasten::Pause::Pause()
{
    if (g_lauf && g_pausen++ == 0)
        QCoreApplication::instance()->removeEventFilter(g_lauf);
}

StopTasten::Pause::~Pause()
{
    if (g_lauf && --g_pausen == 0)
        QCoreApplication::instance()->installEventFilter(g_lauf);
}

bool YieldGestoppt()
{
    if (!g_lauf) {
        DoEvents();
        return false;
    }
    g_lauf->Yield();
    return g_lauf->Abbruch();
}

} // namespace Drucken
