// A short-lived lock beside the semaphore file, so reading, testing and
// writing the semaphore is one step between computers.
#pragma once

#include <QString>

class SharedFileHost;

class SemaphoreLock
{
public:
    // Tries to take the lock "<semaphore>.lock", waiting while another
    // computer holds it; a lock left behind by a crash is broken after a minute.
    SemaphoreLock(SharedFileHost &host, const QString &semaphorePfad);
    ~SemaphoreLock();
    SemaphoreLock(const SemaphoreLock &) = delete;
    SemaphoreLock &operator=(const SemaphoreLock &) = delete;

    bool held() const { return m_held; }
    // The lock could not be made at all (as opposed to being held elsewhere).
    bool failed() const { return m_failed; }

    // How long a computer waits for the lock, and when a lock counts as left behind.
    static constexpr double Wartezeit = 15;
    static constexpr double Verfall = 60;

private:
    bool tryCreate();
    void breakIfStale();

    SharedFileHost &m_host;
    QString m_path;
    QByteArray m_inhalt;
    bool m_held = false;
    bool m_failed = false;
};
