// Two simulated computers sharing a server folder on the local disk.
#pragma once

#include "core/GlobaleDaten.h"
#include "core/VerifiedCopy.h"
#include "core/ZeitUtils.h"
#include "sql/Connection.h"
#include "db/ServerSemaphore.h"
#include "db/SharedFileHost.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

// One computer: its own folders and identity, the shared clock, and windows
// that record what they were asked.
class FakeComputer : public SharedFileHost
{
public:
    FakeComputer(QString id, QString root, QDateTime *clock) : m_id(std::move(id)), m_root(std::move(root)), m_clock(clock)
    {
        QDir().mkpath(applicationFolder());
        QDir().mkpath(preferencesFolder());
    }

    QString applicationFolder() const override { return m_root + QStringLiteral("/app"); }
    QString preferencesFolder() const override { return m_root + QStringLiteral("/prefs"); }
    QString localDb() const { return m_root + QStringLiteral("/Trains.rsd"); }
    QString identity() const override { return m_id; }
    QDateTime now() const override { return *m_clock; }
    void pause(int milliseconds) override
    {
        *m_clock = m_clock->addMSecs(milliseconds);
        if (realSleep)
            QThread::msleep(1);
    }
    int run(const QString &program, const QStringList &arguments, const QByteArray &input, int) override
    {
        commands.append(ServerSemaphore::Befehl{program, arguments, input});
        return commandResult;
    }
    bool copyFile(const QString &source, const QString &target, QString *error) override
    {
        ++copies;
        if (failCopies) {
            *error = QStringLiteral("simulated failure");
            return false;
        }
        return VerifiedCopy::copyFile(source, target, error);
    }
    void showMessage(const QString &text) override { messages.append(text); }
    bool confirm(const QString &text, const QString &, const QString &, const QString &) override
    {
        dialogs.append(text);
        return confirmAnswer;
    }
    void showProgress(const QString &) override { ++progress; }
    void closeProgress() override {}

    QList<ServerSemaphore::Befehl> commands;
    QStringList messages;
    QStringList dialogs;
    int commandResult = 0;
    bool confirmAnswer = true;
    bool failCopies = false;
    bool realSleep = false;
    int copies = 0;
    int progress = 0;

private:
    QString m_id;
    QString m_root;
    QDateTime *m_clock;
};

class SharedFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobaleDaten::ForceQuit = false;
        QDir().mkpath(serverFolder());
        a = std::make_unique<FakeComputer>(QStringLiteral("AA:AA:AA:AA:AA:01"), dir.filePath(QStringLiteral("a")), &clock);
        b = std::make_unique<FakeComputer>(QStringLiteral("BB:BB:BB:BB:BB:02"), dir.filePath(QStringLiteral("b")), &clock);
    }

    QString serverFolder() const { return dir.filePath(QStringLiteral("server")); }
    QString semaphore() const { return serverFolder() + QStringLiteral("/sema.txt"); }
    QString serverDb() const { return serverFolder() + QStringLiteral("/Trains.rsd"); }

    static void writeFile(const QString &path, const QByteArray &data)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The bytes of a small SQLite database of a few pages holding the payload.
    static QByteArray database(const QByteArray &payload)
    {
        static QHash<QByteArray, QByteArray> made;
        if (made.contains(payload))
            return made.value(payload);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("db"));
        auto db = Connection::createLocal(path);
        EXPECT_TRUE(db->createDatabaseFile());
        db->execute(QStringLiteral("CREATE TABLE t (x)"));
        for (int i = 0; i < 20; ++i)
            db->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QString::fromUtf8(payload).repeated(1000)});
        EXPECT_TRUE(db->commit());
        db->close();
        made.insert(payload, readFile(path));
        return made.value(payload);
    }
    static void setModified(const QString &path, const QDateTime &time)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    // The configuration file and the connection file of one computer.
    void configure(FakeComputer &c, const QByteArray &lines)
    {
        writeFile(c.applicationFolder() + QStringLiteral("/Mac-Quil (Sema).txt"), lines);
    }
    void configureStandard(FakeComputer &c)
    {
        configure(c, "\n\n\n" + semaphore().toUtf8() + '\n' + serverDb().toUtf8() + '\n');
        connect(c, c.localDb());
    }
    static void connect(FakeComputer &c, const QString &dbPath)
    {
        const QByteArray path = dbPath.toUtf8();
        writeFile(c.preferencesFolder() + QStringLiteral("/Mac-Quil (Pref.)"),
                  QByteArray(4, '\0') + char(path.size()) + path + QByteArray(12, '\0'));
    }
    QByteArray semaphoreOf(const FakeComputer &c, bool inUse) const
    {
        return ServerSemaphore::FormatiereDaten(ZeitUtils::Sekunden1904(clock), c.identity(), inUse);
    }

    QTemporaryDir dir;
    QDateTime clock{QDate(2026, 3, 1), QTime(10, 0)};
    std::unique_ptr<FakeComputer> a;
    std::unique_ptr<FakeComputer> b;
};
