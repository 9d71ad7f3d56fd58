// The error check after a statement calls the busy handler for code 5 only.
#include "sql/Connection.h"
#include "sql/DBError.h"
#include "core/QuitRequest.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ConnectionBusyHandler, OnlyBusyCallsTheHandler)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.rsd"));
    // The first connection creates the file and a committed table for both to use.
    auto first = Connection::createLocal(path);
    ASSERT_TRUE(first->createDatabaseFile());
    ASSERT_TRUE(first->execute(QStringLiteral("Create Table T (ID VarChar)")));
    ASSERT_TRUE(first->commit());
    auto second = Connection::createLocal(path);
    ASSERT_TRUE(second->connect());
    // A short busy timeout keeps the blocked insert below from waiting long before it fails.
    second->setBusyTimeout(50);

    int calls = 0;
    // The handler only counts; the reference to calls is why it is cleared at the end.
    Debug::SetzeBusyHandler([&calls](const QString &) { ++calls; });
    // A missing table is an error but not busy, so the check reports it and leaves the handler
    // alone.
    EXPECT_FALSE(second->execute(QStringLiteral("INSERT INTO Missing (ID) VALUES ('1')")));
    EXPECT_TRUE(Debug::DBErrorDebug(second.get()));
    EXPECT_EQ(calls, 0);

    // Left uncommitted, this insert keeps the file locked for writing against the second
    // connection.
    ASSERT_TRUE(first->execute(QStringLiteral("INSERT INTO T (ID) VALUES ('1')")));
    EXPECT_FALSE(second->execute(QStringLiteral("INSERT INTO T (ID) VALUES ('2')")));
    // Busy shows the message and quits: the check does not return.
    EXPECT_THROW(Debug::DBErrorDebug(second.get()), QuitRequest);
    // Clears the quit request raised by the handler so the rest of the test can go on.
    Quit::Reset();
    EXPECT_EQ(calls, 1);

    ASSERT_TRUE(first->commit());
    // The second connection's failed statement is rolled back before it tries again.
    second->rollback();
    EXPECT_TRUE(second->execute(QStringLiteral("INSERT INTO T (ID) VALUES ('2')")));
    EXPECT_FALSE(Debug::DBErrorDebug(second.get()));
    EXPECT_EQ(calls, 1);
    // Cleared so no later test calls into a lambda that refers to this test's local variable.
    Debug::SetzeBusyHandler({});
}
