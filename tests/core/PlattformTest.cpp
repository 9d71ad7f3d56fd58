// Platform code, help and manual lookup beside the program, and the
// left-over download in the private temporary folder.
#include "core/GlobaleDaten.h"
#include "core/Plattform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(Plattform, LinuxHatEigenenCode)
{
    // Both comparisons pin the reported target to the Linux constant rather than the Mac one, and
    // IsXPorLater must answer false on this platform.
    EXPECT_EQ(Hilfsroutinen::GetTargetOS(), Hilfsroutinen::ZielLinux);
    EXPECT_NE(Hilfsroutinen::GetTargetOS(), Hilfsroutinen::ZielMacOSX);
    EXPECT_FALSE(Hilfsroutinen::IsXPorLater());
}

TEST(Plattform, HandbuchNebenDemProgramm)
{
    // The manual is looked up in the folder of the running executable, under the file name that
    // GlobaleDaten::DokuDatei gives.
    const QString datei = QDir(QCoreApplication::applicationDirPath()).filePath(GlobaleDaten::DokuDatei());
    // Removing the file first keeps a file left by an earlier run from making the first
    // expectation pass; an empty file already counts as available afterwards.
    QFile::remove(datei);
    EXPECT_FALSE(Hilfsroutinen::GetDokuAvailable());
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(Hilfsroutinen::GetDokuAvailable());
    // Removing the file again leaves the program folder as the test found it.
    QFile::remove(datei);
}

TEST(Plattform, DownloadImPrivatenOrdnerWirdGeloescht)
{
    const QString ordner = Hilfsroutinen::PrivaterTempOrdner();
    // Masking keeps only the group and other read and write bits, and an empty result means the
    // private folder grants none of them.
    EXPECT_EQ(QFileInfo(ordner).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther
                                                  | QFileDevice::ReadGroup | QFileDevice::WriteGroup),
              QFileDevice::Permissions());
    // The folder must not be a fixed shared name directly under /tmp.
    EXPECT_FALSE(ordner.startsWith(QStringLiteral("/tmp/Mac-Quil")));
    // The left-over download is the file named by GlobaleDaten::QuilDatei inside the private
    // folder.
    const QString zip = QDir(ordner).filePath(GlobaleDaten::QuilDatei());
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Hilfsroutinen::DeleteDownload();
    EXPECT_FALSE(QFile::exists(zip));
    Hilfsroutinen::DeleteDownload(); // nothing there: nothing happens
}
