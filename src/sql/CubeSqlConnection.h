// The cubeSQL kind (4). No cubeSQL client exists on this system, so this
// connection never connects: connect() logs and reports that, and start-up
// falls into the database choice as for any server it cannot reach. Every
// other operation is the no-op of a connection that is not open.
#pragma once

#include "sql/Connection.h"

class CubeSqlConnection : public Connection
{
public:
    explicit CubeSqlConnection(const ServerSettings &settings);

    static QString unavailableMessage(); // "no cubeSQL client available on this system"

    int kind() const override { return DbKind::CubeSql; }
    bool connect() override;
    bool isConnected() const override { return false; }

    std::unique_ptr<RecordSet> select(const QString &sql, const QVariantList &params = {}) override;
    bool execute(const QString &sql, const QVariantList &params = {}) override;
    std::unique_ptr<PreparedStatement> prepare(const QString &sql) override;

    void close() override {}
    bool inTransaction() const override { return false; }
    void setBusyTimeout(int) override {}

    QStringList tableNames() override;
    QList<ColumnInfo> columns(const QString &table) override;
    QStringList indexNames(const QString &table) override;

protected:
    bool commitTransaction() override { return false; }
    bool rollbackTransaction() override { return false; }
};
