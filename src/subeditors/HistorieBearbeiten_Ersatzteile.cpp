// The history editor's spare-part list: fill, buttons, context menu, keys,
// and the writes of deleting and copying spare parts.
#include "HistorieBearbeiten.h"

#include "ErsatzteilBearbeiten.h"
#include "SubEditorDienste.h"

#include "EditorFelder.h"

#include "core/Debug.h"
#include "core/Hilfsroutinen_Kern.h"
#include "core/StringUtils.h"
#include "db/Datenbank.h"
#include "db/Nachschlagen.h"
#include "db/UniqueID.h"
#include "menus/CMRoutinen.h"
#include "sql/TransactionScope.h"
#include "widgets/CopyListe.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/Meldungen.h"
#include "widgets/WidgetEinstellungen.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

// Maps a model row to the record ID stored beside it; Loesche, Aendere and Kopiere rely on it to
// turn selected rows into records.
QString HistorieBearbeiten::GetID(int zeile) const
{
    return m_liste->Modell()->Id(zeile);
}

int HistorieBearbeiten::GetListAnzahl() const
{
    return m_liste->Modell()->rowCount();
}

// Refills the list from the spare parts of the current history record: kind, maker, article
// number, count, price and text, with the record ID carried alongside each row. The busy indicator
// and wait cursor cover the read, and DimButtons runs last because the selection has just been
// cleared.
void HistorieBearbeiten::ErstelleListe()
{
    Debug::SchreibeDebug(u"Historie"_s);
    m_inArbeit->show();
    m_liste->viewport()->setCursor(DialogHilfsroutinen::WarteCursorSet(m_warteCursorTimer));
    // The rows stay empty when the select returns nothing, so SetzeZeilen empties the list instead
    // of keeping old rows.
    std::vector<ListenZeile> zeilen;
    if (auto teile = DBInterface::DBSelErsatzteileHistorieID(DatensatzID())) {
        SetzeListenSchrift(m_liste);
        zeilen.reserve(size_t(teile->recordCount()));
        for (; !teile->eof(); teile->moveNext())
            zeilen.push_back({{Hilfsroutinen::ID2Vorgabe(teile->text(u"Art"_s)),
                               Hilfsroutinen::ID2Vorgabe(teile->text(u"Hersteller"_s)),
                               teile->text(u"ArtikelNummer"_s),
                               StringUtils::Double2Text(teile->dbl(u"Anzahl"_s), false),
                               StringUtils::Betrag2Text(teile->int64(u"Preis"_s), false, true),
                               teile->text(u"Textfeld"_s)},
                              teile->text(u"ID"_s)});
    }
    // The selection is cleared before the rows are replaced, so no selection stays on rows that
    // now hold other records.
    m_liste->clearSelection();
    m_liste->Modell()->SetzeZeilen(std::move(zeilen));
    Debug::SchreibeDebug(u"Historie Ende"_s);
    m_inArbeit->hide();
    // Every fill ends sorted by the kind.
    m_liste->sortByColumn(0, Qt::AscendingOrder);
    DialogHilfsroutinen::WarteCursorReset(m_warteCursorTimer);
    m_liste->viewport()->unsetCursor();
    unsetCursor();
    // With the selection empty, this leaves Change, Delete and Copy disabled.
    DimButtons();
}

// Rows come back in ascending order: Aendere and Kopiere take the lowest one, and Loesche walks
// the list from the highest.
QList<int> HistorieBearbeiten::MarkierteZeilen() const
{
    QList<int> zeilen;
    for (const QModelIndex &index : m_liste->selectionModel()->selectedRows())
        zeilen.append(index.row());
    std::sort(zeilen.begin(), zeilen.end());
    return zeilen;
}

bool HistorieBearbeiten::ErsatzteilEditorOffen() const
{
    return SubEditoren::IstOffen(u"Ersatzteil"_s);
}

void HistorieBearbeiten::DimButtons()
{
    // Buttons 1 and 3 need exactly one selected row and button 2 needs at least one; with two rows
    // selected, only button 2 is enabled among these.
    const qsizetype markiert = MarkierteZeilen().size();
    m_ersatz[1]->setEnabled(markiert == 1);
    m_ersatz[2]->setEnabled(markiert > 0);
    m_ersatz[3]->setEnabled(markiert == 1);
    // While the spare-part editor is open, buttons 1 to 3 are off and button 0 keeps whatever
    // state Einfuege or Aendere gave it; button 0 is turned back on only once the editor is
    // closed.
    if (ErsatzteilEditorOffen()) {
        for (int i = 1; i < 4; ++i)
            m_ersatz[i]->setEnabled(false);
    } else {
        m_ersatz[0]->setEnabled(true);
    }
}

// Opens the shared spare-part editor to insert a part under this history record; buttons 0 and 1
// are disabled first, so no second insert or change can start.
void HistorieBearbeiten::Einfuege()
{
    m_ersatz[0]->setEnabled(false);
    m_ersatz[1]->setEnabled(false);
    ErsatzteilBearbeiten *editor = ErsatzteilBearbeiten::Instanz();
    editor->hide();
    editor->SetzeEinfuegen(DatensatzID());
    editor->show();
    m_liste->clearSelection();
}

void HistorieBearbeiten::Aendere()
{
    const QList<int> zeilen = MarkierteZeilen();
    if (zeilen.isEmpty())
        return;
    m_ersatz[0]->setEnabled(false);
    m_ersatz[1]->setEnabled(false);
    ErsatzteilBearbeiten *editor = ErsatzteilBearbeiten::Instanz();
    editor->hide();
    // Only the lowest selected row is edited, and both its ID and its row number are passed.
    editor->SetzeAendern(GetID(zeilen.first()), zeilen.first());
    editor->show();
    m_liste->clearSelection();
}

// Asks for confirmation, then deletes every selected record in one transaction, from the highest
// row down. The first failed delete marks the transaction failed and ends the loop.
void HistorieBearbeiten::Loesche()
{
    const QList<int> zeilen = MarkierteZeilen();
    if (zeilen.isEmpty())
        return;
    LoeschMeldung frage(this);
    frage.exec();
    if (!frage.GetOKGedrueckt())
        return;
    bool ok = false;
    {
        TransactionScope scope(GlobaleDaten::Datenbank.get());
        for (auto zeile = zeilen.crbegin(); zeile != zeilen.crend(); ++zeile)
            if (!DBInterface::DBDelErsatzteilID(GetID(*zeile))) {
                scope.setFailed();
                break;
            }
        ok = scope.end();
    }
    // The warning follows whenever the scope's end reports false; the list is refreshed either
    // way.
    if (!ok)
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, windowTitle(), ResSchreibFehler(),
                                          QMessageBox::Ok);
    Aktualisiere();
}

// Only the lowest selected row is copied, even when several are selected.
void HistorieBearbeiten::Kopiere()
{
    const QList<int> zeilen = MarkierteZeilen();
    if (!zeilen.isEmpty())
        Kopiere(QStringList{GetID(zeilen.first())});
}

// Inserts a new spare part under this history record for each source ID. The new part gets a fresh
// unique ID, an invalid Eingearbeitet date and today as Geaendert, and it copies the count, the
// price and the text columns. Without a database, ok stays false and the warning is shown; an
// empty list commits no inserts.
bool HistorieBearbeiten::Kopiere(const QStringList &ids)
{
    Debug::SchreibeDebug(u"Ersatzteil kopieren"_s);
    Connection *db = GlobaleDaten::Datenbank.get();
    bool ok = false;
    if (db) {
        TransactionScope scope(db);
        for (const QString &id : ids) {
            auto quelle = DBInterface::DBSelErsatzteileID(id);
            if (!quelle || quelle->recordCount() == 0)
                continue; // deleted since it was copied
            DatabaseRecord neu;
            neu.setColumn(u"ID"_s, Hilfsroutinen::GetUniqueID());
            neu.setColumn(u"Eingearbeitet"_s, Hilfsroutinen::GetDatumUngueltig());
            neu.setColumn(u"Geaendert"_s, Hilfsroutinen::GetDatumHeute());
            neu.setColumn(u"HistorieID"_s, DatensatzID());
            neu.setColumn(u"Anzahl"_s, quelle->integer(u"Anzahl"_s));
            neu.setColumn(u"Preis"_s, quelle->integer(u"Preis"_s));
            for (const QString &spalte : {u"Art"_s, u"ArtikelNummer"_s, u"Hersteller"_s, u"Textfeld"_s, u"TextStyled"_s})
                neu.setColumn(spalte, quelle->text(spalte));
            db->insertRecord(u"ErsatzTeile"_s, neu);
            // The scope is checked after each insert, and a true result stops the remaining
            // copies.
            if (scope.check())
                break;
        }
        ok = scope.end();
    }
    Debug::SchreibeDebug(u"Ersatzteil kopieren beendet"_s);
    if (!ok)
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, windowTitle(), ResSchreibFehler(),
                                          QMessageBox::Ok);
    Aktualisiere();
    return ok;
}

void HistorieBearbeiten::SchliesseUnterfenster()
{
    if (ErsatzteilBearbeiten *editor = ErsatzteilBearbeiten::Offen())
        editor->close();
}

// Nothing is offered while the list is disabled. The menu's four entries are enabled like buttons
// 0 to 3, and the point is mapped to global coordinates; any other tag, including none chosen,
// does nothing.
void HistorieBearbeiten::ZeigeKontextMenue(const QPoint &ort)
{
    if (!m_liste->isEnabled())
        return;
    const int tag = CMRoutinen::CMListe(m_ersatz[0]->isEnabled(), m_ersatz[1]->isEnabled(), m_ersatz[2]->isEnabled(),
                                        m_ersatz[3]->isEnabled(), m_liste->viewport()->mapToGlobal(ort));
    switch (tag) {
    case CMRoutinen::ListeEinfuegen:
        Einfuege();
        break;
    case CMRoutinen::ListeAendern:
        Aendere();
        break;
    case CMRoutinen::ListeLoeschen:
        Loesche();
        break;
    case CMRoutinen::ListeKopieren:
        Kopiere();
        break;
    default:
        break;
    }
}

bool HistorieBearbeiten::FeldTaste(QObject *feld, QKeyEvent *event)
{
    // Only keys aimed at the list itself are handled; keys in other fields return false.
    return feld == m_liste && ListenTaste(event);
}

bool HistorieBearbeiten::ListenTaste(QKeyEvent *event)
{
    const int taste = event->key();
    // Backspace and Delete delete spare parts only here, in the list; in a
    // text field they edit the text.
    if (taste == Qt::Key_Backspace || taste == Qt::Key_Delete) {
        if (m_ersatz[2]->isEnabled())
            Loesche();
        return true;
    }
    // While button 0 is off, as it is during an insert or change in the spare-part editor, Right,
    // Up and Down are swallowed so the selection cannot move.
    if (!m_ersatz[0]->isEnabled() && (taste == Qt::Key_Right || taste == Qt::Key_Up || taste == Qt::Key_Down))
        return true;
    const QString text = event->text();
    // A single printable character typed without Ctrl jumps within the list through ListSprung,
    // and ListSprung's result decides whether the key counts as handled.
    if (text.size() == 1 && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier))
        return DialogHilfsroutinen::ListSprung(text, m_liste);
    return false;
}
