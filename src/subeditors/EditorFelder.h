// The kinds of fields the record editors share: a default-value pop-up that
// keeps a stored ID naming no value, a styled text area under its style bar
// with a length cap and a change test on RTF, and a date field with its
// check, tidy-up, day keys and calendar button.
#pragma once

#include "widgets/PopMenues.h"

#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QTextEdit;
class QToolButton;
class QWidget;
class StyleContainer;

// A text field of that name whose typing stops at the length, with the
// spell check where asked.
QLineEdit *NeuesTextfeld(QWidget *eltern, const QString &name, int laenge, bool rechtschreibung);

// The list font of the preferences on screen ("System" and 0 keep the default).
void SetzeListenSchrift(QWidget *liste);

// A default-value pop-up with the administer row. A stored ID that names no
// current value shows no row and is written back unchanged until the user
// picks a row.
class VorgabeWahl
{
public:
    VorgabeWahl(QWidget *eltern, const QString &name, VorgabeArt art, bool leereZeile);

    QComboBox *Pop() const { return m_pop; }
    // Shows the stored ID: its row, the empty row for none, else no row.
    void Zeige(const QString &id);
    // The ID to store: the chosen row's, or the kept one while none is chosen.
    QString Wert() const;
    bool Geaendert(const QString &gespeichert) const;
    // Chooses the first row of that text, ignoring case; else nothing changes.
    void SetzePopWert(const QString &text);

private:
    QComboBox *m_pop;
    bool m_leereZeile;
    QString m_behalten;
};

// The styled text area and its style bar. The change test compares the RTF
// the area gives with the loaded RTF read and written once by our codec, so
// RTF written elsewhere counts as unchanged while its text is.
class StilText : public QObject
{
    Q_OBJECT
public:
    StilText(QWidget *eltern, int maxLaenge, bool rechtschreibung = true);

    QTextEdit *Bereich() const { return m_text; }
    StyleContainer *Stile() const { return m_stile; }
    // Binds the style bar; the window's open handler calls it.
    void Binde();

    // The styled column when it holds text, else the plain one.
    void Lade(const QString &plain, const QString &styled);
    QString Plain() const;
    QString Rtf() const;
    // Plain text and RTF against the stored columns, ignoring case; an empty
    // stored RTF always differs, since the area's RTF never is empty.
    bool Geaendert(const QString &plain, const QString &styled) const;

private:
    void Begrenze();

    QTextEdit *m_text;
    StyleContainer *m_stile;
    int m_maxLaenge;
    int m_erlaubt;
    bool m_begrenzt = false;
};

// A date field: valid when empty or a date of the preference format; leaving
// it rewrites a date in that format; Ctrl+Up/Down step a day; the calendar
// button opens the calendar at its place.
class DatumFeld : public QObject
{
    Q_OBJECT
public:
    // aktiv tells whether input checks are on; geprueft runs after each check.
    DatumFeld(QWidget *eltern, const QString &name, std::function<bool()> aktiv, std::function<void()> geprueft);

    QLineEdit *Feld() const { return m_feld; }
    QToolButton *Kalender() const { return m_kalender; }
    bool OK() const { return m_ok; }
    void Teste();
    // Colours the field by its test; while refused its tooltip says why.
    void Faerbe();
    // Why the field refuses its text; empty while it is valid.
    QString Fehler() const;
    void OeffneKalender();

private:
    QLineEdit *m_feld;
    QToolButton *m_kalender;
    bool m_ok = true;
    std::function<bool()> m_aktiv;
    std::function<void()> m_geprueft;
};
