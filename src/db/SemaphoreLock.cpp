#include "SemaphoreLock.h"

#include "core/Debug.h"
#include "core/ZeitUtils.h"
#include "db/ServerSemaphore.h"
#include "db/SharedFileHost.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <unistd.h>

SemaphoreLock::SemaphoreLock(SharedFileHost &host, const QString &semaphorePfad)
    : m_host(host), m_path(semaphorePfad + QStringLiteral(".lock"))
{
    const double start = ZeitUtils::Sekunden1904(host.now());
    m_inhalt = ServerSemaphore::FormatiereDaten(start, host.identity(), true);
    // A lock that cannot be made although none exists (a folder we may not
    // write in) is an error, not another computer: no use waiting for it.
    int versuche = 0;
    while (!(m_held = tryCreate())) {
        if (!QFileInfo::exists(m_path) && ++versuche >= 3) {
            m_failed = true;
            break;
        }
        breakIfStale();
        if (ZeitUtils::Sekunden1904(host.now()) - start > Wartezeit)
            break;
        host.pause(200);
    }
}

SemaphoreLock::~SemaphoreLock()
{
    if (!m_held)
        return;
    // Only our own lock is removed, never one that replaced a broken one.
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly) && file.readAll() == m_inhalt) {
        file.close();
        file.remove();
    }
}

bool SemaphoreLock::tryCreate()
{
    // The content is written first and then linked into place, which fails
    // when the lock exists: no other computer ever sees a half-written lock.
    QTemporaryFile temp(m_path + QStringLiteral(".XXXXXX"));
    if (temp.open() && temp.write(m_inhalt) == m_inhalt.size() && temp.flush()) {
        if (::link(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(m_path).constData()) == 0)
            return true;
        if (errno == EEXIST)
            return false;
    }
    // Shares without hard links: an exclusive create.
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool ok = file.write(m_inhalt) == m_inhalt.size() && file.flush();
    if (!ok)
        file.remove();
    return ok;
}

void SemaphoreLock::breakIfStale()
{
    // What is judged is exactly what is removed: the bytes and date read here.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray inhalt = file.readAll();
    const QDateTime geaendert = file.fileTime(QFileDevice::FileModificationTime);
    file.close();
    const double jetzt = ZeitUtils::Sekunden1904(m_host.now());
    // A lock being written has no time yet; its file date tells its age then.
    const auto daten = ServerSemaphore::ParseDaten(inhalt);
    const double zeit = daten.zeit > 0 ? daten.zeit : ZeitUtils::Sekunden1904(geaendert);
    if (jetzt - zeit <= Verfall)
        return;
    // Renamed aside first, so two computers breaking it at once remove it once.
    const QString beiseite = m_path + QStringLiteral(".stale.") + m_host.identity().remove(u':');
    QFile::remove(beiseite); // only this computer uses that name: a crash left it
    if (!QFile::rename(m_path, beiseite))
        return;
    // Between reading and renaming, another computer may have broken the
    // lock and taken it: what was renamed is then its fresh lock, which goes
    // back where it was.
    QFile aside(beiseite);
    const bool gleich = aside.open(QIODevice::ReadOnly) && aside.readAll() == inhalt
                        && aside.fileTime(QFileDevice::FileModificationTime) == geaendert;
    aside.close();
    if (!gleich) {
        if (!QFile::rename(beiseite, m_path))
            QFile::remove(beiseite); // a newer lock took the place meanwhile
        Debug::SchreibeDebug(QStringLiteral("ServerSemaphore: a lock taken meanwhile was put back at ") + m_path);
        return;
    }
    QFile::remove(beiseite);
    Debug::SchreibeDebug(QStringLiteral("ServerSemaphore: removed a lock left behind at ") + m_path);
}
