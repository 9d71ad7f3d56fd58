// File > Export of a list window (text file, clipboard, spreadsheet, XML,
// HTML) and the model editor's XML export of its model: the question about
// the selected rows, the save dialog, the progress window and the message
// of a failed export around the window-free formats.
#pragma once

#include <QString>

class QAbstractItemView;
class QWidget;

namespace ExportDialoge {

// The export of that kind ("Datei", "Clipboard", "Excel", "XML", "HTML")
// of the list's rows. With rows selected and alle false the user chooses
// between the selected rows and the whole list first; Cancel ends it.
void Exportiere(const QString &art, QAbstractItemView *liste, bool alle = false);
// The XML export of one model.
void ExportiereModell(const QString &modellId, QWidget *parent);

// 0 cancelled, 1 the selected rows, 2 the whole list: asks only when rows
// are selected and alle is false.
int TesteMarkiert(QAbstractItemView *liste, bool alle);
// True while an export runs; a second one does not start meanwhile.
bool Laeuft();

} // namespace ExportDialoge
