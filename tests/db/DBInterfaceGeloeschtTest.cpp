// The deletion log: writing, reading and trimming tombstones.
#include "DBInterfaceFixture.h"

#include "sql/RecordSet.h"

#include <QDateTime>

using namespace DBInterface;
using namespace Qt::Literals::StringLiterals;

TEST_P(DBInterfaceTest, ATombstoneHoldsTableIDAndMoment)
{
    // One second earlier, to allow for a clock that stores or compares at coarser steps.
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(DBDelErsatzteilID(u"9"_s));
    // The part row is already gone the second time, yet a second tombstone is written. The log
    // names the table "Ersatzteile", although the table is spelled "ErsatzTeile".
    ASSERT_TRUE(DBDelErsatzteilID(u"9"_s));
    auto log = DBSelGeloescht();
    ASSERT_EQ(log->recordCount(), 2);
    EXPECT_EQ(log->text(u"LoeschTabelle"_s), u"Ersatzteile"_s);
    EXPECT_EQ(log->text(u"LoeschID"_s), u"9"_s);
    // A PostgreSQL date column keeps the day only.
    const QDateTime datum = log->date(u"LoeschDatum"_s);
    if (istPostgres()) {
        EXPECT_EQ(datum.date(), QDate::currentDate());
    } else {
        EXPECT_GE(datum, vorher);
        EXPECT_LE(datum, QDateTime::currentDateTime().addSecs(1));
    }
    const QString erste = log->text(u"ID"_s);
    log->moveNext();
    EXPECT_NE(log->text(u"ID"_s), erste);
}

// The log's IDs are text, so "10" is read before "9".
TEST_P(DBInterfaceTest, TheLogIsReadInTextOrderOfItsIDs)
{
    fuege(u"Geloescht"_s, {{u"ID"_s, u"9"_s}, {u"LoeschID"_s, u"a"_s}, {u"LoeschTabelle"_s, u"Modelle"_s}});
    fuege(u"Geloescht"_s, {{u"ID"_s, u"10"_s}, {u"LoeschID"_s, u"b"_s}, {u"LoeschTabelle"_s, u"Modelle"_s}});
    EXPECT_EQ(Ids(DBSelGeloescht()), QStringList({u"10"_s, u"9"_s}));
}

// Tombstones written while a sync runs were never sent: they must survive the
// reset that ends the sync.
TEST_P(DBInterfaceTest, TrimmingTheLogRemovesOnlyTheSentTombstonesAndCommits)
{
    ASSERT_TRUE(DBDelHistorieID(u"20"_s));
    ASSERT_TRUE(DBDelHistorieID(u"21"_s));
    ASSERT_TRUE(db().commit());
    // Only these two committed tombstones count as sent; the Lebenslauf tombstone written next
    // must outlive the trim.
    const QStringList gesendet = Ids(DBSelGeloescht());
    ASSERT_EQ(gesendet.size(), 2);
    ASSERT_TRUE(DBDelLebenID(u"42"_s));
    EXPECT_TRUE(DBDelGeloeschtAll(gesendet));
    // The rollback finds nothing to undo: the trim committed the open transaction, including the
    // Lebenslauf delete before it, so 42 stays deleted along with its tombstone.
    ASSERT_TRUE(db().rollback());
    EXPECT_EQ(grabsteine(), QStringList({u"Lebenslauf:42"_s}));
    EXPECT_EQ(idsVon(u"Lebenslauf"_s), QStringList({u"40"_s, u"41"_s}));

    // A list entry with quotes and an always-true condition matches no tombstone and removes
    // nothing.
    EXPECT_TRUE(DBDelGeloeschtAll({u"x') or ('1'='1"_s}));
    EXPECT_EQ(grabsteine(), QStringList({u"Lebenslauf:42"_s}));
    EXPECT_TRUE(DBDelGeloeschtAll(Ids(DBSelGeloescht())));
    EXPECT_EQ(grabsteine(), QStringList());
}
