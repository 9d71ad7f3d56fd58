/*
 * Prepares the INSERT once in the constructor and runs it for each row given to schreibe; a failed
 * prepare or any failed row sets a lasting error flag that fehler() reports.
 */
#include "ZeilenSchreiber.h"

#include "sql/Connection.h"
#include "db/DBError.h"

ZeilenSchreiber::ZeilenSchreiber(Connection &db, const QString &insertSql)
    : m_db(db)
    , m_anweisung(db.prepare(insertSql))
{
    // Without a prepared statement every later schreibe does nothing, so the writer reports
    // failure and writes no rows.
    if (!m_anweisung) {
        Debug::DBErrorDebug(&db);
        m_fehler = true;
    }
}

ZeilenSchreiber::~ZeilenSchreiber() = default;

void ZeilenSchreiber::schreibe(const QVariantList &werte)
{
    if (!m_anweisung)
        return;
    m_anweisung->execute(werte);
    if (Debug::DBErrorDebug(&m_db))
        m_fehler = true;
}
