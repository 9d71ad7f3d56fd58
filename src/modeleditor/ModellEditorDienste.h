// What the model editor hands to the windows other folders build: the model
// list's Insert and Change reach the editor, and the editor reaches the
// record editors of its four lists and the link and note dialogs. Each hook
// is set by the application; until then a call does nothing (a dialog
// answers Cancel).
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ModellEditor {

// The four kinds of dependent records the editor lists.
enum class ListenArt { Historie, Funktion, Leben, Zug };

} // namespace ModellEditor

struct ModellEditorDienste {
    // The record editor of a kind, hidden, prepared and shown: for a new
    // record of the model, or for the record of a list row (its ID and the
    // row, from which it steps through the editor's ID and count getters).
    std::function<void(ModellEditor::ListenArt art, const QString &modellId)> SetzeEinfuegen;
    std::function<void(ModellEditor::ListenArt art, const QString &id, int zeile)> SetzeAendern;
    // The modal link dialog: title, address and text; true when closed with OK.
    std::function<bool(QWidget *parent, QString &titel, QString &url, QString &text)> URLEingabe;
    // The modal note dialog preset with title, plain text and styled text
    // (RTF); true when closed with OK, the three texts then hold its values.
    std::function<bool(QWidget *parent, QString &titel, QString &text, QString &styled)> NotizBearbeiten;
    // The model list and the open evaluation lists and charts, after a copy.
    std::function<void()> AktualisiereFenster;
};

namespace ModellEditor {

// The services of the running program; all empty at start.
ModellEditorDienste &Dienste();

// Sets the model list's editor services (insert, change, hide and show).
void VerbindeModellListe();

} // namespace ModellEditor
