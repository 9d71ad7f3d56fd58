// The find dialog: looks for a text in one column or in all columns of a
// list, with one of four comparisons, makes the first matching row the list's
// current row and hands back the search parameter for Find next.
#pragma once

#include <QDialog>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QPushButton;

class Finden : public QDialog
{
    Q_OBJECT
public:
    explicit Finden(QWidget *parent = nullptr);

    // Binds the list to search: fills the column pop-up from its headings.
    void SetzeWert(QAbstractItemView *liste, bool markieren);
    // The search parameter after a hit; empty after Cancel, closing and a
    // search without a hit.
    QString GetWert() const { return m_speicherWert; }

    static QString ResFensterTitel();
    static QString ResFinden();
    static QString ResAlleSpalten();
    static QString ResVergleich(int vergleich); // 0 to 3

    // The whole Find command of a window: creates the dialog, shows it modally
    // and returns its parameter, which the window keeps as its FindeInfo.
    static QString Ausfuehren(QWidget *fenster, QAbstractItemView *liste);

    QComboBox *Spalte() const { return m_spalte; }
    QComboBox *Vergleich() const { return m_vergleich; }
    QLineEdit *Text() const { return m_text; }
    QPushButton *OK() const { return m_ok; }
    QPushButton *Abbrechen() const { return m_abbrechen; }

private:
    void Suche();
    void DimOK();

    QComboBox *m_spalte;
    QComboBox *m_vergleich;
    QLineEdit *m_text;
    QPushButton *m_abbrechen;
    QPushButton *m_ok;
    QAbstractItemView *m_liste = nullptr;
    bool m_markieren = true;
    QString m_speicherWert;
};
