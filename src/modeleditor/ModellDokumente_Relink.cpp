// Finding a document's file again: when a file document's file is gone the
// user chooses it anew, the document points there, and the other documents
// of the old folder, in every model, can follow into the new folder.
#include "ModellDokumente.h"

#include "ModellBearbeitenTexte.h"

#include "DokuListenModell.h"

#include "core/Debug.h"
#include "db/Datenbank.h"
#include "sql/Connection.h"
#include "sql/RecordSet.h"
#include "sql/TransactionScope.h"
#include "widgets/DialogDienst.h"
#include "widgets/Fortschritt.h"
#include "widgets/LinkOeffner.h"
#include "widgets/Meldungen.h"

#include <QFileInfo>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;
using namespace ModellBearbeitenTexte;

namespace {

// The folder of a path: everything up to and including its last separator.
QString Ordner(const QString &pfad)
{
    // With no '/' in the path, lastIndexOf gives -1, so the folder is empty. "D:/alt/a.pdf" gives
    // "D:/alt/". Only '/' counts as a separator.
    return pfad.left(pfad.lastIndexOf(u'/') + 1);
}

// The file name after the last '/'. With no '/', mid(0) returns the whole path.
QString Name(const QString &pfad)
{
    return pfad.mid(pfad.lastIndexOf(u'/') + 1);
}

// Shows a modal caution message and returns whether it was closed with OK.
bool Frage(QWidget *eltern, const QString &text, const QString &titel)
{
    CautionMeldung frage(eltern);
    frage.SetzeWert(text, titel);
    frage.exec();
    return frage.GetOKGedrueckt();
}

} // namespace

// Stops when the first question is declined, or when the choice is cancelled or names no existing
// file. The chosen file, made absolute, becomes both stored paths of the first selected row's
// document. Without a selection nothing is stored there, but the offer to move the others and the
// opening still run.
void ModellDokumente::DokuPfadNeuZuordnung(const QString &altAbs, const QString &altShell)
{
    if (!Frage(m_zugang.fenster, ResDateiFehltText(), ResDateiFehltTitel()))
        return;
    const QString gewaehlt =
        WidgetDienste::Dialoge()->DateiOeffnen(m_zugang.fenster, ResDateiFehltTitel(), QString(), QString());
    if (gewaehlt.isEmpty() || !QFileInfo::exists(gewaehlt))
        return;
    const QString neu = QFileInfo(gewaehlt).absoluteFilePath();
    QTableView *liste = DokuListe();
    const QModelIndexList gewaehlteZeilen = liste->selectionModel()->selectedRows();
    if (!gewaehlteZeilen.isEmpty())
        DokuListeAendern(DokuModell()->Zeile(gewaehlteZeilen.constFirst().row()).id, neu, neu);
    // The absolute old path is preferred, and the shell path stands in when it is empty. Moving
    // the others is offered only when the old and new file names match ignoring case, e.g.
    // ".../alt/Plan.pdf" and ".../neu/plan.pdf".
    const QString altPfad = altAbs.isEmpty() ? altShell : altAbs;
    if (!altPfad.isEmpty() && Name(altPfad).compare(Name(neu), Qt::CaseInsensitive) == 0
        && Frage(m_zugang.fenster, ResUebertragenText(), ResUebertragenTitel()))
        DokuAenderungUebertragen(altAbs, altShell, neu);
    // The file opens whether or not anything was stored.
    LinkOeffner::OeffneDatei(neu, m_zugang.fenster);
}

// The id picks the row to update, but title and text are read from the first selected row. The
// styled text is stored empty. Returns false without a database or a selection. A failed commit is
// reported to the user.
bool ModellDokumente::DokuListeAendern(const QString &id, const QString &abs, const QString &shell)
{
    // Title and text as the current row shows them; only the paths are new.
    QTableView *liste = DokuListe();
    const QModelIndexList zeilen = liste->selectionModel()->selectedRows();
    Connection *db = m_zugang.datenbank();
    if (!db || zeilen.isEmpty())
        return false;
    const DokuZeile &zeile = DokuModell()->Zeile(zeilen.constFirst().row());
    bool ok = false;
    {
        TransactionScope scope(db);
        db->execute(u"update Dokumente set Titel = ?, Textfeld = ?, TextStyled = ?, DateiPfadAbs = ?, "
                    u"DateiPfadShell = ? where ID = ?"_s,
                    {zeile.titel, zeile.text, QString(), abs, shell, id});
        scope.check();
        // ok is what the scope's end() returns, so a failed update leads to the report below.
        ok = scope.end();
    }
    if (!ok)
        m_zugang.melde(ResDokuFehler());
    return ok;
}

// Scans every row of Dokumente. Each moved row advances the progress window, which is closed
// afterwards. The list is refilled even when the transaction failed.
bool ModellDokumente::DokuAenderungUebertragen(const QString &altAbs, const QString &altShell, const QString &neuPfad)
{
    Connection *db = m_zugang.datenbank();
    if (!db)
        return false;
    Fortschritt *fortschritt = Fortschritt::Fenster();
    fortschritt->SetzeStart(ResUebertragen(), 0);
    Debug::SchreibeDebug(u"AenderungenUebertragen"_s);
    // Example: old "D:/alt/a.pdf" and new "D:/neu/a.pdf" give folders "D:/alt/" and "D:/neu/". A
    // document at "D:/alt/sub/b.pdf" then becomes "D:/neu/sub/b.pdf".
    const QString altOrdnerAbs = Ordner(altAbs), altOrdnerShell = Ordner(altShell);
    const QString neuOrdner = Ordner(neuPfad);
    // With the new folder inside the old one, its documents have moved already.
    const bool verschachtelt = neuOrdner.size() > altOrdnerAbs.size()
                               && neuOrdner.startsWith(altOrdnerAbs, Qt::CaseInsensitive);
    bool ok = false;
    {
        TransactionScope scope(db);
        auto dokumente = db->select(u"select ID, DateiPfadAbs, DateiPfadShell from Dokumente"_s);
        if (!dokumente)
            scope.setFailed();
        // The loop ends at the last row or as soon as the scope has failed.
        for (; dokumente && !dokumente->eof() && !scope.failed(); dokumente->moveNext()) {
            const QString abs = dokumente->text(u"DateiPfadAbs"_s);
            const QString shell = dokumente->text(u"DateiPfadShell"_s);
            // An empty old absolute folder moves nothing. Otherwise both stored paths must start
            // with their old folders, compared ignoring case.
            if (altOrdnerAbs.isEmpty() || !abs.startsWith(altOrdnerAbs, Qt::CaseInsensitive)
                || !shell.startsWith(altOrdnerShell, Qt::CaseInsensitive))
                continue;
            if (verschachtelt && abs.startsWith(neuOrdner, Qt::CaseInsensitive))
                continue;
            const QString rest = abs.mid(altOrdnerAbs.size());
            // Both stored paths get the same new path, built from the rest of the absolute path.
            db->execute(u"update Dokumente set DateiPfadAbs = ?, DateiPfadShell = ? where ID = ?"_s,
                        {QVariant(neuOrdner + rest), QVariant(neuOrdner + rest), dokumente->value(u"ID"_s)});
            scope.check();
            fortschritt->Bewege();
        }
        ok = scope.end();
    }
    fortschritt->close();
    if (!ok)
        m_zugang.melde(ResDokuFehler());
    ErstelleDokuListe();
    return ok;
}
