// Finding a text in the cells of any list: the search parameter that a window
// keeps between Find and Find next, the cell comparison, and marking the row
// found. Works on the list's headings and display texts only, so every list
// of the program can use it.
#pragma once

#include <QString>

class QAbstractItemView;

namespace ListenSuche {

// The comparisons, in the order of the find dialog's pop-up.
enum Vergleich { IstGleich = 0, Enthaelt = 1, BeginntMit = 2, EndetMit = 3 };

// Column, comparison, row of the last hit, select flag and text, written as
// "column,comparison,row,flag,text"; the text is everything after the fourth
// comma. Column 0 means all columns, c >= 2 list column c - 2.
struct Parameter {
    int spalte = 0;
    int vergleich = Enthaelt;
    int zeile = -1;
    bool markieren = true;
    QString text;

    static Parameter Lese(const QString &text);
    QString Schreibe() const;
};

// Whether the upper-cased cell matches the upper-cased search text.
bool Passt(const QString &zelle, const QString &suche, int vergleich);

// The first row from `ab` on with a matching cell among the searched columns
// (all of them for column 0, else column spalte - 2); -1 when none. Only the
// list's own columns are searched, never a value kept behind them.
int SucheAb(const QAbstractItemView *liste, int ab, int spalte, int vergleich, const QString &suchText);

// Makes the row the list's current row, shown, and selected or not.
void Markiere(QAbstractItemView *liste, int zeile, bool markieren);

} // namespace ListenSuche
