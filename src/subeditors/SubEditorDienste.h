// What the record editors need of the model editor: the record ID of a row
// and the row count of its four lists, and its refresh after a write. The
// application sets them once the model editor exists; until then an editor
// steps nowhere and refreshes nothing.
#pragma once

#include "subeditors/DatensatzEditor.h"

#include <QString>

#include <functional>

namespace SubEditoren {

enum class ModellListe { Historie, Funktionen, Leben, Zug };

struct ModellEltern {
    std::function<QString(ModellListe liste, int zeile)> id;
    std::function<int(ModellListe liste)> anzahl;
    std::function<void()> aktualisiere;
    std::function<void()> geschlossen;
};
ModellEltern &Modell();

// The model editor's list as an editor's parent, asked at each call.
ElternListe ElternImModell(ModellListe liste);

// What the model editor calls: the record editor of a list hidden, prepared
// for a new record of the model or for the record of a list row, and shown;
// the open editor of a list (nullptr when none is).
void OeffneEinfuegen(ModellListe liste, const QString &modellId);
void OeffneAendern(ModellListe liste, const QString &id, int zeile);
DatensatzEditor *Offen(ModellListe liste);
// The open editor of that name ("Historie", "Ersatzteil", "Funktion",
// "Leben", "Zug"), the stem of its window keys.
DatensatzEditor *Offen(const QString &name);

// The modal link and note dialogs; true when closed with OK, the texts then
// hold their values. The note dialog is preset with the texts given.
bool LinkDialog(QWidget *parent, QString &titel, QString &url, QString &text);
bool NotizDialog(QWidget *parent, QString &titel, QString &plainText, QString &styledText);

// Whether either window key of the editor is marked open.
bool IstOffen(const QString &name);

// Closes every open record editor without writing or asking: before the
// model editor steps to another model or exports, and before a database switch.
void SchliesseAlle();

} // namespace SubEditoren
