// What the model list hands to windows and services that other folders
// build: the model editor, the sync server, printing, fact sheets, export and
// import. Each is a function that the application sets once it exists; until
// then the call does nothing, so the list works on its own.
#pragma once

#include <QString>

#include <array>
#include <functional>

class QAbstractItemView;

struct ModellListeDienste {
    // The model editor: change the model of a list row (its ID and the row,
    // for stepping to the neighbours), or insert a new model preset with the
    // search text and the positions of dealer, railway, era, maker, place,
    // rating and category levels 1 to 5.
    std::function<void(const QString &id, int zeile)> SetzeAendern;
    std::function<void(const QString &baureihe, const std::array<int, 11> &positionen)> SetzeEinfuegen;
    // Hides (false) or shows (true) the editor around a hand-off.
    std::function<void(bool zeigen)> ZeigeEditor;

    // The phone sync server: started (true) or stopped (false).
    std::function<void(bool starten)> SyncServerRestart;

    // Printing and PDF of the list under a title, fact sheets of its models.
    std::function<void(QAbstractItemView *liste, const QString &titel)> DruckeListe;
    std::function<void(QAbstractItemView *liste, const QString &titel)> ExportiereListePDF;
    std::function<void(QAbstractItemView *liste)> DruckeSteckbrief;
    // True while a print, PDF or fact-sheet run is going: the three commands
    // are off meanwhile.
    std::function<bool()> DruckLaeuft;
    // Export of the list ("Datei", "Excel", "Clipboard", "XML", "HTML"):
    // the whole list when alle is true, else asking for the selected rows or
    // the whole list when rows are selected; import windows ("Datei",
    // "Excel", "Clipboard", "XML"), which refresh the list themselves.
    std::function<void(const QString &art, QAbstractItemView *liste, bool alle)> Exportiere;
    std::function<void(const QString &art)> Importiere;
};

namespace ModellListe {

// The services of the running program; all empty at start.
ModellListeDienste &Dienste();

} // namespace ModellListe
