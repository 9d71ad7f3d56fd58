/*
 * Replaces the program and its help file in the program folder so that each item can be undone.
 * Each new item is first copied into a staging folder inside the program folder, and its SHA-256
 * is checked. The exchange then moves each old item into a second folder there, moves the new one
 * in and checks its hash again. When a step fails, Zurueck undoes every item in reverse order; if
 * that fails too, the folder of old items is kept. The rename is passed in, so tests can make it
 * fail. InstalliereArchiv first unpacks into the private temporary folder and installs from the
 * subfolder named after the program.
 */
#include "UpdateInstallation.h"

#include "UpdatePaket.h"

#include "core/GlobaleDaten.h"
#include "core/Plattform.h"
#include "core/VerifiedCopy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <filesystem>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace UpdateInstallation {

namespace {

Ergebnis Fehlschlag(const QString &text)
{
    return {false, text};
}

// One item of the install and where it stands during the exchange.
struct Teil {
    // Name of the item relative to the program folder and to the update.
    QString name;
    QString neu;         // staged new file; empty when the update has none
    QByteArray sha256;   // of the new file
    bool altDa = false;  // the folder held the item before
    bool altWeg = false; // moved aside
    bool neuDa = false;  // moved in
};

// Copies a new file into the staging folder with its time and rights.
bool Bereitstellen(const QString &quelle, const QString &ziel, QString *fehler)
{
    // The file is opened for Append because setting the time needs an open file, and Append leaves
    // the copied content as it is.
    if (!VerifiedCopy::copyFile(quelle, ziel, fehler))
        return false;
    QFile kopie(ziel);
    const QDateTime zeit = QFileInfo(quelle).lastModified();
    if (!kopie.open(QIODevice::Append) || !kopie.setFileTime(zeit, QFileDevice::FileModificationTime)) {
        *fehler = u"The time of the new file cannot be set: "_s + ziel;
        return false;
    }
    kopie.close();
    // The permissions are copied too, so the new program stays executable.
    return kopie.setPermissions(QFile::permissions(quelle));
}

// Puts every item back as it was; false when one cannot be put back.
bool Zurueck(std::vector<Teil> &teile, const QDir &programm, const QDir &alt, const Umbenennen &umbenennen)
{
    bool ok = true;
    // Goes in reverse, so the later items are undone first.
    for (auto it = teile.rbegin(); it != teile.rend(); ++it) {
        const QString ziel = programm.filePath(it->name);
        // Each flag is cleared only when its step succeeds, so any flag still set means something
        // could not be put back.
        if (it->neuDa && QFile::remove(ziel))
            it->neuDa = false;
        if (it->altWeg && umbenennen(alt.filePath(it->name), ziel))
            it->altWeg = false;
        ok = ok && !it->neuDa && !it->altWeg;
    }
    return ok;
}

bool Tausche(Teil &teil, const QDir &programm, const QDir &alt, const Umbenennen &umbenennen)
{
    const QString ziel = programm.filePath(teil.name);
    // Each flag is set right after its step, so Zurueck undoes exactly what happened; an item the
    // update lacks only has its old copy moved aside.
    if (teil.altDa) {
        if (!umbenennen(ziel, alt.filePath(teil.name)))
            return false;
        teil.altWeg = true;
    }
    if (teil.neu.isEmpty())
        return true;
    if (!umbenennen(teil.neu, ziel))
        return false;
    teil.neuDa = true;
    // The hash is checked after the move; on a mismatch neuDa is already true, so Zurueck removes
    // the file again.
    return UpdatePaket::Sha256(ziel) == teil.sha256;
}

} // namespace

QStringList Teile()
{
    return {Programm(), GlobaleDaten::HilfeDatei()};
}

QString Programm()
{
    return u"mac-quil"_s;
}

bool Beschreibbar(const QString &programmOrdner)
{
    if (!QFileInfo(programmOrdner).isDir())
        return false;
    // The probe file is removed when it goes out of scope; success only shows that a file could be
    // created.
    QTemporaryFile probe(QDir(programmOrdner).filePath(u".Mac-Quil-Probe-XXXXXX"_s));
    return probe.open();
}

bool Verschiebe(const QString &von, const QString &nach)
{
    std::error_code fehler;
    // The error_code overload reports a failure instead of throwing.
    std::filesystem::rename(QFile::encodeName(von).toStdString(), QFile::encodeName(nach).toStdString(), fehler);
    return !fehler;
}

Ergebnis Installiere(const QString &quelle, const QString &programmOrdner, const Umbenennen &umbenennen)
{
    const QDir von(quelle);
    // Without the program file in the update, nothing is staged or moved.
    if (!QFileInfo(von.filePath(Programm())).isFile())
        return Fehlschlag(u"The update holds no program."_s);
    const QDir programm(programmOrdner);
    // Both folders lie inside the program folder, so every rename stays within one file system.
    QTemporaryDir neu(programm.filePath(u".Mac-Quil-Neu-XXXXXX"_s));
    QTemporaryDir alt(programm.filePath(u".Mac-Quil-Alt-XXXXXX"_s));
    if (!neu.isValid() || !alt.isValid())
        return Fehlschlag(u"No room for the exchange in "_s + programmOrdner);

    std::vector<Teil> teile;
    for (const QString &name : Teile()) {
        Teil teil;
        teil.name = name;
        // QFileInfo::exists follows links, so a dangling link is caught by the symlink check.
        teil.altDa = QFileInfo::exists(programm.filePath(name)) || QFileInfo(programm.filePath(name)).isSymLink();
        const QFileInfo neuInfo(von.filePath(name));
        if (neuInfo.exists()) {
            if (!neuInfo.isFile())
                return Fehlschlag(u"The update's item is no file: "_s + name);
            QString fehler;
            teil.neu = QDir(neu.path()).filePath(name);
            if (!Bereitstellen(neuInfo.filePath(), teil.neu, &fehler))
                return Fehlschlag(fehler);
            teil.sha256 = UpdatePaket::Sha256(neuInfo.filePath());
            // An empty hash means the source could not be read; a differing one means a bad copy.
            if (teil.sha256.isEmpty() || UpdatePaket::Sha256(teil.neu) != teil.sha256)
                return Fehlschlag(u"The staged copy differs: "_s + name);
        }
        teile.push_back(teil);
    }

    const QDir altOrdner(alt.path());
    for (Teil &teil : teile) {
        if (Tausche(teil, programm, altOrdner, umbenennen))
            continue;
        if (!Zurueck(teile, programm, altOrdner, umbenennen)) {
            // Never delete the only copy of the old program.
            alt.setAutoRemove(false);
            return Fehlschlag(u"The old program could not be put back whole; its items are in "_s + alt.path());
        }
        return Fehlschlag(u"The item could not be replaced: "_s + teil.name);
    }
    // On success, both temporary folders are removed when they go out of scope, and the old items
    // go with the second one.
    return {true, {}};
}

Ergebnis InstalliereArchiv(const QString &archiv, const QString &programmOrdner, const Umbenennen &umbenennen)
{
    // The unpacked files are removed again when this function returns.
    QTemporaryDir entpackt(QDir(Hilfsroutinen::PrivaterTempOrdner()).filePath(u"Update-XXXXXX"_s));
    if (!entpackt.isValid())
        return Fehlschlag(u"No private folder to unpack into."_s);
    QString fehler;
    if (!UpdatePaket::Entpacke(archiv, entpackt.path(), &fehler))
        return Fehlschlag(fehler);
    // The archive holds its items in a folder named after the program.
    return Installiere(QDir(entpackt.path()).filePath(GlobaleDaten::ProgName()), programmOrdner, umbenennen);
}

} // namespace UpdateInstallation
