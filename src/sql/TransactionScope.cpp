/*
 * Ties one scope to a connection's nesting: the constructor enters it, end leaves it once with the
 * failure flag, and the destructor ends a scope that is still open.
 */
#include "TransactionScope.h"

#include "sql/Connection.h"
#include "sql/DBError.h"

#include <exception>

// Counts the exceptions already in flight, so only one thrown after this point fails the scope.
TransactionScope::TransactionScope(Connection *connection)
    : m_connection(connection)
    , m_exceptionsAtStart(std::uncaught_exceptions())
{
    if (m_connection) {
        m_connectionAlive = m_connection->lifeToken();
        m_connection->enterScope();
    }
}

TransactionScope::~TransactionScope()
{
    if (m_ended)
        return;
    // Unwinding by an exception thrown inside the scope fails the action.
    if (std::uncaught_exceptions() > m_exceptionsAtStart)
        m_failed = true;
    end();
}

bool TransactionScope::check()
{
    if (m_connectionAlive.expired() || !Debug::DBErrorDebug(m_connection))
        return false;
    m_failed = true;
    return true;
}

bool TransactionScope::end()
{
    if (m_ended)
        return m_result;
    m_ended = true;
    m_result = m_connection && !m_connectionAlive.expired() && m_connection->leaveScope(m_failed);
    return m_result;
}
