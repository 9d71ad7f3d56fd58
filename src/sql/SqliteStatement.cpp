/*
 * Runs a handle compiled by SqliteConnection through the connection's run and selectWith,
 * rebuilding a Statement from the stored handle, flag and text on each call. The connection keeps
 * a pointer to it in m_prepared and detaches the listed statements when it closes; the destructor
 * first removes itself from that list.
 */
#include "SqliteStatement.h"

#include "sql/RecordSet.h"
#include "sql/SqliteConnection.h"

#include <sqlite3.h>

#include <algorithm>

SqliteStatement::SqliteStatement(SqliteConnection *connection, sqlite3_stmt *handle, bool outsideTransaction,
                                 QString sql)
    : m_connection(connection)
    , m_handle(handle)
    , m_outsideTransaction(outsideTransaction)
    , m_sql(std::move(sql))
{
}

SqliteStatement::~SqliteStatement()
{
    if (m_connection) {
        auto &list = m_connection->m_prepared;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    detach();
}

void SqliteStatement::detach()
{
    sqlite3_finalize(m_handle);
    m_handle = nullptr;
    m_connection = nullptr;
}

bool SqliteStatement::execute(const QVariantList &params)
{
    // After detach the connection pointer is null, so calls return failure.
    if (!m_connection || !m_connection->beginOperation())
        return false;
    return m_connection->run({m_handle, m_outsideTransaction, m_sql}, params, nullptr);
}

std::unique_ptr<RecordSet> SqliteStatement::select(const QVariantList &params)
{
    if (!m_connection || !m_connection->beginOperation())
        return nullptr;
    return m_connection->selectWith({m_handle, m_outsideTransaction, m_sql}, params);
}
