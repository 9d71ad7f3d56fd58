#include "ModellLoeschen.h"

#include "core/Debug.h"
#include "sql/Connection.h"
#include "db/DBError.h"
#include "db/DBInterface.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"
#include "sql/TransactionScope.h"

using namespace Qt::Literals::StringLiterals;

namespace ModellLoeschen {

namespace {

// The spare parts of all the model's history entries: a tombstone each (entry
// by entry, in ID order), then one statement over the entries' IDs. Without
// the list of spare parts nothing is deleted, so none is left without its
// history entry.
bool LoescheErsatzteile(Connection &db, const QString &modellId)
{
    const QString historie = u"(select ID from Historie where (ModellID = ?))"_s;
    auto teile = db.select(u"select ID from Ersatzteile where HistorieID in "_s + historie
                               + u" order by HistorieID, ID"_s,
                           {modellId});
    if (!teile || Debug::DBErrorDebug(&db))
        return false;
    for (; !teile->eof(); teile->moveNext()) {
        if (!DBInterface::SetDelTable(u"Ersatzteile"_s, teile->text(u"ID"_s)))
            return false;
    }
    db.execute(u"Delete From Ersatzteile where HistorieID in "_s + historie, {modellId});
    return !Debug::DBErrorDebug(&db);
}

bool LoescheModell(Connection &db, const QString &id)
{
    using namespace DBInterface;
    return LoescheErsatzteile(db, id) && DBDelHistorieModellID(id) && DBDelLebenModellID(id)
           && DBDelZugbildungModellID(id) && DBDelDokuModellID(id) && DBDelFunktionenModellID(id)
           && DBDelModellID(id);
}

} // namespace

bool LoescheModelle(const QStringList &ids)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return false;
    TransactionScope scope(db);
    for (const QString &id : ids) {
        if (!LoescheModell(*db, id)) {
            scope.setFailed();
            Debug::SchreibeDebug(u"Modelle loeschen: rolled back"_s);
            return false;
        }
    }
    return scope.end();
}

} // namespace ModellLoeschen
