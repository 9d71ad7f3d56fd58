// The deletion log: tombstones of deleted rows, from which the phone sync
// tells the companion what the desktop deleted.
#include "DBInterface.h"

#include "core/Debug.h"
#include "db/DBError.h"
#include "sql/Connection.h"
#include "db/DBInterface_Intern.h"
#include "db/DBInterface_Sql.h"
#include "db/UniqueID.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace DBInterface {

bool SetDelTable(const QString &tabelle, const QString &id)
{
    Connection *db = Intern::Verbindung();
    if (!db)
        return false;
    DatabaseRecord grabstein;
    grabstein.setColumn(u"ID"_s, Hilfsroutinen::GetUniqueID());
    grabstein.setColumn(u"LoeschDatum"_s, QDateTime::currentDateTime());
    grabstein.setColumn(u"LoeschID"_s, id);
    grabstein.setColumn(u"LoeschTabelle"_s, tabelle);
    db->insertRecord(u"Geloescht"_s, grabstein);
    return !Debug::DBErrorDebug();
}

Auswahl DBSelGeloescht()
{
    return Intern::Waehle(Sql::Geloescht);
}

bool DBDelGeloeschtAll(const QStringList &gesendeteIDs)
{
    Connection *db = Intern::Verbindung();
    if (!db)
        return false;
    bool ok = true;
    if (!gesendeteIDs.isEmpty()) {
        auto loesche = db->prepare(u"Delete From Geloescht where (ID = ?)"_s);
        ok = loesche != nullptr;
        for (qsizetype i = 0; ok && i < gesendeteIDs.size(); ++i)
            ok = loesche->execute({gesendeteIDs.at(i)});
    }
    // The commit also completes the sync's reset of the change marks.
    if (ok && db->commit())
        return !Debug::DBErrorDebug();
    Debug::DBErrorDebug();
    db->rollback();
    Debug::SchreibeDebug(u"Rolled back after failing to trim the deletion log"_s);
    return false;
}

} // namespace DBInterface
