/*
 * Reads and writes the search parameter, compares one cell with the search text, scans a view's
 * model row by row for the first match and marks the row found. SucheAb upper-cases both the cell
 * and the search text before Passt compares them, so matches ignore case as far as toUpper does.
 */
#include "ListenSuche.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

using namespace Qt::Literals::StringLiterals;

namespace ListenSuche {

namespace {

// The int cast drops a fraction: "2.7" gives 2; a missing or unreadable field gives 0.
int LeseZahl(const QString &feld)
{
    bool ok = false;
    const int zahl = int(feld.trimmed().toDouble(&ok));
    return ok ? zahl : 0;
}

} // namespace

Parameter Parameter::Lese(const QString &text)
{
    Parameter p;
    const QStringList felder = text.split(u',');
    p.spalte = LeseZahl(felder.value(0));
    p.vergleich = LeseZahl(felder.value(1));
    p.zeile = LeseZahl(felder.value(2));
    p.markieren = felder.value(3) == "1"_L1;
    // The rest is joined again so the text may hold commas: "2,1,5,1,a,b" gives the text "a,b".
    p.text = felder.size() > 4 ? felder.mid(4).join(u',') : QString();
    return p;
}

QString Parameter::Schreibe() const
{
    return u"%1,%2,%3,%4,"_s.arg(spalte).arg(vergleich).arg(zeile).arg(markieren ? 1 : 0) + text;
}

bool Passt(const QString &zelle, const QString &suche, int vergleich)
{
    switch (vergleich) {
    case IstGleich:
        return zelle == suche;
    case Enthaelt:
        return zelle.contains(suche);
    case BeginntMit:
        return zelle.startsWith(suche);
    case EndetMit:
        return zelle.endsWith(suche);
    default:
        // An unknown comparison matches no cell.
        return false;
    }
}

int SucheAb(const QAbstractItemView *liste, int ab, int spalte, int vergleich, const QString &suchText)
{
    const QAbstractItemModel *modell = liste ? liste->model() : nullptr;
    if (!modell)
        return -1;
    const int spalten = modell->columnCount();
    // Column 1 gives -1, which the next check refuses.
    const int erste = spalte == 0 ? 0 : spalte - 2;
    const int letzte = spalte == 0 ? spalten - 1 : spalte - 2;
    if (erste < 0 || letzte >= spalten)
        return -1; // a column the list no longer has
    const QString suche = suchText.toUpper();
    // A negative start begins at the first row.
    for (int zeile = qMax(ab, 0); zeile < modell->rowCount(); ++zeile) {
        for (int c = erste; c <= letzte; ++c) {
            if (Passt(modell->index(zeile, c).data().toString().toUpper(), suche, vergleich))
                return zeile;
        }
    }
    return -1;
}

void Markiere(QAbstractItemView *liste, int zeile, bool markieren)
{
    const QModelIndex index = liste->model()->index(zeile, 0);
    QItemSelectionModel *auswahl = liste->selectionModel();
    // Makes the whole row current and selected; without markieren it is deselected again and stays
    // only current.
    auswahl->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!markieren)
        auswahl->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    liste->scrollTo(index);
}

} // namespace ListenSuche
