// Spell checking of the model editor's free texts behind a small interface:
// the program checks with the system's Hunspell dictionary for the user's
// language when one is installed; without one nothing is marked. Tests set
// a checker of their own.
#pragma once

#include <QString>

class Rechtschreibung
{
public:
    virtual ~Rechtschreibung();
    // Whether the word is spelt correctly.
    virtual bool Richtig(const QString &wort) = 0;

    // The checker in use: the one set, else the system's dictionary (looked
    // up once), else none.
    static Rechtschreibung *Aktiv();
    // Replaces the checker; nullptr returns to the system's dictionary.
    static void Setze(Rechtschreibung *pruefung);
};
