/*
 * The signal handler writes one byte into one end of a Unix socket pair. A QSocketNotifier on the
 * other end wakes the event loop, which reads the byte and requests a quit. The constructor
 * installs the handlers only once the pair exists. The destructor restores default handling before
 * it closes both ends.
 */
#include "SystemSignale.h"

#include "core/EventWrapper.h"
#include "core/QuitRequest.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A signal handler may only write to a pipe; the loop reads it.
int signalPaar[2] = {-1, -1};

// The handler calls only ::write, which may be called from a signal handler. The byte's value is
// never looked at; only its arrival counts.
void signalHandler(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto geschrieben = ::write(signalPaar[0], &byte, 1);
}

// The constructor installs handlers for these same three signals, and the destructor restores
// them.
constexpr int signale[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

SystemSignale::SystemSignale(QObject *parent)
    : QObject(parent)
{
    // If socketpair fails, neither a notifier nor a handler is set, so the signals keep their
    // default effect.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPaar) != 0)
        return;
    m_notifier = new QSocketNotifier(signalPaar[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, EventWrapper::Guard([] {
        char byte;
        // Reading the byte empties the socket, so the notifier does not fire again for the same
        // signal.
        [[maybe_unused]] const auto gelesen = ::read(signalPaar[1], &byte, 1);
        Quit::Request();
    }));
    struct sigaction aktion = {};
    aktion.sa_handler = signalHandler;
    sigemptyset(&aktion.sa_mask);
    // SA_RESTART makes system calls that the signal interrupts resume instead of failing.
    aktion.sa_flags = SA_RESTART;
    for (int signal : signale)
        sigaction(signal, &aktion, nullptr);
}

SystemSignale::~SystemSignale()
{
    // Default handling comes back first, so no handler runs while the notifier and the sockets are
    // taken down.
    for (int signal : signale)
        std::signal(signal, SIG_DFL);
    delete m_notifier;
    m_notifier = nullptr;
    for (int &fd : signalPaar) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}
