// The start and quit protocols with two computers sharing a server folder.
#include "SharedFileFixture.h"

#include "core/ZeitUtils.h"
#include "db/SemaphoreLock.h"

#include <QFileInfo>

#include <functional>
#include <thread>
#include <vector>

using namespace ServerSemaphore;

namespace {

// Two fake computers, a and b, share one server folder. Each test starts from a released semaphore
// and three database files whose contents differ.
class SharedFileProtocol : public SharedFileTest
{
protected:
    void SetUp() override
    {
        SharedFileTest::SetUp();
        configureStandard(*a);
        configureStandard(*b);
        writeFile(serverDb(), database("server"));
        writeFile(a->localDb(), database("a"));
        writeFile(b->localDb(), database("b"));
        for (const QString &path : {serverDb(), a->localDb(), b->localDb()})
            setModified(path, clock.addSecs(-3600));
        // A released semaphore: time 0, owner "nobody", not in use.
        writeFile(semaphore(), "0\nnobody\n0\n");
    }

    // A computer works: its local file changes, time goes on.
    void work(FakeComputer &c, const QByteArray &payload)
    {
        // Time moves 600 s, the local file is written and stamped with the new time, and then 5 s
        // more pass. Later steps therefore happen after the change.
        clock = clock.addSecs(600);
        writeFile(c.localDb(), database(payload));
        setModified(c.localDb(), clock);
        clock = clock.addSecs(5);
    }
};

TEST_F(SharedFileProtocol, ComputersTakeTurns)
{
    // A finds the semaphore released, claims it in its own name and keeps its local file.
    ASSERT_EQ(TesteSemaphore(*a), Start::Weiter);
    EXPECT_EQ(readFile(semaphore()), semaphoreOf(*a, true));
    EXPECT_EQ(readFile(a->localDb()), database("a")) << "server copy not newer: no refresh";

    // B finds A's claim in use and is refused with a forced quit.
    EXPECT_EQ(TesteSemaphore(*b), Start::Beenden) << "A holds the database";
    EXPECT_TRUE(GlobaleDaten::ForceQuit);
    ASSERT_EQ(b->messages.size(), 1);
    EXPECT_TRUE(b->messages[0].startsWith(ResTestFehlerC1() + QStringLiteral("\n\n") + ResTestFehlerC2()));
    EXPECT_EQ(readFile(semaphore()), semaphoreOf(*a, true)) << "a refused start leaves the semaphore";
    // ForceQuit is a global and stays set, so it is reset before the next step.
    GlobaleDaten::ForceQuit = false;

    work(*a, "a2");
    // Quitting uploads A's local file to the server and marks the semaphore as released by A.
    SchreibeSemaphore(*a);
    EXPECT_EQ(readFile(serverDb()), database("a2"));
    EXPECT_EQ(readFile(semaphore()), semaphoreOf(*a, false));
    EXPECT_TRUE(a->messages.isEmpty());

    clock = clock.addSecs(60);
    // B's local file is an hour old and the server copy dates from A's quit, which is more than 20
    // s newer. B therefore refreshes from it before claiming.
    ASSERT_EQ(TesteSemaphore(*b), Start::Weiter);
    EXPECT_EQ(readFile(b->localDb()), database("a2")) << "B starts from A's work";
    EXPECT_EQ(readFile(semaphore()), semaphoreOf(*b, true));
    EXPECT_TRUE(a->commands.isEmpty() && b->commands.isEmpty()) << "line 1 empty: no commands";
}

TEST_F(SharedFileProtocol, CrashedOwnerStartsAgain)
{
    // An in-use claim is left behind in the semaphore. The start still goes ahead and rewrites the
    // semaphore as A's claim.
    writeFile(semaphore(), "12\naa:aa:aa:aa:aa:01\n1\n");
    EXPECT_EQ(TesteSemaphore(*a), Start::Weiter);
    EXPECT_EQ(readFile(semaphore()), semaphoreOf(*a, true));
}

TEST_F(SharedFileProtocol, RefreshOnlyWhenServerNewerByMoreThan20Seconds)
{
    // The server copy is dated 20 s and then 21 s after the local file. Only 21 refreshes, so the
    // limit is strictly more than 20 s.
    for (const int seconds : {20, 21}) {
        writeFile(serverDb(), database("server"));
        writeFile(a->localDb(), database("a"));
        setModified(a->localDb(), clock.addSecs(-100));
        setModified(serverDb(), clock.addSecs(-100 + seconds));
        writeFile(semaphore(), "0\nnobody\n0\n");
        ASSERT_EQ(TesteSemaphore(*a), Start::Weiter);
        EXPECT_EQ(readFile(a->localDb()), database(seconds > 20 ? "server" : "a")) << seconds;
    }
}

TEST_F(SharedFileProtocol, StaleReleaseRefusedBeyond20Seconds)
{
    // Without a server copy to refresh from, the local file stays as old as it is.
    configure(*a, "\n\n\n" + semaphore().toUtf8() + '\n');
    // The local file's time, in seconds since 1904. The semaphore's first line is set 20 or 21 s
    // later than this.
    const double local = ZeitUtils::Sekunden1904(clock.addSecs(-3600));
    for (const int seconds : {20, 21}) {
        GlobaleDaten::ForceQuit = false;
        // A release by BB dated local + 21 s is refused with a forced quit; local + 20 s is still
        // accepted.
        writeFile(semaphore(), QByteArray::number(qint64(local) + seconds) + "\nBB\n0\n");
        const Start expected = seconds > 20 ? Start::Beenden : Start::Weiter;
        EXPECT_EQ(TesteSemaphore(*a), expected) << seconds;
        EXPECT_EQ(GlobaleDaten::ForceQuit, seconds > 20);
        // The configuration has no server-file line, so no progress window is shown for a copy.
        EXPECT_EQ(a->progress, 0) << "no line 5: no progress window";
    }
}

TEST_F(SharedFileProtocol, MissingSemaphoreAsksAndClaimsNothing)
{
    // Without a semaphore the user is asked. Answering no ends the start with a forced quit and
    // creates no file.
    QFile::remove(semaphore());
    a->confirmAnswer = false;
    EXPECT_EQ(TesteSemaphore(*a), Start::Beenden);
    EXPECT_TRUE(GlobaleDaten::ForceQuit);
    EXPECT_FALSE(QFile::exists(semaphore()));

    GlobaleDaten::ForceQuit = false;
    a->confirmAnswer = true;
    EXPECT_EQ(TesteSemaphore(*a), Start::Weiter);
    // Two dialogs, because the refused first call asked as well.
    ASSERT_EQ(a->dialogs.size(), 2);
    EXPECT_EQ(a->dialogs[1], ResTestFehlerA1() + QStringLiteral("\n\n") + ResTestFehlerA2() + QStringLiteral("Mac-Quil")
                                 + ResTestFehlerA3());
    EXPECT_FALSE(QFile::exists(semaphore()));
    EXPECT_EQ(a->copies, 0) << "no refresh";

    // Quitting creates the semaphore released, but never replaces the
    // server's copy, which may be newer than ours.
    work(*a, "a2");
    // At quit the semaphore is created, released by A, and the server copy keeps its old content.
    SchreibeSemaphore(*a);
    EXPECT_EQ(readFile(semaphore()), semaphoreOf(*a, false));
    EXPECT_EQ(readFile(serverDb()), database("server"));
}

TEST_F(SharedFileProtocol, UnreachableServer)
{
    // The semaphore path lies in a folder under dir that the test never creates. The waiting shows
    // up as more than 10 s on the fake clock, followed by one dialog.
    configure(*a, "\n\n\n" + dir.filePath(QStringLiteral("offline/sema.txt")).toUtf8() + '\n' + serverDb().toUtf8());
    const QDateTime before = clock;
    a->confirmAnswer = true;
    EXPECT_EQ(TesteSemaphore(*a), Start::Weiter);
    EXPECT_GT(before.secsTo(clock), 10) << "waited for the share";
    EXPECT_EQ(a->dialogs.size(), 1);

    SchreibeSemaphore(*a);
    ASSERT_EQ(a->messages.size(), 1);
    // At quit the semaphore cannot be written. One message names its path, and nothing is
    // uploaded.
    EXPECT_EQ(a->messages[0], ResSchreibeFehler1() + dir.filePath(QStringLiteral("offline/sema.txt")) + ResSchreibeFehler2());
    EXPECT_EQ(readFile(serverDb()), database("server"));
}

TEST_F(SharedFileProtocol, QuitWithoutOwnClaimTouchesNothing)
{
    // Semaphore in use by another owner: quitting without its own claim leaves it byte for byte
    // and uploads nothing.
    writeFile(semaphore(), "5\nBB:BB:BB:BB:BB:02\n1\n");
    work(*a, "a2");
    SchreibeSemaphore(*a);
    EXPECT_EQ(readFile(semaphore()), QByteArray("5\nBB:BB:BB:BB:BB:02\n1\n"));
    EXPECT_EQ(readFile(serverDb()), database("server"));
}

TEST_F(SharedFileProtocol, FailedCopyLeavesBothCopies)
{
    ASSERT_EQ(TesteSemaphore(*a), Start::Weiter);
    work(*a, "a2");
    // failCopies makes a's copy fail. The server copy and a's work both stay, one message is
    // shown, and the claim stays in use.
    a->failCopies = true;
    SchreibeSemaphore(*a);
    EXPECT_EQ(readFile(serverDb()), database("server"));
    EXPECT_EQ(readFile(a->localDb()), database("a2"));
    ASSERT_EQ(a->messages.size(), 1);
    EXPECT_TRUE(a->messages[0].startsWith(ResFehlerDBDateiNichtServer()));
    EXPECT_TRUE(LeseDaten(semaphore())->inBenutzung) << "the claim stays, so nobody starts from the old copy";

    // At start: the refresh fails, the start ends with the closing work.
    writeFile(semaphore(), "0\nnobody\n0\n");
    // The server copy is dated 100 s ahead so that B wants to refresh. The refresh copy fails, so
    // the start ends without ForceQuit and leaves the semaphore as it was.
    setModified(serverDb(), clock.addSecs(100));
    b->failCopies = true;
    EXPECT_EQ(TesteSemaphore(*b), Start::Beenden);
    EXPECT_FALSE(GlobaleDaten::ForceQuit);
    EXPECT_EQ(readFile(b->localDb()), database("b"));
    EXPECT_EQ(readFile(semaphore()), QByteArray("0\nnobody\n0\n"));
    SchreibeSemaphore(*b);
    // B never claimed, so the closing work uploads nothing.
    EXPECT_EQ(readFile(serverDb()), database("server")) << "no claim: nothing uploaded";
}

TEST_F(SharedFileProtocol, OnlyDatabaseFilesAreReplaced)
{
    // A newer server file that is not a database is not copied; the start ends with a message that
    // names the server path.
    writeFile(serverDb(), "not a database");
    setModified(serverDb(), clock);
    EXPECT_EQ(TesteSemaphore(*a), Start::Beenden);
    EXPECT_EQ(readFile(a->localDb()), database("a"));
    ASSERT_EQ(a->messages.size(), 1);
    EXPECT_TRUE(a->messages[0].contains(serverDb()));
}

// A copy that is damaged on the way or on the share never replaces a good
// file: not the local one at start, not the server's at quit.
TEST_F(SharedFileProtocol, DamagedCopyNeverReplacesAGoodFile)
{
    // truncated keeps the first half. damagedPage overwrites the third 4096-byte page, bytes 8192
    // to 12287, with a filler byte and keeps the length, so a size check alone cannot catch it.
    const auto truncated = [](const QByteArray &bytes) -> QByteArray { return bytes.left(bytes.size() / 2); };
    const auto damagedPage = [](const QByteArray &bytes) -> QByteArray {
        const qsizetype page = 4096;
        return bytes.left(2 * page) + QByteArray(page, '\x5a') + bytes.mid(3 * page);
    };
    using Damage = std::function<QByteArray(const QByteArray &)>;
    for (const Damage &damage : {Damage(truncated), Damage(damagedPage)}) {
        // At start: the share holds a newer but damaged copy.
        writeFile(serverDb(), damage(database("server")));
        // Dated 100 s after the fixture clock, so A tries to refresh from the damaged copy.
        setModified(serverDb(), clock.addSecs(100));
        writeFile(semaphore(), "0\nnobody\n0\n");
        a->messages.clear();
        EXPECT_EQ(TesteSemaphore(*a), Start::Beenden);
        EXPECT_EQ(readFile(a->localDb()), database("a")) << "the good local file stays";
        ASSERT_EQ(a->messages.size(), 1);
        EXPECT_TRUE(a->messages[0].contains(serverDb()) && a->messages[0].contains(a->localDb()))
            << a->messages[0].toStdString();

        // At quit: the local file was damaged; the server's copy stays.
        writeFile(serverDb(), database("server"));
        // The server copy is good again and the semaphore released, so B's start succeeds and only
        // the quit sees damage.
        writeFile(semaphore(), "0\nnobody\n0\n");
        // A's refused start above may have set the global, so it is cleared before judging B.
        GlobaleDaten::ForceQuit = false;
        ASSERT_EQ(TesteSemaphore(*b), Start::Weiter);
        writeFile(b->localDb(), damage(database("b2")));
        b->messages.clear();
        SchreibeSemaphore(*b);
        EXPECT_EQ(readFile(serverDb()), database("server"));
        ASSERT_EQ(b->messages.size(), 1);
        EXPECT_TRUE(b->messages[0].startsWith(ResFehlerDBDateiNichtServer()));
        EXPECT_TRUE(LeseDaten(semaphore())->inBenutzung) << "the claim stays, so nobody starts from the old copy";
        // No "*.part" file may be left in the server folder after the rejected upload.
        EXPECT_EQ(QDir(serverFolder()).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList());
        // Restores B's local file for the next kind of damage.
        writeFile(b->localDb(), database("b"));
    }
}

TEST_F(SharedFileProtocol, ServerCopyMissing)
{
    // The server copy is missing: the start ends without a forced quit, with a message that the
    // file was not found.
    QFile::remove(serverDb());
    EXPECT_EQ(TesteSemaphore(*a), Start::Beenden);
    EXPECT_FALSE(GlobaleDaten::ForceQuit);
    EXPECT_EQ(a->messages.value(0), QStringLiteral("The database file  was not found.\n\nIt is not possible to determine "
                                                   "which file is actual. Mac-Quil must quit now."));
    // The closing work that follows creates the server's copy from ours.
    SchreibeSemaphore(*a);
    // The closing work copies a's local file to the server, and the semaphore stays released as
    // before.
    EXPECT_EQ(readFile(serverDb()), database("a"));
    EXPECT_EQ(readFile(semaphore()), QByteArray("0\nnobody\n0\n"));
}

TEST_F(SharedFileProtocol, LineFiveNamingTheLocalFileCopiesNothing)
{
    // The configured server file is a's own local file, so neither start nor quit copies anything.
    configure(*a, "\n\n\n" + semaphore().toUtf8() + '\n' + a->localDb().toUtf8());
    ASSERT_EQ(TesteSemaphore(*a), Start::Weiter);
    SchreibeSemaphore(*a);
    // copies counts file copies; none took place.
    EXPECT_EQ(a->copies, 0);
    EXPECT_EQ(readFile(semaphore()), semaphoreOf(*a, false));
}

TEST_F(SharedFileProtocol, NoConfigurationTouchesNothing)
{
    // Without its configuration file in the application folder, a starts and quits without
    // commands, messages, dialogs or copies.
    QFile::remove(a->applicationFolder() + QStringLiteral("/Mac-Quil (Sema).txt"));
    EXPECT_EQ(TesteSemaphore(*a), Start::Weiter);
    SchreibeSemaphore(*a);
    EXPECT_TRUE(a->commands.isEmpty() && a->messages.isEmpty() && a->dialogs.isEmpty());
    EXPECT_EQ(a->copies, 0);
    EXPECT_EQ(readFile(semaphore()), QByteArray("0\nnobody\n0\n"));
}

TEST_F(SharedFileProtocol, UnusableConfigurationRefusesTheStart)
{
    // A share with user and password but only the name "sema.txt" as semaphore is refused before
    // any command runs. The message must not contain the password.
    configure(*a, "smb://nas/share\nuser\nsecret\nsema.txt\n");
    EXPECT_EQ(TesteSemaphore(*a), Start::Beenden);
    EXPECT_TRUE(GlobaleDaten::ForceQuit);
    EXPECT_TRUE(a->commands.isEmpty());
    ASSERT_EQ(a->messages.size(), 1);
    EXPECT_FALSE(a->messages[0].contains(QStringLiteral("secret")));
}

TEST_F(SharedFileProtocol, MountsAndUnmountsOnlyWhatItMounted)
{
    configure(*a, "smb://nas/share\nuser\nsecret\n" + semaphore().toUtf8() + '\n' + serverDb().toUtf8());
    ASSERT_EQ(TesteSemaphore(*a), Start::Weiter);
    ASSERT_EQ(a->commands.size(), 2);
    // The mount command's arguments equal MountBefehl built without a password, so the password is
    // passed only on standard input.
    EXPECT_EQ(a->commands[0].arguments, MountBefehl({QStringLiteral("smb://nas/share"), QStringLiteral("user"), {}, {}, {}}).arguments);
    EXPECT_EQ(a->commands[0].input, QByteArray("\nsecret\n"));
    // A second command follows at start, with "-u" as its second argument.
    EXPECT_EQ(a->commands[1].arguments.value(1), QStringLiteral("-u"));

    a->commands.clear();
    // At quit the command result 2 marks the share as mounted already.
    a->commandResult = 2; // mounted already
    SchreibeSemaphore(*a);
    EXPECT_EQ(a->commands.size(), 1) << "a share mounted by someone else stays mounted";
    EXPECT_EQ(readFile(semaphore()), semaphoreOf(*a, false));
}

TEST_F(SharedFileProtocol, LockOfAnotherComputerIsWaitedForThenBrokenWhenLeftBehind)
{
    // The lock file sits beside the semaphore with ".lock" added. Here it holds an in-use record
    // from BB, dated now.
    const QString lock = semaphore() + QStringLiteral(".lock");
    writeFile(lock, FormatiereDaten(ZeitUtils::Sekunden1904(clock), QStringLiteral("BB"), true));
    EXPECT_EQ(TesteSemaphore(*a), Start::Beenden) << "B is starting right now";
    EXPECT_EQ(readFile(semaphore()), QByteArray("0\nnobody\n0\n"));
    EXPECT_TRUE(QFile::exists(lock));

    GlobaleDaten::ForceQuit = false;
    // After 120 s the same lock counts as left behind, so A breaks it, claims the semaphore and
    // removes the lock.
    clock = clock.addSecs(120);
    EXPECT_EQ(TesteSemaphore(*a), Start::Weiter) << "a lock from a crash is broken";
    EXPECT_EQ(readFile(semaphore()), semaphoreOf(*a, true));
    EXPECT_FALSE(QFile::exists(lock));
}

// A computer whose clock lets another computer in at one moment: the given
// call of now() runs the other's step first.
class InterruptedComputer : public FakeComputer
{
public:
    using FakeComputer::FakeComputer;
    QDateTime now() const override
    {
        // calls counts every now() call. Only the call whose number equals interruptAt runs the
        // interruption, before the time is returned.
        if (++calls == interruptAt && interruption)
            interruption();
        return FakeComputer::now();
    }
    // mutable because now() is const.
    mutable int calls = 0;
    int interruptAt = 0;
    std::function<void()> interruption;
};

TEST_F(SharedFileTest, StaleLockBrokenByTwoComputersAtOnceHasOneHolder)
{
    const QString lock = semaphore() + QStringLiteral(".lock");
    const QByteArray stale = FormatiereDaten(ZeitUtils::Sekunden1904(clock.addSecs(-600)), QStringLiteral("CC"), true);
    writeFile(lock, stale);
    InterruptedComputer slow(QStringLiteral("AA:AA:AA:AA:AA:01"), dir.filePath(QStringLiteral("slow")), &clock);
    std::unique_ptr<SemaphoreLock> other;
    // Slow has read the stale lock and asks the time to judge it; meanwhile
    // B breaks the same lock and takes it.
    slow.interruptAt = 2;
    // The second now() call of slow comes while it judges the stale lock. At that moment B builds
    // its own SemaphoreLock, breaks the stale lock and holds a fresh one.
    slow.interruption = [&] {
        other = std::make_unique<SemaphoreLock>(*b, semaphore());
    };
    const SemaphoreLock mine(slow, semaphore());
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->held());
    EXPECT_FALSE(mine.held()) << "B's fresh lock was taken for the stale one";
    EXPECT_EQ(LeseDaten(lock)->besitzer, b->identity());
    // No "*.stale.*" file may be left in the server folder.
    EXPECT_EQ(QDir(serverFolder()).entryList({QStringLiteral("*.stale.*")}, QDir::Files), QStringList());

    // Without B in the way the slow computer breaks the stale lock itself.
    other.reset();
    writeFile(lock, stale);
    // With the interruption cleared, the same stale lock is broken by slow alone.
    slow.interruption = nullptr;
    const SemaphoreLock alone(slow, semaphore());
    EXPECT_TRUE(alone.held());
}

TEST_F(SharedFileProtocol, SemaphoreThatCannotBeWrittenRefusesAtOnce)
{
    // A readable file in a folder nobody may write in, not even root.
    configure(*a, "\n\n\n/proc/version\n");
    // The refusal must come in under 5 s on the fake clock.
    const QDateTime before = clock;
    EXPECT_EQ(TesteSemaphore(*a), Start::Beenden);
    EXPECT_TRUE(GlobaleDaten::ForceQuit);
    EXPECT_EQ(a->messages.value(0), ResSchreibeFehler1() + QStringLiteral("/proc/version") + ResSchreibeFehler2());
    EXPECT_LT(before.secsTo(clock), 5) << "no waiting for a lock that cannot be made";
}

TEST_F(SharedFileTest, ConcurrentClaimsHaveOneWinner)
{
    // Fifteen rounds, each with six computers that claim the same released semaphore from their
    // own threads.
    constexpr int computers = 6;
    for (int round = 0; round < 15; ++round) {
        writeFile(semaphore(), "0\nnobody\n0\n");
        // Each computer gets its own clock, so the threads share no QDateTime.
        std::vector<QDateTime> clocks(computers, clock);
        std::vector<std::unique_ptr<FakeComputer>> hosts;
        for (int i = 0; i < computers; ++i) {
            hosts.push_back(std::make_unique<FakeComputer>(QStringLiteral("PC%1").arg(i),
                                                           dir.filePath(QStringLiteral("pc%1").arg(i)), &clocks[i]));
            // realSleep makes the hosts' waits really pass, so the threads overlap in real time.
            hosts.back()->realSleep = true;
        }
        std::atomic<int> ready{0};
        std::vector<Anspruch> results(computers);
        std::vector<std::thread> threads;
        for (int i = 0; i < computers; ++i)
            threads.emplace_back([&, i] {
                // Busy-wait barrier: each thread counts itself in and spins until all six are
                // ready, so the claims start as close together as possible.
                ++ready;
                while (ready < computers) {
                }
                results[i] = BeanspruecheSemaphore(*hosts[i], semaphore(), 1000 + i);
            });
        for (auto &t : threads)
            t.join();
        int winners = 0;
        for (int i = 0; i < computers; ++i) {
            // Exactly one Erhalten per round. The winner must be the owner recorded in the
            // semaphore, and no lock file may be left.
            if (results[i] == Anspruch::Erhalten) {
                ++winners;
                EXPECT_EQ(LeseDaten(semaphore())->besitzer, hosts[i]->identity());
            }
        }
        EXPECT_EQ(winners, 1) << "round " << round;
        EXPECT_FALSE(QFile::exists(semaphore() + QStringLiteral(".lock")));
    }
}

} // namespace
