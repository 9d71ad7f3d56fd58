// The changes to the five-level category tree: a new entry with copies of a
// sibling's sub-tree, a new text, and the deletion of an entry with its
// sub-tree. Each change is one transaction; the walks stop at level 5 and
// never follow a cycle in MotherNummer.
#pragma once

#include <QString>

#include <optional>

namespace KategorienBaum {

constexpr int Ebenen = 5;

// Inserts the entry "New" on the level under the mother ("Top" on level 1)
// and, when a source is given, copies of the source's descendants under it.
// Returns the new entry's Nummer; nothing when it failed (rolled back).
std::optional<QString> FuegeEin(int ebene, const QString &mutter, const QString &quelle, const QString &text);

enum class Loeschen { Geloescht, Verwendet, Fehler };
// Deletes the entry with all its descendants, each leaving a tombstone;
// refused when a model uses the entry or any of its descendants.
Loeschen Loesche(const QString &nummer);

// Stores the entry's new text with Geaendert now; false when it failed.
bool Umbenenne(const QString &nummer, const QString &text);

} // namespace KategorienBaum
