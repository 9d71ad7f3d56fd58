// A part of an action that fails alone: rows around it stay, nesting works,
// and there is no savepoint without a transaction scope.
#include "ConnectionTestFixture.h"

#include "sql/Savepoint.h"
#include "sql/TransactionScope.h"

namespace {

// The primary key on ID makes a second insert of the same ID fail, which is how the tests make a
// part fail.
class SavepointTest : public ConnectionContract
{
protected:
    void SetUp() override
    {
        ConnectionContract::SetUp();
        // gtest runs the derived SetUp even after the base one failed or skipped, for example when
        // no server is set up, so the method stops here.
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(m_db->execute(QStringLiteral("CREATE TABLE Teile (ID VarChar PRIMARY KEY, T VarChar)")));
        ASSERT_TRUE(m_db->commit());
    }
    bool Fuege(const QString &id) // a repeated ID fails
    {
        return m_db->execute(QStringLiteral("INSERT INTO Teile (ID, T) VALUES (?, ?)"), {id, id});
    }
    QStringList Ids() { return column(QStringLiteral("SELECT ID FROM Teile ORDER BY ID")); }
};

// Three parts inside one scope. The part for "2" inserts "2a" twice, and the second insert breaks
// the key. check() reports that part as failed, and its rollback removes its first "2a" as well.
// The other two parts end normally, so the commit from outside shows 1a and 3a only.
TEST_P(SavepointTest, AFailedRowRollsBackAloneAndTheRestCommits)
{
    {
        TransactionScope scope(m_db.get());
        int fehler = 0;
        for (const QString &id : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
            Savepoint teil(m_db.get());
            ASSERT_TRUE(teil.ok()) << m_db->errorMessage().toStdString();
            Fuege(id + QStringLiteral("a"));
            if (id == QStringLiteral("2"))
                Fuege(id + QStringLiteral("a")); // the second row's second statement fails
            if (teil.check()) {
                ++fehler;
                continue;
            }
            EXPECT_TRUE(teil.end());
        }
        EXPECT_EQ(fehler, 1);
        EXPECT_TRUE(scope.end());
    }
    auto zweite = openSecond(); // committed, seen from outside
    ASSERT_TRUE(zweite);
    auto rows = zweite->select(QStringLiteral("SELECT ID FROM Teile ORDER BY ID"));
    ASSERT_TRUE(rows);
    QStringList ids;
    for (; !rows->eof(); rows->moveNext())
        ids.append(rows->text(QStringLiteral("ID")));
    EXPECT_EQ(ids, (QStringList{QStringLiteral("1a"), QStringLiteral("3a")}));
}

// The expected result is "a" and "d". "b" goes with the inner part marked failed. "c" goes because
// a scope opened inside a part joins the outer scope, and its failure fails only the enclosing
// part. "e" goes with the rollback issued inside its part. The commit inside the scope does not
// end the scope.
TEST_P(SavepointTest, NestedPartsAndFailingInnerScopesFailOnlyTheirPart)
{
    TransactionScope scope(m_db.get());
    {
        Savepoint aussen(m_db.get());
        Fuege(QStringLiteral("a"));
        {
            Savepoint innen(m_db.get());
            Fuege(QStringLiteral("b"));
            innen.setFailed();
        }
        {
            Savepoint innen(m_db.get());
            TransactionScope tief(m_db.get()); // a helper joining the caller's scope
            Fuege(QStringLiteral("c"));
            tief.setFailed();
            EXPECT_FALSE(tief.end());
        }
        Fuege(QStringLiteral("d"));
        EXPECT_TRUE(aussen.end());
    }
    {
        Savepoint verworfen(m_db.get());
        Fuege(QStringLiteral("e"));
        m_db->rollback(); // inside a part: that part only
    }
    // A settings write joins the scope and does not end it.
    EXPECT_TRUE(m_db->commit());
    EXPECT_TRUE(scope.end());
    EXPECT_EQ(Ids(), (QStringList{QStringLiteral("a"), QStringLiteral("d")}));
}

// A savepoint without a scope is refused and sets the connection's error. Once the scope has
// failed and rolled back, a new savepoint is refused too, ending the scope reports false, and the
// inserted "x" is gone.
TEST_P(SavepointTest, IsRefusedOutsideAScopeAndAfterTheScopeFailed)
{
    {
        Savepoint teil(m_db.get());
        EXPECT_FALSE(teil.ok());
        EXPECT_TRUE(m_db->error());
        EXPECT_FALSE(teil.end());
    }
    TransactionScope scope(m_db.get());
    Fuege(QStringLiteral("x"));
    scope.setFailed();
    m_db->rollback();
    Savepoint spaet(m_db.get());
    EXPECT_FALSE(spaet.ok());
    spaet.end();
    EXPECT_FALSE(scope.end());
    EXPECT_TRUE(Ids().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Arten, SavepointTest, ::testing::Values(TestKind::Local, TestKind::Postgres), testKindName);

} // namespace
