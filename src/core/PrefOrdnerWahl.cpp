/*
 * Picks the preferences folder in three steps: a readable preferences file beside the program wins
 * and turns debug output off; else the user's configuration folder, created first, if usable and
 * inside home; else the program folder if usable. Waehle takes any Orte; SystemOrte supplies the
 * real ones.
 */
#include "PrefOrdnerWahl.h"

#include "GlobaleDaten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace PrefOrdnerWahl {

namespace {

bool benutzbar(const QString &ordner)
{
    const QFileInfo info(ordner);
    return !ordner.isEmpty() && info.isDir() && info.isReadable() && info.isWritable();
}

// The user's folder counts only inside the home folder, so a configuration
// path bent elsewhere (a shared or system folder) is not written to.
bool imHeimOrdner(const QString &ordner, const QString &heim)
{
    const QString echterOrdner = QFileInfo(ordner).canonicalFilePath();
    const QString echtesHeim = QFileInfo(heim).canonicalFilePath();
    // Canonical paths resolve symlinks and '..', and a missing folder gives an empty path that
    // fails; with home /home/u, /home/u/.config/x passes, /home/u2/x fails thanks to the '/', and
    // home itself fails.
    return !echtesHeim.isEmpty() && echterOrdner.startsWith(echtesHeim + u'/');
}

} // namespace

Orte SystemOrte()
{
    return Orte{QCoreApplication::applicationDirPath(),
                QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), QDir::homePath()};
}

std::optional<Wahl> Waehle(const Orte &orte)
{
    const QFileInfo portabel(QDir(orte.programmOrdner).filePath(GlobaleDaten::PrefDateiName()));
    if (!orte.programmOrdner.isEmpty() && portabel.isFile() && portabel.isReadable())
        return Wahl{orte.programmOrdner, false};
    if (!orte.benutzerOrdner.isEmpty())
        QDir().mkpath(orte.benutzerOrdner);
    if (benutzbar(orte.benutzerOrdner) && imHeimOrdner(orte.benutzerOrdner, orte.heimOrdner))
        return Wahl{orte.benutzerOrdner, true};
    if (benutzbar(orte.programmOrdner))
        return Wahl{orte.programmOrdner, true};
    return std::nullopt;
}

} // namespace PrefOrdnerWahl
