// Reading a file that decides what the program runs: only when the user
// alone (or root) can change it, judged on the file really read, which is
// then read through the descriptor that was judged, never by its name again.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace EigeneDatei {

enum class Urteil {
    Gelesen,       // trusted and read
    Fehlt,         // nothing there yet; its folders are trusted
    NichtVertraut, // it, a folder it lies in, or a folder a link passes can be changed by others
    NichtLesbar,   // no file (a folder, too many links) or not readable
    Veraendert     // saved anew again and again while it was read: not read this time
};

struct Ergebnis {
    Urteil urteil = Urteil::NichtLesbar;
    QString echterPfad; // the file where every symbolic link leads, also when it does not exist yet
    QByteArray inhalt;  // when read
    uint modus = 0;     // its permission bits, when read
};

// Resolves the name once to its real path. Trusted are the file, each
// folder from it up to the user's home (up to / for a file outside it), and
// each folder a symbolic link passes, when they belong to the user or root
// and others cannot write them; group-writable only for the user's private
// group. A folder the file passes on its way down may be writable by all
// with the sticky bit set (as /tmp): there only an entry's owner can replace
// it. Files larger than "hoechstens" bytes are not read.
Ergebnis Lies(const QString &datei, qint64 hoechstens);

// What decides whether a group is the user's own private group.
struct GruppenLage {
    bool primaer = false;   // it is the user's primary group
    QStringList mitglieder; // its listed members
    QStringList alsPrimaer; // the users whose primary group it is
};
bool IstPrivateGruppe(const QString &benutzer, const GruppenLage &lage);

} // namespace EigeneDatei
