// Page 6, "Lists": the arrow buttons of the output field catalogue.
#include "VoreinMenue.h"

#include "AusgabeListenModell.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>

namespace {

int GewaehlteZeile(const QTableView *liste)
{
    const QModelIndexList zeilen = liste->selectionModel()->selectedRows();
    return zeilen.isEmpty() ? -1 : zeilen.first().row();
}

} // namespace

void VoreinMenue::DimListAus()
{
    const int zeile = GewaehlteZeile(m_ausgabeListe);
    m_hoch->setEnabled(m_ausgabeModell->KannVerschieben(zeile, -1));
    m_tief->setEnabled(m_ausgabeModell->KannVerschieben(zeile, 1));
}

void VoreinMenue::Verschiebe(int richtung)
{
    const int neu = m_ausgabeModell->Verschiebe(GewaehlteZeile(m_ausgabeListe), richtung);
    if (neu < 0)
        return;
    m_dirty.ausListe = true;
    // The selection follows the moved row, and so do the arrows: repeated
    // presses stop at the edge of the field's area.
    const QModelIndex index = m_ausgabeModell->index(neu, 0);
    m_ausgabeListe->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_ausgabeListe->scrollTo(index);
    DimListAus();
}
