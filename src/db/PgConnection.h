// The PostgreSQL kind through libpq (being built: connecting fails for now).
#pragma once

#include "db/CubeSqlConnection.h"

class PgConnection : public CubeSqlConnection
{
public:
    using CubeSqlConnection::CubeSqlConnection;
    int kind() const override { return DbKind::PostgreSql; }
    bool connect() override;
};
