// What the model editor needs of windows that other folders build: the
// record editors of its dependent rows, the evaluation windows it refreshes
// after each write, a model's fact sheet and its XML export. The application
// sets them at start; an unset one does nothing, so the editor works alone.
#pragma once

#include "menus/AppBefehle.h"

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

// One record editor of dependent rows (history entry, decoder function,
// spare part, life-cycle event, train entry): a single window.
struct DatensatzEditorZugang {
    // Prepares the window for a new record of the model and shows it.
    std::function<void(const QString &modellId)> SetzeEinfuegen;
    // Loads the record for changing and shows it; the row is the record's
    // row in the model editor's list of its kind, for stepping.
    std::function<void(const QString &id, int zeile)> SetzeAendern;
    // The live window, nullptr while it is not open (never builds it).
    std::function<QWidget *()> Offen;
};

struct ModellEditorDienste {
    DatensatzEditorZugang Historie;
    DatensatzEditorZugang Funktion;
    DatensatzEditorZugang Ersatzteil;
    DatensatzEditorZugang Leben;
    DatensatzEditorZugang Zug;

    // The evaluation charts and lists by window key ("AusgabenGraph",
    // "EinnahmenGraph", "AktWertGraph", "KatPreisGraph", "KaufPreisGraph",
    // "Historie", "Ersatzteile", "Kategorien", "Zugbildung"): each live one is
    // refreshed after the editor wrote model data.
    QHash<QString, EinzelFensterZugang> Auswertungen;

    // The fact sheet and the XML export of one stored model.
    std::function<void(const QString &modellId)> DruckeSteckbrief;
    std::function<void(const QString &modellId)> ExportiereXML;
};

namespace ModellEditor {

// The services of the running program; all empty at start.
ModellEditorDienste &Dienste();

// Sets the model list's editor services (insert, change, hide and show) and
// the refresh after default values were administered.
void VerbindeModellListe();

} // namespace ModellEditor
