/*
 * A Connection of the cubeSQL kind that never connects: connect() logs unavailableMessage() and
 * reports it as the error. isConnected() is false, so every other operation calls beginOperation()
 * only to set DbErrorNotOpen, then returns an empty result.
 */
#include "CubeSqlConnection.h"

#include "core/Debug.h"
#include "sql/RecordSet.h"

CubeSqlConnection::CubeSqlConnection(const ServerSettings &settings)
{
    m_server = settings;
}

QString CubeSqlConnection::unavailableMessage()
{
    return QStringLiteral("no cubeSQL client available on this system");
}

bool CubeSqlConnection::connect()
{
    Debug::SchreibeDebug(unavailableMessage());
    setError(DbErrorGeneral, unavailableMessage());
    return false;
}

std::unique_ptr<RecordSet> CubeSqlConnection::select(const QString &, const QVariantList &)
{
    // Gives nullptr with DbErrorNotOpen set, like a select on any closed connection.
    beginOperation();
    return nullptr;
}

bool CubeSqlConnection::execute(const QString &, const QVariantList &)
{
    // beginOperation() is false here, so execute() always fails.
    return beginOperation();
}

std::unique_ptr<PreparedStatement> CubeSqlConnection::prepare(const QString &)
{
    beginOperation();
    return nullptr;
}

QStringList CubeSqlConnection::tableNames()
{
    beginOperation();
    return {};
}

QList<ColumnInfo> CubeSqlConnection::columns(const QString &)
{
    beginOperation();
    return {};
}

QStringList CubeSqlConnection::indexNames(const QString &)
{
    beginOperation();
    return {};
}
