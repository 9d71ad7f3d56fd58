#include "ConnectionTestFixture.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <sstream>

namespace {

// Copies only the five connection fields the Postgres kind needs from the test settings.
ServerSettings serverSettings(const TestSupport::PgSettings &pg)
{
    ServerSettings s;
    s.host = pg.host;
    s.port = pg.port;
    s.database = pg.database;
    s.user = pg.user;
    s.password = pg.password;
    return s;
}

} // namespace

std::string testKindName(const ::testing::TestParamInfo<TestKind> &info)
{
    std::ostringstream name;
    // The kind's name becomes the gtest name suffix, so it must stay letters only.
    PrintTo(info.param, &name);
    return name.str();
}

void PrintTo(TestKind kind, std::ostream *out)
{
    *out << [kind] {
        switch (kind) {
        case TestKind::Local:
            return "Local";
        case TestKind::CubeStandIn:
            return "CubeStandIn";
        case TestKind::Postgres:
            return "Postgres";
        }
        // Reached only for a value outside the enumeration.
        return "Unknown";
    }();
}

void ConnectionContract::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    switch (GetParam()) {
    case TestKind::Local:
        m_db = Connection::createLocal(m_dir.filePath(QStringLiteral("test.rsd")));
        // createDatabaseFile leaves the connection usable, so the local kinds need no separate
        // connect.
        ASSERT_TRUE(m_db->createDatabaseFile()) << m_db->errorMessage().toStdString();
        break;
    case TestKind::CubeStandIn:
        m_db = Connection::createCubeSqlStandIn(m_dir.filePath(QStringLiteral("test.rsd")));
        ASSERT_TRUE(m_db->createDatabaseFile()) << m_db->errorMessage().toStdString();
        break;
    case TestKind::Postgres: {
        MQ_REQUIRE_PG(pg);
        m_db = Connection::createPostgres(serverSettings(pg));
        ASSERT_TRUE(m_db->connect()) << m_db->errorMessage().toStdString();
        // Process id plus a random 32-bit number gives a name such as t_4242_1234567. Parallel
        // test processes on the same server therefore get different schemas.
        m_schema = QStringLiteral("t_%1_%2")
                       .arg(QCoreApplication::applicationPid())
                       .arg(QRandomGenerator::global()->generate());
        ASSERT_TRUE(m_db->execute(QStringLiteral("CREATE SCHEMA ") + m_schema));
        ASSERT_TRUE(m_db->execute(QStringLiteral("SET search_path TO ") + m_schema));
        // The commit makes the schema visible to the connections that openSecond makes.
        // search_path belongs to this session only, which is why openSecond sets it again.
        ASSERT_TRUE(m_db->commit()) << m_db->errorMessage().toStdString();
        break;
    }
    }
    m_db->setBusyTimeout(200);
}

void ConnectionContract::TearDown()
{
    // Only the Postgres kind has a schema, and the local files go away with the temporary
    // directory. The rollback first ends whatever transaction a test left open, failed or not, so
    // the DROP runs in a fresh one.
    if (m_db && !m_schema.isEmpty()) {
        m_db->rollback();
        m_db->execute(QStringLiteral("DROP SCHEMA ") + m_schema + QStringLiteral(" CASCADE"));
        m_db->commit();
    }
}

std::unique_ptr<Connection> ConnectionContract::openSecond()
{
    std::unique_ptr<Connection> second;
    switch (GetParam()) {
    case TestKind::Local:
        second = Connection::createLocal(m_db->path());
        break;
    case TestKind::CubeStandIn:
        second = Connection::createCubeSqlStandIn(m_db->path());
        break;
    case TestKind::Postgres:
        second = Connection::createPostgres(m_db->serverSettings());
        break;
    }
    // EXPECT rather than ASSERT, because this function returns a value. A failed connect is
    // recorded and the connection is still handed back.
    EXPECT_TRUE(second->connect()) << second->errorMessage().toStdString();
    second->setBusyTimeout(200);
    if (!m_schema.isEmpty()) {
        EXPECT_TRUE(second->execute(QStringLiteral("SET search_path TO ") + m_schema));
        EXPECT_TRUE(second->commit());
    }
    return second;
}

QString ConnectionContract::typed(const QString &sql) const
{
    // The local kinds take the statement unchanged.
    if (!isServer())
        return sql;
    QString s = sql;
    // The replacements match anywhere and ignore case, so these words are rewritten inside table
    // and column names too: a column BlobNr would become OIDNr.
    s.replace(QStringLiteral("Int64"), QStringLiteral("decimal"), Qt::CaseInsensitive);
    s.replace(QStringLiteral("Double"), QStringLiteral("double precision"), Qt::CaseInsensitive);
    s.replace(QStringLiteral("Blob"), QStringLiteral("OID"), Qt::CaseInsensitive);
    return s;
}

QStringList ConnectionContract::column(const QString &sql, const QVariantList &params)
{
    QStringList values;
    auto rows = m_db->select(sql, params);
    EXPECT_TRUE(rows) << m_db->errorMessage().toStdString();
    // If the select failed, rows is null, the loop is skipped and the list comes back empty.
    for (; rows && !rows->eof(); rows->moveNext())
        values.append(rows->text(rows->fieldName(0)));
    return values;
}
