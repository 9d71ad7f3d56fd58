// Replacing the installed program by the content of a verified update
// archive, so that the program folder holds wholly the old or wholly the new
// program: the new files are staged in a hidden folder inside the program
// folder, each old item is moved aside, the new one moved in and checked; on
// any failure the old items go back. Only the exact items our build installs
// are touched. Plain code, no windows.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace UpdateInstallation {

// The items the build puts into the program folder, the executable first.
QStringList Teile();
// The executable's name ("mac-quil").
QString Programm();

// Whether the program folder is ours to replace: it exists and a file can be
// made in it (a portable unpack; a packaged program in a system folder is not).
bool Beschreibbar(const QString &programmOrdner);

// Moves a file or folder; the installation's one step that touches the
// installed program. Tests put a failing one in its place.
using Umbenennen = std::function<bool(const QString &von, const QString &nach)>;
bool Verschiebe(const QString &von, const QString &nach);

struct Ergebnis {
    bool ok = false;
    QString fehler; // for the debug log
};

// Installs from the unpacked source folder, which must hold the executable.
Ergebnis Installiere(const QString &quelle, const QString &programmOrdner,
                     const Umbenennen &umbenennen = Verschiebe);

// Unpacks the archive into a private folder and installs from its folder
// named after the program (GlobaleDaten::ProgName); the private folder is
// removed afterwards.
Ergebnis InstalliereArchiv(const QString &archiv, const QString &programmOrdner,
                           const Umbenennen &umbenennen = Verschiebe);

} // namespace UpdateInstallation
