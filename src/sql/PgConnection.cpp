/*
 * Runs the PostgreSQL kind through libpq. Each text statement passes through runText(), and
 * prepare() takes the same path. Both number the placeholders, check the value count, classify the
 * SQL with effectOf() and hand a PgRequest to send(). send() wraps the request in BEGIN, or in a
 * savepoint per statement, as the transaction state needs; runStatement() then fills a RecordSet
 * from the result. Large-object calls get the same wrapping from guarded(). m_prepared lists the
 * statements prepare() handed out, so close() can detach them before the session ends.
 */
#include "PgConnection.h"

#include "sql/PgStatement.h"
#include "sql/PgValues.h"
#include "sql/RecordSet.h"
#include "sql/SqlText.h"

#include <libpq-fe.h>
#include <libpq/libpq-fs.h>

namespace {

// Lock not available (lock_timeout, NOWAIT) and deadlock: another program
// holds what we need.
bool isBusyState(const char *state)
{
    // A null state, as when no result exists, is never treated as busy.
    return state && (qstrcmp(state, "55P03") == 0 || qstrcmp(state, "40P01") == 0);
}

// Installed as the notice processor so server notices are dropped instead of going through libpq's
// default output.
void ignoreNotice(void *, const char *) {}

// Large objects move in pieces of this size. A 600 KiB value, for example, goes as 256 + 256 + 88
// KiB.
constexpr int ChunkSize = 256 * 1024;

} // namespace

PgConnection::PgConnection(const ServerSettings &settings)
{
    m_server = settings;
}

PgConnection::~PgConnection()
{
    close();
}

bool PgConnection::connect()
{
    // Any earlier session is finished first, and its prepared statements are detached, so
    // reconnecting reuses the object cleanly.
    close();
    clearError();
    const QByteArray host = m_server.host.toUtf8();
    const QByteArray port = m_server.port > 0 ? QByteArray::number(m_server.port) : QByteArray();
    const QByteArray database = m_server.database.toUtf8();
    const QByteArray user = m_server.user.toUtf8();
    const QByteArray password = m_server.password.toUtf8();
    // Settings go as separate values, never pasted into a connection string.
    // Only what the user entered is given: everything else, TLS above all
    // (sslmode, sslrootcert), comes from libpq's own environment (PGSSLMODE,
    // PGSSLROOTCERT, ...) and service file (PGSERVICE), which nothing here
    // overrides. libpq skips empty values.
    const QByteArray timeout = qEnvironmentVariableIsSet("PGCONNECT_TIMEOUT") ? QByteArray() : QByteArray("10");
    const char *keys[] = {"host", "port", "dbname", "user", "password", "connect_timeout",
                          "client_encoding", "fallback_application_name", nullptr};
    const char *values[] = {host.constData(), port.constData(), database.constData(), user.constData(),
                            password.constData(), timeout.constData(), "UTF8", "Mac-Quil", nullptr};
    // With expand_dbname 0, libpq takes the database name literally instead of parsing it as a
    // connection string.
    pg_conn *conn = PQconnectdbParams(keys, values, 0);
    // libpq returns a connection object even when connecting fails, so it is finished here before
    // returning.
    if (PQstatus(conn) != CONNECTION_OK) {
        setError(DbErrorGeneral, QString::fromUtf8(PQerrorMessage(conn)).trimmed());
        PQfinish(conn);
        return false;
    }
    PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    m_conn = conn;
    // Dates come back as YYYY-MM-DD; a lock held elsewhere makes us busy, not hang.
    if (!command("SET DateStyle = ISO, YMD")) {
        // When the SET fails, the session is closed again and the SET's message is kept under
        // DbErrorGeneral, so a busy code from it is not reported.
        const QString message = errorMessage();
        close();
        setError(DbErrorGeneral, message);
        return false;
    }
    // lock_timeout belongs to the session, so the stored value is applied again to every new
    // connection. A failure here shows in error().
    setBusyTimeout(m_busyTimeout);
    return !error();
}

void PgConnection::close()
{
    if (!m_conn)
        return;
    for (PgStatement *statement : m_prepared)
        statement->detach();
    m_prepared.clear();
    PQfinish(m_conn); // an open transaction ends rolled back
    m_conn = nullptr;
}

bool PgConnection::inTransaction() const
{
    // An active transaction or one in error state counts as in a transaction too; only idle does
    // not.
    return m_conn && PQtransactionStatus(m_conn) != PQTRANS_IDLE;
}

void PgConnection::setBusyTimeout(int milliseconds)
{
    m_busyTimeout = milliseconds;
    // The value is stored even without a connection, so connect() can apply it later. In
    // PostgreSQL a lock_timeout of 0 disables the timeout, so 0 or less becomes 1 ms instead of
    // waiting without limit.
    if (m_conn)
        command(QByteArray("SET lock_timeout = " + QByteArray::number(qMax(1, milliseconds))).constData());
}

// Control statements run as sent, Read statements run outside a transaction when none is open, and
// Write statements open one. "CREATE DATABASE x" is Control, while "CREATE TABLE x" is Write. A
// WITH query counts as Write once INSERT, UPDATE or DELETE appears anywhere in its upper-cased
// text.
PgConnection::Effect PgConnection::effectOf(const QString &sql)
{
    static const QStringView reads[] = {u"SELECT", u"SHOW", u"EXPLAIN", u"VALUES", u"TABLE", u"SET", u"RESET"};
    static const QStringView controls[] = {u"BEGIN", u"START", u"COMMIT", u"END", u"ROLLBACK", u"SAVEPOINT",
                                           u"RELEASE", u"VACUUM", u"ABORT"};
    const QString first = SqlText::firstKeyword(sql);
    for (QStringView w : controls) {
        if (first == w)
            return Effect::Control;
    }
    if (first == u"CREATE" || first == u"DROP") { // of a database: never inside a transaction
        const QString upper = sql.toUpper();
        if (upper.contains(QStringLiteral(" DATABASE ")))
            return Effect::Control;
    }
    for (QStringView w : reads) {
        if (first == w)
            return Effect::Read;
    }
    if (first == u"WITH") {
        const QString upper = sql.toUpper();
        for (const char *word : {"INSERT", "UPDATE", "DELETE"}) {
            if (upper.contains(QLatin1StringView(word)))
                return Effect::Write;
        }
        return Effect::Read;
    }
    return Effect::Write;
}

bool PgConnection::command(const char *sql)
{
    // Only PGRES_COMMAND_OK counts, so a text that returns rows fails here. One PQexec may carry
    // several statements separated by semicolons, which the combined rollback-and-release strings
    // rely on.
    pg_result *result = PQexec(m_conn, sql);
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!ok)
        setPgError(result, QString::fromUtf8(sql));
    PQclear(result);
    return ok;
}

void PgConnection::setPgError(pg_result *result, const QString &sql)
{
    // Without a result, the connection's own message is used. The SQL is appended in brackets.
    // SQLSTATE 55P03 and 40P01 become DbErrorBusy.
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    QString message = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(m_conn)).trimmed();
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    if (!sql.isEmpty())
        message += QStringLiteral(" [") + sql + u']';
    setError(isBusyState(state) ? DbErrorBusy : DbErrorGeneral, message);
}

bool PgConnection::checkResult(pg_result *result, const QString &sql)
{
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return true;
    setPgError(result, sql);
    return false;
}

// For example, a statement with two marks given three values fails with "the statement takes 2
// values, 3 given".
bool PgConnection::countMatches(int expected, const QVariantList &params, const QString &sql)
{
    if (expected == params.size())
        return true;
    setError(DbErrorGeneral,
             QStringLiteral("the statement takes %1 values, %2 given [").arg(expected).arg(params.size()) + sql + u']');
    return false;
}

bool PgConnection::guarded(Effect effect, const std::function<bool()> &work)
{
    bool ownTransaction = false;
    // Large-object calls need a transaction, so an idle connection begins one. A read or control
    // call's own transaction is rolled back afterwards, while a write's stays open for commit().
    if (PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
        if (!command("BEGIN"))
            return false;
        // A read ends its transaction at once: reads hold no locks.
        ownTransaction = effect != Effect::Write;
    }
    // After a write's own BEGIN the status is in-transaction, so the write also runs under
    // mq_statement. A transaction already in error state gets no savepoint.
    const bool savepoint = !ownTransaction && PQtransactionStatus(m_conn) == PQTRANS_INTRANS;
    if (savepoint && !command("SAVEPOINT mq_statement"))
        return false;
    const bool ok = work();
    if (savepoint) {
        // The work's own error stays; the savepoint's outcome only adds one when it fails.
        if (ok)
            command("RELEASE SAVEPOINT mq_statement");
        else
            command("ROLLBACK TO SAVEPOINT mq_statement; RELEASE SAVEPOINT mq_statement");
    }
    if (ownTransaction)
        command("ROLLBACK");
    return ok;
}

// Sends the statement with what the transaction needs around it, in one
// round trip: BEGIN before the first write; inside a transaction a savepoint
// that a failure rolls back to, so the statements before it stand.
pg_result *PgConnection::send(Effect effect, const PgRequest &request)
{
    // An idle read and a control statement go out plain. An idle write is pipelined after BEGIN.
    // Inside a transaction, the request is pipelined between SAVEPOINT and RELEASE. Each cleanup's
    // result is cleared at once, and the result returned is the one PgPipeline::run() gave.
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    if (effect == Effect::Control || (status == PQTRANS_IDLE && effect == Effect::Read))
        return PgPipeline::exec(m_conn, request);
    if (status == PQTRANS_IDLE) {
        pg_result *result = PgPipeline::run(m_conn, "BEGIN", request, nullptr);
        // An error state here means the request failed in a transaction begun only for it, so
        // rolling back loses nothing and leaves the connection idle.
        if (PQtransactionStatus(m_conn) == PQTRANS_INERROR)
            PQclear(PQexec(m_conn, "ROLLBACK")); // nothing else was in it
        return result;
    }
    pg_result *result = PgPipeline::run(m_conn, "SAVEPOINT mq_statement", request, "RELEASE SAVEPOINT mq_statement");
    if (PQtransactionStatus(m_conn) == PQTRANS_INERROR)
        PQclear(PQexec(m_conn, "ROLLBACK TO SAVEPOINT mq_statement; RELEASE SAVEPOINT mq_statement"));
    return result;
}

bool PgConnection::runStatement(Effect effect, const QString &sql, const PgRequest &request,
                                std::unique_ptr<RecordSet> *rows)
{
    // The record set is built and filled before PQclear(), which runs on every path.
    pg_result *result = send(effect, request);
    const bool ok = checkResult(result, sql);
    if (ok && rows) {
        QStringList fields;
        for (int c = 0; c < PQnfields(result); ++c)
            fields.append(QString::fromUtf8(PQfname(result, c)));
        *rows = std::make_unique<RecordSet>(this, SqlText::singleTable(sql), fields);
        PgValues::readRows(result, **rows);
    }
    PQclear(result);
    return ok;
}

// The "?" marks are turned into PostgreSQL's numbered form, and their count must equal the number
// of values given.
bool PgConnection::runText(const QString &sql, const QVariantList &params, std::unique_ptr<RecordSet> *rows)
{
    if (!beginOperation())
        return false;
    int count = 0;
    PgRequest request;
    request.command = SqlText::numberPlaceholders(sql, &count).toUtf8();
    if (!countMatches(count, params, sql))
        return false;
    // request.values points at this local, which lives until runText() returns, after the
    // statement has run.
    const PgValues::Params values(params);
    request.values = &values;
    return runStatement(effectOf(sql), sql, request, rows);
}

std::unique_ptr<RecordSet> PgConnection::select(const QString &sql, const QVariantList &params)
{
    std::unique_ptr<RecordSet> rows;
    // execute() passes nullptr, so no RecordSet is built for it.
    return runText(sql, params, &rows) ? std::move(rows) : nullptr;
}

bool PgConnection::execute(const QString &sql, const QVariantList &params)
{
    return runText(sql, params, nullptr);
}

std::unique_ptr<PreparedStatement> PgConnection::prepare(const QString &sql)
{
    if (!beginOperation())
        return nullptr;
    int count = 0;
    // Names come from a per-connection counter that close() does not reset: mq_1, mq_2 and so on.
    const QString name = QStringLiteral("mq_%1").arg(++m_statementNumber);
    PgRequest request;
    request.form = PgRequest::Form::Prepare;
    request.command = name.toUtf8();
    request.text = SqlText::numberPlaceholders(sql, &count).toUtf8();
    // Preparing fails like the statement would (unknown table ...), so it
    // needs the same protection inside a transaction.
    if (!runStatement(Effect::Read, sql, request, nullptr))
        return nullptr;
    // Preparing runs as a Read, so outside a transaction it opens none. The caller owns the
    // statement, and this connection keeps only a raw pointer so close() can detach it.
    auto statement = std::make_unique<PgStatement>(this, name, sql, count);
    m_prepared.push_back(statement.get());
    return statement;
}

bool PgConnection::commitTransaction()
{
    switch (PQtransactionStatus(m_conn)) {
    case PQTRANS_IDLE:
        return true;
    // In error state, the transaction is rolled back explicitly and the commit reports failure.
    case PQTRANS_INERROR:
        // The server would answer COMMIT with a silent rollback: say so.
        command("ROLLBACK");
        setError(DbErrorGeneral, QStringLiteral("the transaction had failed and was rolled back"));
        return false;
    default:
        return command("COMMIT");
    }
}

// Open begins a transaction on an idle connection, so a savepoint can open before any write. In
// PostgreSQL, ROLLBACK TO keeps the savepoint, which closeSavepoint() then releases.
bool PgConnection::savepointStatement(SavepointStep step, const QByteArray &name)
{
    switch (step) {
    case SavepointStep::Open:
        if (PQtransactionStatus(m_conn) == PQTRANS_IDLE && !command("BEGIN"))
            return false;
        return command(QByteArray("SAVEPOINT " + name).constData());
    case SavepointStep::Release:
        return command(QByteArray("RELEASE SAVEPOINT " + name).constData());
    case SavepointStep::RollBack:
        return command(QByteArray("ROLLBACK TO SAVEPOINT " + name).constData());
    }
    return false;
}

bool PgConnection::rollbackTransaction()
{
    if (PQtransactionStatus(m_conn) == PQTRANS_IDLE)
        return true;
    return command("ROLLBACK");
}

// Only base tables of the current schema are listed, sorted by name; views are left out.
QStringList PgConnection::tableNames()
{
    return firstColumn(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                      "current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name"),
                       {});
}

QList<ColumnInfo> PgConnection::columns(const QString &table)
{
    // Unquoted names are stored in lower case in PostgreSQL, so lower(?) lets "Items" find the
    // table items.
    return columnList(QStringLiteral("SELECT column_name, data_type FROM information_schema.columns WHERE "
                                     "table_schema = current_schema() AND table_name = lower(?) "
                                     "ORDER BY ordinal_position"),
                      {table});
}

QStringList PgConnection::indexNames(const QString &table)
{
    // The primary keys' own indexes are no index of the schema.
    return firstColumn(QStringLiteral("SELECT c.relname FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                                      "JOIN pg_class t ON t.oid = i.indrelid JOIN pg_namespace n ON n.oid = "
                                      "t.relnamespace WHERE n.nspname = current_schema() AND t.relname = lower(?) "
                                      "AND NOT i.indisprimary ORDER BY c.relname"),
                       {table});
}

// Returns the new object's number, or 0 (InvalidOid) on any failure. With empty data no write
// runs, and an empty object is still created. When guarded() opened a savepoint, a failure rolls
// back to it, undoing lo_creat together with the writes.
quint32 PgConnection::largeObjectWrite(const QByteArray &data)
{
    if (!beginOperation())
        return 0;
    Oid oid = InvalidOid;
    guarded(Effect::Write, [&] {
        oid = lo_creat(m_conn, INV_READ | INV_WRITE);
        const int fd = oid == InvalidOid ? -1 : lo_open(m_conn, oid, INV_WRITE);
        bool ok = fd >= 0;
        for (qsizetype at = 0; ok && at < data.size(); at += ChunkSize) {
            const size_t length = size_t(qMin<qsizetype>(ChunkSize, data.size() - at));
            ok = lo_write(m_conn, fd, data.constData() + at, length) == int(length);
        }
        // ok comes last in the test, so lo_close runs whenever the descriptor opened, even after a
        // failed write.
        ok = fd >= 0 && lo_close(m_conn, fd) == 0 && ok;
        if (!ok) {
            setPgError(nullptr, QStringLiteral("lo_write"));
            oid = InvalidOid;
        }
        return ok;
    });
    return oid;
}

QByteArray PgConnection::largeObjectRead(quint32 oid)
{
    if (!beginOperation())
        return {};
    // Reading goes until lo_read returns 0. An empty object and a failure both give an empty
    // array, and error() tells them apart.
    QByteArray data;
    guarded(Effect::Read, [&] {
        const int fd = lo_open(m_conn, oid, INV_READ);
        if (fd < 0) {
            setPgError(nullptr, QStringLiteral("lo_open"));
            return false;
        }
        QByteArray chunk(ChunkSize, Qt::Uninitialized);
        int got;
        while ((got = lo_read(m_conn, fd, chunk.data(), size_t(ChunkSize))) > 0)
            data.append(chunk.constData(), got);
        lo_close(m_conn, fd);
        if (got < 0) {
            setPgError(nullptr, QStringLiteral("lo_read"));
            data.clear();
            return false;
        }
        return true;
    });
    return data;
}

bool PgConnection::largeObjectUnlink(quint32 oid)
{
    if (!beginOperation())
        return false;
    // lo_unlink returns 1 on success. As a Write, the deletion lasts only if the transaction
    // commits.
    return guarded(Effect::Write, [&] {
        if (lo_unlink(m_conn, oid) == 1)
            return true;
        setPgError(nullptr, QStringLiteral("lo_unlink"));
        return false;
    });
}
