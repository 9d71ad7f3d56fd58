// The state of a sync run between commands.
#include "SyncLauf.h"

#include "core/Debug.h"
#include "core/Hilfsroutinen_Kern.h"
#include "db/DBInterface.h"
#include "db/Datenbank.h"
#include "db/Nachschlagen.h"
#include "db/TransactionScope.h"

using namespace Qt::Literals::StringLiterals;

namespace SyncDirekt {

namespace {

bool g_globalReset = false;

} // namespace

bool GlobalReset()
{
    return g_globalReset;
}

QString SetGlobalReset(const QString &parameter)
{
    g_globalReset = parameter == "1"_L1;
    return u"<KVX><GlobalResetOK></KVX>"_s;
}

LaufProtokoll &Protokoll()
{
    static LaufProtokoll protokoll;
    return protokoll;
}

void LaufProtokoll::merkeMarke(QStringView tabelle, QStringView spalte, const QString &id, const QDateTime &wert)
{
    m_marken[tabelle + u'.' + spalte].append({id, wert});
}

void LaufProtokoll::merkeGrabstein(const QString &id)
{
    if (!m_grabsteine.contains(id))
        m_grabsteine.append(id);
}

qsizetype LaufProtokoll::anzahlMarken() const
{
    qsizetype n = 0;
    for (const QList<Marke> &liste : m_marken)
        n += liste.size();
    return n;
}

void LaufProtokoll::leere()
{
    m_marken.clear();
    m_grabsteine.clear();
}

bool LaufProtokoll::beende()
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return false;
    TransactionScope scope(db);
    const QVariant keinDatum = Hilfsroutinen::GetDatumUngueltig();
    for (auto it = m_marken.cbegin(); it != m_marken.cend(); ++it) {
        const QString tabelle = it.key().section(u'.', 0, 0);
        const QString spalte = it.key().section(u'.', 1, 1);
        // Table and column come from our own table descriptions, never from the peer.
        auto zuruecksetzen = db->prepare("Update "_L1 + tabelle + " set "_L1 + spalte + " = ? where (ID = ?) and ("_L1
                                         + spalte + " = ?)"_L1);
        if (!zuruecksetzen || scope.check())
            return scope.setFailed(), false;
        for (const Marke &marke : it.value()) {
            zuruecksetzen->execute({keinDatum, marke.id, marke.wert});
            if (scope.check())
                return false;
        }
    }
    // Commits, joining the scope.
    if (!DBInterface::DBDelGeloeschtAll(m_grabsteine))
        scope.setFailed();
    return scope.end();
}

QString SetAktualisieren()
{
    if (!Protokoll().beende()) {
        Debug::SchreibeDebug(u"Sync: the end of the run failed; the changes stay marked"_s);
        return u"<Fehler>"_s;
    }
    Protokoll().leere();
    Hilfsroutinen::LeerePuffer();
    return u"<KVX><SetAktualisierenOK></KVX>"_s;
}

} // namespace SyncDirekt
