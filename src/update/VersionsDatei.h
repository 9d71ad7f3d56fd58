// The version file on the update server and what a reply means: whether it
// offers another version than the running one, its release notes, and the
// size and SHA-256 of the update archive it names. Plain code, no windows.
//
// The file: line 1 the version ("5.2", "5.2.1"); a single carriage return
// ends a line (a line feed does not); line 2 "sha256 <64 hex digits> <size>";
// the release notes behind it.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace VersionsDatei {

// What the downloaded archive must be.
struct Pruefsumme {
    QByteArray sha256; // 32 bytes
    qint64 groesse = 0;
    friend bool operator==(const Pruefsumme &, const Pruefsumme &) = default;
};

struct Antwort {
    // The reply was a version file (status 200, a version at its start);
    // anything else tells nothing about the versions.
    bool versionsDatei = false;
    // Another version than the running one is offered.
    bool angebot = false;
    // The release notes as sent (carriage returns kept); empty without.
    QString hinweis;
    // Nothing when the file carries no valid checksum line: then the offer
    // can show its notes, but nothing can be downloaded.
    std::optional<Pruefsumme> pruefsumme;
};

// The largest reply read as a version file.
inline constexpr qint64 MaxGroesse = 64 * 1024;

// "sha256 <64 hex digits> <size in bytes>", blanks and line feeds around it
// allowed; nothing for any other line.
std::optional<Pruefsumme> LesePruefsumme(QStringView zeile);

// Judges a reply of the server. Only status 200 with a version at the start
// of the first line is a version file; its first line is compared, ignoring
// case, with as many characters of the running version as the reply is long,
// and any difference offers the update (an older version too).
Antwort Werte(int status, const QByteArray &inhalt, const QString &progVersion);

} // namespace VersionsDatei
