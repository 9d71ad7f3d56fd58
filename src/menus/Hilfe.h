// The help command: the packed help beside the program in our help window,
// else the user guide with the desktop's PDF viewer.
#pragma once

#include <QString>

#include <functional>

class HilfeFenster;

namespace Hilfe {

// The help command of the Help menu.
void Starten();
// Opens the page of the help folder in a new help window (an open one is
// closed first). Does nothing before the help was unpacked.
void HilfeStarten(const QString &datei);
// The open help window, if any.
HilfeFenster *Fenster();
// Removes the unpacked help folder (at quit).
void LoescheHilfeDateien();

// The folder the program looks in for "Help.vv" and "User guide.pdf"
// (unless set: beside the program, then the installed data folder).
void SetzeProgrammOrdner(const QString &folder);

} // namespace Hilfe
