// Platform code, help and manual lookup, the private temporary folder.
#include "Plattform.h"

#include "core/GlobaleDaten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace Hilfsroutinen {

int GetTargetOS()
{
    return ZielLinux;
}

bool IsTiger()
{
    return true;
}

bool IsXPorLater()
{
    return false;
}

QStringList DatenOrdner()
{
    QStringList ordner{QCoreApplication::applicationDirPath()};
    // An installed program keeps its documents in <prefix>/share/mac-quil.
    ordner << QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/../share/mac-quil"_s);
    // Each generic data location Qt reports adds its own mac-quil folder, after the two folders
    // tied to the program.
    for (const QString &daten : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        ordner << daten + u"/mac-quil"_s;
    // A folder can come up twice, for example /usr/share/mac-quil as both the installed folder and
    // a generic location; only its first place is kept, so search order holds.
    ordner.removeDuplicates();
    return ordner;
}

QString FindeDatei(const QString &name)
{
    // The first folder in DatenOrdner order that holds the name wins; exists() also accepts a
    // folder of that name.
    for (const QString &ordner : DatenOrdner()) {
        const QFileInfo info(QDir(ordner).filePath(name));
        if (info.exists())
            return info.absoluteFilePath();
    }
    return {};
}

bool GetHelpAvailable()
{
    return !FindeDatei(GlobaleDaten::HilfeDatei()).isEmpty();
}

bool GetDokuAvailable()
{
    return !FindeDatei(GlobaleDaten::DokuDatei()).isEmpty();
}

QString PrivaterTempOrdner()
{
    const QString pfad = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/tmp"_s;
    QDir().mkpath(pfad);
    // Set on each call, not only on creation, so a folder left with wider rights is narrowed to
    // the owner again.
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pfad;
}

void DeleteDownload()
{
    const QString pfad = QDir(PrivaterTempOrdner()).filePath(GlobaleDaten::QuilDatei());
    if (QFileInfo(pfad).isFile())
        QFile::remove(pfad);
}

} // namespace Hilfsroutinen
