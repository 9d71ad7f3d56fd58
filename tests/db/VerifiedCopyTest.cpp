// Whole-file copies that never leave half a target.
#include "core/VerifiedCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

TEST(VerifiedCopy, ReplacesTheTargetKeepingItsPermissions)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source")), target = dir.filePath(QStringLiteral("target"));
    const QByteArray big(3 * 1024 * 1024 + 17, 'x');
    writeFile(source, big);
    writeFile(target, "old");
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString error;
    ASSERT_TRUE(VerifiedCopy::copyFile(source, target, &error)) << error.toStdString();
    EXPECT_EQ(readFile(target), big);
    EXPECT_EQ(QFile::permissions(target) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file left";
}

TEST(VerifiedCopy, FailureLeavesTheTargetAlone)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    writeFile(target, "old");
    QString error;
    // A file whose size the system reports as 0 but which reads longer: the
    // size check refuses the copy.
    EXPECT_FALSE(VerifiedCopy::copyFile(QStringLiteral("/proc/self/status"), target, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(VerifiedCopy::copyFile(dir.filePath(QStringLiteral("missing")), target));
    EXPECT_FALSE(VerifiedCopy::copyFile(target, dir.filePath(QStringLiteral("no/folder/target"))));
    EXPECT_EQ(readFile(target), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("target")});
}

TEST(VerifiedCopy, SqliteHeader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db"));
    writeFile(path, QByteArray("SQLite format 3\0rest", 20));
    EXPECT_TRUE(VerifiedCopy::isSqliteFile(path));
    writeFile(path, "SQLite format 3");
    EXPECT_FALSE(VerifiedCopy::isSqliteFile(path));
    EXPECT_FALSE(VerifiedCopy::isSqliteFile(dir.filePath(QStringLiteral("missing"))));
}

} // namespace
