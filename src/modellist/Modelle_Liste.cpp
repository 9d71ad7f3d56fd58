// The list of the main window: its columns, its fill, the enabling of the
// four buttons, the hand-off to the model editor, delete, copy, the keys and
// the context menu.
#include "Modelle.h"

#include "core/Debug.h"
#include "core/DoEvents.h"
#include "core/GlobaleDaten.h"
#include "core/Resourcen.h"
#include "db/Datenbank.h"
#include "db/ModellKopieren.h"
#include "modellist/ModellListeDienste.h"
#include "modellist/ModellListeEinstellungen.h"
#include "modellist/ModellListeFuellen.h"
#include "modellist/ModellListenDaten.h"
#include "modellist/ModellListenModell.h"
#include "sql/Savepoint.h"
#include "sql/TransactionScope.h"
#include "db/ModellLoeschen.h"
#include "db/ModellTitel.h"
#include "widgets/CopyListe.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterMenue.h"
#include "widgets/FensterRoutinen.h"
#include "widgets/Meldungen.h"
#include "widgets/WidgetEinstellungen.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Entry IDs for the context menu. Each one travels in its QAction's data and comes back to
// KontextBefehl, so the values only have to differ from one another.
enum Kontext { KontextEinfuegen = 201, KontextAendern = 202, KontextLoeschen = 203, KontextKopieren = 204 };

} // namespace

// When the caption query fails, the method returns before anything changes, m_titelNamen included,
// so FuelleListe keeps querying the old columns.
void Modelle::ErstelleModellTitel()
{
    ModellTitel::Spalten spalten;
    if (!ModellTitel::Lese(GlobaleDaten::VarianteDeutsch(), spalten))
        return; // the list keeps its columns
    m_titelNamen = spalten.schluessel;
    QString breiten;
    // Collects the current widths as a comma list. For example, three columns of 80, 120 and 60
    // pixels give "80,120,60".
    for (int c = 0; c < m_modell->columnCount(); ++c)
        breiten += (c ? u","_s : QString()) + QString::number(m_liste->columnWidth(c));
    QString gespeichert;
    WidgetEinstellungen *einstellungen = WidgetDienste::Einstellungen();
    // Counted before SetzeTitel, so that only a list that had no columns yet takes the widths
    // stored for the window under value 1.
    const bool erstesMal = m_modell->columnCount() == 0;
    if (erstesMal && einstellungen && einstellungen->GetFensterWert(u"Modelle"_s, 1, gespeichert))
        breiten = gespeichert.remove(u'%').remove(u'*');
    m_modell->SetzeTitel(spalten.ueberschriften);
    // Widths that no longer fit the columns (or none at all) become equal
    // widths; without columns there is nothing to share out.
    FensterRoutinen::TesteSpaltenWerte(m_liste, breiten);
}

// Refills the list from the database. m_fuellt stays true for the whole fill. The caption keys,
// the filter and the chosen train make up the query.
void Modelle::FuelleListe()
{
    m_fuellt = true;
    Debug::SchreibeDebug(u"Modelle"_s);
    SetzeLetztWerte();
    DimAktualisiere();
    QHeaderView *kopf = m_liste->horizontalHeader();
    // The sort indicator is read before Leeren so that the user's sort survives the refill.
    const int sortSpalte = kopf->sortIndicatorSection(); // -1: the order of the query
    const Qt::SortOrder richtung = kopf->sortIndicatorOrder();
    m_modell->Leeren();
    ModellListenDaten daten;
    // Index 0 of the train pop-up means no train, which is passed on as an empty string.
    const QString zug = m_zug->currentIndex() > 0 ? m_zug->currentData().toString() : QString();
    const bool ok = ModellListeFuellen::Fuelle(m_titelNamen, Filter(), zug, daten);
    // The font and row height change only after a successful fill. For example, a font 16 pixels
    // high gives rows 20 pixels high. The data is handed to the model in either case.
    if (ok) {
        const QFont schrift = ModellListeEinstellungen::ListenSchrift();
        m_liste->setFont(schrift);
        // One line per row, as high as the font asks.
        m_liste->verticalHeader()->setDefaultSectionSize(QFontMetrics(schrift).height() + 4);
    }
    m_modell->SetzeDaten(std::move(daten));
    AnzahlAusgabe();
    Debug::SchreibeDebug(u"Modelle Ende"_s);
    // The saved column may not exist any more after ErstelleModellTitel changed the columns, so it
    // is range-checked before sorting.
    if (sortSpalte >= 0 && sortSpalte < m_modell->columnCount())
        m_modell->sort(sortSpalte, richtung);
    m_fuellt = false;
}

// False when there is no settings object, so the buttons then behave as if no editor were open.
bool Modelle::EditorOffen() const
{
    WidgetEinstellungen *einstellungen = WidgetDienste::Einstellungen();
    return einstellungen
           && (einstellungen->IstOffen(u"ModelleAendern"_s) || einstellungen->IstOffen(u"ModelleEinfuegen"_s));
}

// Change and Copy need exactly one selected row, and Delete needs one or more. For example, three
// selected rows enable only Delete and Insert. An open editor disables all four buttons.
void Modelle::DimButtons()
{
    const int n = int(m_liste->selectionModel()->selectedRows().size());
    m_aendern->setEnabled(n == 1);
    m_loeschen->setEnabled(n >= 1);
    m_kopieren->setEnabled(n == 1);
    if (EditorOffen()) {
        for (QPushButton *knopf : {m_aendern, m_einfuegen, m_loeschen, m_kopieren})
            knopf->setEnabled(false);
    } else {
        m_einfuegen->setEnabled(true);
    }
    // Delete in the Edit menu follows the Delete button.
    WidgetDienste::Menue()->AktualisiereMenues();
}

// Returns the smallest selected row, whatever order the rows were selected in, or -1 when nothing
// is selected. For example, rows 7, 2 and 5 give 2.
int Modelle::AktuelleZeile() const
{
    int erste = -1;
    for (const QModelIndex &index : m_liste->selectionModel()->selectedRows())
        erste = erste < 0 ? index.row() : qMin(erste, index.row());
    return erste;
}

// Turning off Insert and Change comes first, because eventFilter and ListenTaste read a disabled
// Insert button as "editor open". The editor is hidden while it is given the model's ID and row,
// then shown again. Each service may be unset and is only called when present.
void Modelle::Aendere()
{
    const int zeile = AktuelleZeile();
    if (zeile < 0)
        return;
    m_einfuegen->setEnabled(false);
    m_aendern->setEnabled(false);
    const ModellListeDienste &dienste = ModellListe::Dienste();
    if (dienste.ZeigeEditor)
        dienste.ZeigeEditor(false);
    if (dienste.SetzeAendern)
        dienste.SetzeAendern(GetID(zeile), zeile);
    if (dienste.ZeigeEditor)
        dienste.ZeigeEditor(true);
    m_liste->selectionModel()->select(m_modell->index(zeile, 0),
                                      QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

// Works without a selection. The eleven pop-up positions go to SetzeEinfuegen in this fixed order,
// together with the text of the m_baureihe field.
void Modelle::Einfuege()
{
    m_einfuegen->setEnabled(false);
    m_aendern->setEnabled(false);
    const ModellListeDienste &dienste = ModellListe::Dienste();
    if (dienste.ZeigeEditor)
        dienste.ZeigeEditor(false);
    if (dienste.SetzeEinfuegen) {
        const std::array<int, 11> positionen = {
            m_haendler->currentIndex(),     m_gesellschaft->currentIndex(), m_epoche->currentIndex(),
            m_hersteller->currentIndex(),   m_ort->currentIndex(),          m_bewertung->currentIndex(),
            m_kategorie[0]->currentIndex(), m_kategorie[1]->currentIndex(), m_kategorie[2]->currentIndex(),
            m_kategorie[3]->currentIndex(), m_kategorie[4]->currentIndex()};
        dienste.SetzeEinfuegen(m_baureihe->text(), positionen);
    }
    if (dienste.ZeigeEditor)
        dienste.ZeigeEditor(true);
    // Only the topmost selected row is deselected here.
    if (const int zeile = AktuelleZeile(); zeile >= 0)
        m_liste->selectionModel()->select(m_modell->index(zeile, 0),
                                          QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    DimButtons();
}

// Nothing happens unless the user confirms. The IDs are all read before anything is deleted, so
// the row numbers still match the model.
void Modelle::Loesche()
{
    LoeschMeldung frage(this);
    frage.exec();
    if (!frage.GetOKGedrueckt())
        return;
    // From the last selected row up, as the models were always deleted.
    QList<int> zeilen;
    for (const QModelIndex &index : m_liste->selectionModel()->selectedRows())
        zeilen.append(index.row());
    // The rows are sorted in descending order, so rows 2, 9 and 5 are deleted as 9, 5, 2.
    std::sort(zeilen.begin(), zeilen.end(), std::greater<>());
    QStringList ids;
    for (int zeile : zeilen)
        ids.append(GetID(zeile));
    if (!ModellLoeschen::LoescheModelle(ids))
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, ResFensterTitel(), ResLoeschFehler(),
                                          QMessageBox::Ok);
    // The list is refreshed even after a failure, so it shows whatever remains in the database.
    Aktualisiere();
}

void Modelle::KopiereModell()
{
    if (const int zeile = AktuelleZeile(); zeile >= 0)
        KopiereModell(GetID(zeile));
}

// A model that no longer exists gives false without a message. An empty new ID counts as a failed
// copy and raises the warning. The list is not refreshed here, which lets KopiereEingefuegt copy
// many models and refresh only once.
bool Modelle::KopiereOhneAktualisieren(const QString &id)
{
    if (!DBInterface::DBAvailModellID(id))
        return false; // copied before the model was deleted: nothing to copy
    if (ModellKopieren::KopiereModell(id).isEmpty()) {
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, ResFensterTitel(), ResKopierFehler(),
                                          QMessageBox::Ok);
        return false;
    }
    return true;
}

void Modelle::KopiereModell(const QString &id)
{
    KopiereOhneAktualisieren(id);
    Debug::SchreibeDebug(u"Modelle kopieren Aktualisiere"_s);
    Aktualisiere();
}

void Modelle::KopiereEingefuegt(const QStringList &ids)
{
    {
        // One transaction for the paste; a model that cannot be copied is left out alone.
        TransactionScope scope(GlobaleDaten::Datenbank.get());
        for (const QString &id : ids) {
            Savepoint teil(GlobaleDaten::Datenbank.get());
            if (!KopiereOhneAktualisieren(id))
                teil.setFailed();
        }
        scope.end();
    }
    Debug::SchreibeDebug(u"Modelle kopieren Aktualisiere"_s);
    Aktualisiere();
}

// Key presses on the list always go to ListenTaste. While Insert is disabled, only left presses
// and double clicks on the viewport are swallowed, so other buttons still reach the list.
bool Modelle::eventFilter(QObject *objekt, QEvent *event)
{
    const bool gesperrt = !m_einfuegen->isEnabled(); // the editor is open
    if (objekt == m_liste && event->type() == QEvent::KeyPress)
        return ListenTaste(static_cast<QKeyEvent *>(event));
    if (objekt == m_liste->viewport() && gesperrt
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        // While the editor is open, clicks leave the selection alone.
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    }
    return QMainWindow::eventFilter(objekt, event);
}

// While the editor is open, Right, Up and Down are swallowed so the selection cannot move; Left
// and other keys are not blocked. A single printable character typed without Ctrl, such as "M",
// jumps through ListSprung. Ctrl combinations return false, so shortcuts such as Copy still reach
// the list.
bool Modelle::ListenTaste(QKeyEvent *event)
{
    const int taste = event->key();
    if (!m_einfuegen->isEnabled() && (taste == Qt::Key_Right || taste == Qt::Key_Up || taste == Qt::Key_Down))
        return true;
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier))
        return DialogHilfsroutinen::ListSprung(text, m_liste);
    return false;
}

// The entries follow the enabled state of the buttons in a fixed order. A disabled list gives no
// entries.
QList<int> Modelle::KontextEintraege() const
{
    QList<int> eintraege;
    if (!m_liste->isEnabled())
        return eintraege;
    if (m_einfuegen->isEnabled())
        eintraege.append(KontextEinfuegen);
    if (m_aendern->isEnabled())
        eintraege.append(KontextAendern);
    if (m_loeschen->isEnabled())
        eintraege.append(KontextLoeschen);
    if (m_kopieren->isEnabled())
        eintraege.append(KontextKopieren);
    return eintraege;
}

void Modelle::KontextBefehl(int eintrag)
{
    switch (eintrag) {
    case KontextEinfuegen: Einfuege(); break;
    case KontextAendern: Aendere(); break;
    case KontextLoeschen: Loesche(); break;
    case KontextKopieren: KopiereModell(); break;
    default: break;
    }
}

// Each action carries its entry ID as data, and Copy is the fallback text after the three other
// IDs. exec returns null when the menu is dismissed, and then no command runs. The point is mapped
// from viewport coordinates to the screen.
void Modelle::ZeigeKontextMenue(const QPoint &ort)
{
    if (!m_liste->isEnabled())
        return;
    QMenu menue(this);
    for (int eintrag : KontextEintraege()) {
        const QString text = eintrag == KontextEinfuegen ? Resourcen::ResEinfuegen()
                             : eintrag == KontextAendern ? Resourcen::ResAendern()
                             : eintrag == KontextLoeschen ? Resourcen::ResLoeschen()
                                                          : Resourcen::ResKopieren();
        menue.addAction(text + u"..."_s)->setData(eintrag);
    }
    if (QAction *gewaehlt = menue.exec(m_liste->viewport()->mapToGlobal(ort)))
        KontextBefehl(gewaehlt->data().toInt());
}
