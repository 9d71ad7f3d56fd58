// Choice of the preferences folder: portable mode, the user's folder, the
// program's folder, none.
#include "core/PrefOrdnerWahl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Each test gets a fresh temporary tree with a program folder and a home folder holding .config,
// while the user folder inside .config is not created, so a test can see whether Waehle creates
// it.
class PrefOrdner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // All paths hang off the temporary root, so the test stops if that root could not be made.
        ASSERT_TRUE(wurzel.isValid());
        QDir(wurzel.path()).mkpath(QStringLiteral("home/.config"));
        QDir(wurzel.path()).mkpath(QStringLiteral("programm"));
        // The first path fills programmOrdner, the second fills benutzerOrdner, and the third is
        // the home folder that the user folder must lie under.
        orte = {pfad("programm"), pfad("home/.config/Mac-Quil"), pfad("home")};
    }
    QString pfad(const char *relativ) const { return QDir(wurzel.path()).filePath(QString::fromLatin1(relativ)); }
    // Writes the connection file beside the program and only then sets its rights, so the file
    // exists even when the rights given take away reading or writing.
    void legeVerbindungsdateiAn(QFile::Permissions rechte)
    {
        QFile datei(QDir(orte.programmOrdner).filePath(QStringLiteral("Mac-Quil (Pref.)")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.close();
        datei.setPermissions(rechte);
    }

    QTemporaryDir wurzel;
    PrefOrdnerWahl::Orte orte;
};

TEST_F(PrefOrdner, ReadableConnectionFileBesideTheProgramMeansPortableWithoutLog)
{
    // With owner read and write, Waehle finds the file readable, picks the program folder, turns
    // logging off and leaves the user folder uncreated.
    legeVerbindungsdateiAn(QFile::ReadOwner | QFile::WriteOwner);
    const auto wahl = PrefOrdnerWahl::Waehle(orte);
    ASSERT_TRUE(wahl);
    EXPECT_EQ(wahl->ordner, orte.programmOrdner);
    EXPECT_FALSE(wahl->debugAusgeben);
    EXPECT_FALSE(QDir(orte.benutzerOrdner).exists());
}

TEST_F(PrefOrdner, OtherwiseTheUsersFolderIsCreatedAndLogged)
{
    if (geteuid() != 0) // root reads every file: the unreadable case needs a user
        legeVerbindungsdateiAn(QFile::WriteOwner);
    const auto wahl = PrefOrdnerWahl::Waehle(orte);
    ASSERT_TRUE(wahl);
    EXPECT_EQ(wahl->ordner, orte.benutzerOrdner);
    EXPECT_TRUE(wahl->debugAusgeben);
    EXPECT_TRUE(QDir(orte.benutzerOrdner).exists());
}

TEST_F(PrefOrdner, AFolderOutsideHomeFallsBackToTheProgramsFolder)
{
    // The user folder is moved outside the home folder given in orte, so Waehle does not take it
    // and uses the program folder, still logging.
    orte.benutzerOrdner = pfad("anderswo/Mac-Quil");
    const auto wahl = PrefOrdnerWahl::Waehle(orte);
    ASSERT_TRUE(wahl);
    EXPECT_EQ(wahl->ordner, orte.programmOrdner);
    EXPECT_TRUE(wahl->debugAusgeben);
}

TEST_F(PrefOrdner, NoUsableFolderGivesNothing)
{
    orte.benutzerOrdner.clear();
    // With no user folder and a program folder that does not exist, Waehle returns a value that
    // tests false.
    orte.programmOrdner = pfad("fehlt");
    EXPECT_FALSE(PrefOrdnerWahl::Waehle(orte));
}

} // namespace
