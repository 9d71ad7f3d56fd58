// Reading and saving one default-value list (all rows of Vorgabewerte of one
// kind) and one value's address card.
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace VorgabeDaten {

// The twelve address columns, "ZusatzName" to "ZusatzNotiz", in card order.
constexpr int ZusatzAnzahl = 12;
const std::array<QString, ZusatzAnzahl> &ZusatzSpalten();

struct Zeile {
    QString wert;
    QString id;
    std::array<QString, ZusatzAnzahl> zusatz; // carried through unchanged
};

// The rows of the kind ordered by Wert; nothing when the select failed.
std::optional<QList<Zeile>> Lese(const QString &art);

// Writes the list back as the kind's whole content, in one transaction:
// values no longer in the list are deleted with a tombstone, new ones are
// inserted with Geaendert now and Eingearbeitet the no-date value, changed
// ones get their new text and address and Geaendert now; unchanged rows are
// not touched. Fails (rolled back, false) also when the stored rows cannot
// be read.
bool Speichere(const QString &art, const QList<Zeile> &zeilen);

// One value's address columns; nothing when no row has the ID.
std::optional<std::array<QString, ZusatzAnzahl>> LeseZusatz(const QString &id);
// Writes the address columns of the value (only the note when nurNotiz)
// and the change date, and commits. False when it did not reach the database.
bool SpeichereZusatz(const QString &id, const std::array<QString, ZusatzAnzahl> &zusatz, bool nurNotiz);

} // namespace VorgabeDaten
