// Helpers every window uses: input field tests and colours, keyboard stepping
// of dates and counts, select-all, dialog preparation, the animated wait
// cursor, type-ahead in lists and the alternating row colour.
#pragma once

#include "sql/RecordSet.h"

#include <QColor>
#include <QCursor>
#include <QDateTime>
#include <QFont>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

class QAbstractItemView;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTextEdit;
class QTimer;
class QWidget;

namespace DialogHilfsroutinen {

// Field colours: acceptable, not acceptable, holding a formula.
QColor Weiss();
QColor HellRot();
QColor HellGelb();
QColor Schwarz();

// The designed fonts: the application's family at the designed point size,
// given as pixels so that labels fit their 72-dpi geometry.
QFont Schrift(int designedSize, bool bold = false);
constexpr int SystemGroesse = 12;

// Field tests: each overwrites the flag with the result for the current text.
void DatumTesten(const QLineEdit *field, bool &valid);
void ZahlTesten(const QLineEdit *field, bool &valid, bool emptyResult);
void PositivZahlTesten(const QLineEdit *field, bool &valid, bool emptyResult);
void PreisTesten(const QLineEdit *field, bool &valid);

// Background white when valid, light red otherwise; light yellow for a formula.
void SetzeTextFehler(QLineEdit *field, bool valid);
void SetzeTextFormel(QLineEdit *field);
// Why a date field refuses its text: the value and the date form of the
// preferences, worded as the import words a refused cell.
QString ResKeinDatum();
QString DatumFehler(const QString &text);
// SetzeTextFehler for a date field; while the field is refused its tooltip
// says why (date fields carry no help tag of their own).
void SetzeDatumFehler(QLineEdit *field, bool valid);

// Ctrl+Up / Ctrl+Down one day later / earlier (an empty field gets today).
// Returns whether the key was handled.
bool AendereDatum(int key, Qt::KeyboardModifiers modifiers, QLineEdit *field);
// Ctrl+Up / Ctrl+Down adds / subtracts one (an empty field becomes "1").
bool AendereAnzahl(int key, Qt::KeyboardModifiers modifiers, QLineEdit *field);
// A count's text stepped by one, kept within what a four-digit count field
// holds (0 to 9999).
QString AnzahlSchritt(const QString &text, int step);
// Lets Ctrl+Up/Down step the field's date or count while it has the focus.
void InstalliereDatumSchritt(QLineEdit *field);
void InstalliereAnzahlSchritt(QLineEdit *field);

// Whether the field shows another date than the stored one (a null or
// pre-1716 value is the no-date value, shown as the empty text).
bool IsGeaendertDatum(const QDateTime &stored, const QLineEdit *field);
inline bool IsGeaendertDatum(const RecordSet &record, const QString &column, const QLineEdit *field)
{
    return IsGeaendertDatum(record.date(column), field);
}

void AllesSelektieren(QLineEdit *field);
void AllesSelektieren(QAbstractItemView *list);
void AllesSelektieren(QTextEdit *area);

// Tool buttons (the bevel buttons) stop taking the keyboard focus, so Tab
// moves between fields only. Does nothing before the settings store exists.
void DialogPrepare(QWidget *window, QPushButton *ok = nullptr, QPushButton *cancel = nullptr);

// The designed Cancel and OK buttons of a pop-up: Escape rejects, Return
// presses OK (the default button), whose action the caller connects.
struct OkAbbrechenKnoepfe {
    QPushButton *ok;
    QPushButton *abbrechen;
};
OkAbbrechenKnoepfe NeueOkAbbrechen(QDialog *dialog, const QRect &ok, const QRect &cancel, const QString &cancelName);

// A filter bar's label at its designed place, widened where the font needs
// more room for its text; a pop-up named for lookup and for assistive tools.
QLabel *NeuesEtikett(QWidget *inhalt, const QString &name, const QString &text, const QRect &ort);
QComboBox *NeuesPopup(QWidget *inhalt, const QString &name, const QRect &ort, const QString &zugang);

// The animated wait cursor: three frames shared by all windows.
QCursor WarteCursorSet(QTimer &timer);
QCursor WarteCursorNext();
std::optional<QCursor> WarteCursorReset(QTimer &timer);
int AktWarteCursor();
// The application-wide cursor; none restores the standard arrow.
void SetzeAppCursor(const std::optional<QCursor> &cursor);

// Scrolls the list so that the first row whose first cell starts with the
// key (ignoring case) is the top row; the selection stays.
bool ListSprung(const QString &key, QAbstractItemView *list);
// Keys typed into the list only scroll it: a character goes to ListSprung,
// found or not, and the arrow, page, Home and End keys do nothing, so the
// selection stays as the mouse made it. Tab, Return and Escape still reach
// the window.
void InstalliereListSprung(QAbstractItemView *list);
// Headings no longer sort on a click.
void SetNichtSortieren(QTableView *list);

// Remembers the rows of the five category pop-ups in elements 1..5.
void SetzeLetztKategorie(const std::array<QComboBox *, 5> &popups, std::array<int, 6> &choices);
void SetzeLetztKategorie(int value, std::array<int, 6> &choices);

// The list colour for even rows while the alternating background is on.
std::optional<QColor> ListenHintergrund(int row);

} // namespace DialogHilfsroutinen
