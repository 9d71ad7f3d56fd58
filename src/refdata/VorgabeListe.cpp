/*
 * Converts between VorgabeDaten::Zeile and WertListe rows. The value is the item text. The record
 * ID and the address columns sit under two user roles, so Zeilen gives back each row with its
 * hidden cells unchanged. Inserting and deleting change only the list. The caller writes the whole
 * list through Zeilen, as the preferences page and VorgabeVerwalten do.
 */
#include "VorgabeListe.h"

#include "db/VorgabeVerwendung.h"
#include "WertListe.h"

#include "core/GlobaleDaten.h"
#include "core/Resourcen.h"
#include "db/UniqueID.h"
#include "widgets/DialogDienst.h"

namespace VorgabeListe {

namespace {

// The hidden cells of a row: the record ID and the twelve address columns.
constexpr int IdRolle = Qt::UserRole;
// Holds a QStringList copy of the row's zusatz array.
constexpr int ZusatzRolle = Qt::UserRole + 1;

QListWidgetItem *NeueZeile(WertListe *liste, const VorgabeDaten::Zeile &z, bool editierbar)
{
    auto *eintrag = new QListWidgetItem(z.wert, liste);
    if (editierbar)
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsEditable);
    eintrag->setData(IdRolle, z.id);
    eintrag->setData(ZusatzRolle, QStringList(z.zusatz.begin(), z.zusatz.end()));
    return eintrag;
}

} // namespace

void Fuelle(WertListe *liste, const QList<VorgabeDaten::Zeile> &zeilen, bool editierbar)
{
    liste->clear();
    for (const VorgabeDaten::Zeile &z : zeilen)
        NeueZeile(liste, z, editierbar);
}

QList<VorgabeDaten::Zeile> Zeilen(const WertListe *liste)
{
    QList<VorgabeDaten::Zeile> zeilen;
    for (int i = 0; i < liste->count(); ++i) {
        const QListWidgetItem *eintrag = liste->item(i);
        VorgabeDaten::Zeile z{eintrag->text(), eintrag->data(IdRolle).toString(), {}};
        const QStringList zusatz = eintrag->data(ZusatzRolle).toStringList();
        // value(k) yields an empty string past the list's end. So a row stored with no address
        // columns, such as a new row, still gets ZusatzAnzahl entries, all empty.
        for (int k = 0; k < VorgabeDaten::ZusatzAnzahl; ++k)
            z.zusatz[k] = zusatz.value(k);
        zeilen.append(z);
    }
    return zeilen;
}

QListWidgetItem *FuegeNeuEin(WertListe *liste)
{
    // The new row gets its record ID now, so Zeilen can return it before anything is saved.
    QListWidgetItem *eintrag =
        NeueZeile(liste, {Resourcen::ResNeuEintrag(), Hilfsroutinen::GetUniqueID(), {}}, true);
    // Sorting may move the row, so the code keeps the item pointer instead of a row index.
    liste->sortItems();
    liste->setCurrentItem(eintrag);
    liste->scrollToItem(eintrag);
    liste->editItem(eintrag);
    return eintrag;
}

bool LoescheGewaehlte(WertListe *liste, QWidget *fenster)
{
    const QList<QListWidgetItem *> gewaehlt = liste->selectedItems();
    if (gewaehlt.isEmpty())
        return false;
    QListWidgetItem *eintrag = gewaehlt.first();
    // Only the first selected row is checked and removed. The usage check goes by record ID.
    if (VorgabeVerwendung::IstVerwendet(eintrag->data(IdRolle).toString())) {
        WidgetDienste::Dialoge()->Meldung(fenster, QMessageBox::Warning, GlobaleDaten::ProgName(),
                                          Resourcen::ResVorgabeVorhanden().replace(u'\r', u'\n'), QMessageBox::Ok);
        return false;
    }
    // Deleting the item takes it out of the list. The database changes only when the caller saves.
    delete eintrag;
    return true;
}

} // namespace VorgabeListe
