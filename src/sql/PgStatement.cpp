/*
 * Runs a statement prepared on the server under its connection's transaction rules, and removes it
 * from the connection when destroyed. run checks the connection, its operation gate and the value
 * count. It then turns the values into text parameters and hands runStatement a Prepared request
 * carrying the statement's name. execute and select differ only in whether the rows are collected.
 */
#include "PgStatement.h"

#include "sql/PgConnection.h"
#include "sql/PgValues.h"
#include "sql/RecordSet.h"

#include <libpq-fe.h>

#include <algorithm>

PgStatement::PgStatement(PgConnection *connection, QString name, QString sql, int placeholders)
    : m_connection(connection)
    , m_name(std::move(name))
    , m_sql(std::move(sql))
    , m_placeholders(placeholders)
{
}

PgStatement::~PgStatement()
{
    // A detached statement skips both steps. Otherwise it leaves the connection's list first, so
    // the connection never reaches a destroyed statement.
    if (!m_connection)
        return;
    auto &list = m_connection->m_prepared;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // DEALLOCATE is not transactional, so it needs no savepoint.
    const QByteArray deallocate = "DEALLOCATE " + m_name.toUtf8();
    PQclear(PQexec(m_connection->m_conn, deallocate.constData()));
}

bool PgStatement::run(const QVariantList &params, std::unique_ptr<RecordSet> *rows)
{
    if (!m_connection || !m_connection->beginOperation()
        || !m_connection->countMatches(m_placeholders, params, m_sql))
        return false;
    // The request only points at values, so values must stay alive until runStatement returns.
    const PgValues::Params values(params);
    PgRequest request;
    request.form = PgRequest::Form::Prepared;
    request.command = m_name.toUtf8();
    request.values = &values;
    return m_connection->runStatement(PgConnection::effectOf(m_sql), m_sql, request, rows);
}

bool PgStatement::execute(const QVariantList &params)
{
    return run(params, nullptr);
}

std::unique_ptr<RecordSet> PgStatement::select(const QVariantList &params)
{
    std::unique_ptr<RecordSet> rows;
    return run(params, &rows) ? std::move(rows) : nullptr;
}
