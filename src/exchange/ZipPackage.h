// Read access to the parts of a zip package (.xlsx, .ods), with a size cap
// so a damaged or hostile file cannot exhaust memory.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class ZipPackage
{
public:
    // The largest part read, unpacked.
    static constexpr qint64 MaxPartSize = 512LL * 1024 * 1024;

    explicit ZipPackage(const QString &path);
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    bool contains(const QString &name) const;
    // The unpacked part, nothing when it is missing, too large or damaged.
    std::optional<QByteArray> read(const QString &name) const;

private:
    void *m_zip = nullptr; // minizip's unzFile
};
