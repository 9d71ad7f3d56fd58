/*
 * Wraps libpq's pipeline mode so that a statement and up to two surrounding transaction commands
 * reach the server in one round trip, and chooses which result the caller sees. exec runs a
 * request and waits for it. run enters pipeline mode and queues before, the request, after and a
 * sync. It then drains each query's results in that same order and leaves pipeline mode. Both
 * switch on the request's form: parameterised text, a named prepared statement, or preparing one.
 */
#include "PgPipeline.h"

#include <libpq-fe.h>

namespace PgPipeline {

namespace {

// Queues the request without waiting and returns true only when libpq accepted it. Null type,
// length and format arrays send every value as text whose type the server infers, and the final 0
// asks for text results.
bool send(pg_conn *conn, const PgRequest &r)
{
    const int count = r.values ? r.values->count() : 0;
    const char *const *values = r.values ? r.values->values() : nullptr;
    switch (r.form) {
    case PgRequest::Form::Text:
        return PQsendQueryParams(conn, r.command.constData(), count, nullptr, values, nullptr, nullptr, 0) == 1;
    case PgRequest::Form::Prepared:
        return PQsendQueryPrepared(conn, r.command.constData(), count, values, nullptr, nullptr, 0) == 1;
    case PgRequest::Form::Prepare:
        return PQsendPrepare(conn, r.command.constData(), r.text.constData(), 0, nullptr) == 1;
    }
    return false;
}

// Commands carry no parameters but still go through the extended protocol, which pipeline mode
// accepts.
bool sendCommand(pg_conn *conn, const char *sql)
{
    return PQsendQueryParams(conn, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
}

// The last result of the next query of the pipeline.
pg_result *next(pg_conn *conn)
{
    // Each query yields its results followed by a null. Keeping only the last one (PQclear of null
    // does nothing) and stopping at that null leaves the next call reading the following query.
    pg_result *last = nullptr;
    while (pg_result *result = PQgetResult(conn)) {
        PQclear(last);
        last = result;
    }
    return last;
}

// SAVEPOINT and similar commands give COMMAND_OK and selects give TUPLES_OK. Anything else, a null
// result included, counts as failure.
bool succeeded(pg_result *result)
{
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

} // namespace

pg_result *exec(pg_conn *conn, const PgRequest &r)
{
    const int count = r.values ? r.values->count() : 0;
    const char *const *values = r.values ? r.values->values() : nullptr;
    switch (r.form) {
    case PgRequest::Form::Text:
        return PQexecParams(conn, r.command.constData(), count, nullptr, values, nullptr, nullptr, 0);
    case PgRequest::Form::Prepared:
        return PQexecPrepared(conn, r.command.constData(), count, values, nullptr, nullptr, 0);
    case PgRequest::Form::Prepare:
        return PQprepare(conn, r.command.constData(), r.text.constData(), 0, nullptr);
    }
    return nullptr;
}

pg_result *run(pg_conn *conn, const char *before, const PgRequest &request, const char *after)
{
    if (PQenterPipelineMode(conn) != 1)
        return nullptr;
    // Stops at the first send libpq refuses, so nothing is queued after a failure. The sync marks
    // the end of the pipeline for the server.
    const bool sent = (!before || sendCommand(conn, before)) && send(conn, request)
                      && (!after || sendCommand(conn, after)) && PQpipelineSync(conn) == 1;
    pg_result *result = nullptr;
    if (sent) {
        // Results come back in the order sent, so before's result must be read first even when
        // only the request's result is returned.
        pg_result *first = before ? next(conn) : nullptr;
        result = next(conn);
        // After before fails, the server aborts the rest of the pipeline up to the sync, so the
        // request's result holds no real error. Before's error is returned instead; for example, a
        // failed BEGIN reaches the caller as BEGIN's error.
        if (first && !succeeded(first)) {
            PQclear(result);
            result = first;
        } else {
            PQclear(first);
        }
        // After's result is read only to keep the reading in step with the queries sent, and is
        // not returned.
        if (after)
            PQclear(next(conn));
        // The sync produces its own result, which has to be consumed before pipeline mode can be
        // left.
        PQclear(PQgetResult(conn)); // the sync
    }
    PQexitPipelineMode(conn);
    return result;
}

} // namespace PgPipeline
