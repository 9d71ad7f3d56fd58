// A statement of the local kind prepared once and run with new values.
#pragma once

#include "sql/Connection.h"

struct sqlite3_stmt;
class SqliteConnection;

class SqliteStatement : public PreparedStatement
{
public:
    SqliteStatement(SqliteConnection *connection, sqlite3_stmt *handle, bool outsideTransaction, QString sql);
    ~SqliteStatement() override;

    bool execute(const QVariantList &params) override;
    std::unique_ptr<RecordSet> select(const QVariantList &params) override;

    // The connection closes: the statement is finalized and does nothing more.
    void detach();

private:
    SqliteConnection *m_connection;
    sqlite3_stmt *m_handle;
    bool m_outsideTransaction;
    QString m_sql;
};
