#include "SqliteConnection.h"

#include "sql/RecordSet.h"
#include "sql/SqlText.h"
#include "sql/SqliteStatement.h"
#include "sql/SqliteValues.h"

#include <QFile>

#include <sqlite3.h>

namespace {

constexpr int CacheSize = 32;

// lower() that folds every letter, not only ASCII, so that
// lower(x) LIKE lower(?) ignores case for "Ä" as a server does.
void unicodeLower(sqlite3_context *context, int, sqlite3_value **args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = static_cast<const QChar *>(sqlite3_value_text16(args[0]));
    const int bytes = sqlite3_value_bytes16(args[0]);
    const QString lower = QString::fromRawData(text, bytes / 2).toLower();
    sqlite3_result_text16(context, lower.utf16(), int(lower.size() * 2), SQLITE_TRANSIENT);
}

// Statements that must not open a transaction (some cannot run inside one).
bool outsideTransaction(const QString &sql)
{
    static const QStringView words[] = {u"PRAGMA", u"VACUUM", u"BEGIN", u"COMMIT", u"END",
                                        u"ROLLBACK", u"SAVEPOINT", u"RELEASE", u"ATTACH", u"DETACH"};
    const QString first = SqlText::firstKeyword(sql);
    for (QStringView w : words) {
        if (first == w)
            return true;
    }
    return false;
}

} // namespace

SqliteConnection::SqliteConnection(const QString &path, int kind)
    : m_kind(kind)
{
    m_path = path;
}

SqliteConnection::~SqliteConnection()
{
    close();
}

bool SqliteConnection::connect()
{
    close();
    clearError();
    if (!QFile::exists(m_path)) {
        setError(SQLITE_CANTOPEN, QStringLiteral("the database file does not exist: ") + m_path);
        return false;
    }
    if (!open(SQLITE_OPEN_READWRITE))
        return false;
    // Opening is lazy: read the schema once so a file that is no database fails here.
    if (!execPlain("SELECT count(*) FROM sqlite_master")) {
        const int code = errorCode();
        const QString message = errorMessage();
        close();
        setError(code, message);
        return false;
    }
    return true;
}

bool SqliteConnection::createDatabaseFile()
{
    close();
    clearError();
    if (QFile::exists(m_path)) {
        setError(SQLITE_CANTOPEN, QStringLiteral("the file exists already: ") + m_path);
        return false;
    }
    // Writing the header creates the file now, not at the first table. With
    // pointer-map pages SQLite finds the columns stored after large pictures
    // without reading every overflow page of the pictures; freed pages stay
    // in the file as they would without it.
    return open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) && execPlain("PRAGMA auto_vacuum = INCREMENTAL")
           && execPlain("PRAGMA user_version = 0");
}

bool SqliteConnection::open(int flags)
{
    // Set once, before SQLite starts: the undo of a savepoint stays in memory
    // up to 4 MiB. One imported row touches some thirty pages of tables and
    // indexes; with the default of 64 KiB each row would write its undo into
    // a temporary file. Refused (and left at the default) when SQLite runs
    // already.
    static const bool undoInMemory = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, 4 << 20) == SQLITE_OK;
    Q_UNUSED(undoInMemory);
    const QByteArray path = QFile::encodeName(m_path);
    // One thread uses a connection at a time: no locking inside SQLite.
    const int rc = sqlite3_open_v2(path.constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        setError(rc, QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc)) + QStringLiteral(": ")
                         + m_path);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_extended_result_codes(m_db, 0);
    sqlite3_busy_timeout(m_db, m_busyTimeout);
    sqlite3_create_function_v2(m_db, "lower", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               unicodeLower, nullptr, nullptr, nullptr);
    return true;
}

void SqliteConnection::close()
{
    if (!m_db)
        return;
    for (SqliteStatement *statement : m_prepared)
        statement->detach();
    m_prepared.clear();
    clearCache();
    for (sqlite3_stmt *statement : std::as_const(m_kept))
        sqlite3_finalize(statement);
    m_kept.clear();
    // Uncommitted work is rolled back by SQLite; its journal stays for it to recover.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SqliteConnection::setBusyTimeout(int milliseconds)
{
    m_busyTimeout = milliseconds;
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}

bool SqliteConnection::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

void SqliteConnection::setSqliteError(int rc, const QString &sql)
{
    int code = rc & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        code = DbErrorBusy;
    QString message = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    if (!sql.isEmpty())
        message += QStringLiteral(" [") + sql + u']';
    setError(code, message);
}

bool SqliteConnection::execPlain(const char *sql)
{
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        setSqliteError(rc, QString::fromUtf8(sql));
        return false;
    }
    return true;
}

bool SqliteConnection::execKept(const QByteArray &sql)
{
    sqlite3_stmt *&statement = m_kept[sql];
    if (!statement) {
        const int rc = sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                          &statement, nullptr);
        if (rc != SQLITE_OK || !statement) {
            setSqliteError(rc, QString::fromUtf8(sql));
            sqlite3_finalize(statement);
            m_kept.remove(sql);
            return false;
        }
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
        setSqliteError(rc, QString::fromUtf8(sql));
        return false;
    }
    return true;
}

bool SqliteConnection::compile(const QString &sql, Statement *statement)
{
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()) + 1, SQLITE_PREPARE_PERSISTENT,
                                      &statement->handle, &tail);
    if (rc != SQLITE_OK || !statement->handle) {
        if (rc == SQLITE_OK)
            setError(DbErrorGeneral, QStringLiteral("no statement [") + sql + u']');
        else
            setSqliteError(rc, sql);
        sqlite3_finalize(statement->handle);
        statement->handle = nullptr;
        return false;
    }
    // One statement per call: a second one after ";" is refused, not ignored.
    if (tail && QByteArray(tail).trimmed().size() > 0) {
        sqlite3_finalize(statement->handle);
        statement->handle = nullptr;
        setError(DbErrorGeneral, QStringLiteral("more than one statement [") + sql + u']');
        return false;
    }
    statement->outsideTransaction = outsideTransaction(sql);
    statement->sql = sql;
    return true;
}

SqliteConnection::Statement *SqliteConnection::cached(const QString &sql)
{
    auto it = m_cache.find(sql);
    if (it != m_cache.end())
        return &it.value();
    Statement statement;
    if (!compile(sql, &statement))
        return nullptr;
    if (m_cache.size() >= CacheSize)
        clearCache();
    return &m_cache.insert(sql, statement).value();
}

void SqliteConnection::clearCache()
{
    for (const Statement &statement : std::as_const(m_cache))
        sqlite3_finalize(statement.handle);
    m_cache.clear();
}

bool SqliteConnection::run(const Statement &statement, const QVariantList &params,
                           std::unique_ptr<RecordSet> *rows)
{
    QString bindError;
    QByteArray texts; // read by SQLite in place until the bindings are cleared
    if (!SqliteValues::bind(statement.handle, params, &texts, &bindError)) {
        sqlite3_clear_bindings(statement.handle);
        setError(SQLITE_RANGE, bindError + QStringLiteral(" [") + statement.sql + u']');
        return false;
    }
    // The first write after a commit begins the transaction.
    if (!statement.outsideTransaction && !sqlite3_stmt_readonly(statement.handle) && sqlite3_get_autocommit(m_db)
        && !execPlain("BEGIN")) {
        sqlite3_clear_bindings(statement.handle);
        return false;
    }
    int rc = sqlite3_step(statement.handle);
    if (rows && (rc == SQLITE_ROW || rc == SQLITE_DONE)) {
        // Names are read after the first step: a statement from the cache is
        // prepared anew there when the schema changed (a column was added).
        QStringList fields;
        const int count = sqlite3_column_count(statement.handle);
        for (int c = 0; c < count; ++c)
            fields.append(QString::fromUtf8(sqlite3_column_name(statement.handle, c)));
        *rows = std::make_unique<RecordSet>(this, SqlText::singleTable(statement.sql), fields);
        rc = SqliteValues::readRows(statement.handle, rc, **rows);
    }
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement.handle);
    sqlite3_reset(statement.handle);
    sqlite3_clear_bindings(statement.handle);
    if (rc != SQLITE_DONE) {
        setSqliteError(rc, statement.sql);
        return false;
    }
    return true;
}

std::unique_ptr<RecordSet> SqliteConnection::select(const QString &sql, const QVariantList &params)
{
    if (!beginOperation())
        return nullptr;
    Statement *statement = cached(sql);
    return statement ? selectWith(*statement, params) : nullptr;
}

std::unique_ptr<RecordSet> SqliteConnection::selectWith(const Statement &statement, const QVariantList &params)
{
    std::unique_ptr<RecordSet> rows;
    return run(statement, params, &rows) ? std::move(rows) : nullptr;
}

bool SqliteConnection::execute(const QString &sql, const QVariantList &params)
{
    if (!beginOperation())
        return false;
    Statement *statement = cached(sql);
    return statement && run(*statement, params, nullptr);
}

std::unique_ptr<PreparedStatement> SqliteConnection::prepare(const QString &sql)
{
    if (!beginOperation())
        return nullptr;
    Statement statement;
    if (!compile(sql, &statement))
        return nullptr;
    auto prepared = std::make_unique<SqliteStatement>(this, statement.handle, statement.outsideTransaction, sql);
    m_prepared.push_back(prepared.get());
    return prepared;
}

bool SqliteConnection::commitTransaction()
{
    if (sqlite3_get_autocommit(m_db))
        return true;
    return execPlain("COMMIT");
}

bool SqliteConnection::savepointStatement(SavepointStep step, const QByteArray &name)
{
    switch (step) {
    case SavepointStep::Open:
        // A savepoint outside a transaction would begin one that its release commits.
        if (sqlite3_get_autocommit(m_db) && !execPlain("BEGIN"))
            return false;
        return execKept("SAVEPOINT " + name);
    case SavepointStep::Release:
        return execKept("RELEASE SAVEPOINT " + name);
    case SavepointStep::RollBack:
        return execKept("ROLLBACK TO SAVEPOINT " + name);
    }
    return false;
}

bool SqliteConnection::rollbackTransaction()
{
    if (sqlite3_get_autocommit(m_db))
        return true;
    return execPlain("ROLLBACK");
}

QStringList SqliteConnection::tableNames()
{
    return firstColumn(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                "ORDER BY name"),
                 {});
}

QList<ColumnInfo> SqliteConnection::columns(const QString &table)
{
    return columnList(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {table});
}

QStringList SqliteConnection::indexNames(const QString &table)
{
    return firstColumn(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND lower(tbl_name) = lower(?) "
                                "AND name NOT LIKE 'sqlite%' ORDER BY name"),
                 {table});
}
