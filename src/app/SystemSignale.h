// Turns SIGTERM, SIGINT and SIGHUP (log-out, shutdown, Ctrl+C in a terminal)
// into a quit request on the event loop, so the normal closing work runs and
// the database is committed and closed.
#pragma once

#include <QObject>

class QSocketNotifier;

class SystemSignale : public QObject
{
    Q_OBJECT
public:
    explicit SystemSignale(QObject *parent = nullptr);
    ~SystemSignale() override;

private:
    QSocketNotifier *m_notifier = nullptr;
};
