// The building blocks of the shared-file mode: files, states, commands.
#include "SharedFileFixture.h"

using namespace ServerSemaphore;

namespace {

struct StateCase {
    const char *name;
    QByteArray content; // of the semaphore file
    double localTime;
    Zustand expected;
};

class SemaphoreStates : public SharedFileTest, public ::testing::WithParamInterface<StateCase>
{
};

TEST_P(SemaphoreStates, ReadAndJudged)
{
    const StateCase &c = GetParam();
    writeFile(semaphore(), c.content);
    EXPECT_EQ(Bewerte(LeseDaten(semaphore()), QStringLiteral("aa:aa:aa:aa:aa:01"), c.localTime), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SemaphoreStates,
    ::testing::Values(
        StateCase{"OwnInOtherLetterCase", "1000\nAA:AA:AA:AA:AA:01\n1\n", 0, Zustand::Eigen},
        StateCase{"OwnStaleTimeIgnored", "99999\nAA:AA:AA:AA:AA:01\r\n0", 0, Zustand::Eigen},
        StateCase{"HeldByOther", "0\nBB\n1\n", 5000, Zustand::Belegt},
        StateCase{"ReleasedExactly20sLater", "1020\nBB\n0\n", 1000, Zustand::Freigegeben},
        StateCase{"Released21sLaterIsStale", "1021\nBB\n0\n", 1000, Zustand::Veraltet},
        StateCase{"FlagOtherThanOneIsReleased", "1\rBB\rx\r", 1000, Zustand::Freigegeben},
        StateCase{"LeadingNumberCounts", "1021abc\nBB\n0\n", 1000, Zustand::Veraltet},
        StateCase{"NoNumberReadsAsZero", "abc\nBB\n0\n", 1000, Zustand::Freigegeben},
        StateCase{"EmptyFileIsReleased", "", 1000, Zustand::Freigegeben}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SharedFileTest, MissingSemaphoreDoesNotOpen)
{
    EXPECT_EQ(Bewerte(LeseDaten(semaphore()), QStringLiteral("x"), 0), Zustand::Unlesbar);
}

TEST_F(SharedFileTest, SemaphoreWrittenWholeAndReadBack)
{
    ASSERT_TRUE(SchreibeDaten(semaphore(), 3850000000.0, QStringLiteral("AA:01"), true));
    EXPECT_EQ(readFile(semaphore()), QByteArray("3850000000\nAA:01\n1\n"));
    const auto daten = LeseDaten(semaphore());
    ASSERT_TRUE(daten);
    EXPECT_EQ(daten->zeit, 3850000000.0);
    EXPECT_FALSE(SchreibeDaten(dir.filePath(QStringLiteral("missing/sema.txt")), 1, QStringLiteral("x"), true));
}

TEST_F(SharedFileTest, ConfigurationLinesReadAsTheyStand)
{
    configure(*a, " smb://nas/share \r\nuser\rpa ss\n/abs/sema\n");
    SemaPref pref;
    ASSERT_TRUE(LeseSemaPref(a->applicationFolder(), pref));
    EXPECT_EQ(pref.serverAdresse, QStringLiteral(" smb://nas/share "));
    EXPECT_EQ(pref.userName, QStringLiteral("user"));
    EXPECT_EQ(pref.passwort, QStringLiteral("pa ss"));
    EXPECT_EQ(pref.semaphorePfad, QStringLiteral("/abs/sema"));
    EXPECT_EQ(pref.dbPfad, QString());
    EXPECT_FALSE(LeseSemaPref(b->applicationFolder(), pref));
}

TEST_F(SharedFileTest, ConfigurationReadableByOthersIsLogged)
{
    GlobaleDaten::PrefOrdner = a->preferencesFolder();
    GlobaleDaten::DebugAusgeben = true;
    const QString log = a->preferencesFolder() + QStringLiteral("/MacQuilLog.txt");
    const QString config = a->applicationFolder() + QStringLiteral("/Mac-Quil (Sema).txt");
    SemaPref pref;
    configure(*a, "\n\nsecret\n/s\n");
    QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    LeseSemaPref(a->applicationFolder(), pref);
    EXPECT_FALSE(QFile::exists(log));
    QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    LeseSemaPref(a->applicationFolder(), pref);
    EXPECT_TRUE(readFile(log).contains("chmod 600"));
    EXPECT_FALSE(readFile(log).contains("secret"));
    GlobaleDaten::DebugAusgeben = false;
    GlobaleDaten::PrefOrdner.clear();
}

TEST_F(SharedFileTest, ConfigurationChecks)
{
    struct Case {
        SemaPref pref;
        bool valid;
    };
    const Case cases[] = {
        {{{}, {}, {}, QStringLiteral("/srv/sema"), QStringLiteral("/srv/db.rsd")}, true},
        {{{}, {}, {}, QStringLiteral("/srv/sema"), {}}, true},
        {{QStringLiteral("smb://nas/share"), QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("/s"), {}}, true},
        {{QStringLiteral("sftp://host.example/home"), {}, {}, QStringLiteral("/s"), {}}, true},
        {{{}, {}, {}, {}, QStringLiteral("/srv/db.rsd")}, false},
        {{{}, {}, {}, QStringLiteral("sema.txt"), {}}, false},
        {{{}, {}, {}, QStringLiteral("/srv/sema"), QStringLiteral("db.rsd")}, false},
        {{{}, {}, {}, QStringLiteral("/srv/sema"), QStringLiteral("/srv/./sema")}, false},
        {{QStringLiteral("nas/share"), {}, {}, QStringLiteral("/s"), {}}, false},
        {{QStringLiteral("file:///tmp"), {}, {}, QStringLiteral("/s"), {}}, false},
        {{QStringLiteral("smb://u:secret@nas/share"), {}, {}, QStringLiteral("/s"), {}}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PruefeSemaPref(c.pref).isEmpty(), c.valid) << c.pref.serverAdresse.toStdString() << " "
                                                              << c.pref.semaphorePfad.toStdString() << " "
                                                              << c.pref.dbPfad.toStdString();
}

TEST_F(SharedFileTest, LocalDatabaseFromTheConnectionFile)
{
    EXPECT_EQ(GetDBItem(a->preferencesFolder()), QString());
    connect(*a, QStringLiteral("/data/../data/Trains.rsd"));
    EXPECT_EQ(GetDBItem(a->preferencesFolder()), QStringLiteral("/data/Trains.rsd"));
    connect(*a, QStringLiteral("relative.rsd"));
    EXPECT_EQ(GetDBItem(a->preferencesFolder()), QString());
    writeFile(a->preferencesFolder() + QStringLiteral("/Mac-Quil (Pref.)"), QByteArray(4, '\0') + char(20) + "/short");
    EXPECT_EQ(GetDBItem(a->preferencesFolder()), QString());
}

TEST(ServerSemaphoreMount, CredentialsOnStandardInputOnly)
{
    const SemaPref smb{QStringLiteral("smb://nas/Modelle"), QStringLiteral("jo sef"), QStringLiteral("p\"; rm -rf ~"),
                       QStringLiteral("/s"), {}};
    const Befehl mount = MountBefehl(smb);
    EXPECT_EQ(mount.program, QStringLiteral("gio"));
    EXPECT_EQ(mount.arguments, (QStringList{QStringLiteral("mount"), QStringLiteral("smb://jo%20sef@nas/Modelle")}));
    EXPECT_EQ(mount.input, QByteArray("\np\"; rm -rf ~\n"));
    EXPECT_FALSE(mount.arguments.join(u' ').contains(QStringLiteral("rm -rf")));

    SemaPref afp = smb;
    afp.serverAdresse = QStringLiteral("afp://nas/Modelle");
    EXPECT_EQ(MountBefehl(afp).input, QByteArray("p\"; rm -rf ~\n"));
    EXPECT_EQ(EjectBefehl(smb).arguments,
              (QStringList{QStringLiteral("mount"), QStringLiteral("-u"), QStringLiteral("smb://jo%20sef@nas/Modelle")}));
}

TEST(ServerSemaphoreIdentity, DefaultRouteInterface)
{
    const QByteArray table =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "wlan0\t0010A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n"
        "eth1\t00000000\t0100A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n"
        "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    EXPECT_EQ(DefaultRouteInterface(table), QStringLiteral("eth0"));
    EXPECT_EQ(DefaultRouteInterface("Iface\tDestination\n"), QString());
    // Whatever the machine, the identity is steady and never empty.
    EXPECT_FALSE(GetMacAdress().isEmpty());
    EXPECT_EQ(GetMacAdress(), GetMacAdress());
}

} // namespace
