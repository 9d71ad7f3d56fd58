// A server killed right after its OK keeps what it acknowledged.
#include "Begleiter.h"
#include "DbTestHilfen.h"

#include "db/DBAnlegen.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the server as its own process on a fresh local file and reads the port from its first
// output line. The test sends two rows, kills the process once the OK has arrived, and then counts
// the rows in the file.
TEST(SyncAbsturz, NachDemOkGetoeteterServerBehaeltDieZeilen)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"Trains.rsd"_s);
    ASSERT_EQ(DBAnlegen::LegeDateiAn(pfad, DbKind::Local, DbTest::Zaehler()), DBAnlegen::Ergebnis::Ok);
    QProcess server;
    server.start(QStringLiteral(MQ_SYNC_TESTSERVER), {pfad});
    ASSERT_TRUE(server.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.canReadLine(); }, 20000));
    // A line that is no number gives port 0, which the next check rejects.
    const quint16 port = quint16(server.readLine().trimmed().toUInt());
    ASSERT_NE(port, 0);
    const Begleiter b(port);
    EXPECT_EQ(b.befehl(u"<SetHistorie><Zeile><ID>h1</ID><Titel>eins</Titel></Zeile>"
                       "<Zeile><ID>h2</ID><Titel>zwei</Titel></Zeile></SetHistorie>"_s),
              u"<KVX><SetHistorieOK></KVX>"_s);
    server.kill(); // SIGKILL: no shutdown, no commit of anything pending
    ASSERT_TRUE(server.waitForFinished(10000));

    // A fresh connection to the file sees only what was committed before the kill.
    auto db = Connection::createLocal(pfad);
    ASSERT_TRUE(db->connect());
    EXPECT_EQ(DbTest::Anzahl(*db, u"select count(*) from Historie where ID in ('h1', 'h2')"_s), 2);
}

} // namespace
