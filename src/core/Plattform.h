// Questions about the platform and the files beside the program: the target
// platform code, the help and the manual, and the left-over update download.
#pragma once

#include <QString>
#include <QStringList>

namespace Hilfsroutinen {

// Platform codes as stored in settings indexes and markers (page setup,
// backup folder). Linux has its own, so settings a Mac stored in a shared
// collection are not taken for ours.
inline constexpr int ZielMacOSX = 2;
inline constexpr int ZielLinux = 4;

int GetTargetOS(); // ZielLinux

// The update installer's test of the operating system's age: always true
// here (there is no old Linux it must refuse).
bool IsTiger();
// The branch for older Windows systems: never on this platform.
bool IsXPorLater();

// Folders searched for help and manual: beside the program, then the
// installed data folders ("<prefix>/share/mac-quil").
QStringList DatenOrdner();
// The path of a file found in DatenOrdner(), or empty.
QString FindeDatei(const QString &name);

// True when the help file (GlobaleDaten::HilfeDatei) is found.
bool GetHelpAvailable();
// True when the manual (GlobaleDaten::DokuDatei) is found.
bool GetDokuAvailable();

// The program's private temporary folder (mode 0700, in the user's cache
// folder), where downloads go; created on first use. Never a shared /tmp name.
QString PrivaterTempOrdner();
// Deletes a left-over update archive (GlobaleDaten::QuilDatei) from there.
void DeleteDownload();

} // namespace Hilfsroutinen
