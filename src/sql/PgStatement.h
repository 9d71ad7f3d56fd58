// A statement of the PostgreSQL kind prepared once on the server and run
// with new values.
#pragma once

#include "sql/Connection.h"

class PgConnection;

class PgStatement : public PreparedStatement
{
public:
    PgStatement(PgConnection *connection, QString name, QString sql, int placeholders);
    ~PgStatement() override;

    bool execute(const QVariantList &params) override;
    std::unique_ptr<RecordSet> select(const QVariantList &params) override;

    // The connection closes: the statement does nothing more.
    void detach() { m_connection = nullptr; }

private:
    bool run(const QVariantList &params, std::unique_ptr<RecordSet> *rows);

    PgConnection *m_connection;
    QString m_name;
    QString m_sql;
    int m_placeholders;
};
