// The rows of a default-value list in the one-column list of the editors:
// the value shown and edited in place, its record ID and its address
// columns carried in the item, so that saving the list keeps them.
#pragma once

#include "db/VorgabeDaten.h"

class QListWidgetItem;
class QWidget;
class WertListe;

namespace VorgabeListe {

// Replaces the rows; editable ones when asked.
void Fuelle(WertListe *liste, const QList<VorgabeDaten::Zeile> &zeilen, bool editierbar = true);
// The rows as shown, top to bottom.
QList<VorgabeDaten::Zeile> Zeilen(const WertListe *liste);
// Appends "New" under a new record ID, sorts and opens it for editing.
QListWidgetItem *FuegeNeuEin(WertListe *liste);
// Takes the selected value out of the list unless a record uses it, which
// the message in the window says instead. Whether a row was taken out.
bool LoescheGewaehlte(WertListe *liste, QWidget *fenster);

} // namespace VorgabeListe
