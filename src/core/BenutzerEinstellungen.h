// The settings of the user of this computer rather than of a collection:
// what decides which program printing runs, which update server is trusted
// and which collections this computer serves to the phone. A collection
// comes from other people too, so these never follow it. Kept in
// "Mac-Quil.conf" (INI) in the preferences folder; while no preferences
// folder is chosen, for this run only.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace BenutzerEinstellungen {

// The file in the preferences folder; empty while none is chosen.
QString Datei();

// The stored value; nothing when the user has never set it on this computer,
// or when the file is not used (see Verwendbar).
std::optional<QString> Lese(const QString &key);
// Stores the value at once; the file's other values stay. False when the
// file cannot be written or is not used: the value then holds for this run
// only. Said once per run and file.
bool Schreibe(const QString &key, const QString &wert);
// The same for a key of another [group] of the file.
std::optional<QString> Lese(const QString &gruppe, const QString &key);
bool Schreibe(const QString &gruppe, const QString &key, const QString &wert);

// Whether the user's stored values are used: not while the file cannot be
// read, nor while others can change it, a folder it lies in or a folder a
// symbolic link to it passes; it is then neither read nor written. A file
// that cannot be read as settings (a line that is neither a [group],
// key=value nor a ";" or "#" comment) is kept under a new name at its first
// use and a new one started. Each is said once, at the first use. Without
// them what the user chose is not known.
bool Verwendbar();

// Where those messages go (the application shows them); without one only
// the log has them.
using Melder = std::function<void(const QString &text)>;
void SetzeMelder(Melder melder);

// "^1" the file (where a symbolic link leads), "^2" the name the unreadable
// file was kept as, "^3" the number of the line that cannot be read, "^4" it.
QString ResBeiseite();
// "^1" the file.
QString ResNichtGespeichert();
QString ResBesetzt();
QString ResNichtLesbar();
// "^1" the file, "^2" what lies at its lock's name.
QString ResKeineSperrdatei();
// "^1" the file (where a symbolic link leads).
QString ResNichtVertraut();
QString ResVeraendert();

// Forgets the values kept for this run only, the messages given and the
// locks found kept (tests).
void VergissLaufwerte();

} // namespace BenutzerEinstellungen
