// The downloaded update archive: its check against the size and SHA-256 the
// version file names, and its unpacking in process into a folder of ours.
// Plain code, no windows.
#pragma once

#include "VersionsDatei.h"

#include <QString>

namespace UpdatePaket {

// The SHA-256 of a file's content; empty when it cannot be read.
QByteArray Sha256(const QString &datei);

// True when the file has exactly the size and SHA-256.
bool Stimmt(const QString &datei, const VersionsDatei::Pruefsumme &summe);

// Unpacks the archive into the existing folder. Before anything is written
// every part is checked: a name that would leave the folder, a link or a
// special file refuses the whole archive. Files keep the time and the
// executable bits the archive recorded. False, with the reason, on failure.
bool Entpacke(const QString &archiv, const QString &ordner, QString *fehler = nullptr);

} // namespace UpdatePaket
