/*
 * Answers the host interface from the real computer: folders from the application directory and
 * GlobaleDaten::PrefOrdner, identity from GetMacAdress, commands through QProcess and copies
 * through VerifiedCopy. Messages and the confirm dialog only reach the debug log, confirm always
 * answers false, and the progress calls do nothing.
 */
#include "SharedFileHost.h"

#include "core/Debug.h"
#include "core/GlobaleDaten.h"
#include "core/VerifiedCopy.h"
#include "db/ServerSemaphore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QThread>

QString SystemSharedFileHost::applicationFolder() const
{
    return QCoreApplication::applicationDirPath();
}

QString SystemSharedFileHost::preferencesFolder() const
{
    return GlobaleDaten::PrefOrdner;
}

QString SystemSharedFileHost::identity() const
{
    return ServerSemaphore::GetMacAdress();
}

QDateTime SystemSharedFileHost::now() const
{
    return QDateTime::currentDateTime();
}

void SystemSharedFileHost::pause(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // Events run at least once, even for zero or negative time, and user input is left out so no
    // click acts during the wait.
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (timer.elapsed() < milliseconds)
            QThread::msleep(10);
    } while (timer.elapsed() < milliseconds);
}

int SystemSharedFileHost::run(const QString &program, const QStringList &arguments, const QByteArray &input,
                              int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs))
        return -1;
    // Closing the write channel after the answers gives the child end of input, so a prompt beyond
    // them fails at once instead of waiting out the time-out.
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return -1;
    }
    // A crash also counts as -1, so only exit code 0 means success to MountVolume.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool SystemSharedFileHost::copyFile(const QString &source, const QString &target, QString *error)
{
    return VerifiedCopy::copyFile(source, target, error);
}

void SystemSharedFileHost::showMessage(const QString &text)
{
    Debug::SchreibeDebug(text);
}

bool SystemSharedFileHost::confirm(const QString &text, const QString &, const QString &, const QString &)
{
    Debug::SchreibeDebug(text);
    return false;
}

void SystemSharedFileHost::showProgress(const QString &) {}

void SystemSharedFileHost::closeProgress() {}
