// The opening check of a local file and the version and schema rows.
#include "AlteSchemata.h"
#include "DbTestHilfen.h"
#include "TestSupport.h"

#include "db/DBAktualisieren.h"
#include "db/DBAnlegen.h"
#include "db/Datenbank.h"
#include "db/DatenbankOeffnen.h"
#include "sql/RecordSet.h"
#include "db/Schema.h"
#include "db/Unversehrtheit.h"
#include "core/StringUtils.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The version every check in this file runs as; the acceptance test expects exactly this text in
// the Version row afterwards.
const QString ProgVersion = QStringLiteral("4.2");

// One comparison case, where neuer is the expected result of IstNeuer(programm, gespeichert),
// meaning the stored version is newer than the program's.
struct VersionFall {
    const char *programm;
    const char *gespeichert;
    bool neuer;
};

// An empty fixture that only carries the VersionFall parameter into each instance.
class IstNeuerTest : public ::testing::TestWithParam<VersionFall>
{
};

TEST_P(IstNeuerTest, ComparesMajorAndMinorAsNumbers)
{
    const VersionFall &f = GetParam();
    // The strings are passed as Latin-1, and the pair is printed on failure so a broken case can
    // be told apart from the others.
    EXPECT_EQ(DBAktualisieren::IstNeuer(QString::fromLatin1(f.programm), QString::fromLatin1(f.gespeichert)), f.neuer)
        << f.programm << " / " << f.gespeichert;
}

// "4.2" against "4.10" is newer because 10 exceeds 2 as a number, not as text; "4.2.7" and "4.2.1"
// show a third part is ignored; an empty stored version is never newer.
INSTANTIATE_TEST_SUITE_P(Faelle, IstNeuerTest,
                         ::testing::Values(VersionFall{"4.2.1", "4.3", true}, VersionFall{"4.2", "4.10", true},
                                           VersionFall{"4.10", "4.9", false}, VersionFall{"10.1", "9.0", false},
                                           VersionFall{"9.0", "10.1", true}, VersionFall{"4.2", "4.2.7", false},
                                           VersionFall{"4.2.1", "4.2", false}, VersionFall{"4.2", "1.0", false},
                                           VersionFall{"4.2", "5.0", true}, VersionFall{"4.2", "", false}));

// A file's bytes and modification time, to prove a refusal left it alone.
QByteArray Fingerabdruck(const QString &pfad)
{
    // An unreadable file yields an empty array, so two unreadable states compare equal.
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The content hash is joined with the modification time to the millisecond, so a rewrite with
    // identical bytes still changes the fingerprint.
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
        + QFileInfo(pfad).lastModified().toString(Qt::ISODateWithMs).toUtf8();
}

// Each test gets its own temporary folder, which QTemporaryDir deletes together with every file in
// it when the fixture ends.
class OeffnungTest : public ::testing::Test
{
protected:
    // A new collection file; the connection is closed again.
    QString neueDatei(const QString &name = QStringLiteral("Trains.rsd"))
    {
        const QString pfad = ordner.filePath(name);
        // EXPECT rather than ASSERT, so the path is still returned and the test goes on to report
        // later failures as well.
        EXPECT_EQ(DBAnlegen::LegeDateiAn(pfad, DbKind::Local, DbTest::Zaehler()), DBAnlegen::Ergebnis::Ok);
        return pfad;
    }
    // Runs statements on the file and commits.
    void aendere(const QString &pfad, const QStringList &anweisungen)
    {
        // An ASSERT failing inside this void helper returns from the helper only; the calling test
        // keeps running.
        auto db = Connection::createLocal(pfad);
        ASSERT_TRUE(db->connect());
        for (const QString &sql : anweisungen)
            ASSERT_TRUE(db->execute(sql)) << sql.toStdString() << db->errorMessage().toStdString();
        db->commit();
        db->close();
    }
    QList<QVariantList> einstellungen(const QString &pfad, const QString &feld)
    {
        auto db = Connection::createLocal(pfad);
        EXPECT_TRUE(db->connect());
        // Returns every matching Wert row, so a doubled setting shows up as a list of two rather
        // than being hidden.
        return DbTest::Zeilen(*db, QStringLiteral("SELECT Wert FROM Voreinstellung WHERE Feld = ?"), {feld});
    }
    // The check must refuse with this message and leave the file as it was.
    void erwarteAbweisung(const QString &pfad, const QString &meldung,
                          const DBAktualisieren::Dateirechte &rechte = DBAktualisieren::EchteDateirechte())
    {
        // The fingerprint is taken before the check; rechte defaults to the real file permissions,
        // and tests pass lambdas to force a particular answer.
        const QByteArray vorher = Fingerabdruck(pfad);
        const DBAktualisieren::Pruefung p = DBAktualisieren::Versionspruefung(pfad, ProgVersion, rechte);
        EXPECT_EQ(p.meldung, meldung);
        EXPECT_EQ(Fingerabdruck(pfad), vorher);
    }

    QTemporaryDir ordner;
};

TEST_F(OeffnungTest, AcceptedFileIsStampedOnce)
{
    const QString pfad = neueDatei();
    // The stored 3.9 is older than 4.2, so the check accepts the file and writes the program
    // version.
    aendere(pfad, {QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES ('Version', 1, '3.9')")});
    EXPECT_TRUE(DBAktualisieren::Versionspruefung(pfad, ProgVersion).ok());
    // Exactly one Version row holding 4.2: the old value is replaced, not joined by a second row.
    EXPECT_EQ(einstellungen(pfad, QStringLiteral("Version")), (QList<QVariantList>{{ProgVersion}}));
    // The Schema row reads 15, the value WirksamesSchema reports for a file with the current
    // layout.
    EXPECT_EQ(einstellungen(pfad, QStringLiteral("Schema")), (QList<QVariantList>{{QStringLiteral("15")}}));
}

// A damaged collection is refused, untouched, whenever its last session did
// not end cleanly, it is shorter than its header says, it is to be migrated
// or it is small enough to be read through at once (every file here).
TEST_F(OeffnungTest, DamagedCollectionIsRefusedBeforeAnyWrite)
{
    // Seite overwrites one page, Gekuerzt cuts the file, Unsinn overwrites all of it, and Kopie
    // leaves the bytes intact but adds the copy mark.
    enum Schaden { Keiner, Seite, Gekuerzt, Unsinn, Kopie };
    struct Fall {
        const char *name;
        int schema; // 0: the current layout
        bool sitzungOffen;
        Schaden schaden;
        bool abgewiesen;
    };
    // Only the last case must be accepted: an open session mark alone does not refuse a sound
    // file.
    const Fall faelle[] = {
        {"damaged page after a kill", 0, true, Seite, true},
        {"damaged page after a clean quit", 0, false, Seite, true},
        {"truncated after a clean quit", 0, false, Gekuerzt, true},
        {"damaged page before a migration", 12, false, Seite, true},
        {"no database at all", 0, false, Unsinn, true},
        {"interrupted copy", 0, false, Kopie, true},
        {"sound after a kill", 0, true, Keiner, false},
    };
    for (const Fall &f : faelle) {
        // The case name becomes the file name, so every case has its own file in the same folder.
        const QString pfad = ordner.filePath(QString::fromLatin1(f.name) + QStringLiteral(".rsd"));
        {
            // Current-layout files come from neueDatei and are reconnected; older schemas start
            // from an empty file that AlteSchemata fills with that layout and sample rows.
            if (f.schema == 0)
                neueDatei(QFileInfo(pfad).fileName());
            auto db = Connection::createLocal(pfad);
            ASSERT_TRUE(f.schema == 0 ? db->connect() : db->createDatabaseFile());
            if (f.schema != 0)
                ASSERT_TRUE(AlteSchemata::BaueLayout(*db, DbKind::Local, f.schema) && AlteSchemata::FuelleBeispiel(*db));
            // The copy mark is stored as the Feld of an ordinary settings row, read from the
            // UTF-16 constant.
            if (f.schaden == Kopie)
                ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES (?, 1, '1')"),
                                        {QString::fromUtf16(Unversehrtheit::KopieMarke)}));
            // Marking the session open imitates a program that was killed; false imitates a clean
            // quit.
            ASSERT_TRUE(Unversehrtheit::MarkiereSitzung(*db, f.sitzungOffen));
            // The connection is closed before the bytes are damaged, so no open handle writes the
            // good pages back.
            db->close();
        }
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
        // The undamaged content is read first; its size drives the truncation and the full
        // overwrite.
        const QByteArray inhalt = datei.readAll();
        if (f.schaden == Seite) {
            // The first page of the models' table, overwritten.
            auto db = Connection::createLocal(pfad);
            ASSERT_TRUE(db->connect());
            // Page size and the Modelle root page are read from the still intact file; SQLite
            // numbers pages from 1, so with root 3 and 4096-byte pages the write starts at offset
            // 8192.
            const qint64 seite = DbTest::Anzahl(*db, QStringLiteral("PRAGMA page_size"));
            const qint64 wurzel = DbTest::Anzahl(*db, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Modelle'"));
            db->close();
            datei.seek((wurzel - 1) * seite);
            datei.write(QByteArray(seite, '\x5a'));
        } else if (f.schaden == Gekuerzt) {
            datei.resize(inhalt.size() - 4096); // the last page
        } else if (f.schaden == Unsinn) {
            datei.seek(0);
            // Every byte, header included, is replaced, so the file is no longer recognisable as a
            // database.
            datei.write(QByteArray(inhalt.size(), '\x17'));
        }
        datei.close();
        // Taken after the damage, so an unchanged fingerprint proves the check itself wrote
        // nothing.
        const QByteArray vorher = Fingerabdruck(pfad);
        const DBAktualisieren::Pruefung p = DBAktualisieren::Versionspruefung(pfad, ProgVersion);
        EXPECT_EQ(!p.ok(), f.abgewiesen) << f.name << ": " << p.meldung.toStdString();
        // The accepted file is examined after the loop instead.
        if (!f.abgewiesen)
            continue;
        EXPECT_EQ(Fingerabdruck(pfad), vorher) << f.name;
        // A file cut short may not even connect: then it is no database.
        QStringList vorlagen;
        // A truncated file may be reported either way, so both messages are allowed for it.
        if (f.schaden == Unsinn || f.schaden == Gekuerzt)
            vorlagen << Unversehrtheit::ResKeineSammlung();
        if (f.schaden == Seite || f.schaden == Gekuerzt)
            vorlagen << Unversehrtheit::ResBeschaedigt();
        if (f.schaden == Kopie)
            vorlagen << Unversehrtheit::ResKopieUnterbrochen();
        EXPECT_TRUE(std::any_of(vorlagen.cbegin(), vorlagen.cend(), [&](const QString &vorlage) {
            // Only the template text up to its second caret, with pfad passed through ErsetzeText,
            // must open the message, so the rest of the message may vary.
            return p.meldung.startsWith(StringUtils::ErsetzeText(vorlage.section(u'^', 0, 1), pfad));
        })) << f.name << ": " << p.meldung.toStdString();
    }
    // An accepted file carries the mark of its open session until a clean close.
    const QString pfad = ordner.filePath(QStringLiteral("sound after a kill.rsd"));
    // Reopens the one file the check accepted.
    auto db = Connection::createLocal(pfad);
    ASSERT_TRUE(db->connect());
    // Accepting the file set the open session mark even though it was already set.
    EXPECT_TRUE(Unversehrtheit::SitzungOffen(*db));
    Unversehrtheit::SchliesseSauber(*db);
    // Reconnecting after SchliesseSauber shows the mark was cleared and stored in the file.
    ASSERT_TRUE(db->connect());
    EXPECT_FALSE(Unversehrtheit::SitzungOffen(*db));
}

// Above the bound a file that needs no check for another reason is opened
// read-only, unread and unstamped; it is checked on a thread of its own and
// becomes writeable, stamped and marked open only when it has passed.
TEST_F(OeffnungTest, ALargeFileOpensReadOnlyUntilTheBackgroundCheckPasses)
{
    const QString pfad = neueDatei();
    aendere(pfad, {QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES ('Version', 1, '3.9')")});
    // A bound of 0 puts every file above it, so even this small file takes the background path.
    Unversehrtheit::SetzePruefGrenze(0);
    const QByteArray vorher = Fingerabdruck(pfad);
    const DBAktualisieren::Pruefung p =
        DBAktualisieren::Versionspruefung(pfad, ProgVersion, DBAktualisieren::EchteDateirechte(), true);
    // The file is accepted yet marked for a later check, and its fingerprint is unchanged although
    // its stored 3.9 would otherwise be replaced by 4.2.
    EXPECT_TRUE(p.ok() && p.spaeterPruefen);
    EXPECT_EQ(Fingerabdruck(pfad), vorher);

    QStringList meldungen;
    // Collects every damage report so the test can demand that none arrives for a sound file.
    DatenbankOeffnen::SetzeBeschaedigtHandler([&](const QString &m) { meldungen << m; });
    ASSERT_EQ(DatenbankOeffnen::OeffneLokal(pfad).ergebnis, DatenbankOeffnen::Ergebnis::Geoeffnet);
    // The bound is set back right after opening, so later tests run with it.
    Unversehrtheit::SetzePruefGrenze(-1);
    // The answer comes on the event loop, which has not run yet.
    Connection &db = *GlobaleDaten::Datenbank;
    EXPECT_TRUE(DatenbankOeffnen::PruefungLaeuft());
    // The insert fails while the connection is read-only; rollback clears the failed transaction,
    // and the fingerprint confirms nothing reached the file.
    EXPECT_FALSE(db.execute(QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES ('x', 1, 'y')")));
    db.rollback();
    EXPECT_EQ(Fingerabdruck(pfad), vorher);
    QElapsedTimer uhr;
    uhr.start();
    // Pumps the event loop in 10 ms slices for at most 5 seconds, since the result is delivered
    // there.
    while (DatenbankOeffnen::PruefungLaeuft() && uhr.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(DatenbankOeffnen::PruefungLaeuft());
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    // Once the check has passed, the same connection can write, carries the open session mark and
    // holds the program version.
    EXPECT_TRUE(db.execute(QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES ('x', 1, 'y')")));
    db.commit();
    EXPECT_TRUE(Unversehrtheit::SitzungOffen(db));
    EXPECT_EQ(DBAktualisieren::GetDBVersion(db), ProgVersion);
    // The handler and the global connection are cleared so later tests do not inherit them.
    DatenbankOeffnen::SetzeBeschaedigtHandler({});
    GlobaleDaten::Datenbank.reset();
}

TEST_F(OeffnungTest, WriteProtectedFileIsRefused)
{
    const QString pfad = neueDatei();
    // With both Dateirechte callables answering false the check reports write protection; both
    // answering true gives the locked message below.
    const auto nein = [](const QString &) { return false; };
    erwarteAbweisung(pfad,
                     QStringLiteral("The database is write protected.\n\nMac-Quil cannot use it therefore. Please "
                                    "remove the write protection and start Mac-Quil again."),
                     {nein, nein});
}

TEST_F(OeffnungTest, LockedFileIsRefused)
{
    const QString pfad = neueDatei();
    const QString gesperrt = QStringLiteral("The database is locked.\n\nMac-Quil cannot use it therefore. Please "
                                            "remove the write protection and start Mac-Quil again.");
    erwarteAbweisung(pfad, gesperrt, {[](const QString &) { return true; }, [](const QString &) { return true; }});

    // The real immutable attribute, where this file system and user may set it.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), pfad}) != 0)
        GTEST_SKIP() << "chattr +i not possible here";
    erwarteAbweisung(pfad, gesperrt);
    // The attribute is removed again so the temporary folder can delete the file.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), pfad});
}

TEST_F(OeffnungTest, DatabaseOfANewerVersionIsRefused)
{
    const QString pfad = neueDatei();
    // 4.10 is newer than 4.2 because minor versions compare as numbers.
    aendere(pfad, {QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES ('Version', 1, '4.10')")});
    erwarteAbweisung(pfad, QStringLiteral("Die Datenbank wurde zuletzt mit einer neueren Version von Mac-Quil "
                                          "benutzt.\n\nSie kann mit dieser Version nicht bearbeitet werden. Mac-Quil "
                                          "wird deshalb sofort beendet."));
}

TEST_F(OeffnungTest, BackupCopyIsRefusedByItsDate)
{
    // The name carries a dash, today's date in yyMMdd and the time 1530, matching -YYMMDDHHMM, and
    // a file just created was also modified today.
    const QString backup = QStringLiteral("Trains-") + QDate::currentDate().toString(QStringLiteral("yyMMdd"))
        + QStringLiteral("1530.rsd");
    const QString pfad = neueDatei(backup);
    erwarteAbweisung(pfad, QStringLiteral("You selected a backup file of Mac-Quil.\n\nPlease select a valid database "
                                          "file or remove the date (Format: -YYMMDDHHMM) from the file."));

    // The same name on a file last changed on another day is a collection.
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
    // Three days earlier, the date in the name no longer matches the modification day, so the same
    // file is accepted.
    ASSERT_TRUE(datei.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    datei.close();
    EXPECT_TRUE(DBAktualisieren::TesteBackup(pfad).ok());
    // A base name with its own "-": the date stands after the second one.
    EXPECT_TRUE(DBAktualisieren::TesteBackup(neueDatei(QStringLiteral("My-") + backup)).ok());
}

TEST_F(OeffnungTest, UnreadableSchemaOfAnOldLayoutIsRefused)
{
    // Only the settings table exists, with two Schema rows disagreeing (9 and 12); statement
    // results are not checked because only the refusal matters.
    const QString pfad = ordner.filePath(QStringLiteral("Alt.rsd"));
    {
        auto db = Connection::createLocal(pfad);
        ASSERT_TRUE(db->createDatabaseFile());
        db->execute(QStringLiteral("Create Table Voreinstellung (Feld VarChar, Nummer Integer, Wert VarChar)"));
        db->execute(QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES ('Schema', 1, '9')"));
        db->execute(QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES ('Schema', 1, '12')"));
        db->commit();
        db->close();
    }
    erwarteAbweisung(pfad, DBAktualisieren::ResSchemaUnlesbar());
}

// The schema that decides the migration, for layouts and rows of every kind.
TEST_F(OeffnungTest, EffectiveSchemaTrustsTheLayoutBeforeTheRow)
{
    const QString neu = neueDatei();
    auto db = Connection::createLocal(neu);
    ASSERT_TRUE(db->connect());
    const QString schemaZeile = QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES ('Schema', 1, ?)");
    // With no settings rows GetDBSchema answers 2, while WirksamesSchema recognises the current
    // layout and answers 15.
    db->execute(QStringLiteral("DELETE FROM Voreinstellung"));
    EXPECT_EQ(DBAktualisieren::GetDBSchema(*db), 2) << "missing row";
    EXPECT_EQ(DBAktualisieren::WirksamesSchema(*db), 15) << "current layout wins";
    db->execute(schemaZeile, {QStringLiteral("3")});
    db->execute(schemaZeile, {QStringLiteral("3")});
    // Two Schema rows make the stored value unreadable, yet the layout still decides 15.
    EXPECT_EQ(DBAktualisieren::GetDBSchema(*db), std::nullopt) << "doubled row";
    EXPECT_EQ(DBAktualisieren::WirksamesSchema(*db), 15);
    db->commit();
    db->close();

    const QString alt = ordner.filePath(QStringLiteral("Alt.rsd"));
    auto altDb = Connection::createLocal(alt);
    ASSERT_TRUE(altDb->createDatabaseFile());
    // The empty file has no settings table, so the select fails and no schema is known.
    EXPECT_EQ(DBAktualisieren::WirksamesSchema(*altDb), std::nullopt) << "failed select";
    altDb->execute(QStringLiteral("Create Table Voreinstellung (Feld VarChar, Nummer Integer, Wert VarChar)"));
    // An old layout without a Schema row counts as 2, the same as a missing row above.
    EXPECT_EQ(DBAktualisieren::WirksamesSchema(*altDb), 2) << "old layout without a row";
    altDb->execute(schemaZeile, {QStringLiteral("elf")});
    // A non-numeric Wert makes the schema unknown; replacing it with 11 makes it readable.
    EXPECT_EQ(DBAktualisieren::WirksamesSchema(*altDb), std::nullopt) << "no number";
    altDb->execute(QStringLiteral("UPDATE Voreinstellung SET Wert = '11'"));
    EXPECT_EQ(DBAktualisieren::WirksamesSchema(*altDb), 11);
}

TEST_F(OeffnungTest, StoredNewerVersionIsNeverLowered)
{
    auto db = Connection::createLocal(neueDatei());
    ASSERT_TRUE(db->connect());
    EXPECT_EQ(DBAktualisieren::GetDBVersion(*db), QStringLiteral("1.0"));
    // Raising from the fresh 1.0 to 4.12 succeeds; lowering to 4.2 is refused and the stored value
    // stays.
    EXPECT_TRUE(DBAktualisieren::SetDBVersion(*db, QStringLiteral("4.12")));
    EXPECT_FALSE(DBAktualisieren::SetDBVersion(*db, ProgVersion));
    EXPECT_EQ(DBAktualisieren::GetDBVersion(*db), QStringLiteral("4.12"));
    // The update refuses too, because the stored version is newer than the program.
    EXPECT_FALSE(DBAktualisieren::AktualisiereDB(*db, DbKind::CubeSql, ProgVersion));
}

TEST_F(OeffnungTest, IdCounterTakesTheSingleStoredValue)
{
    auto db = Connection::createLocal(neueDatei());
    ASSERT_TRUE(db->connect());
    // With no LastUniqueID row the counter comes from the current time.
    const double jetzt = DBAktualisieren::LadeDBUniqueID(*db);
    EXPECT_GT(jetzt, 3.7e9) << "seconds since 1904";
    const QString zeile = QStringLiteral("INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES ('LastUniqueID', 1, ?)");
    db->execute(zeile, {QStringLiteral("9000000000")});
    // A single stored row is taken as it stands.
    EXPECT_EQ(DBAktualisieren::LadeDBUniqueID(*db), 9e9);
    db->execute(zeile, {QStringLiteral("9500000000")});
    // A second row makes the stored value ignored, so the result falls back below 9e9.
    EXPECT_LT(DBAktualisieren::LadeDBUniqueID(*db), 9e9) << "two rows: the stored value does not count";
}

TEST(ServerPruefung, NewerServerDatabaseIsRefusedBeforeAnyChange)
{
    MQ_REQUIRE_PG(pg);
    (void)pg; // the database below reads the same settings
    DbTest::PgDatenbank server;
    ASSERT_TRUE(server.ok()) << server.fehler().toStdString();
    auto db = server.verbinde();
    ASSERT_TRUE(DBAnlegen::LegeInhaltAn(*db, DbKind::PostgreSql, DbTest::Zaehler()));
    // A stored 5.0 is newer than 4.2: both the check and the update refuse, and the version stays
    // 5.0.
    ASSERT_TRUE(DBAktualisieren::SetDBVersion(*db, QStringLiteral("5.0")));
    EXPECT_EQ(DBAktualisieren::PruefeDatenbank(*db, ProgVersion).meldung, DBAktualisieren::ResFehlerNeuer());
    EXPECT_FALSE(DBAktualisieren::AktualisiereDB(*db, DbKind::PostgreSql, ProgVersion));
    EXPECT_EQ(DBAktualisieren::GetDBVersion(*db), QStringLiteral("5.0"));

    // Without a Version row the update proceeds, writing 4.2 and schema 15.
    db->execute(QStringLiteral("DELETE FROM Voreinstellung WHERE Feld = 'Version'"));
    EXPECT_TRUE(DBAktualisieren::AktualisiereDB(*db, DbKind::PostgreSql, ProgVersion));
    EXPECT_EQ(DBAktualisieren::GetDBVersion(*db), ProgVersion);
    EXPECT_EQ(DBAktualisieren::GetDBSchema(*db), 15);
}

} // namespace
