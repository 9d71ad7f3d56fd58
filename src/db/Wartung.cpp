// Reorganisation, catalogue test, integrity check and the journal check.
#include "Wartung.h"

#include "core/Debug.h"
#include "core/DoEvents.h"
#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "db/Arbeitsanzeige.h"
#include "sql/Connection.h"
#include "db/DBError.h"
#include "db/ListenKatalog.h"
#include "db/Nachschlagen.h"
#include "sql/RecordSet.h"
#include "db/Schema.h"
#include "sql/TransactionScope.h"
#include "db/UniqueID.h"

#include <QFileInfo>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace Hilfsroutinen {

namespace {

// The tables whose indexes are rebuilt, in this order.
constexpr const char *ReorgTabellen[] = {"Dokumente",  "ErsatzTeile",    "Funktionen",    "Historie",
                                         "Kategorien", "Lebenslauf",     "ListenAusgabe", "Modelle",
                                         "Vorgabewerte", "Voreinstellung", "Zugbildung"};

} // namespace

QString ResReorgFortschritt()
{
    return Lokalisiert("Hilfsroutinen.ResReorgFortschritt", u"Reorganize"_s);
}

QString ResDBIntegraty()
{
    return Lokalisiert("Hilfsroutinen.ResDBIntegraty",
                       u"While checking the database errors occured.\r\rThis can lead to a lostof al data. "
                       "Please create a new database or restore a backup file."_s);
}

bool FeldVorhanden(Connection &db, const QString &titel)
{
    // The title is bound as a parameter, so a title containing quotes still matches literally.
    const std::unique_ptr<RecordSet> rs =
        db.select(u"SELECT FeldDeutsch FROM ListenAusgabe WHERE FeldDeutsch = ?"_s, {titel});
    // A select that fails counts the same as a missing title.
    return rs && rs->recordCount() > 0;
}

bool TesteListenAusgbe(Connection &db)
{
    QSet<QString> vorhanden;
    // The titles that exist are read once into a set, so each of the catalogue's titles costs a
    // set lookup, not a query.
    const std::unique_ptr<RecordSet> rs = db.select(u"SELECT FeldDeutsch FROM ListenAusgabe"_s);
    for (; rs && !rs->eof(); rs->moveNext())
        vorhanden.insert(rs->value(0).toString());
    // A failed select leaves the flag false, so an unreadable catalogue is refilled like an
    // incomplete one; rows that the catalogue does not list never make it incomplete.
    bool vollstaendig = rs != nullptr;
    for (const ListenKatalog::Feld &f : ListenKatalog::Felder())
        vollstaendig = vollstaendig && vorhanden.contains(QString::fromUtf16(f.deutsch));
    if (vollstaendig)
        return true;
    Debug::SchreibeDebug(u"TesteListenAusgbe: catalogue refilled"_s);
    TransactionScope scope(&db);
    // The delete and the refill run in one transaction scope; when scope.check() reports true
    // after the delete, the function returns false without refilling.
    db.execute(u"DELETE FROM ListenAusgabe"_s);
    if (scope.check())
        return false;
    // IDs come from GetUniqueID through a lambda of type IdQuelle; a failed insert marks the scope
    // failed, and the result of scope.end() is returned.
    if (!ListenKatalog::ListenInit(db, [] { return GetUniqueID(); }))
        scope.setFailed();
    return scope.end();
}

bool ReIndex(Connection &db, const QString &tabelle)
{
    // Only names the schema knows are used, in the schema's own spelling; an unknown name returns
    // false without touching the database.
    const Schema::Tabelle *t = Schema::FindeTabelle(tabelle);
    if (!t)
        return false;
    const QString name = QString::fromLatin1(t->name);
    // For example, table Modelle gives "REINDEX Modelle" on SQLite and "REINDEX TABLE Modelle" on
    // PostgreSQL.
    db.execute(db.kind() == DbKind::PostgreSql ? u"REINDEX TABLE "_s + name : u"REINDEX "_s + name);
    return !Debug::DBErrorDebug(&db);
}

Integritaet DBIntegrity(Connection &db, Arbeitsanzeige &anzeige)
{
    if (db.kind() == DbKind::PostgreSql)
        return Integritaet::NichtPruefbar;
    // SQLite answers with a single row "ok" when the file is sound, otherwise with one row per
    // problem.
    const std::unique_ptr<RecordSet> rs = db.select(u"PRAGMA integrity_check"_s);
    if (!rs) {
        Debug::DBErrorDebug(&db);
        anzeige.Meldung(ResDBIntegraty());
        return Integritaet::Fehlerhaft;
    }
    Integritaet ergebnis = Integritaet::Gesund;
    for (; !rs->eof(); rs->moveNext()) {
        const QString zeile = rs->value(0).toString();
        // Each row that is not "ok" is logged and shown separately, so three problem rows give
        // three messages; once Fehlerhaft, the result never returns to Gesund.
        if (zeile.compare(u"ok"_s, Qt::CaseInsensitive) != 0) {
            Debug::SchreibeDebug(u"integrity_check: "_s + zeile);
            anzeige.Meldung(ResDBIntegraty());
            ergebnis = Integritaet::Fehlerhaft;
        }
        DoEvents();
    }
    return ergebnis;
}

Integritaet Reorganisieren(Connection &db, Arbeitsanzeige &anzeige, bool zeigen)
{
    if (zeigen)
        anzeige.Start(ResReorgFortschritt(), 0);
    // The catalogue result and each ReIndex result are ignored, so one failing table does not stop
    // the rest.
    TesteListenAusgbe(db);
    db.commit();
    for (const char *tabelle : ReorgTabellen)
        ReIndex(db, QString::fromLatin1(tabelle));
    db.commit();
    // The rebuilt file of a local collection gets the layout of a new one.
    if (db.kind() != DbKind::PostgreSql)
        db.execute(u"PRAGMA auto_vacuum = INCREMENTAL"_s);
    // SQLite does not allow VACUUM inside an open transaction, so pending work is committed first;
    // the auto_vacuum change above only takes effect when VACUUM rebuilds the file.
    db.execute(u"VACUUM"_s);
    Debug::DBErrorDebug(&db);
    db.commit();
    LeerePuffer();
    // The check runs after every commit; its messages go to the progress window even when zeigen
    // is false.
    const Integritaet ergebnis = DBIntegrity(db, anzeige);
    if (zeigen)
        anzeige.Ende();
    return ergebnis;
}

bool LoescheJournalDatei()
{
    // Without a known path there is no local file to look beside, so the answer is false.
    if (GlobaleDaten::DatenbankPfad.isEmpty())
        return false;
    // The journal's name is the database path with "-journal" appended, for example
    // "Sammlung.db-journal".
    const QFileInfo journal(GlobaleDaten::DatenbankPfad + u"-journal"_s);
    if (!journal.exists())
        return false;
    // Despite the function's name, nothing is deleted here; the journal is only logged.
    Debug::SchreibeDebug(u"Journal left for SQLite to recover: "_s + journal.absoluteFilePath());
    return true;
}

} // namespace Hilfsroutinen
