// The one wrapper around every entry from Qt into our code (slots, event
// overrides, QApplication::notify), so that no exception ever unwinds
// through a Qt frame. A quit request ends the handler silently; any other
// exception goes to the handler of unhandled exceptions, exactly once.
#pragma once

#include <QString>

#include <functional>
#include <utility>

namespace EventWrapper {

// Receives the message of an exception that escaped a handler (empty when it
// carried none). The application installs it; without one the message goes
// to the Qt warning log.
using UnhandledHandler = std::function<void(const QString &message)>;
void SetUnhandledHandler(UnhandledHandler handler);

// Runs the handler; true when it ran to its end, false when a quit request
// or an exception ended it. Never throws.
bool Run(const std::function<void()> &handler) noexcept;

// A slot for connect() that runs the callable (taking no arguments) through
// the wrapper; a slot that needs the signal's arguments calls Run() itself.
//     connect(button, &QPushButton::clicked, this, EventWrapper::Guard([this] { ... }));
template<typename F>
auto Guard(F callable)
{
    return [callable = std::move(callable)] { Run(callable); };
}

} // namespace EventWrapper
