/*
 * Checks a downloaded file against the size and SHA-256 the version file names, and unpacks a zip
 * archive into a folder. Entpacke checks every entry's name and kind before writing anything. It
 * then makes the folders and writes the files, each with its recorded time and with permission
 * bits filtered through Rechte.
 */
#include "UpdatePaket.h"

#include "exchange/ZipPackage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace UpdatePaket {

namespace {

bool Fehler(QString *fehler, const QString &text)
{
    // A null pointer skips the text; returning false lets callers write return Fehler(...).
    if (fehler)
        *fehler = text;
    return false;
}

// Owner may always read and write; the executable and read bits of group
// and others as the archive says; never set-id or sticky bits.
QFileDevice::Permissions Rechte(quint32 mode)
{
    QFileDevice::Permissions rechte = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                      | QFileDevice::WriteUser;
    // A mode of zero, as an archive with no recorded permissions gives, yields owner read and
    // write plus read for group and others.
    if (mode == 0)
        return rechte | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Only the low bits are tested, so any file-type bits above them are ignored. Example: 0755
    // gives the owner read, write and execute, and group and others read and execute.
    if (mode & 0100)
        rechte |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (mode & 0040)
        rechte |= QFileDevice::ReadGroup;
    if (mode & 0010)
        rechte |= QFileDevice::ExeGroup;
    if (mode & 0004)
        rechte |= QFileDevice::ReadOther;
    if (mode & 0001)
        rechte |= QFileDevice::ExeOther;
    return rechte;
}

bool SchreibeTeil(const ZipPackage &zip, const ZipPackage::Entry &teil, const QDir &ziel, QString *fehler)
{
    const QString pfad = ziel.filePath(teil.name);
    const auto daten = zip.read(teil.name);
    if (!daten)
        return Fehler(fehler, u"The archive's part cannot be read: "_s + teil.name);
    // Parent folders are made here too, since an archive need not list a folder before its files.
    if (!ziel.mkpath(QFileInfo(pfad).path()))
        return Fehler(fehler, u"The folder cannot be made for "_s + teil.name);
    QFile datei(pfad);
    // NewOnly fails when the file already exists, so a duplicate name in the archive stops the
    // unpacking instead of overwriting.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly) || datei.write(*daten) != daten->size()
        || !datei.flush())
        return Fehler(fehler, datei.errorString() + u": "_s + teil.name);
    if (teil.modified.isValid())
        datei.setFileTime(teil.modified, QFileDevice::FileModificationTime);
    datei.close();
    datei.setPermissions(Rechte(teil.mode));
    return true;
}

} // namespace

QByteArray Sha256(const QString &datei)
{
    QFile f(datei);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return {};
    return hash.result();
}

bool Stimmt(const QString &datei, const VersionsDatei::Pruefsumme &summe)
{
    const QFileInfo info(datei);
    // The size is compared first; the file is hashed only when it already has the named size.
    return info.isFile() && info.size() == summe.groesse && Sha256(datei) == summe.sha256;
}

bool Entpacke(const QString &archiv, const QString &ordner, QString *fehler)
{
    const ZipPackage zip(archiv, ZipPackage::MaxProgramSize);
    if (!zip.isOpen())
        return Fehler(fehler, u"The archive cannot be opened."_s);
    const QList<ZipPackage::Entry> teile = zip.entries();
    for (const ZipPackage::Entry &teil : teile) {
        if (!ZipPackage::isSafeName(teil.name))
            return Fehler(fehler, u"The archive names a place outside its folder: "_s + teil.name);
        if (teil.kind == ZipPackage::Kind::Link || teil.kind == ZipPackage::Kind::Special)
            return Fehler(fehler, u"The archive holds a link or a special file: "_s + teil.name);
    }
    const QDir ziel(ordner);
    // A failure in this second pass leaves what was already written in the folder.
    for (const ZipPackage::Entry &teil : teile) {
        if (teil.kind == ZipPackage::Kind::Folder) {
            if (!ziel.mkpath(teil.name))
                return Fehler(fehler, u"The folder cannot be made: "_s + teil.name);
        } else if (!SchreibeTeil(zip, teil, ziel, fehler)) {
            return false;
        }
    }
    return true;
}

} // namespace UpdatePaket
