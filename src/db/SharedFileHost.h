// What the shared-file protocols need of the windows and of the computer:
// one interface, so tests drive both protocols with simulated computers.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class SharedFileHost
{
public:
    virtual ~SharedFileHost() = default;

    // The folder of the configuration file "Mac-Quil (Sema).txt".
    virtual QString applicationFolder() const = 0;
    // The folder of the connection file (GlobaleDaten::PrefOrdner).
    virtual QString preferencesFolder() const = 0;
    // This computer's identity (ServerSemaphore::GetMacAdress).
    virtual QString identity() const = 0;
    virtual QDateTime now() const = 0;
    // Lets the event loop run for about the given time, so windows stay drawn.
    virtual void pause(int milliseconds) = 0;
    // Runs one program with its arguments (never through a shell), feeding
    // input on standard input; returns the exit code, -1 when it did not start
    // or ran past the time-out (then it is killed).
    virtual int run(const QString &program, const QStringList &arguments, const QByteArray &input,
                    int timeoutMs) = 0;
    // Copies a whole file as VerifiedCopy::copyFile does.
    virtual bool copyFile(const QString &source, const QString &target, QString *error) = 0;

    // A message box with one button.
    virtual void showMessage(const QString &text) = 0;
    // The warning dialog with two buttons; true for OK.
    virtual bool confirm(const QString &text, const QString &title, const QString &okCaption,
                         const QString &cancelCaption) = 0;
    // The progress window without counted steps.
    virtual void showProgress(const QString &text) = 0;
    virtual void closeProgress() = 0;
};

// The real computer: application folder, preferences folder, MAC address,
// clock, event loop, QProcess and the verified copy. The windows are left to
// the application, which derives from this class; until then messages only
// go to the debug log and the dialog answers "quit".
class SystemSharedFileHost : public SharedFileHost
{
public:
    QString applicationFolder() const override;
    QString preferencesFolder() const override;
    QString identity() const override;
    QDateTime now() const override;
    void pause(int milliseconds) override;
    int run(const QString &program, const QStringList &arguments, const QByteArray &input,
            int timeoutMs) override;
    bool copyFile(const QString &source, const QString &target, QString *error) override;

    void showMessage(const QString &text) override;
    bool confirm(const QString &text, const QString &title, const QString &okCaption,
                 const QString &cancelCaption) override;
    void showProgress(const QString &text) override;
    void closeProgress() override;
};
