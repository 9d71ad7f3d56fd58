// The shared-file mode's view of the running program: the system host with
// the application's message box and confirmation dialog.
#pragma once

#include "db/SharedFileHost.h"

#include <functional>

class AnwendungsHost : public SystemSharedFileHost
{
public:
    explicit AnwendungsHost(std::function<void(const QString &)> meldung);

    void showMessage(const QString &text) override;
    bool confirm(const QString &text, const QString &title, const QString &okCaption,
                 const QString &cancelCaption) override;

private:
    std::function<void(const QString &)> m_meldung;
};
