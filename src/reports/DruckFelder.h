// What the two print settings dialogs share: labelled pop-ups and number
// fields at designed places, their checked values, and their window values
// in the settings store.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace DruckFelder {

// A label; the field it describes takes its text as the name a screen reader
// reads (else a field in a group box is read by the box's caption).
QLabel *Label(QWidget *eltern, const QString &text, const QRect &ort, QWidget *feld = nullptr);
QComboBox *Popup(QWidget *eltern, const QStringList &zeilen, const QRect &ort, const QString &name);
// A single-line field of up to 250 characters (a validator, so a longer
// stored text is shown whole).
QLineEdit *Feld(QWidget *eltern, const QRect &ort, const QString &name);

// The leading whole number of the field ("1200abc" gives 1200, letters 0).
int Wert(const QLineEdit *feld);
// Whether the number lies in von..bis; the field turns light red when not.
bool Pruefe(QLineEdit *feld, int von, int bis);

// Window value n of the key: the stored row (the default row when none is
// stored or the stored one is no row of the pop-up), a stored text (the
// field unchanged when none is stored).
void LadePopup(const QString &key, int n, QComboBox *pop, int standard);
void LadeFeld(const QString &key, int n, QLineEdit *feld);
void Speichere(const QString &key, int n, const QString &text);

} // namespace DruckFelder
