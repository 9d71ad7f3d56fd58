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
    if (!contains(name) || unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    const qint64 allowed = MaxUnpackedSize - m_unpacked;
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
    while ((n = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0 && data.size() <= allowed)
        data.append(buffer, n);
    // Closing checks the CRC of a part read to its end.
    const int closed = unzCloseCurrentFile(m_zip);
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
    if (!m_zip)
        return names;
    for (int status = unzGoToFirstFile(m_zip); status == UNZ_OK; status = unzGoToNextFile(m_zip)) {
        char name[1024];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK)
            names.append(QString::fromUtf8(name));
    }
    return names;
}
