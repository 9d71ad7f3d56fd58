// The contract every kind of connection keeps: typed values, nulls, field
// names, transactions, busy, large objects and bound values only.
#include "ConnectionTestFixture.h"

#include "sql/TransactionScope.h"

#include <QCoreApplication>
#include <QDateTime>
#include <stdexcept>

namespace {

// Passed through the fixture's typed() before it runs, giving one column per value type the round
// trip checks.
const QString CreateWerte = QStringLiteral(
    "Create Table Werte (ID VarChar, T VarChar, I Integer, L Int64, D Double, Dt Date, B Boolean, Bl Blob)");

// Backslash is escaped first so the backslashes added for % and _ are not doubled; "100%" becomes
// "%100\%%", a contains-search for use with ESCAPE '\'.
QString likePattern(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

} // namespace

// expected is indexed by the parameter, so its order must match the Values list of the
// instantiation at the end.
TEST_P(ConnectionContract, ReportsItsKind)
{
    const int expected[] = {DbKind::Local, DbKind::CubeSql, DbKind::PostgreSql};
    EXPECT_EQ(m_db->kind(), expected[int(GetParam())]);
    EXPECT_TRUE(m_db->isConnected());
}

TEST_P(ConnectionContract, TypedValuesRoundTrip)
{
    ASSERT_TRUE(m_db->execute(typed(CreateWerte))) << m_db->errorMessage().toStdString();
    // The length 11 is given because the first byte is zero and would otherwise end the literal.
    const QByteArray bytes("\x00\x01\xff picture", 11);
    QVariant blob = bytes;
    if (isServer()) { // pictures live in large objects there; the column holds the number
        const quint32 oid = m_db->largeObjectWrite(bytes);
        ASSERT_FALSE(m_db->error()) << m_db->errorMessage().toStdString();
        // The server row stores the large-object number as a 64-bit integer instead of the bytes.
        blob = QVariant::fromValue(qint64(oid));
    }
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 14, 15));
    DatabaseRecord record;
    record.setColumn(QStringLiteral("ID"), QStringLiteral("1"));
    // Quotes, a question mark and non-ASCII letters must arrive unchanged; the ? must not be taken
    // as a placeholder.
    record.setColumn(QStringLiteral("T"), QStringLiteral("Ä'ß \"x\" ?"));
    record.setColumn(QStringLiteral("I"), -42);
    // 2^40 needs more than 32 bits, so a narrower column type would lose it.
    record.setColumn(QStringLiteral("L"), qint64(1) << 40);
    // 0.1 is compared exactly below, so the double must come back unchanged to the last bit.
    record.setColumn(QStringLiteral("D"), 0.1);
    record.setColumn(QStringLiteral("Dt"), when);
    record.setColumn(QStringLiteral("B"), true);
    record.setColumn(QStringLiteral("Bl"), blob);
    ASSERT_TRUE(m_db->insertRecord(QStringLiteral("Werte"), record)) << m_db->errorMessage().toStdString();
    // Only ID, Dt and B are given, so the other columns of row 2 stay NULL; the date is a QDate,
    // not a QDateTime.
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO Werte (ID, Dt, B) VALUES (?, ?, ?)"),
                              {QStringLiteral("2"), QDate(1715, 1, 1), false}));
    ASSERT_TRUE(m_db->commit());

    auto rows = m_db->select(QStringLiteral("SELECT * FROM Werte ORDER BY ID"));
    ASSERT_TRUE(rows) << m_db->errorMessage().toStdString();
    ASSERT_EQ(rows->recordCount(), 2);
    EXPECT_EQ(rows->text(QStringLiteral("T")), QStringLiteral("Ä'ß \"x\" ?"));
    EXPECT_EQ(rows->integer(QStringLiteral("I")), -42);
    EXPECT_EQ(rows->int64(QStringLiteral("L")), qint64(1) << 40);
    EXPECT_EQ(rows->dbl(QStringLiteral("D")), 0.1);
    // A Date column comes back as QDateTime even for the row written with a plain QDate.
    EXPECT_EQ(rows->value(QStringLiteral("Dt")).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(rows->date(QStringLiteral("Dt")).date(), when.date());
    if (!isServer()) { // a server's Date column holds the day only
        EXPECT_EQ(rows->date(QStringLiteral("Dt")), when);
    }
    EXPECT_EQ(rows->value(QStringLiteral("B")).typeId(), QMetaType::Bool);
    EXPECT_TRUE(rows->boolean(QStringLiteral("B")));
    if (isServer())
        EXPECT_EQ(m_db->largeObjectRead(quint32(rows->int64(QStringLiteral("Bl")))), bytes);
    else
        EXPECT_EQ(rows->blob(QStringLiteral("Bl")), bytes);

    rows->moveNext();
    // The QDate written in row 2 reads back as that day at midnight.
    EXPECT_EQ(rows->date(QStringLiteral("Dt")), QDateTime(QDate(1715, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(rows->boolean(QStringLiteral("B")));
    for (const char *name : {"T", "I", "L", "D", "Bl"}) // never written: NULL
        EXPECT_TRUE(rows->isNull(QString::fromLatin1(name))) << name;
    // NULL columns read as an empty string and as 0 rather than failing.
    EXPECT_EQ(rows->text(QStringLiteral("T")), QString());
    EXPECT_EQ(rows->integer(QStringLiteral("I")), 0);
    // An unknown column name gives an invalid date instead of an error.
    EXPECT_FALSE(rows->date(QStringLiteral("Missing")).isValid());
    rows->moveNext();
    EXPECT_TRUE(rows->eof());
    // Past the last row every value is null.
    EXPECT_TRUE(rows->value(0).isNull());
}

TEST_P(ConnectionContract, NullValuesAndParametersStayNull)
{
    ASSERT_TRUE(m_db->execute(typed(CreateWerte)));
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO Werte (ID, T, I, Dt) VALUES (?, ?, ?, ?)"),
                              {QStringLiteral("n"), QVariant(), QVariant(), QVariant()}));
    // A null QString is stored as an empty text, not as NULL: the count of 1 below only matches
    // row n.
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO Werte (ID, T) VALUES (?, ?)"), {QStringLiteral("e"), QString()}));
    auto rows = m_db->select(QStringLiteral("SELECT ID FROM Werte WHERE T IS NULL AND I IS NULL AND Dt IS NULL"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->recordCount(), 1);
    auto empty = m_db->select(QStringLiteral("SELECT T FROM Werte WHERE ID = ?"), {QStringLiteral("e")});
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isNull(QStringLiteral("T"))); // an empty text is no NULL
    EXPECT_EQ(empty->text(QStringLiteral("T")), QString());
    EXPECT_EQ(empty->value(QStringLiteral("T")).typeId(), QMetaType::QString);
}

TEST_P(ConnectionContract, FieldNamesIgnoreCase)
{
    ASSERT_TRUE(m_db->execute(QStringLiteral("Create Table Historie (ID VarChar, ModellID VarChar)")));
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO Historie (ID, ModellID) VALUES (?, ?)"),
                              {QStringLiteral("7"), QStringLiteral("42")}));
    auto rows = m_db->select(QStringLiteral("SELECT ID, ModellID FROM Historie"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->fieldCount(), 2);
    for (const char *name : {"ModellID", "modellid", "MODELLID", "mOdElLiD"})
        EXPECT_EQ(rows->text(QString::fromLatin1(name)), QStringLiteral("42")) << name;
    EXPECT_EQ(rows->fieldIndex(QStringLiteral("id")), 0);
    // Only the whole name matches, not a prefix of it.
    EXPECT_EQ(rows->fieldIndex(QStringLiteral("Modell")), -1);
}

TEST_P(ConnectionContract, SelectSeesColumnsAddedSinceItsLastRun)
{
    ASSERT_TRUE(m_db->execute(QStringLiteral("Create Table T (ID VarChar)")));
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO T (ID) VALUES ('1')")));
    const QString all = QStringLiteral("SELECT * FROM T");
    ASSERT_EQ(m_db->select(all)->fieldCount(), 1);
    ASSERT_TRUE(m_db->execute(QStringLiteral("ALTER TABLE T ADD COLUMN Wert VarChar")));
    ASSERT_TRUE(m_db->execute(QStringLiteral("UPDATE T SET Wert = 'neu'")));
    // The identical statement text must now report two fields, so nothing about the columns may be
    // kept from its first run.
    auto rows = m_db->select(all);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->fieldCount(), 2);
    EXPECT_EQ(rows->text(QStringLiteral("Wert")), QStringLiteral("neu"));
    EXPECT_EQ(rows->text(QStringLiteral("ID")), QStringLiteral("1"));
}

TEST_P(ConnectionContract, CommitKeepsAndRollbackDiscards)
{
    ASSERT_TRUE(m_db->execute(QStringLiteral("Create Table T (ID VarChar)")));
    ASSERT_TRUE(m_db->commit());
    EXPECT_FALSE(m_db->inTransaction());
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {QStringLiteral("gone")}));
    EXPECT_TRUE(m_db->inTransaction()); // the first write began it
    ASSERT_TRUE(m_db->rollback());
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {QStringLiteral("kept")}));
    ASSERT_TRUE(m_db->commit());
    EXPECT_FALSE(m_db->inTransaction());

    // A separate connection sees only what was committed.
    auto second = openSecond();
    auto rows = second->select(QStringLiteral("SELECT ID FROM T"));
    ASSERT_TRUE(rows) << second->errorMessage().toStdString();
    ASSERT_EQ(rows->recordCount(), 1);
    EXPECT_EQ(rows->text(QStringLiteral("ID")), QStringLiteral("kept"));
}

TEST_P(ConnectionContract, FailedStatementLeavesTheTransactionUsable)
{
    ASSERT_TRUE(m_db->execute(QStringLiteral("Create Table T (ID VarChar)")));
    ASSERT_TRUE(m_db->commit());
    // The first write of a transaction fails, and so does one in the middle.
    EXPECT_FALSE(m_db->execute(QStringLiteral("INSERT INTO Missing (ID) VALUES (?)"), {QStringLiteral("x")}));
    // This insert must still succeed after the transaction's first statement failed.
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {QStringLiteral("a")}));
    EXPECT_FALSE(m_db->execute(QStringLiteral("INSERT INTO Missing (ID) VALUES (?)"), {QStringLiteral("x")}));
    EXPECT_TRUE(m_db->error());
    EXPECT_NE(m_db->errorCode(), DbErrorBusy);
    EXPECT_FALSE(m_db->errorMessage().isEmpty());
    // A select naming an unknown column fails as well.
    EXPECT_FALSE(m_db->select(QStringLiteral("SELECT Nothing FROM T")));
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {QStringLiteral("b")}))
        << m_db->errorMessage().toStdString();
    // A successful statement clears the error left by the failed ones.
    EXPECT_FALSE(m_db->error());
    ASSERT_TRUE(m_db->commit()) << m_db->errorMessage().toStdString();
    // Both good rows survive the commit even though failures came before and between them.
    EXPECT_EQ(column(QStringLiteral("SELECT ID FROM T ORDER BY ID")), QStringList({"a", "b"}));
}

TEST_P(ConnectionContract, WrongNumberOfValuesFails)
{
    ASSERT_TRUE(m_db->execute(QStringLiteral("Create Table T (ID VarChar)")));
    // Too few values and too many both fail, and neither adds a row.
    EXPECT_FALSE(m_db->execute(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {}));
    EXPECT_TRUE(m_db->error());
    EXPECT_FALSE(m_db->execute(QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {1, 2}));
    EXPECT_TRUE(column(QStringLiteral("SELECT ID FROM T")).isEmpty());
}

TEST_P(ConnectionContract, SecondConnectionMeetsBusy)
{
    ASSERT_TRUE(m_db->execute(QStringLiteral("Create Table T (ID VarChar, Wert VarChar)")));
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO T (ID, Wert) VALUES ('1', 'a')")));
    ASSERT_TRUE(m_db->commit());
    auto second = openSecond();
    // The first connection holds the row (and on the local kind the file) for writing.
    ASSERT_TRUE(m_db->execute(QStringLiteral("UPDATE T SET Wert = ? WHERE ID = ?"), {QStringLiteral("b"), QStringLiteral("1")}));
    // The conflicting update fails with the busy code; other error codes would not reach the busy
    // handler.
    EXPECT_FALSE(second->execute(QStringLiteral("UPDATE T SET Wert = ? WHERE ID = ?"), {QStringLiteral("c"), QStringLiteral("1")}));
    EXPECT_EQ(second->errorCode(), DbErrorBusy) << second->errorMessage().toStdString();
    ASSERT_TRUE(m_db->commit());
    // The second connection's failed transaction is ended before it retries the same update.
    second->rollback();
    EXPECT_TRUE(second->execute(QStringLiteral("UPDATE T SET Wert = ? WHERE ID = ?"), {QStringLiteral("c"), QStringLiteral("1")}))
        << second->errorMessage().toStdString();
    EXPECT_TRUE(second->commit());
}

TEST_P(ConnectionContract, LargeObjectsOnTheServerOnly)
{
    if (!isServer()) {
        // The local kind has no large objects: the write returns 0 and flags an error.
        EXPECT_EQ(m_db->largeObjectWrite("x"), 0u);
        EXPECT_TRUE(m_db->error());
        return;
    }
    const QByteArray big(300000, 'p');
    const quint32 oid = m_db->largeObjectWrite(big);
    ASSERT_FALSE(m_db->error()) << m_db->errorMessage().toStdString();
    EXPECT_EQ(m_db->largeObjectRead(oid), big);
    EXPECT_TRUE(m_db->largeObjectUnlink(oid));
    ASSERT_TRUE(m_db->commit());
    // After unlink and commit the object is gone: reading returns empty bytes and sets the error.
    EXPECT_TRUE(m_db->largeObjectRead(oid).isEmpty());
    EXPECT_TRUE(m_db->error());
    // Ends the transaction left in error by the failed read.
    m_db->rollback();

    // Numbers above 2^31 are stored, read and unlinked unsigned.
    const quint32 high = 3000000000u + quint32(QCoreApplication::applicationPid() % 100000) * 7u + 3u;
    ASSERT_TRUE(m_db->execute(QStringLiteral("Create Table Bilder (ID VarChar, BildJPEG OID)")));
    // lo_from_bytea creates the object under the given number, so the test controls the high
    // value.
    auto made = m_db->select(QStringLiteral("SELECT lo_from_bytea(?, ?)"), {qint64(high), QByteArray("hoch")});
    ASSERT_TRUE(made) << m_db->errorMessage().toStdString();
    // The number comes back as a positive 64-bit value, with no sign wrap.
    EXPECT_EQ(made->int64(made->fieldName(0)), qint64(high));
    ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO Bilder (ID, BildJPEG) VALUES (?, ?)"), {QStringLiteral("1"), high}));
    auto rows = m_db->select(QStringLiteral("SELECT BildJPEG FROM Bilder"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(quint32(rows->int64(QStringLiteral("BildJPEG"))), high);
    EXPECT_EQ(m_db->largeObjectRead(high), QByteArray("hoch"));
    EXPECT_TRUE(m_db->largeObjectUnlink(high)) << m_db->errorMessage().toStdString();
    EXPECT_TRUE(m_db->commit());
}

TEST_P(ConnectionContract, InjectionAttemptsNameOnlyThemselves)
{
    // The quotes and or-clause would match every row if pasted into SQL; bound, they must match
    // only the row with this exact ID.
    const QString evilId = QStringLiteral("x') or ('1'='1");
    ASSERT_TRUE(m_db->execute(QStringLiteral("Create Table T (ID VarChar, Wert VarChar)")));
    const QStringList ids = {QStringLiteral("a"), QStringLiteral("b"), evilId};
    const QStringList texts = {QStringLiteral("100%"), QStringLiteral("1005"), QStringLiteral("a_b"),
                               QStringLiteral("axb"), QStringLiteral("it's"), QStringLiteral("its")};
    int n = 0;
    for (const QString &text : texts)
        ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO T (ID, Wert) VALUES (?, ?)"),
                                  {n < ids.size() ? ids[n++] : QString::number(n++), text}));
    ASSERT_TRUE(m_db->commit());

    EXPECT_EQ(column(QStringLiteral("SELECT Wert FROM T WHERE ID = ?"), {evilId}), QStringList({"a_b"}));
    const QString search = QStringLiteral("SELECT Wert FROM T WHERE lower(Wert) LIKE lower(?) ESCAPE '\\' ORDER BY Wert");
    // "%100\%%" matches the literal percent sign only, so "1005" is not found.
    EXPECT_EQ(column(search, {likePattern(QStringLiteral("100%"))}), QStringList({"100%"}));
    // The escaped underscore matches itself, so "axb" is not found.
    EXPECT_EQ(column(search, {likePattern(QStringLiteral("a_b"))}), QStringList({"a_b"}));
    // Both sides are lowered, so "T'S" finds "it's" but not "its", which lacks the quote.
    EXPECT_EQ(column(search, {likePattern(QStringLiteral("T'S"))}), QStringList({"it's"}));

    ASSERT_TRUE(m_db->execute(QStringLiteral("DELETE FROM T WHERE ID = ?"), {evilId}));
    // "%0\%%" deletes only "100%"; "a_b" already went with evilId, leaving the four expected rows.
    ASSERT_TRUE(m_db->execute(QStringLiteral("DELETE FROM T WHERE lower(Wert) LIKE lower(?) ESCAPE '\\'"),
                              {likePattern(QStringLiteral("0%"))}));
    ASSERT_TRUE(m_db->commit());
    EXPECT_EQ(column(QStringLiteral("SELECT Wert FROM T ORDER BY Wert")), QStringList({"1005", "axb", "it's", "its"}));
}

TEST_P(ConnectionContract, LowerFoldsEveryLetter)
{
    ASSERT_TRUE(m_db->execute(QStringLiteral("Create Table T (Wert VarChar)")));
    for (const QString &w : {QStringLiteral("Äpfel"), QStringLiteral("äPFEL"), QStringLiteral("Apfel")})
        ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO T (Wert) VALUES (?)"), {w}));
    // "äpf%" must match "Äpfel" and "äPFEL" but not "Apfel", so lower has to fold umlauts too.
    EXPECT_EQ(column(QStringLiteral("SELECT Wert FROM T WHERE lower(Wert) LIKE lower(?) ORDER BY Wert"),
                     {QStringLiteral("äpf%")}).size(), 2);
    EXPECT_EQ(column(QStringLiteral("SELECT lower(?)"), {QStringLiteral("ÄÖÜ É")}), QStringList({"äöü é"}));
}

TEST_P(ConnectionContract, ClosedConnectionDoesNothing)
{
    m_db->close();
    EXPECT_FALSE(m_db->isConnected());
    EXPECT_FALSE(m_db->select(QStringLiteral("SELECT 1")));
    // Every call on a closed connection fails with the not-open code instead of crashing.
    EXPECT_EQ(m_db->errorCode(), DbErrorNotOpen);
    EXPECT_FALSE(m_db->execute(QStringLiteral("Create Table T (ID VarChar)")));
    EXPECT_TRUE(m_db->error());
    EXPECT_FALSE(m_db->prepare(QStringLiteral("SELECT 1")));
    EXPECT_FALSE(m_db->insertRecord(QStringLiteral("T"), DatabaseRecord()));
    EXPECT_FALSE(m_db->commit());
    EXPECT_FALSE(m_db->rollback());
    EXPECT_TRUE(m_db->tableNames().isEmpty());
    EXPECT_EQ(m_db->largeObjectWrite("x"), 0u);
    EXPECT_EQ(m_db->errorCode(), DbErrorNotOpen);
    // Closing twice is allowed.
    m_db->close();
    m_schema.clear(); // nothing left to drop through this connection
}

TEST_P(ConnectionContract, RecordSetUpdatesTheCurrentRow)
{
    ASSERT_TRUE(m_db->execute(QStringLiteral("Create Table Modelle (ID VarChar, Baureihe VarChar, Anzahl Integer)")));
    ASSERT_TRUE(m_db->execute(QStringLiteral("Create Table Voreinstellung (Feld VarChar, Nummer Integer, Wert VarChar)")));
    for (const char *id : {"1", "2", "3"})
        ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO Modelle (ID, Baureihe, Anzahl) VALUES (?, 'V 200', 1)"),
                                  {QString::fromLatin1(id)}));
    for (int n : {1, 2})
        ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES ('Farbe', ?, 'rot')"), {n}));

    auto rows = m_db->select(QStringLiteral("SELECT * FROM Modelle ORDER BY ID"));
    ASSERT_TRUE(rows);
    // Moves to the row with ID 2; setField below uses a lower-case name, which must still find
    // Baureihe.
    rows->moveNext();
    rows->edit();
    rows->setField(QStringLiteral("baureihe"), QStringLiteral("V 100"));
    rows->setField(QStringLiteral("Anzahl"), 3);
    ASSERT_TRUE(rows->update()) << m_db->errorMessage().toStdString();
    EXPECT_EQ(rows->text(QStringLiteral("Baureihe")), QStringLiteral("V 100"));
    // Only row 2 changed; the two others keep their values.
    EXPECT_EQ(column(QStringLiteral("SELECT Baureihe || '/' || Anzahl FROM Modelle ORDER BY ID")),
              QStringList({"V 200/1", "V 100/3", "V 200/1"}));

    // Without an ID column the row is found by the values it was read with.
    auto settings = m_db->select(QStringLiteral("SELECT Wert, Nummer FROM Voreinstellung WHERE Feld = ? ORDER BY Nummer"),
                                 {QStringLiteral("Farbe")});
    ASSERT_TRUE(settings);
    // Both rows hold 'rot' and Farbe, so the update must match on Nummer 2 as read, leaving row 1
    // unchanged.
    settings->moveNext();
    settings->edit();
    settings->setField(QStringLiteral("Wert"), QStringLiteral("blau"));
    ASSERT_TRUE(settings->update()) << m_db->errorMessage().toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT Wert FROM Voreinstellung ORDER BY Nummer")), QStringList({"rot", "blau"}));

    // Rows of a join belong to no single table.
    auto joined = m_db->select(QStringLiteral("SELECT m.ID FROM Modelle m, Voreinstellung v"));
    ASSERT_TRUE(joined);
    // Edits the first row without moving; the update must fail because the row names no single
    // table to write to.
    joined->edit();
    joined->setField(QStringLiteral("ID"), QStringLiteral("9"));
    EXPECT_FALSE(joined->update());
    EXPECT_TRUE(m_db->error());
}

TEST_P(ConnectionContract, PreparedStatementRunsAgainWithNewValues)
{
    ASSERT_TRUE(m_db->execute(QStringLiteral("Create Table T (ID VarChar, N Integer)")));
    auto insert = m_db->prepare(QStringLiteral("INSERT INTO T (ID, N) VALUES (?, ?)"));
    ASSERT_TRUE(insert) << m_db->errorMessage().toStdString();
    // The same prepared statement runs 50 times with new values each time.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(insert->execute({QString::number(i), i})) << m_db->errorMessage().toStdString();
    ASSERT_TRUE(m_db->commit());
    auto count = m_db->prepare(QStringLiteral("SELECT count(*) AS Anzahl FROM T WHERE N >= ?"));
    ASSERT_TRUE(count);
    auto rows = count->select({40});
    ASSERT_TRUE(rows);
    // N runs 0 to 49, so N >= 40 counts 40 to 49: 10 rows; the alias matches in lower case.
    EXPECT_EQ(rows->integer(QStringLiteral("anzahl")), 10);
    m_db->close();
    EXPECT_FALSE(insert->execute({QStringLiteral("x"), 1})); // closed under it: no crash
    m_schema.clear();
}

TEST_P(ConnectionContract, TextsOfEveryLengthRunAgainWithNewValues)
{
    ASSERT_TRUE(m_db->execute(QStringLiteral("Create Table T (ID VarChar, T VarChar)")));
    auto insert = m_db->prepare(QStringLiteral("INSERT INTO T (ID, T) VALUES (?, ?)"));
    ASSERT_TRUE(insert) << m_db->errorMessage().toStdString();
    // Long and short in turn, each after a longer one: nothing of the last run stays.
    const QVariantList texte = {QString(70000, u'x').append(QStringLiteral("Ende")),
                                QString(600, QChar(0x20AC)).append(QString::fromUtf8("\xF0\x9F\x98\x80")),
                                QStringLiteral("Жук"), QStringLiteral(""), QVariant(), QStringLiteral("a")};
    // IDs 0 to 5 are single digits, so ordering by ID as text keeps the insert order for the check
    // below.
    for (int i = 0; i < texte.size(); ++i)
        ASSERT_TRUE(insert->execute({QString::number(i), texte[i]})) << m_db->errorMessage().toStdString();
    ASSERT_TRUE(m_db->commit());
    auto rows = m_db->select(QStringLiteral("SELECT T FROM T ORDER BY ID"));
    ASSERT_TRUE(rows);
    for (const QVariant &t : texte) {
        ASSERT_FALSE(rows->eof());
        // Only the QVariant() value is NULL; the empty string stays a non-null text.
        EXPECT_EQ(rows->value(0).isNull(), t.isNull());
        EXPECT_EQ(rows->text(QStringLiteral("T")), t.toString());
        rows->moveNext();
    }
}

TEST_P(ConnectionContract, TransactionScopeCommitsOnceAtTheEnd)
{
    ASSERT_TRUE(m_db->execute(QStringLiteral("Create Table T (ID VarChar)")));
    ASSERT_TRUE(m_db->commit());
    auto second = openSecond();
    {
        TransactionScope outer(m_db.get());
        ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO T (ID) VALUES ('1')")));
        {
            TransactionScope inner(m_db.get());
            ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO T (ID) VALUES ('2')")));
            // Inside a scope this commit does not end the transaction.
            EXPECT_TRUE(m_db->commit()); // joins the scope
            EXPECT_TRUE(inner.end());
        }
        EXPECT_TRUE(m_db->inTransaction());
        // The other connection sees no rows, proving nothing was committed before the outer scope
        // ends.
        auto seen = second->select(QStringLiteral("SELECT ID FROM T"));
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->recordCount(), 0);
        // Only the outermost end() commits, and it writes both rows.
        EXPECT_TRUE(outer.end());
    }
    EXPECT_FALSE(m_db->inTransaction());
    EXPECT_EQ(column(QStringLiteral("SELECT ID FROM T ORDER BY ID")), QStringList({"1", "2"}));
}

TEST_P(ConnectionContract, TransactionScopeRollsBackOnFailureOrException)
{
    ASSERT_TRUE(m_db->execute(QStringLiteral("Create Table T (ID VarChar)")));
    ASSERT_TRUE(m_db->commit());
    {
        TransactionScope outer(m_db.get());
        ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO T (ID) VALUES ('failed')")));
        TransactionScope inner(m_db.get());
        EXPECT_FALSE(m_db->execute(QStringLiteral("INSERT INTO Missing (ID) VALUES ('x')")));
        // The test expects check() to report true once a statement in the scope has failed.
        EXPECT_TRUE(inner.check());
        EXPECT_FALSE(inner.end());
        EXPECT_TRUE(m_db->commit()); // a settings write in between commits nothing
        // The outer end reports failure too, and the 'failed' row is discarded, as the last check
        // shows.
        EXPECT_FALSE(outer.end());
    }
    // The scope destroyed while the exception unwinds rolls back 'thrown'.
    try {
        TransactionScope scope(m_db.get());
        ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO T (ID) VALUES ('thrown')")));
        throw std::runtime_error("quit");
    } catch (const std::runtime_error &) {
    }
    {
        // Left normally without end(), the scope still commits 'kept'.
        TransactionScope scope(m_db.get());
        ASSERT_TRUE(m_db->execute(QStringLiteral("INSERT INTO T (ID) VALUES ('kept')")));
    }
    EXPECT_FALSE(m_db->inTransaction());
    EXPECT_EQ(column(QStringLiteral("SELECT ID FROM T")), QStringList({"kept"}));
}

// The three kinds in this order match the expected kinds at the start of ReportsItsKind;
// testKindName names each run.
INSTANTIATE_TEST_SUITE_P(Kinds, ConnectionContract,
                         ::testing::Values(TestKind::Local, TestKind::CubeStandIn, TestKind::Postgres), testKindName);
