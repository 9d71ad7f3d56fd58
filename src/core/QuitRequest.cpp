#include "QuitRequest.h"

#include <QCoreApplication>

namespace Quit {

namespace {
bool requested = false;
} // namespace

void RequestQuietly()
{
    requested = true;
    // Leaves the nested loops too (modal dialogs), not only the main one.
    QCoreApplication::exit(0);
}

void Request()
{
    RequestQuietly();
    throw QuitRequest();
}

bool Requested()
{
    return requested;
}

void ThrowIfRequested()
{
    if (requested)
        throw QuitRequest();
}

void Reset()
{
    requested = false;
}

} // namespace Quit
