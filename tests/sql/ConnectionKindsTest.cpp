// What is particular to one kind: opening local files, the cubeSQL kind
// without a client, a server that cannot be reached, and the local date text.
#include "sql/Connection.h"
#include "sql/RecordSet.h"
#include "TestSupport.h"

#include "sql/Connection.h"
#include "sql/RecordSet.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Without a client the cubeSQL kind still reports its kind, and connect fails with a fixed
// message. A later select returns a null record set and sets errorCode to DbErrorNotOpen, so the
// failed open is still visible after the connect message.
TEST(ConnectionKinds, CubeSqlHasNoClient)
{
    auto db = Connection::createCubeSql({QStringLiteral("Sammlung"), QStringLiteral("localhost"), 4430,
                                         QStringLiteral("admin"), QStringLiteral("secret")});
    EXPECT_EQ(db->kind(), DbKind::CubeSql);
    EXPECT_FALSE(db->connect());
    EXPECT_EQ(db->errorMessage(), QStringLiteral("no cubeSQL client available on this system"));
    EXPECT_FALSE(db->isConnected());
    EXPECT_FALSE(db->select(QStringLiteral("SELECT 1")));
    EXPECT_EQ(db->errorCode(), DbErrorNotOpen);
}

TEST(ConnectionKinds, UnreachableServerFailsToConnect)
{
    // Port 1 on loopback: nothing listens there.
    auto db = Connection::createPostgres({QStringLiteral("mq"), QStringLiteral("127.0.0.1"), 1,
                                          QStringLiteral("mq"), QStringLiteral("secret-word")});
    EXPECT_FALSE(db->connect());
    EXPECT_TRUE(db->error());
    EXPECT_FALSE(db->errorMessage().isEmpty());
    // The password must never be echoed in the error text, for instance as part of a connection
    // string that libpq quotes back.
    EXPECT_FALSE(db->errorMessage().contains(QStringLiteral("secret-word")));
    // execute on a connection that never opened fails with the same not-open code as select does
    // for the cubeSQL kind.
    EXPECT_FALSE(db->execute(QStringLiteral("SELECT 1")));
    EXPECT_EQ(db->errorCode(), DbErrorNotOpen);
}

// TLS is libpq's to decide, from its own environment and service file; the
// program overrides none of it. A demand the test server cannot meet (a
// certificate verified against a root that does not exist) stops the
// connection before any password is sent.
TEST(ConnectionKinds, PostgresFollowsTheTlsEnvironmentAndServiceFile)
{
    // pg is declared by this macro and supplies the test server's settings used below.
    MQ_REQUIRE_PG(pg);
    QTemporaryDir dir;
    // The directory is empty, so this root certificate never exists, and any verify-full demand
    // against it cannot be met.
    const QByteArray missingRoot = dir.filePath(QStringLiteral("missing-root.crt")).toUtf8();
    const QByteArray serviceFile = dir.filePath(QStringLiteral("pg_service.conf")).toUtf8();
    QFile service(QString::fromUtf8(serviceFile));
    ASSERT_TRUE(service.open(QIODevice::WriteOnly));
    // Two service sections: strict demands verify-full against the missing root, plain turns TLS
    // off. PGSERVICE chooses which one libpq reads.
    service.write("[strict]\nsslmode=verify-full\nsslrootcert=" + missingRoot + "\n[plain]\nsslmode=disable\n");
    service.close();
    struct Case {
        const char *name;
        QList<std::pair<const char *, QByteArray>> environment;
        bool connects;
    };
    // The "nothing set" case expects the test server to accept libpq's defaults. The two false
    // cases fail only because of the impossible certificate demand.
    const Case cases[] = {
        {"nothing set", {}, true},
        {"PGSSLMODE verify-full", {{"PGSSLMODE", "verify-full"}, {"PGSSLROOTCERT", missingRoot}}, false},
        {"PGSSLMODE disable", {{"PGSSLMODE", "disable"}}, true},
        {"service demanding TLS", {{"PGSERVICEFILE", serviceFile}, {"PGSERVICE", "strict"}}, false},
        {"service without TLS", {{"PGSERVICEFILE", serviceFile}, {"PGSERVICE", "plain"}}, true},
    };
    for (const Case &c : cases) {
        // The variables must be set before connect, which is when libpq reads them. They are
        // removed after each case so that one case's settings never reach the next. EXPECT does
        // not return early, so the unset always runs.
        for (const auto &[name, value] : c.environment)
            qputenv(name, value);
        auto db = Connection::createPostgres({pg.database, pg.host, pg.port, pg.user, pg.password});
        EXPECT_EQ(db->connect(), c.connects) << c.name << ": " << db->errorMessage().toStdString();
        db->close();
        for (const auto &[name, value] : c.environment)
            qunsetenv(name);
    }
}

// A local connection opens only an existing database file. Only createDatabaseFile makes one, and
// it refuses a path that is already taken.
TEST(ConnectionKinds, LocalFileMustExistAndBeADatabase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Trains.rsd"));
    auto missing = Connection::createLocal(path);
    EXPECT_FALSE(missing->connect());
    EXPECT_TRUE(missing->error());
    EXPECT_FALSE(QFile::exists(path)); // connecting never creates a file

    auto created = Connection::createLocal(path);
    ASSERT_TRUE(created->createDatabaseFile());
    EXPECT_TRUE(QFile::exists(path));
    created->close();
    EXPECT_FALSE(Connection::createLocal(path)->createDatabaseFile()); // never over an existing file
    // A new connection opens the file that createDatabaseFile wrote and closed.
    EXPECT_TRUE(Connection::createLocal(path)->connect());

    const QString text = dir.filePath(QStringLiteral("notes.rsd"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' behind a database file name: the content, not the extension, decides, and
    // connect must refuse it and stay closed.
    file.write(QByteArray(4096, 'x'));
    file.close();
    auto notDatabase = Connection::createLocal(text);
    EXPECT_FALSE(notDatabase->connect());
    EXPECT_FALSE(notDatabase->isConnected());
    EXPECT_TRUE(notDatabase->error());
}

// A QDateTime parameter is bound as text. typeof reports text, and concatenating with '' returns
// the stored string unchanged, so the stored form is exactly "yyyy-MM-dd hh:mm:ss".
TEST(ConnectionKinds, LocalDateIsStoredAsText)
{
    QTemporaryDir dir;
    auto db = Connection::createLocal(dir.filePath(QStringLiteral("t.rsd")));
    ASSERT_TRUE(db->createDatabaseFile());
    ASSERT_TRUE(db->execute(QStringLiteral("Create Table Historie (ID VarChar, Datum Date)")));
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO Historie (ID, Datum) VALUES (?, ?)"),
                            {QStringLiteral("1"), QDateTime(QDate(2023, 7, 4), QTime(8, 5, 9))}));
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO Historie (ID, Datum) VALUES (?, ?)"),
                            {QStringLiteral("2"), QStringLiteral("1715-01-01")}));
    auto raw = db->select(QStringLiteral("SELECT typeof(Datum) AS Art, Datum || '' AS Text FROM Historie ORDER BY ID"));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->text(QStringLiteral("Art")), QStringLiteral("text"));
    EXPECT_EQ(raw->text(QStringLiteral("Text")), QStringLiteral("2023-07-04 08:05:09"));
    auto rows = db->select(QStringLiteral("SELECT Datum FROM Historie ORDER BY ID"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->text(QStringLiteral("Datum")), QStringLiteral("2023-07-04 08:05:09"));
    rows->moveNext();
    EXPECT_EQ(rows->date(QStringLiteral("Datum")), QDateTime(QDate(1715, 1, 1), QTime(0, 0)));
}

TEST(ConnectionKinds, RecordSetKeepsManyRowsAndLargeValues)
{
    QTemporaryDir dir;
    auto db = Connection::createLocal(dir.filePath(QStringLiteral("t.rsd")));
    ASSERT_TRUE(db->createDatabaseFile());
    ASSERT_TRUE(db->execute(QStringLiteral("Create Table T (N Integer, Wert VarChar, Bild Blob)")));
    auto insert = db->prepare(QStringLiteral("INSERT INTO T (N, Wert, Bild) VALUES (?, ?, ?)"));
    ASSERT_TRUE(insert);
    // 200 KiB blob, written only in rows 0, 10000 and 20000. Every other row gets a null QVariant
    // and reads back as an empty QByteArray.
    const QByteArray picture(200 * 1024, '\x7f');
    for (int i = 0; i < 30000; ++i)
        ASSERT_TRUE(insert->execute({i, QStringLiteral("Wert %1 ÄÖÜ").arg(i), i % 10000 == 0 ? QVariant(picture) : QVariant()}));
    ASSERT_TRUE(db->commit());
    for (int round = 0; round < 2; ++round) { // the second select reuses the first one's memory
        auto rows = db->select(QStringLiteral("SELECT N, Wert, Bild FROM T ORDER BY N"));
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->recordCount(), 30000);
        int checked = 0;
        for (int i = 0; !rows->eof(); rows->moveNext(), ++i) {
            // Multiples of 7919 below 30000 are 0, 7919, 15838 and 23757. Multiples of 10000 are
            // 0, 10000 and 20000. Their union has six rows, which is the count expected below.
            if (i % 7919 != 0 && i % 10000 != 0)
                continue;
            EXPECT_EQ(rows->integer(QStringLiteral("N")), i);
            EXPECT_EQ(rows->text(QStringLiteral("Wert")), QStringLiteral("Wert %1 ÄÖÜ").arg(i));
            EXPECT_EQ(rows->blob(QStringLiteral("Bild")), i % 10000 == 0 ? picture : QByteArray());
            ++checked;
        }
        EXPECT_EQ(checked, 6);
        // After close the record set reports eof, so a loop over a closed set ends at once.
        rows->close();
        EXPECT_TRUE(rows->eof());
    }
}
