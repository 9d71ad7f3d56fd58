// One list printed as a paged table: a bold header row on every page, the
// rows cell by cell with the cells' alignment and boldness, columns as wide
// as on screen in the output font plus a gap, cut at the right margin.
#pragma once

#include "Drucken.h"

#include <QList>
#include <QString>

class QAbstractItemView;

namespace Drucken {

class ListenDruck
{
public:
    // A resolution factor of device units per point; the unscaled output
    // size for the font factor.
    ListenDruck(QAbstractItemView *liste, const QString &titel, Ausgabe &ausgabe, int faktor, double schriftGroesse);

    // Lays out every page from page 1 on and draws those to output; ends
    // after the last row, after the printer's last page or when stopped.
    void DruckeDokument();
    // One page; true when it ended full (another page follows).
    bool DruckeSeite(int seite);
    // The left margin, then the right edge of each column.
    QList<int> CalcSpaltenPos() const;
    // The output font at its size against the list's font on screen.
    double GetSchriftFaktor() const;

    int AktZeile = 0;
    int LinkerRandSkaliert = 0;
    int DruckRandSkaliert = 0;
    int SpaltenabstandSkaliert = 0;

private:
    void DruckeUeberschrift(const QList<int> &spalten, int seite);
    void DruckeZeile(const QList<int> &spalten, int y);
    void DruckeNormalZelle(const QList<int> &spalten, int y, int spalte, const QString &text);
    int SpaltenBreiteAmSchirm(int spalte) const;

    QAbstractItemView *m_liste;
    QString m_titel;
    Ausgabe &m_ausgabe;
    int m_faktor;
    double m_schriftGroesse;
};

} // namespace Drucken
