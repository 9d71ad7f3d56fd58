#include "VerifiedCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace VerifiedCopy {

namespace {
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}
} // namespace

bool copyFile(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot read %1").arg(source));
    const qint64 expected = in.size();

    // QSaveFile writes beside the target and renames on commit; without the
    // direct-write fallback a failure never touches the target.
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("cannot write beside %1: %2").arg(target, out.errorString()));

    constexpr qint64 chunk = 1 << 20;
    qint64 copied = 0;
    // Read to the end rather than trusting the reported size, so a source
    // that changes under us shows in the size check below.
    for (;;) {
        const QByteArray data = in.read(chunk);
        if (data.isEmpty())
            break;
        if (out.write(data) != data.size())
            break;
        copied += data.size();
    }
    if (in.error() != QFileDevice::NoError || out.error() != QFileDevice::NoError || copied != expected
        || !out.flush() || out.size() != expected) {
        out.cancelWriting();
        out.commit();
        return fail(error, QStringLiteral("copy of %1 to %2 incomplete (%3 of %4 bytes)")
                               .arg(source, target)
                               .arg(copied)
                               .arg(expected));
    }
    if (!out.commit())
        return fail(error, QStringLiteral("cannot replace %1: %2").arg(target, out.errorString()));
    return true;
}

bool isSqliteFile(const QString &path)
{
    static const QByteArray header("SQLite format 3\0", 16);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(header.size()) == header;
}

} // namespace VerifiedCopy
