// Sending one statement to the server, alone or between two commands of the
// transaction (BEGIN before it, or SAVEPOINT before and RELEASE after) as
// one pipeline, so the savepoint around each statement costs no extra round
// trips.
#pragma once

#include "sql/PgValues.h"

#include <QByteArray>

struct pg_conn;
struct pg_result;

struct PgRequest {
    enum class Form { Text, Prepared, Prepare };
    Form form = Form::Text;
    QByteArray command; // the SQL text ($n placeholders), or the prepared statement's name
    QByteArray text;    // Prepare: the SQL text of the statement named `command`
    const PgValues::Params *values = nullptr;
};

namespace PgPipeline {

// The request alone; the caller clears the result.
pg_result *exec(pg_conn *conn, const PgRequest &request);

// `before`, the request and `after` (either may be null) in one round trip.
// Returns the result of the request, or of `before` when that failed; null
// when the connection failed (PQerrorMessage tells why).
pg_result *run(pg_conn *conn, const char *before, const PgRequest &request, const char *after);

} // namespace PgPipeline
