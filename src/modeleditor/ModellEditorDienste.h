// What the model editor needs of windows that other folders build: the
// record editors of its dependent rows, the link and note dialogs, the
// evaluation windows it refreshes after each write, a model's fact sheet and
// its XML export. The application sets them at start; an unset one does
// nothing (a dialog answers Cancel), so the editor works alone.
#pragma once

#include "menus/AppBefehle.h"

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace ModellEditor {

// The four kinds of dependent records the editor lists.
enum class ListenArt { Historie, Funktion, Leben, Zug };

} // namespace ModellEditor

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

    // The modal link dialog: title, address and text; true when closed with OK.
    std::function<bool(QWidget *parent, QString &titel, QString &url, QString &text)> URLEingabe;
    // The modal note dialog preset with title, plain text and styled text
    // (RTF); true when closed with OK, the three texts then hold its values.
    std::function<bool(QWidget *parent, QString &titel, QString &text, QString &styled)> NotizBearbeiten;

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

// The model list and every live evaluation window rebuild themselves after
// the editor wrote model data.
void AktualisiereFenster();
// Closes the live record editors of dependent rows.
void SchliesseUnterfenster();

} // namespace ModellEditor
