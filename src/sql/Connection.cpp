// What every kind of connection shares: the error state, the transaction
// scope bookkeeping and the factories.
#include "Connection.h"

#include "core/Debug.h"
#include "sql/CubeSqlConnection.h"
#include "sql/PgConnection.h"
#include "sql/RecordSet.h"
#include "sql/SqliteConnection.h"
#include "sql/SqlText.h"

// m_alive is a token owned only by this connection. lifeToken() hands out weak pointers to it, and
// they expire when the connection is destroyed, which lets a record set test whether its
// connection still exists.
Connection::Connection()
    : m_alive(std::make_shared<int>(0))
{
}

Connection::~Connection() = default;

PreparedStatement::~PreparedStatement() = default;

std::unique_ptr<Connection> Connection::createLocal(const QString &path)
{
    return std::make_unique<SqliteConnection>(path, DbKind::Local);
}

std::unique_ptr<Connection> Connection::createPostgres(const ServerSettings &settings)
{
    return std::make_unique<PgConnection>(settings);
}

std::unique_ptr<Connection> Connection::createCubeSql(const ServerSettings &settings)
{
    return std::make_unique<CubeSqlConnection>(settings);
}

// This is the same SQLite connection that createLocal builds, but constructed with DbKind::CubeSql
// instead of DbKind::Local.
std::unique_ptr<Connection> Connection::createCubeSqlStandIn(const QString &path)
{
    return std::make_unique<SqliteConnection>(path, DbKind::CubeSql);
}

// A kind that does not override this refuses with DbErrorGeneral and returns false.
bool Connection::createDatabaseFile()
{
    setError(DbErrorGeneral, QStringLiteral("only a local database is created as a file"));
    return false;
}

quint32 Connection::largeObjectWrite(const QByteArray &)
{
    if (beginOperation())
        setError(DbErrorGeneral, QStringLiteral("this kind of database has no large objects"));
    return 0;
}

QByteArray Connection::largeObjectRead(quint32)
{
    if (beginOperation())
        setError(DbErrorGeneral, QStringLiteral("this kind of database has no large objects"));
    return {};
}

// Like the other two large-object defaults, this reports the missing feature only on an open
// connection. On a closed one, beginOperation() has already set DbErrorNotOpen, and that code
// stays. Each default returns its empty result: 0, an empty array or false.
bool Connection::largeObjectUnlink(quint32)
{
    if (beginOperation())
        setError(DbErrorGeneral, QStringLiteral("this kind of database has no large objects"));
    return false;
}

// Builds "INSERT INTO t (a, b) VALUES (?, ?)" with one mark per column, and binds the values in
// column order. Because the table and column names are pasted into the text, each of them must
// pass isPlainIdentifier. A record with no columns starts with plain false, so no "()" list is
// ever sent.
bool Connection::insertRecord(const QString &table, const DatabaseRecord &record)
{
    if (!beginOperation())
        return false;
    QStringList names;
    QStringList marks;
    QVariantList values;
    bool plain = SqlText::isPlainIdentifier(table) && !record.columns().isEmpty();
    for (const auto &[name, value] : record.columns()) {
        plain = plain && SqlText::isPlainIdentifier(name);
        names.append(name);
        marks.append(QStringLiteral("?"));
        values.append(value);
    }
    if (!plain) {
        setError(DbErrorGeneral, QStringLiteral("not a table and column list: ") + table);
        return false;
    }
    return execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                       + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')',
                   values);
}

// Inside a scope, commit() succeeds without touching the database. The work is committed by
// leaveScope() once the depth falls back to zero.
bool Connection::commit()
{
    if (!beginOperation())
        return false;
    if (m_scopeDepth > 0)
        return true; // the outermost scope commits
    return commitTransaction();
}

bool Connection::rollback()
{
    if (!beginOperation())
        return false;
    // The frame is marked failed and rolled back to, but it stays on the stack, so
    // closeSavepoint() later rolls back and releases it. m_scopeFailed is left alone, so the scope
    // may still commit its other work.
    if (!m_savepoints.empty()) {
        // Inside a savepoint only its own part goes; the scope goes on.
        m_savepoints.back().failed = true;
        return savepointStatement(SavepointStep::RollBack, m_savepoints.back().name);
    }
    // Here the whole transaction goes at once. m_scopeFailed makes leaveScope() roll back, not
    // commit, whatever the scope writes afterwards.
    if (m_scopeDepth > 0)
        m_scopeFailed = true; // later writes of the scope must not commit alone
    return rollbackTransaction();
}

void Connection::clearError()
{
    m_errorCode = 0;
    m_errorMessage.clear();
}

void Connection::setError(int code, const QString &message)
{
    // Code 0 is mapped to DbErrorGeneral, so error() is true after every setError().
    m_errorCode = code == 0 ? DbErrorGeneral : code;
    m_errorMessage = message;
}

// Each public operation starts here. A closed connection gets DbErrorNotOpen and the caller
// returns early; otherwise the earlier error is cleared, so error() describes this operation only.
bool Connection::beginOperation()
{
    if (!isConnected()) {
        setError(DbErrorNotOpen, QStringLiteral("the database is not open"));
        return false;
    }
    clearError();
    return true;
}

QStringList Connection::firstColumn(const QString &sql, const QVariantList &params)
{
    QStringList result;
    // A failed select gives nullptr and an empty list, and the error flag stays as select() set
    // it.
    auto rows = select(sql, params);
    for (; rows && !rows->eof(); rows->moveNext())
        result.append(rows->value(0).toString());
    return result;
}

QList<ColumnInfo> Connection::columnList(const QString &sql, const QVariantList &params)
{
    QList<ColumnInfo> result;
    auto rows = select(sql, params);
    for (; rows && !rows->eof(); rows->moveNext())
        result.append({rows->value(0).toString(), rows->value(1).toString()});
    return result;
}

void Connection::enterScope()
{
    // Only the outermost scope resets the flag, so a failure marked in a nested scope lasts until
    // the outermost scope ends.
    if (m_scopeDepth++ == 0)
        m_scopeFailed = false;
}

// Returns whether the work at this depth still stands. Only the outermost scope touches the
// database. Example with no savepoint: leaveScope(true) at depth 2 sets m_scopeFailed, returns
// false and leaves depth 1. Then leaveScope(false) at depth 1 sees the flag and rolls the
// transaction back.
bool Connection::leaveScope(bool failed)
{
    if (failed)
        markFailed(m_scopeDepth);
    const bool steht = !failedAt(m_scopeDepth);
    if (--m_scopeDepth > 0)
        return steht;
    // The flag is reset before any database work, so the next scope starts clean even when the
    // commit fails.
    const bool commit = !m_scopeFailed;
    m_scopeFailed = false;
    // On a closed connection there is nothing to commit or roll back, so the scope just reports
    // failure.
    if (!isConnected())
        return false;
    if (commit) {
        clearError();
        if (commitTransaction())
            return true;
        // A failed commit falls through to the rollback below, so the caller gets false together
        // with the commit's error.
        Debug::SchreibeDebug(QStringLiteral("Commit failed: ") + m_errorMessage);
    }
    // The error that failed the action stays for the caller; the rollback's
    // own outcome only goes to the log.
    const int code = m_errorCode;
    const QString message = m_errorMessage;
    if (!rollbackTransaction())
        Debug::SchreibeDebug(QStringLiteral("Rollback failed: ") + m_errorMessage);
    m_errorCode = code;
    m_errorMessage = message;
    return false;
}

// A savepoint covers only scopes deeper than the one it was opened in. One opened at depth 1 takes
// the failures of depths 2 and up, while a failure at depth 1 fails the whole scope. failedAt()
// applies the same test.
void Connection::markFailed(int scopeDepth)
{
    if (!m_savepoints.empty() && scopeDepth > m_savepoints.back().scopeDepth)
        m_savepoints.back().failed = true;
    else
        m_scopeFailed = true;
}

bool Connection::failedAt(int scopeDepth) const
{
    if (!m_savepoints.empty() && scopeDepth > m_savepoints.back().scopeDepth)
        return m_savepoints.back().failed;
    return m_scopeFailed;
}

// This needs an open scope that has not failed yet. Names follow the stack size: the first open
// savepoint is mq_part_1, a nested one mq_part_2. The frame is pushed only after the statement
// succeeds, so a failed Open leaves the stack unchanged.
bool Connection::openSavepoint(QByteArray *name)
{
    if (!beginOperation())
        return false;
    if (m_scopeDepth == 0) {
        setError(DbErrorGeneral, QStringLiteral("a savepoint needs an open transaction scope"));
        return false;
    }
    if (m_scopeFailed) {
        setError(DbErrorGeneral, QStringLiteral("the transaction scope has failed already"));
        return false;
    }
    // Named by depth: the open ones differ, and the statements repeat, so a
    // kind may keep them prepared.
    *name = "mq_part_" + QByteArray::number(m_savepoints.size() + 1);
    if (!savepointStatement(SavepointStep::Open, *name))
        return false;
    m_savepoints.push_back({*name, m_scopeDepth, false});
    return true;
}

// The frame is popped first, so the stack stays consistent even on a closed connection. A clean
// part is released. A failed part, or one whose release fails, is rolled back to and then
// released. The method returns true only when the plain release succeeded.
bool Connection::closeSavepoint(bool failed)
{
    if (m_savepoints.empty())
        return false;
    const SavepointFrame frame = m_savepoints.back();
    m_savepoints.pop_back();
    if (!isConnected())
        return false;
    // The error that failed the part stays for the caller.
    const int code = m_errorCode;
    const QString message = m_errorMessage;
    // The error is cleared so that what gets logged comes from the savepoint statements
    // themselves.
    clearError();
    if (!failed && !frame.failed) {
        if (savepointStatement(SavepointStep::Release, frame.name))
            return true;
        Debug::SchreibeDebug(QStringLiteral("Release of a savepoint failed: ") + m_errorMessage);
    }
    if (!savepointStatement(SavepointStep::RollBack, frame.name)
        || !savepointStatement(SavepointStep::Release, frame.name)) {
        // The part could not be undone alone: the whole action must not commit.
        Debug::SchreibeDebug(QStringLiteral("Rollback to a savepoint failed: ") + m_errorMessage);
        // The frame is already popped, so this marks the next savepoint out, or the scope itself.
        markFailed(m_scopeDepth);
    }
    // The earlier error is restored only when there was one. Otherwise any error from the
    // savepoint statements stays.
    if (code != 0) {
        m_errorCode = code;
        m_errorMessage = message;
    }
    return false;
}

// With this default, openSavepoint() fails and pushes no frame.
bool Connection::savepointStatement(SavepointStep, const QByteArray &)
{
    setError(DbErrorGeneral, QStringLiteral("this kind of database has no savepoints"));
    return false;
}
