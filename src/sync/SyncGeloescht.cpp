// Deletions on the wire.
#include "SyncGeloescht.h"

#include "SyncFormat.h"
#include "SyncLauf.h"

#include "core/Debug.h"
#include "db/DBInterface.h"
#include "db/Datenbank.h"
#include "sql/TransactionScope.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace SyncDirekt {

namespace {

// The names the companion may report and the delete each one runs. The
// category nodes are accepted as "Kategorie", though "Kategorien" is sent.
struct Loeschung {
    QStringView name;
    // Returns false when the delete fails, which marks the whole transaction failed.
    bool (*loesche)(const QString &id);
};

// Only these names delete anything; a row naming any other table is passed over without error.
constexpr Loeschung Vokabular[] = {
    {u"Ersatzteile", DBInterface::DBDelErsatzteilID}, {u"Historie", DBInterface::DBDelHistorieID},
    {u"Kategorie", DBInterface::DBDelKategorienID},    {u"Lebenslauf", DBInterface::DBDelLebenID},
    {u"Modelle", DBInterface::DBDelModellID},          {u"Vorgabewerte", DBInterface::DBDelVorgabewerteID},
};

// Every ID in Geloescht, read so that SetGeloescht can tell which tombstones appeared during its
// own deletions.
QSet<QString> GrabsteinIDs(Connection &db)
{
    QSet<QString> ids;
    for (auto rs = db.select(u"select ID from Geloescht"_s); rs && !rs->eof(); rs->moveNext())
        ids.insert(rs->text(u"ID"_s));
    return ids;
}

} // namespace

// Each tombstone becomes one "<Zeile>" with date, key and table, and its ID is remembered so that
// the end of the run removes only the tombstones that went out.
QString GetGeloescht()
{
    QString zeilen = u"<KVX>"_s;
    for (auto rs = DBInterface::DBSelGeloescht(); rs && !rs->eof(); rs->moveNext()) {
        zeilen += "<Zeile>"_L1;
        SchreibeZeile(zeilen, u"loeschdatum", Date2SQLDate(rs->date(u"LoeschDatum"_s)));
        SchreibeZeile(zeilen, u"loeschid", rs->text(u"LoeschID"_s));
        SchreibeZeile(zeilen, u"loeschtabelle", rs->text(u"LoeschTabelle"_s));
        zeilen += "</Zeile>"_L1;
        Protokoll().merkeGrabstein(rs->text(u"ID"_s));
    }
    return zeilen + "</KVX>"_L1;
}

QString SetGeloescht(const QString &parameter)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return u"<Fehler>"_s;
    // Taken before the transaction opens: the IDs present afterwards but not now are the run's
    // own.
    const QSet<QString> vorher = GrabsteinIDs(*db);
    TransactionScope scope(db);
    ZeilenLeser leser(parameter);
    QStringView zeile;
    // The first failed delete stops the loop, so later rows are never read.
    while (!scope.failed() && leser.naechste(zeile)) {
        const ZeilenFelder felder(zeile);
        const QString id = felder.wert(u"LoeschID");
        const QString tabelle = felder.wert(u"LoeschTabelle");
        if (id.isEmpty())
            continue; // an empty key names no row
        for (const Loeschung &l : Vokabular) {
            if (tabelle.compare(l.name, Qt::CaseInsensitive) != 0)
                continue;
            if (!l.loesche(id))
                scope.setFailed();
            break;
        }
    }
    // After a failure the set stays empty, since nothing is committed and no tombstone is to be
    // remembered.
    const QSet<QString> nachher = scope.failed() ? QSet<QString>() : GrabsteinIDs(*db);
    // The transaction is committed here or rolled back; a failed end leaves none of the reported
    // deletions.
    if (!scope.end()) {
        Debug::SchreibeDebug(u"Sync: the companion's deletions failed; nothing was deleted"_s);
        return u"<Fehler>"_s;
    }
    // The run's own tombstones go with the sent ones at its end.
    for (const QString &id : nachher)
        if (!vorher.contains(id))
            Protokoll().merkeGrabstein(id);
    return u"<KVX><SetGeloeschtOK></KVX>"_s;
}

} // namespace SyncDirekt
