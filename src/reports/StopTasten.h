// The stop keys of a print run (Escape, Ctrl+.) over the cancellable yield:
// while a run's document is laid out only they get through; every other
// input is swallowed, so a click cannot start a second run or change the
// list. Dialogs the run shows meanwhile pause it.
#pragma once

#include <memory>

namespace Drucken {

class StopTasten
{
public:
    StopTasten();
    ~StopTasten();
    StopTasten(const StopTasten &) = delete;
    StopTasten &operator=(const StopTasten &) = delete;

    // Lets input through again while a dialog of the run is open.
    class Pause
    {
    public:
        Pause();
        ~Pause();
        Pause(const Pause &) = delete;
        Pause &operator=(const Pause &) = delete;
    };

    class Filter;

private:
    std::unique_ptr<Filter> m_filter;
};

// Yields about every 50 ms (timers, painting and the stop keys); true once
// a stop key was pressed in the running document.
bool YieldGestoppt();

} // namespace Drucken
