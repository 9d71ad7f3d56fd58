// The local kind: one SQLite file through the C API. Also serves as the
// stand-in that reports kind 4 for tests of the server-kind branches.
#pragma once

#include "sql/Connection.h"

#include <QHash>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class SqliteStatement;

class SqliteConnection : public Connection
{
public:
    SqliteConnection(const QString &path, int kind);
    ~SqliteConnection() override;

    int kind() const override { return m_kind; }
    bool connect() override;
    bool createDatabaseFile() override;
    bool isConnected() const override { return m_db != nullptr; }

    std::unique_ptr<RecordSet> select(const QString &sql, const QVariantList &params = {}) override;
    bool execute(const QString &sql, const QVariantList &params = {}) override;
    std::unique_ptr<PreparedStatement> prepare(const QString &sql) override;

    void close() override;
    bool inTransaction() const override;
    void setBusyTimeout(int milliseconds) override;

    QStringList tableNames() override;
    QList<ColumnInfo> columns(const QString &table) override;
    QStringList indexNames(const QString &table) override;

protected:
    bool commitTransaction() override;
    bool savepointStatement(SavepointStep step, const QByteArray &name) override;
    bool rollbackTransaction() override;

private:
    friend class SqliteStatement;

    struct Statement {
        sqlite3_stmt *handle = nullptr;
        bool outsideTransaction = false; // PRAGMA, VACUUM, BEGIN ...: never opens one
        QString sql;
    };

    bool open(int flags);
    bool compile(const QString &sql, Statement *statement);
    Statement *cached(const QString &sql);
    void clearCache();
    // Binds, opens the transaction for a write, steps to the end; the rows
    // go into `rows` when given.
    bool run(const Statement &statement, const QVariantList &params, std::unique_ptr<RecordSet> *rows);
    std::unique_ptr<RecordSet> selectWith(const Statement &statement, const QVariantList &params);
    bool execPlain(const char *sql);
    // Runs a statement without values that repeats often (the savepoints),
    // prepared once per connection.
    bool execKept(const QByteArray &sql);
    void setSqliteError(int rc, const QString &sql = {});

    int m_kind;
    sqlite3 *m_db = nullptr;
    int m_busyTimeout = 2000;
    QHash<QString, Statement> m_cache;
    QHash<QByteArray, sqlite3_stmt *> m_kept;
    std::vector<SqliteStatement *> m_prepared;
};
