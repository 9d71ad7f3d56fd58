/*
 * Opens a savepoint on construction and closes it once, via end() or the destructor, passing the
 * failed flag to closeSavepoint.
 */
#include "Savepoint.h"

#include "sql/Connection.h"
#include "sql/DBError.h"

#include <exception>

Savepoint::Savepoint(Connection *connection)
    : m_connection(connection)
    , m_exceptionsAtStart(std::uncaught_exceptions())
{
    if (!m_connection)
        return;
    m_connectionAlive = m_connection->lifeToken();
    QByteArray name;
    m_open = m_connection->openSavepoint(&name);
    m_failed = !m_open;
}

Savepoint::~Savepoint()
{
    if (m_ended)
        return;
    // A count above the one at construction means an exception is unwinding through this scope, so
    // the part fails.
    if (std::uncaught_exceptions() > m_exceptionsAtStart)
        m_failed = true;
    end();
}

bool Savepoint::check()
{
    if (m_connectionAlive.expired() || !Debug::DBErrorDebug(m_connection))
        return false;
    m_failed = true;
    return true;
}

bool Savepoint::end()
{
    // Later calls return the first result.
    if (m_ended)
        return m_result;
    m_ended = true;
    m_result = m_open && !m_connectionAlive.expired() && m_connection->closeSavepoint(m_failed);
    return m_result;
}
