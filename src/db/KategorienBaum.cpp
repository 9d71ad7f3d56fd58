/*
 * Edits the category tree stored in table Kategorien, where each row points to its parent through
 * MotherNummer. Kinder reads one level at a time. Kopiere walks depth first, writing copies for
 * FuegeEin, while Nachkommen collects the whole sub-tree level by level for Loesche. Every write
 * runs inside a TransactionScope, and a failed step marks it failed so nothing is kept. Each walk
 * is capped at Ebenen levels and keeps a visited set, so a stored cycle cannot loop forever.
 */
#include "KategorienBaum.h"

#include "core/Debug.h"
#include "core/Hilfsroutinen_Kern.h"
#include "db/DBError.h"
#include "db/DBInterface.h"
#include "db/Datenbank.h"
#include "sql/TransactionScope.h"
#include "db/UniqueID.h"

#include <QSet>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace KategorienBaum {

namespace {

// One child row as read: its Nummer, its text, and its stored level.
struct Kind {
    QString nummer;
    QString wert;
    int ebene;
};

// The children of an entry; nothing when the select failed.
std::optional<QList<Kind>> Kinder(const QString &nummer)
{
    const auto auswahl = DBInterface::DBSelKategorienMotherNummer(nummer);
    if (!auswahl)
        return std::nullopt;
    QList<Kind> kinder;
    for (; !auswahl->eof(); auswahl->moveNext())
        kinder.append({auswahl->text(u"Nummer"_s), auswahl->text(u"Wert"_s), auswahl->integer(u"Ebene"_s)});
    return kinder;
}

bool SchreibeEintrag(Connection &db, const QString &nummer, const QString &mutter, int ebene, const QString &wert)
{
    DatabaseRecord satz;
    satz.setColumn(u"ID"_s, Hilfsroutinen::GetUniqueID());
    // Eingearbeitet gets the no-date value from GetDatumUngueltig, and Geaendert gets the current
    // time.
    satz.setColumn(u"Eingearbeitet"_s, QDateTime(Hilfsroutinen::GetDatumUngueltig(), QTime(0, 0)));
    satz.setColumn(u"Geaendert"_s, QDateTime::currentDateTime());
    satz.setColumn(u"Nummer"_s, nummer);
    satz.setColumn(u"MotherNummer"_s, mutter);
    satz.setColumn(u"Ebene"_s, ebene);
    satz.setColumn(u"Wert"_s, wert);
    // A row counts as written only when the insert succeeded and no database error was logged
    // afterwards.
    return db.insertRecord(u"Kategorien"_s, satz) && !Debug::DBErrorDebug(&db);
}

// Copies the descendants of the source under the mother, depth first. The
// tiefe counts the levels below the new entry; besucht holds the entries
// already on the path, so a cycle in the stored tree ends the walk.
bool Kopiere(Connection &db, const QString &quelle, const QString &mutter, int tiefe, QSet<QString> &besucht)
{
    // A level or cycle stop returns true: the walk ends there without failing the copy.
    if (tiefe >= Ebenen || besucht.contains(quelle))
        return true;
    besucht.insert(quelle);
    const auto kinder = Kinder(quelle);
    if (!kinder)
        return false;
    for (const Kind &kind : *kinder) {
        // Children that claim a level beyond Ebenen are skipped along with their sub-trees.
        if (kind.ebene > Ebenen)
            continue;
        // The copy gets a fresh Nummer under the new mother, and its own children are then copied
        // under that Nummer, one level deeper.
        const QString nummer = Hilfsroutinen::GetUniqueID();
        if (!SchreibeEintrag(db, nummer, mutter, kind.ebene, kind.wert)
            || !Kopiere(db, kind.nummer, nummer, tiefe + 1, besucht))
            return false;
    }
    // Only the current path is tracked, so a source reached again by another path is still copied.
    besucht.remove(quelle);
    return true;
}

// The entry's descendants, deepest last, each once; nothing when a select failed.
std::optional<QStringList> Nachkommen(const QString &nummer)
{
    QStringList alle;
    QSet<QString> besucht{nummer};
    QStringList ebene{nummer};
    // Breadth first: alle ends up ordered level by level, which lets Loesche delete it in reverse,
    // deepest first.
    for (int tiefe = 0; tiefe < Ebenen && !ebene.isEmpty(); ++tiefe) {
        QStringList naechste;
        for (const QString &n : std::as_const(ebene)) {
            const auto kinder = Kinder(n);
            if (!kinder)
                return std::nullopt;
            for (const Kind &kind : *kinder)
                if (!besucht.contains(kind.nummer)) {
                    besucht.insert(kind.nummer);
                    naechste.append(kind.nummer);
                }
        }
        alle += naechste;
        ebene = naechste;
    }
    return alle;
}

// Whether a model holds the number; a failed select counts as used.
bool Verwendet(const QString &nummer)
{
    const auto modelle = DBInterface::DBSelModellKategorie(nummer);
    return !modelle || modelle->recordCount() > 0;
}

} // namespace

std::optional<QString> FuegeEin(int ebene, const QString &mutter, const QString &quelle, const QString &text)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    // The new entry's level must lie between 1 and Ebenen.
    if (!db || ebene < 1 || ebene > Ebenen)
        return std::nullopt;
    TransactionScope scope(db);
    const QString nummer = Hilfsroutinen::GetUniqueID();
    QSet<QString> besucht;
    // The Nummer exists before its row is written, so the copied children are stored first under
    // that mother. Both writes share one transaction, so a failure on either side rolls back both.
    if ((!quelle.isEmpty() && !Kopiere(*db, quelle, nummer, ebene, besucht))
        || !SchreibeEintrag(*db, nummer, mutter, ebene, text)) {
        scope.setFailed();
        Debug::SchreibeDebug(u"New category not stored; rolled back."_s);
        return std::nullopt;
    }
    // The commit can still fail after every write succeeded; the caller then gets nothing.
    if (!scope.end())
        return std::nullopt;
    return nummer;
}

Loeschen Loesche(const QString &nummer)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    const auto nachkommen = Nachkommen(nummer);
    if (!db || !nachkommen)
        return Loeschen::Fehler;
    // The usage checks run before the transaction opens, so a refusal writes nothing.
    if (Verwendet(nummer))
        return Loeschen::Verwendet;
    for (const QString &n : *nachkommen)
        if (Verwendet(n))
            return Loeschen::Verwendet;
    TransactionScope scope(db);
    // The deepest entries go first, the entry itself last.
    for (auto it = nachkommen->crbegin(); it != nachkommen->crend(); ++it)
        if (!DBInterface::DBDelKategorienNummer(*it)) {
            scope.setFailed();
            return Loeschen::Fehler;
        }
    // The entry itself goes last, after all of its descendants.
    if (!DBInterface::DBDelKategorienNummer(nummer)) {
        scope.setFailed();
        return Loeschen::Fehler;
    }
    return scope.end() ? Loeschen::Geloescht : Loeschen::Fehler;
}

bool Umbenenne(const QString &nummer, const QString &text)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    const auto auswahl = DBInterface::DBSelKategorienNummer(nummer);
    if (!db || !auswahl)
        return false;
    // Only the first row with that Nummer is updated, by its ID.
    if (auswahl->eof())
        return true; // nothing carries the number any more: nothing to write
    TransactionScope scope(db);
    db->execute(u"update Kategorien set Wert = ?, Geaendert = ? where (ID = ?)"_s,
                {text, QDateTime::currentDateTime(), auswahl->text(u"ID"_s)});
    // When check reports a problem, the function returns false without calling end.
    if (scope.check())
        return false;
    return scope.end();
}

} // namespace KategorienBaum
