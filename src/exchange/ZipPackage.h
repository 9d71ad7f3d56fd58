// Read access to the parts of a zip package (.xlsx, .ods, the help, an
// update archive), with a cap on the bytes unpacked from one package, so a
// damaged or hostile file cannot exhaust memory, and the check that a part's
// name stays inside the folder it is unpacked into.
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
    // The most bytes unpacked from one package, all parts read together,
    // unless the package is opened with a cap of its own.
    static constexpr qint64 MaxUnpackedSize = 64LL * 1024 * 1024;
    // An update archive carries the whole program.
    static constexpr qint64 MaxProgramSize = 2LL * 1024 * 1024 * 1024;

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

    explicit ZipPackage(const QString &path, qint64 maxUnpacked = MaxUnpackedSize);
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    bool contains(const QString &name) const;
    // The names of every part, as stored (folders end in "/").
    QStringList names() const;
    // Every part with its kind, mode and time, in the archive's order.
    QList<Entry> entries() const;
    // The unpacked part, nothing when it is missing, damaged or would take
    // the package past its cap.
    std::optional<QByteArray> read(const QString &name) const;
    // True once a read was refused because of the cap.
    bool overLimit() const { return m_overLimit; }
    // The reason to give the user for a refusal by the cap.
    static QString overLimitText();

    // A part name that stays inside the folder it is unpacked into: relative,
    // no "..", no drive letter or backslash.
    static bool isSafeName(const QString &name);

private:
    void *m_zip = nullptr; // minizip's unzFile
    qint64 m_maxUnpacked;
    mutable qint64 m_unpacked = 0;
    mutable bool m_overLimit = false;
};
