// The state of a sync run between commands.
#include "SyncLauf.h"

#include "core/Debug.h"
#include "core/Hilfsroutinen_Kern.h"
#include "db/DBInterface.h"
#include "db/Datenbank.h"
#include "db/Nachschlagen.h"
#include "sql/TransactionScope.h"

#include <QMultiHash>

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

void LaufProtokoll::beginne()
{
    if (m_beginn.isValid())
        return;
    const QDateTime jetzt = Hilfsroutinen::GetDatumHeute();
    m_beginn = QDateTime(jetzt.date(), QTime(jetzt.time().hour(), jetzt.time().minute(), jetzt.time().second()));
}

bool LaufProtokoll::vorDemLauf(const QDateTime &wert) const
{
    // PostgreSQL keeps the day of a mark only: a mark of the run's own day
    // may come from an edit made after the row was sent.
    const Connection *db = GlobaleDaten::Datenbank.get();
    if (db && db->kind() == DbKind::PostgreSql)
        return wert.date() < m_beginn.date();
    return wert < m_beginn;
}

void LaufProtokoll::merkeMarke(QStringView tabelle, QStringView spalte, const QString &id, const QDateTime &wert)
{
    beginne();
    if (vorDemLauf(wert))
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
    m_beginn = QDateTime();
    m_marken.clear();
    m_grabsteine.clear();
}

namespace {

// How many keys one reset statement names.
constexpr int SchlueselJeAnweisung = 200;

// Resets the marks of one column that still hold the values that went out:
// the comparison sits in the statement that writes, so a mark the desktop
// changed since is kept. Marks of one value are reset together.
bool SetzeSpalteZurueck(Connection &db, TransactionScope &scope, const QString &tabelle, const QString &spalte,
                        const QMultiHash<QDateTime, QString> &marken)
{
    const QVariant keinDatum = Hilfsroutinen::GetDatumUngueltig();
    // Table and column come from our own table descriptions, never from the peer.
    const QString anfang = "Update "_L1 + tabelle + " set "_L1 + spalte + " = case when "_L1 + spalte
        + " = ? then ? else "_L1 + spalte + " end where ID in ("_L1;
    for (const QDateTime &wert : marken.uniqueKeys()) {
        const QStringList ids = marken.values(wert);
        for (qsizetype i = 0; i < ids.size(); i += SchlueselJeAnweisung) {
            const QStringList teil = ids.mid(i, SchlueselJeAnweisung);
            QVariantList werte{wert, keinDatum};
            for (const QString &id : teil)
                werte.append(id);
            db.execute(anfang + QStringList(teil.size(), u"?"_s).join(u',') + u')', werte);
            if (scope.check())
                return false;
        }
    }
    return true;
}

} // namespace

bool LaufProtokoll::beende()
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return false;
    TransactionScope scope(db);
    for (auto it = m_marken.cbegin(); it != m_marken.cend(); ++it) {
        QMultiHash<QDateTime, QString> nachWert;
        for (const Marke &marke : it.value())
            nachWert.insert(marke.wert, marke.id);
        if (!SetzeSpalteZurueck(*db, scope, it.key().section(u'.', 0, 0), it.key().section(u'.', 1, 1), nachWert))
            return false;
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
