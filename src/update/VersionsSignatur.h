// The signature of the version file: the server keeps beside it a detached
// Ed25519 signature ("QuilVersion.txt.sig", the 64 bytes in base64), made
// with the release key whose public half is built into the program. Only a
// version file whose signature matches is believed; it names the archive's
// size and SHA-256, so the archive is covered too. Plain code, no windows.
#pragma once

#include <QByteArray>

namespace VersionsSignatur {

// The public key (32 bytes) updates are checked against: the build's, or the
// one a test set. Empty when the build has none: then no update is offered.
QByteArray Schluessel();
// Tests: another key (empty: the build's again).
void SetzeSchluessel(const QByteArray &schluessel);

// True when the signature file (base64 of 64 bytes, blanks and line ends
// around it allowed) is the key's Ed25519 signature of the file's bytes.
bool Stimmt(const QByteArray &datei, const QByteArray &signatur, const QByteArray &schluessel);

// The largest signature file read.
inline constexpr qint64 MaxGroesse = 1024;

} // namespace VersionsSignatur
