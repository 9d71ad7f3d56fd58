// The update archive: unpacking in process with its refusals, and the
// exchange of the installed program, which leaves it wholly old or wholly new.
#include "ZipBauer.h"

#include "update/UpdateInstallation.h"
#include "update/UpdatePaket.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Returns "<missing>" for an unreadable file, so a missing file never equals real content in the
// comparisons.
QByteArray Lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Schreibe(const QString &pfad, const QByteArray &daten)
{
    // Creates the parent folders first, so a file can be placed at any depth.
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    // On failure ASSERT_TRUE only leaves this helper; the calling SetUp goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

// The archive of a release: the program folder "Mac-Quil" with the executable and the help.
QList<ZipTeil> Release(const QByteArray &programm = "new program", const QByteArray &hilfe = "new help")
{
    // The third value is a Unix file mode in octal: 040755 a folder, 0100755 an executable file,
    // 0100644 a plain file.
    return {{u"Mac-Quil/"_s, {}, 040755},
            {u"Mac-Quil/mac-quil"_s, programm, 0100755},
            {u"Mac-Quil/Help.vv"_s, hilfe, 0100644}};
}

class Installation : public ::testing::Test
{
protected:
    // Sets up the old installation: program and help, plus a collection file that no installation
    // may touch.
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        programm = ordner.filePath(u"programm"_s);
        Schreibe(programm + u"/mac-quil"_s, "old program");
        Schreibe(programm + u"/Help.vv"_s, "old help");
        Schreibe(programm + u"/Trains.rsd"_s, "the collection");
    }
    QString Archiv(const QList<ZipTeil> &teile)
    {
        const QString pfad = ordner.filePath(u"Mac-Quil.zip"_s);
        // The archive always has the same path, so an earlier one is removed before BaueZip writes
        // the new one.
        QFile::remove(pfad);
        EXPECT_TRUE(BaueZip(pfad, teile));
        return pfad;
    }
    // Every file below the program folder with its content, hidden ones too.
    QMap<QString, QByteArray> Stand() const
    {
        QMap<QString, QByteArray> stand;
        const QDir dir(programm);
        for (const QFileInfo &info : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            stand.insert(info.fileName(), info.isFile() ? Lies(info.filePath()) : QByteArray("<folder>"));
        return stand;
    }

    QTemporaryDir ordner;
    QString programm;
};

// Each bad part is put before a full release. 0120777 is the mode of a symbolic link and 0010644
// that of a named pipe.
TEST_F(Installation, UnpackingRefusesPartsThatLeaveTheFolderOrAreLinks)
{
    const struct {
        const char *fall;
        ZipTeil teil;
    } faelle[] = {
        {"parent", {u"Mac-Quil/../../x"_s, "x"}},
        {"absolute", {u"/tmp/mq-x"_s, "x"}},
        {"backslash", {u"..\\x"_s, "x"}},
        {"link", {u"Mac-Quil/mac-quil"_s, "/bin/sh", 0120777}},
        {"pipe", {u"Mac-Quil/fifo"_s, "", 0010644}},
    };
    for (const auto &f : faelle) {
        QList<ZipTeil> teile = Release();
        teile.prepend(f.teil); // refused before anything is written
        const QString archiv = Archiv(teile);
        QTemporaryDir ziel;
        QString fehler;
        // Every refused part must fail with a message and leave the target folder empty.
        // Installing the same archive must also fail and leave the old program in place.
        EXPECT_FALSE(UpdatePaket::Entpacke(archiv, ziel.path(), &fehler)) << f.fall;
        EXPECT_FALSE(fehler.isEmpty()) << f.fall;
        EXPECT_TRUE(QDir(ziel.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) << f.fall;
        EXPECT_FALSE(UpdateInstallation::InstalliereArchiv(archiv, programm).ok) << f.fall;
        EXPECT_EQ(Lies(programm + u"/mac-quil"_s), "old program") << f.fall;
    }
    // The absolute part was never written outside the target.
    EXPECT_FALSE(QFile::exists(u"/tmp/mq-x"_s));
}

TEST_F(Installation, UnpackingKeepsTheExecutableBitAndTheTimes)
{
    QTemporaryDir ziel;
    ASSERT_TRUE(UpdatePaket::Entpacke(Archiv(Release()), ziel.path()));
    const QFileInfo programmInfo(ziel.filePath(u"Mac-Quil/mac-quil"_s));
    const QFileInfo hilfeInfo(ziel.filePath(u"Mac-Quil/Help.vv"_s));
    // Mode 0100755 gives the owner's execute bit and 0100644 does not.
    EXPECT_TRUE(programmInfo.permissions() & QFileDevice::ExeOwner);
    EXPECT_FALSE(hilfeInfo.permissions() & QFileDevice::ExeOwner);
    EXPECT_EQ(programmInfo.lastModified(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 10)));
    EXPECT_EQ(Lies(hilfeInfo.filePath()), "new help");
}

TEST_F(Installation, ASuccessReplacesOurItemsKeepingTheirTimesAndNothingElse)
{
    const auto ergebnis = UpdateInstallation::InstalliereArchiv(Archiv(Release()), programm);
    ASSERT_TRUE(ergebnis.ok) << ergebnis.fehler.toStdString();
    const QMap<QString, QByteArray> erwartet{
        {u"mac-quil"_s, "new program"}, {u"Help.vv"_s, "new help"}, {u"Trains.rsd"_s, "the collection"}};
    // The program and the help are new, the collection file is kept, and no third entry remains.
    EXPECT_EQ(Stand(), erwartet); // no staging or old items left behind
    const QFileInfo info(programm + u"/mac-quil"_s);
    EXPECT_EQ(info.lastModified(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 10)));
    EXPECT_TRUE(info.permissions() & QFileDevice::ExeOwner);

    // The same build once more is an installation too, checked by content.
    EXPECT_TRUE(UpdateInstallation::InstalliereArchiv(Archiv(Release()), programm).ok);
    EXPECT_EQ(Stand(), erwartet);
}

TEST_F(Installation, AFailureMidwayLeavesTheOldProgramByteForByte)
{
    const QMap<QString, QByteArray> vorher = Stand();
    // The help cannot be moved in: the program is already exchanged by then.
    int zuege = 0;
    // Wraps Verschiebe so it counts each move and refuses only the move of the help out of the
    // ".Mac-Quil-Neu" staging path.
    const auto umbenennen = [&zuege](const QString &von, const QString &nach) {
        ++zuege;
        if (nach.endsWith(u"/Help.vv") && von.contains(u".Mac-Quil-Neu"))
            return false;
        return UpdateInstallation::Verschiebe(von, nach);
    };
    const auto ergebnis = UpdateInstallation::InstalliereArchiv(Archiv(Release()), programm, umbenennen);
    EXPECT_FALSE(ergebnis.ok);
    // At least four moves show that the failure came midway through the exchange, not at its first
    // step, and the state must still equal the one before.
    EXPECT_GE(zuege, 4);
    EXPECT_EQ(Stand(), vorher);
}

TEST_F(Installation, AnArchiveWithoutTheProgramTouchesNothing)
{
    const QMap<QString, QByteArray> vorher = Stand();
    // Fails when the archive holds no "Mac-Quil" program folder and when the archive file does not
    // exist, and neither case changes the folder.
    EXPECT_FALSE(UpdateInstallation::InstalliereArchiv(Archiv({{u"Other/mac-quil"_s, "x", 0100755}}), programm).ok);
    EXPECT_FALSE(UpdateInstallation::InstalliereArchiv(ordner.filePath(u"missing.zip"_s), programm).ok);
    EXPECT_EQ(Stand(), vorher);
}

TEST_F(Installation, OnlyAFolderWeCanWriteIsOursToReplace)
{
    EXPECT_TRUE(UpdateInstallation::Beschreibbar(programm));
    EXPECT_FALSE(UpdateInstallation::Beschreibbar(ordner.filePath(u"missing"_s)));
    // /proc is refused even though it exists.
    EXPECT_FALSE(UpdateInstallation::Beschreibbar(u"/proc"_s)); // not even for root
}

TEST(VersionsDatei, TheChecksumLineNamesSizeAndDigest)
{
    const QString hex = QString::fromLatin1(QCryptographicHash::hash("x", QCryptographicHash::Sha256).toHex());
    // The line reads "sha256", 64 hex digits and the size: here the digest of "x" and a size of 1.
    const auto summe = VersionsDatei::LesePruefsumme(QString(u"sha256 "_s + hex + u" 1"_s));
    ASSERT_TRUE(summe);
    EXPECT_EQ(summe->groesse, 1);
    EXPECT_EQ(summe->sha256, QCryptographicHash::hash("x", QCryptographicHash::Sha256));
    EXPECT_TRUE(VersionsDatei::LesePruefsumme(QString(u"\nsha256 "_s + hex + u" 12\n"_s))); // CR LF line ends
    // Refused lines: a missing size, 63 hex digits, an "md5" prefix, a size of 0 and a negative
    // size.
    const QStringList falsche{u"sha256 "_s + hex, u"sha256 "_s + hex.left(63) + u" 1"_s, u"md5 "_s + hex + u" 1"_s,
                              u"sha256 "_s + hex + u" 0"_s, u"sha256 "_s + hex + u" -1"_s};
    for (const QString &falsch : falsche)
        EXPECT_FALSE(VersionsDatei::LesePruefsumme(falsch)) << falsch.toStdString();
}

} // namespace
