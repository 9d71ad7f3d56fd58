// The context menus: the edit menu of text fields, the picture menu, the list
// menu of the record lists, the evaluation lists' menu, and the run of menu
// bar commands ("standard entries") they can end with. Pictures and lists get
// the chosen entry's tag back and act on it themselves.
#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class HauptMenue;
class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace CMRoutinen {

// Tags of the entries; 0 for nothing chosen or a menu-bar command.
enum Tag {
    Ausschneiden = 1, Kopieren = 2, Einsetzen = 3,
    BildAusschneiden = 101, BildKopieren, BildEinsetzen, BildExport, BildImport, BildLoeschen, BildVollbild,
    ListeEinfuegen = 201, ListeAendern, ListeLoeschen, ListeKopieren,
};

// The three optional pieces. Off, as designed: text fields keep the
// desktop's own edit menu, and the menus end without menu-bar commands.
struct Schalter {
    bool textMenues = false;
    bool standardEintraege = false;
    bool webBilder = false;
};
Schalter &Einstellungen();

// Shows the menu at the point and gives the chosen entry; tests set their own.
using Auswahl = std::function<QAction *(QMenu &menu, const QPoint &pos)>;
void SetzeAuswahl(Auswahl choose);

QString ResBildExport();
QString ResBildImport();
QString ResBildDelete();

bool ClipboardTextAvailable();
// Cuts the selection to the clipboard by hand: the text before and after it stays.
void ClipboardAusschneiden(QLineEdit *feld);
void ClipboardAusschneiden(QPlainTextEdit *feld);

void EintraegeBearbeiten(QLineEdit *feld, QMenu &menu);
void EintraegeBearbeiten(QPlainTextEdit *feld, QMenu &menu);
void EintraegeStandard(QMenu &menu, HauptMenue &bar);

// Text menus (behind their switch): with or without the standard entries.
void CMEditDialog(QLineEdit *feld, const QPoint &pos);
void CMEditDialog(QPlainTextEdit *feld, const QPoint &pos);
void CMEditModal(QLineEdit *feld, const QPoint &pos);

// The picture menu; the tag chosen, or 0.
int CMBild(bool bildDa, const QPoint &pos);
// The list menu with the entries whose flags are set; the tag chosen, or 0.
int CMListe(bool einfuegen, bool aendern, bool loeschen, bool kopieren, const QPoint &pos);
// The standard entries alone.
void CMStandard(const QPoint &pos);

} // namespace CMRoutinen
