// The quit request: ends the running event handler at once. Requesting the
// quit sets a flag, asks every running event loop to exit and throws
// QuitRequest, which the event wrapper (EventWrapper.h) swallows; the
// application then closes its windows and runs its Close event. Code that
// goes on after a nested event loop (a modal dialog's exec(), DoEvents) calls
// ThrowIfQuitRequested(), so nothing after a quit request runs there either.
#pragma once

// Thrown by RequestQuit(); never caught outside the event wrapper.
struct QuitRequest {
};

namespace Quit {

// Requests the quit and ends the calling handler.
[[noreturn]] void Request();

// Requests the quit without throwing: for the wrapper itself and for the
// places that are not inside a handler (a system signal).
void RequestQuietly();

bool Requested();

// Throws QuitRequest when the quit has been requested.
void ThrowIfRequested();

// Forgets a quit request; the application does so when its loop starts.
void Reset();

} // namespace Quit
