// The private copies of imported files in the cache folder: what a start
// removes of runs that ended without removing their copy.
#include "TestSupport.h"
#include "VerwaisteKopie.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A start removes the copies of killed or crashed runs, never the copy an
// instance running beside it is importing from.
TEST(ImportKopieTest, TheStartRemovesTheCopiesOfEndedRunsOnlyFromThePrivateFolder)
{
    const TestSupport::EigenerCache cache;
    const QString verwaist = VerwaisteKopie();
    ASSERT_TRUE(QFileInfo(verwaist).isFile());
    const QDir ordner(ImportKopie::Ordner());
    ASSERT_EQ(ordner.entryList(QDir::Files).size(), 2) << "the copy and its lock";
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(ordner.path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the folder is the user's alone";
    // A copy whose lock is gone.
    QFile ohneSperre(ordner.filePath(u"alt.xml"_s));
    ASSERT_TRUE(ohneSperre.open(QIODevice::WriteOnly));
    ohneSperre.close();
    // The copy of a running import.
    QString fehler;
    auto lebend = ImportKopie::Neu(fehler);
    ASSERT_TRUE(lebend) << fehler.toStdString();
    ASSERT_EQ(lebend->write("<Liste/>"), 8);
    ASSERT_TRUE(lebend->flush());

    ImportKopie::RaeumeAuf();
    const QFileInfo kopie(lebend->fileName());
    EXPECT_EQ(QDir(ImportKopie::Ordner()).entryList(QDir::Files),
              QStringList({kopie.completeBaseName() + u".lock"_s, kopie.fileName()}));
    EXPECT_EQ(kopie.size(), 8);
    lebend.reset();
    EXPECT_TRUE(QDir(ImportKopie::Ordner()).isEmpty());
}

} // namespace
