// Read access to the parts of a zip package (.xlsx, .ods), with a cap on the
// bytes unpacked from one file, so a damaged or hostile file cannot exhaust
// memory.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class ZipPackage
{
public:
    // The most bytes unpacked from one package, all parts read together.
    static constexpr qint64 MaxUnpackedSize = 64LL * 1024 * 1024;

    explicit ZipPackage(const QString &path);
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    bool contains(const QString &name) const;
    // The names of every part, as stored (folders end in "/").
    QStringList names() const;
    // The unpacked part, nothing when it is missing, damaged or would take
    // the package past its cap.
    std::optional<QByteArray> read(const QString &name) const;
    // True once a read was refused because of the cap.
    bool overLimit() const { return m_overLimit; }
    // The reason to give the user for a refusal by the cap.
    static QString overLimitText();

private:
    void *m_zip = nullptr; // minizip's unzFile
    mutable qint64 m_unpacked = 0;
    mutable bool m_overLimit = false;
};
