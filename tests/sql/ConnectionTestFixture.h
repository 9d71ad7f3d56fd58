// A fresh database of one kind for each test of the connection contract: a
// local file, the kind-4 stand-in, or a private schema on the PostgreSQL
// test server (so parallel tests never see each other's tables).
#pragma once

#include "sql/Connection.h"
#include "sql/RecordSet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

enum class TestKind { Local, CubeStandIn, Postgres };

class ConnectionContract : public ::testing::TestWithParam<TestKind>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A second connection to the same database (and schema).
    std::unique_ptr<Connection> openSecond();
    // The statement with the type words a server needs (Double, Blob, Int64).
    QString typed(const QString &sql) const;
    bool isServer() const { return GetParam() == TestKind::Postgres; }
    // Rows of a one-column select, as text.
    QStringList column(const QString &sql, const QVariantList &params = {});

    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_db;
    QString m_schema;
};

std::string testKindName(const ::testing::TestParamInfo<TestKind> &info);
void PrintTo(TestKind kind, std::ostream *out);
