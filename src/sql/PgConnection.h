// The PostgreSQL kind through libpq. "?" placeholders become $1..$n; every
// value goes as a parameter. The first write after a commit sends BEGIN;
// inside a transaction each statement runs under a savepoint that is
// released when it succeeds and rolled back to when it fails, so one failed
// statement does not poison the rest. Pictures are large objects.
#pragma once

#include "sql/Connection.h"
#include "sql/PgPipeline.h"

#include <functional>
#include <vector>

struct pg_conn;
struct pg_result;
class PgStatement;

class PgConnection : public Connection
{
public:
    explicit PgConnection(const ServerSettings &settings);
    ~PgConnection() override;

    int kind() const override { return DbKind::PostgreSql; }
    bool connect() override;
    bool isConnected() const override { return m_conn != nullptr; }

    std::unique_ptr<RecordSet> select(const QString &sql, const QVariantList &params = {}) override;
    bool execute(const QString &sql, const QVariantList &params = {}) override;
    std::unique_ptr<PreparedStatement> prepare(const QString &sql) override;

    void close() override;
    bool inTransaction() const override;
    void setBusyTimeout(int milliseconds) override;

    QStringList tableNames() override;
    QList<ColumnInfo> columns(const QString &table) override;
    QStringList indexNames(const QString &table) override;

    quint32 largeObjectWrite(const QByteArray &data) override;
    QByteArray largeObjectRead(quint32 oid) override;
    bool largeObjectUnlink(quint32 oid) override;

protected:
    bool commitTransaction() override;
    bool savepointStatement(SavepointStep step, const QByteArray &name) override;
    bool rollbackTransaction() override;

private:
    friend class PgStatement;

    // What a statement does to the transaction.
    enum class Effect {
        Read,    // runs outside a transaction, under a savepoint inside one
        Write,   // begins the transaction
        Control, // BEGIN, COMMIT, VACUUM ...: never wrapped
    };
    static Effect effectOf(const QString &sql);

    // Runs large-object work under the transaction rules. Large objects exist
    // only inside a transaction, so a read opens a short one of its own.
    bool guarded(Effect effect, const std::function<bool()> &work);
    // One statement under the transaction rules; its rows go to *rows when asked for.
    bool runStatement(Effect effect, const QString &sql, const PgRequest &request, std::unique_ptr<RecordSet> *rows);
    pg_result *send(Effect effect, const PgRequest &request);
    bool runText(const QString &sql, const QVariantList &params, std::unique_ptr<RecordSet> *rows);
    bool command(const char *sql);
    bool checkResult(pg_result *result, const QString &sql);
    void setPgError(pg_result *result, const QString &sql);
    bool countMatches(int expected, const QVariantList &params, const QString &sql);

    pg_conn *m_conn = nullptr;
    int m_busyTimeout = 2000;
    int m_statementNumber = 0;
    std::vector<PgStatement *> m_prepared;
};
