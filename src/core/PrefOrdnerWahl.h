// The choice of the preferences folder at start: portable mode when a
// readable connection file lies beside the program (then nothing is logged),
// else the user's configuration folder (~/.config/Mac-Quil), else the
// program's own folder.
#pragma once

#include <QString>

#include <optional>

namespace PrefOrdnerWahl {

struct Orte {
    QString programmOrdner; // the folder that holds the program
    QString benutzerOrdner; // the user's configuration folder for the program
    QString heimOrdner;     // the user's home folder
};

// The folders of this system.
Orte SystemOrte();

struct Wahl {
    QString ordner;
    bool debugAusgeben = true;
};

// The chosen folder; nothing when no folder is usable. Creates the user's
// configuration folder when it is missing.
std::optional<Wahl> Waehle(const Orte &orte);

} // namespace PrefOrdnerWahl
