#include "EventWrapper.h"

#include "QuitRequest.h"

#include <QtGlobal>

#include <exception>

namespace EventWrapper {

namespace {

UnhandledHandler &unhandledHandler()
{
    static UnhandledHandler handler;
    return handler;
}

void reportUnhandled(const QString &message) noexcept
{
    try {
        if (unhandledHandler())
            unhandledHandler()(message);
        else
            qWarning("Unhandled exception: %s", qUtf8Printable(message));
    } catch (const QuitRequest &) {
        // The handler of unhandled exceptions ends by quitting.
    } catch (const std::exception &e) {
        // A failure while reporting a failure: log it and quit rather than loop.
        qCritical("Exception in the handler of unhandled exceptions: %s", e.what());
        Quit::RequestQuietly();
    } catch (...) {
        qCritical("Exception in the handler of unhandled exceptions");
        Quit::RequestQuietly();
    }
}

} // namespace

void SetUnhandledHandler(UnhandledHandler handler)
{
    unhandledHandler() = std::move(handler);
}

bool Run(const std::function<void()> &handler) noexcept
{
    try {
        handler();
        return true;
    } catch (const QuitRequest &) {
        // The handler ends silently; the application's loop is exiting.
    } catch (const std::exception &e) {
        reportUnhandled(QString::fromUtf8(e.what()));
    } catch (...) {
        reportUnhandled(QString());
    }
    return false;
}

} // namespace EventWrapper
