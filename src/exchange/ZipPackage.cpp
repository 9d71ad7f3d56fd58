/*
 * Wraps a minizip handle to list a package's parts and to unpack them under one cap shared by all
 * reads of the package. contains locates a part and leaves it as minizip's current part, which
 * read then opens; entries moves the current part over the whole archive, so each read locates its
 * part anew. describe turns minizip's stored info into an Entry, taking kind and permission bits
 * from the Unix mode when a Unix packer recorded one. The running total of unpacked bytes and the
 * over-cap flag are mutable, so reads on a const package still count against the cap.
 */
#include "ZipPackage.h"

#include <QFile>
#include <QFileInfo>

#include <unzip.h>

namespace {
// Passed to minizip as its case-sensitivity choice: names match ignoring case.
constexpr int CaseInsensitive = 2;

// "Version made by" names the system whose attributes the part carries; only
// a Unix packer puts the mode into the high half of the external attributes.
constexpr unsigned long MadeOnUnix = 3;
constexpr quint32 TypeMask = 0170000;
constexpr quint32 TypeFile = 0100000;
constexpr quint32 TypeFolder = 0040000;
constexpr quint32 TypeLink = 0120000;

ZipPackage::Entry describe(const QString &name, const unz_file_info64 &info)
{
    ZipPackage::Entry entry;
    entry.name = name;
    entry.size = info.uncompressed_size;
    const tm_unz &t = info.tmu_date;
    // tm_mon counts months from 0, QDate from 1.
    entry.modified = QDateTime(QDate(int(t.tm_year), int(t.tm_mon) + 1, int(t.tm_mday)),
                               QTime(int(t.tm_hour), int(t.tm_min), int(t.tm_sec)));
    const bool folderName = name.endsWith(u'/');
    // The high byte of "version made by" is the host system.
    const quint32 unixMode = (info.version >> 8) == MadeOnUnix ? quint32(info.external_fa >> 16) : 0;
    entry.mode = unixMode & 07777;
    switch (unixMode & TypeMask) {
    case 0: // no Unix type recorded
        entry.kind = folderName ? ZipPackage::Kind::Folder : ZipPackage::Kind::File;
        break;
    case TypeFile:
        // A regular-file mode on a name ending in "/" fits neither kind and is kept apart.
        entry.kind = folderName ? ZipPackage::Kind::Special : ZipPackage::Kind::File;
        break;
    case TypeFolder:
        entry.kind = ZipPackage::Kind::Folder;
        break;
    case TypeLink:
        entry.kind = ZipPackage::Kind::Link;
        break;
    default: // devices, pipes, sockets
        entry.kind = ZipPackage::Kind::Special;
        break;
    }
    return entry;
}

} // namespace

ZipPackage::ZipPackage(const QString &path, qint64 maxUnpacked)
    : m_maxUnpacked(maxUnpacked)
{
    if (QFileInfo(path).isFile())
        m_zip = unzOpen64(QFile::encodeName(path).constData());
}

ZipPackage::~ZipPackage()
{
    if (m_zip)
        unzClose(m_zip);
}

bool ZipPackage::contains(const QString &name) const
{
    // Leaves the found part as current, which read depends on.
    return m_zip && unzLocateFile(m_zip, name.toUtf8().constData(), CaseInsensitive) == UNZ_OK;
}

std::optional<QByteArray> ZipPackage::read(const QString &name) const
{
    unz_file_info64 info{};
    if (!contains(name) || unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    // What is left of the cap: with a 64 MiB cap and 60 MiB read before, 4 MiB.
    const qint64 allowed = m_maxUnpacked - m_unpacked;
    if (info.uncompressed_size > quint64(allowed)) {
        m_overLimit = true;
        return std::nullopt;
    }
    if (unzOpenCurrentFile(m_zip) != UNZ_OK)
        return std::nullopt;
    // The stated size may lie; read no more than the cap either way.
    QByteArray data;
    char buffer[64 * 1024];
    int n = 0;
    // The loop stops once data exceeds the remainder, so a lying part costs at most one buffer
    // past it.
    while ((n = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0 && data.size() <= allowed)
        data.append(buffer, n);
    // Closing checks the CRC of a part read to its end.
    const int closed = unzCloseCurrentFile(m_zip);
    // Bytes read count against the cap even when the part is then refused.
    m_unpacked += data.size();
    if (data.size() > allowed) {
        m_overLimit = true;
        return std::nullopt;
    }
    if (n < 0 || closed != UNZ_OK)
        return std::nullopt;
    return data;
}

QString ZipPackage::overLimitText()
{
    return QStringLiteral("the file unpacks to more than %1 MiB").arg(MaxUnpackedSize / (1024 * 1024));
}

QStringList ZipPackage::names() const
{
    QStringList names;
    for (const Entry &entry : entries())
        names.append(entry.name);
    return names;
}

QList<ZipPackage::Entry> ZipPackage::entries() const
{
    QList<Entry> entries;
    if (!m_zip)
        return entries;
    // Moves minizip's current part through the whole archive.
    for (int status = unzGoToFirstFile(m_zip); status == UNZ_OK; status = unzGoToNextFile(m_zip)) {
        char name[1024];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK)
            entries.append(describe(QString::fromUtf8(name), info));
    }
    return entries;
}

bool ZipPackage::isSafeName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(u':'))
        return false;
    // Empty segments are skipped, so "a//b" passes; a name of slashes alone has no part and fails.
    const QStringList parts = name.split(u'/', Qt::SkipEmptyParts);
    return !parts.isEmpty() && !parts.contains(QStringLiteral(".."));
}
