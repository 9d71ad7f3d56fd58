// What the lists of the model editor's parts share: the busy wheel and wait
// cursor while a list fills, and deleting the selected rows.
#include "EditorZugang.h"

#include "ModellBearbeitenTexte.h"

#include "sql/TransactionScope.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/Meldungen.h"

#include <QAbstractItemView>
#include <QTimer>

#include <algorithm>

void ModellEditor::FuellBeginn(const FensterZugang &zugang, QWidget *liste, QStringView rad)
{
    // The wheel and the timer are looked up by name, and each step is skipped when the window has
    // no such control.
    if (auto *wheel = zugang.Hole<QWidget>(rad))
        wheel->show();
    if (auto *uhr = zugang.Hole<QTimer>(u"WarteCursorTimer"))
        liste->setCursor(DialogHilfsroutinen::WarteCursorSet(*uhr));
}

void ModellEditor::FuellEnde(const FensterZugang &zugang, QWidget *liste, QStringView rad)
{
    if (auto *wheel = zugang.Hole<QWidget>(rad))
        wheel->hide();
    if (auto *uhr = zugang.Hole<QTimer>(u"WarteCursorTimer"))
        DialogHilfsroutinen::WarteCursorReset(*uhr);
    liste->unsetCursor();
    zugang.fenster->unsetCursor();
}

bool ModellEditor::LoescheMarkierte(const DatenZugang &zugang, const QAbstractItemView *liste,
                                    const std::function<bool(int zeile)> &loesche)
{
    LoeschMeldung frage(zugang.fenster);
    frage.exec();
    // Cancelling returns false without touching the database or refreshing the window.
    if (!frage.GetOKGedrueckt())
        return false;
    // From the bottom row of the list upwards.
    QList<int> zeilen;
    for (const QModelIndex &index : liste->selectionModel()->selectedRows())
        zeilen.append(index.row());
    // Rows are handed to loesche highest first: a selection of 2, 7 and 4 is deleted as 7, 4, 2.
    std::sort(zeilen.begin(), zeilen.end(), std::greater<>());
    bool ok = false;
    {
        TransactionScope scope(zugang.datenbank());
        for (int zeile : zeilen) {
            // The first failed row marks the transaction failed and stops the loop; scope.end()
            // then reports false, and the rows already deleted are rolled back.
            if (!loesche(zeile)) {
                scope.setFailed();
                break;
            }
        }
        ok = scope.end();
    }
    if (!ok)
        zugang.melde(ModellBearbeitenTexte::ResListenLoeschFehler());
    // The window is refreshed after success and failure alike, so the lists show what the database
    // kept.
    zugang.aktualisiere();
    return ok;
}
