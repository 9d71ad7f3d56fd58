// The columns of the model list from the output field catalogue: the
// catalogue's model fields that may and shall be shown, in catalogue order,
// at most 61 of them.
#pragma once

#include <QStringList>

namespace ModellTitel {

constexpr int MaxSpalten = 61;

struct Spalten {
    QStringList schluessel;     // German field titles, the column keys
    QStringList ueberschriften; // the headings in the running language
};

// False when the catalogue cannot be read.
bool Lese(bool deutsch, Spalten &spalten);

} // namespace ModellTitel
