/*
 * Continues a stored search. It reads the parameter text, searches from the row after the stored
 * hit and writes the parameter back with the new row. After a miss it writes -1, so the next call
 * starts at row 0.
 */
#include "ErneutFinden.h"

#include "widgets/ListenSuche.h"

#include <QAbstractItemView>
#include <QApplication>

namespace ErneutFinden {

QString ErneutFinden(QAbstractItemView *liste, const QString &parameter)
{
    if (parameter.isEmpty() || !liste) {
        QApplication::beep();
        return {};
    }
    ListenSuche::Parameter p = ListenSuche::Parameter::Lese(parameter);
    // Suche in the find dialog stores the text as typed, so it is upper-cased here.
    p.text = p.text.toUpper();
    const int treffer = ListenSuche::SucheAb(liste, p.zeile + 1, p.spalte, p.vergleich, p.text);
    if (treffer < 0) {
        QApplication::beep();
        p.zeile = -1;
    } else {
        p.zeile = treffer;
        ListenSuche::Markiere(liste, treffer, p.markieren);
    }
    return p.Schreibe();
}

} // namespace ErneutFinden
