#include "ZipPackage.h"

#include <QFile>
#include <QFileInfo>

#include <unzip.h>

namespace {
constexpr int CaseInsensitive = 2;
}

ZipPackage::ZipPackage(const QString &path)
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
    return m_zip && unzLocateFile(m_zip, name.toUtf8().constData(), CaseInsensitive) == UNZ_OK;
}

std::optional<QByteArray> ZipPackage::read(const QString &name) const
{
    unz_file_info64 info{};
    if (!contains(name) || unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
        || info.uncompressed_size > quint64(MaxPartSize) || unzOpenCurrentFile(m_zip) != UNZ_OK)
        return std::nullopt;
    // The stated size may lie; read no more than the cap either way.
    QByteArray data;
    char buffer[64 * 1024];
    int n = 0;
    while ((n = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0 && data.size() <= MaxPartSize)
        data.append(buffer, n);
    // Closing checks the CRC of a part read to its end.
    const int closed = unzCloseCurrentFile(m_zip);
    if (n < 0 || closed != UNZ_OK || data.size() > MaxPartSize)
        return std::nullopt;
    return data;
}
