// Inserting, changing, deleting and copying the records of the model
// editor's four dependent lists. Inserting and changing hand the record to
// its record editor; a deletion of the selected rows, a copy and a paste of
// several records are each one transaction with one refresh.
#include "AbhaengigeListen.h"

#include "ListenArten.h"
#include "ModellBearbeitenTexte.h"

#include "core/Debug.h"
#include "core/Hilfsroutinen_Kern.h"
#include "sql/DBError.h"
#include "db/Datenbank.h"
#include "sql/Connection.h"
#include "sql/TransactionScope.h"
#include "widgets/CopyListe.h"

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;
using namespace ModellBearbeitenTexte;

namespace {

// A life event copied from a closed period starts the day after it ended and
// stays open; an open period keeps its dates. The copy names the source's
// picture file whether or not a picture came with it.
bool VersetzeZeitraum(Connection &db, const QString &quellId, const QString &neueId)
{
    auto quelle = db.select(u"select VonDatum, BisDatum, BildPfad from Lebenslauf where ID = ?"_s, {quellId});
    if (!quelle || quelle->eof())
        return false;
    QVariant von = quelle->value(u"VonDatum"_s);
    QVariant bis = quelle->value(u"BisDatum"_s);
    const QDateTime ende = quelle->date(u"BisDatum"_s);
    if (!quelle->isNull(u"VonDatum"_s) && ende.isValid() && ende.date().year() > 1715) {
        von = ende.addDays(1);
        bis = QDateTime(Hilfsroutinen::GetDatumUngueltig(), QTime(0, 0));
    }
    db.execute(u"update Lebenslauf set VonDatum = ?, BisDatum = ?, BildPfad = ? where ID = ?"_s,
               {von, bis, quelle->text(u"BildPfad"_s), neueId});
    return !Debug::DBErrorDebug(&db);
}

bool Vorhanden(Connection &db, const ListenBeschreibung &b, const QString &id)
{
    // The table name is one of our own.
    auto zeile = db.select(u"select ID from "_s + QString::fromUtf16(b.tabelle) + u" where ID = ?"_s, {id});
    return zeile && !zeile->eof();
}

} // namespace

void AbhaengigeListen::Einfuege(ListenArt art)
{
    const ListenBeschreibung &b = Beschreibung(art);
    auto *liste = m_zugang.Hole<CopyListe>(b.liste);
    m_zugang.Hole<QPushButton>(b.knoepfe[ModellEditor::Einfuegen])->setEnabled(false);
    m_zugang.Hole<QPushButton>(b.knoepfe[ModellEditor::Aendern])->setEnabled(false);
    if (const auto &setze = (ModellEditor::Dienste().*b.editor).SetzeEinfuegen)
        setze(m_zugang.modellId());
    if (const int zeile = AktuelleZeile(liste); zeile >= 0)
        liste->selectionModel()->select(liste->model()->index(zeile, 0),
                                        QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void AbhaengigeListen::Aendere(ListenArt art)
{
    const ListenBeschreibung &b = Beschreibung(art);
    auto *liste = m_zugang.Hole<CopyListe>(b.liste);
    const int zeile = AktuelleZeile(liste);
    if (zeile < 0)
        return; // a double-click below the last row
    m_zugang.Hole<QPushButton>(b.knoepfe[ModellEditor::Einfuegen])->setEnabled(false);
    m_zugang.Hole<QPushButton>(b.knoepfe[ModellEditor::Aendern])->setEnabled(false);
    if (const auto &setze = (ModellEditor::Dienste().*b.editor).SetzeAendern)
        setze(GetListenID(art, zeile), zeile);
    liste->selectionModel()->select(liste->model()->index(zeile, 0),
                                    QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

bool AbhaengigeListen::Loesche(ListenArt art)
{
    const ListenBeschreibung &b = Beschreibung(art);
    return LoescheMarkierte(m_zugang, m_zugang.Hole<CopyListe>(b.liste),
                            [this, &b, art](int zeile) { return b.loesche(GetListenID(art, zeile)); });
}

bool AbhaengigeListen::Kopiere(ListenArt art)
{
    const QString id = GetListenID(art, AktuelleZeile(m_zugang.Hole<CopyListe>(Beschreibung(art).liste)));
    return !id.isEmpty() && Kopiere(art, QStringList{id});
}

bool AbhaengigeListen::Kopiere(ListenArt art, const QStringList &ids)
{
    const ListenBeschreibung &b = Beschreibung(art);
    Connection *db = m_zugang.datenbank();
    if (!db)
        return false;
    const QString text = QString::fromUtf16(b.kopierText);
    bool ok = true;
    {
        TransactionScope scope(db);
        for (const QString &id : ids) {
            Debug::SchreibeDebug(text);
            if (!Vorhanden(*db, b, id))
                continue; // deleted since it was copied
            const QString neu = ModellKopieren::KopiereZeile(b.kopie, id, m_zugang.modellId());
            if (neu.isEmpty() || (art == ListenArt::Leben && !VersetzeZeitraum(*db, id, neu))) {
                scope.setFailed();
                break;
            }
            Debug::SchreibeDebug(text + u" beendet"_s);
        }
        ok = scope.end();
    }
    if (!ok)
        m_zugang.melde(ResListenKopierFehler());
    m_zugang.aktualisiere();
    if (ok && b.andereFenster)
        m_zugang.aktualisiereFenster();
    return ok;
}
