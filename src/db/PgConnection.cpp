/*
 * A PostgreSQL connection whose connect always fails with a general error.
 */
#include "PgConnection.h"

bool PgConnection::connect()
{
    setError(DbErrorGeneral, QStringLiteral("PostgreSQL connections are not available yet"));
    return false;
}
