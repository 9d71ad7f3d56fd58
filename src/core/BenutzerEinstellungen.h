// The settings of the user of this computer rather than of a collection:
// what decides which program printing runs and which update server is
// trusted. A collection comes from other people too, so these never follow
// it. Kept in "Mac-Quil.conf" (INI) in the preferences folder; while no
// preferences folder is chosen, for this run only.
#pragma once

#include <QString>

#include <optional>

namespace BenutzerEinstellungen {

// The file in the preferences folder; empty while none is chosen.
QString Datei();

// The stored value; nothing when the user has never set it on this computer.
std::optional<QString> Lese(const QString &key);
// Stores the value at once. False when the file cannot be written.
bool Schreibe(const QString &key, const QString &wert);

// Forgets the values kept for this run only (tests).
void VergissLaufwerte();

} // namespace BenutzerEinstellungen
