// Read access to the parts of a zip package (.xlsx, .ods, the help, an
// update archive), with a size cap so a damaged or hostile file cannot
// exhaust memory, and the check that a part's name stays inside the folder
// it is unpacked into.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ZipPackage
{
public:
    // The largest part read, unpacked.
    static constexpr qint64 MaxPartSize = 512LL * 1024 * 1024;

    // What a part is, by the Unix mode the packer recorded (a folder also by
    // its name ending in "/"); a part without a Unix mode is a file.
    enum class Kind { File, Folder, Link, Special };
    struct Entry {
        QString name;
        Kind kind = Kind::File;
        // The permission bits (07777) the packer recorded; 0 when it recorded none.
        quint32 mode = 0;
        QDateTime modified; // local time, as zip stores it
        quint64 size = 0;   // unpacked, as stated
    };

    explicit ZipPackage(const QString &path);
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    bool contains(const QString &name) const;
    // The names of every part, as stored (folders end in "/").
    QStringList names() const;
    // Every part with its kind, mode and time, in the archive's order.
    QList<Entry> entries() const;
    // The unpacked part, nothing when it is missing, too large or damaged.
    std::optional<QByteArray> read(const QString &name) const;

    // A part name that stays inside the folder it is unpacked into: relative,
    // no "..", no drive letter or backslash.
    static bool isSafeName(const QString &name);

private:
    void *m_zip = nullptr; // minizip's unzFile
};
