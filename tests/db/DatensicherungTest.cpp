// Backup copies: naming, which files count as copies, pruning, when the
// automatic backup is due, and the copy itself with its failures.
#include "OffeneSammlung.h"

#include "core/GlobaleDaten.h"
#include "core/Plattform.h"
#include "db/Arbeitsanzeige.h"
#include "db/Datensicherung.h"
#include "db/Voreinstellungen.h"

#include <QDir>
#include <QFile>


using namespace Qt::Literals::StringLiterals;

namespace {

// Test double for the progress display: messages are recorded, and each folder dialog is counted
// and answered with `ordner`, which is empty unless a test sets it.
struct Aufzeichnung : Arbeitsanzeige {
    QStringList meldungen;
    QString ordner;
    int ordnerFragen = 0;
    void Meldung(const QString &t) override { meldungen << t; }
    QString WaehleOrdner(const QString &, const QString &) override
    {
        ++ordnerFragen;
        return ordner;
    }
};

// Creates an empty file; the ASSERT only ends this helper, not the calling test.
void Lege(const QString &pfad)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(Datensicherung, Zielname)
{
    const QDateTime zeit(QDate(2010, 1, 1), QTime(9, 5));
    // The name is the part before the first dot, a dash, the time as yyMMddhhmm and ".rsd": 1 Jan
    // 2010 09:05 gives "1001010905", and "My.Trains.rsd" keeps only "My".
    EXPECT_EQ(Datensicherung::GetZielname(u"Trains.rsd"_s, zeit), u"Trains-1001010905.rsd"_s);
    EXPECT_EQ(Datensicherung::GetZielname(u"My.Trains.rsd"_s, zeit), u"My-1001010905.rsd"_s);
    EXPECT_EQ(Datensicherung::GetZielname(u"Ohne"_s, QDateTime(QDate(2024, 3, 5), QTime(14, 7))),
              u"Ohne-2403051407.rsd"_s);
}

TEST(Datensicherung, WelcheDateienKopienSind)
{
    // The stem and ".rsd" match regardless of case, a dash or an underscore may follow the stem,
    // ".vdb" or no extension count too; nine digits, a letter among the digits, ".txt" or a longer
    // stem do not.
    const std::pair<const char *, bool> faelle[] = {
        {"Trains-2401021314.rsd", true}, {"trains-2401021314.RSD", true}, {"Trains-2401021314.vdb", true},
        {"Trains-2401021314", true},     {"Trains_2401021314.rsd", true}, {"Trains.rsd", false},
        {"Trains-240102131.rsd", false}, {"Trains-24010213x4.rsd", false}, {"Trains-2401021314.txt", false},
        {"Trainset-2401021314.rsd", false},
    };
    for (auto [name, kopie] : faelle)
        EXPECT_EQ(Datensicherung::IsDBDatei(u"Trains"_s, QString::fromLatin1(name)), kopie) << name;
}

TEST(Datensicherung, AlteKopienWerdenGeloescht)
{
    QTemporaryDir ordner;
    // Ten copies from Trains-2401010000 to Trains-2401010009, one file of another stem, and the
    // newest copy Trains-2501010000.
    for (int i = 0; i < 10; ++i)
        Lege(ordner.filePath(u"Trains-24010100%1.rsd"_s.arg(i, 2, 10, QChar(u'0'))));
    Lege(ordner.filePath(u"Trainset-2401010000.rsd"_s));
    const QString neu = ordner.filePath(u"Trains-2501010000.rsd"_s);
    Lege(neu);
    // Keeping 10 out of 11 Trains copies deletes only the oldest; the other stem's file is
    // untouched.
    const QStringList geloescht = Datensicherung::LoeschAltSicherungen(u"Trains.rsd"_s, ordner.path(), 10, neu);
    ASSERT_EQ(geloescht.size(), 1);
    EXPECT_TRUE(geloescht[0].endsWith(u"Trains-2401010000.rsd"_s));
    EXPECT_TRUE(QFile::exists(neu));
    EXPECT_TRUE(QFile::exists(ordner.filePath(u"Trainset-2401010000.rsd"_s)));
    // A keep-count below 1 keeps the new copy only.
    EXPECT_EQ(Datensicherung::LoeschAltSicherungen(u"Trains.rsd"_s, ordner.path(), 0, neu).size(), 9);
    EXPECT_TRUE(QFile::exists(neu));
}

TEST(Datensicherung, Faelligkeit)
{
    // Each case is interval, seconds since the last backup, and whether a backup is due: 0 is
    // always due; 1 needs more than a day (86400 s), 2 more than a week, 3 more than 30 days;
    // exactly at the limit is not due, and 4 is never due.
    const std::tuple<int, double, bool> faelle[] = {
        {0, 0, true},          {1, 86400, false}, {1, 86401, true},      {2, 604800, false},
        {2, 604801, true},     {3, 2592000, false}, {3, 2592001, true}, {4, 1e9, false},
    };
    for (auto [intervall, abstand, faellig] : faelle)
        EXPECT_EQ(Datensicherung::IstFaellig(intervall, 1000, 1000 + abstand), faellig) << intervall << " " << abstand;
}

class SicherungTest : public OffeneSammlung
{
};

TEST_P(SicherungTest, KopieIstGeprueftUndDieDatenbankWiederOffen)
{
    FuegeModellEin(u"7"_s);
    QTemporaryDir ziel;
    // Backups are on, the folder is stored under the running system's index, and at most two
    // copies are kept.
    GlobaleDaten::VorEin->SpeichereFeld(u"BackupOrdner"_s, 1, u"1"_s);
    GlobaleDaten::VorEin->SpeichereFeld(u"BackupOrdnerPfad"_s, Hilfsroutinen::GetTargetOS(), ziel.path());
    GlobaleDaten::VorEin->SpeichereFeld(u"MaxBackup"_s, 1, u"2"_s);
    // With these two old copies and the new one, the oldest is removed, leaving Trains-2001010001
    // and the new copy, which sorts after it by name.
    for (const char *alt : {"Trains-2001010000.rsd", "Trains-2001010001.rsd"})
        Lege(ziel.filePath(QString::fromLatin1(alt)));
    Aufzeichnung a;
    ASSERT_EQ(Datensicherung::Datensicherung(a), Datensicherung::Ergebnis::Gesichert) << a.meldungen.join(u'|').toStdString();
    const QStringList dateien = QDir(ziel.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(dateien.size(), 2) << dateien.join(u' ').toStdString();
    EXPECT_EQ(dateien[0], u"Trains-2001010001.rsd"_s);
    // The copy opens as a local collection and holds model 7.
    auto kopie = Connection::createLocal(ziel.filePath(dateien[1]));
    ASSERT_TRUE(kopie->connect());
    EXPECT_EQ(DbTest::Anzahl(*kopie, u"SELECT count(*) FROM Modelle WHERE ID = '7'"_s), 1);
    // The open collection is reconnected after the copy, and the time of the backup is recorded.
    ASSERT_TRUE(GlobaleDaten::Datenbank && GlobaleDaten::Datenbank->isConnected());
    EXPECT_EQ(DbTest::Anzahl(db(), u"SELECT count(*) FROM Modelle"_s), 1);
    EXPECT_GT(Datensicherung::LeseEinstellungen().letzte, 0);
    EXPECT_EQ(a.ordnerFragen, 0);
}

TEST_P(SicherungTest, FehlenderOrdnerFragtUndAbbruchSichertNichts)
{
    GlobaleDaten::VorEin->SpeichereFeld(u"BackupOrdner"_s, 1, u"1"_s);
    // The stored folder does not exist, and the one stored under the Mac index is ignored, so the
    // folder dialog is asked once; the recorder returns nothing, so the run ends with the
    // missing-folder message and no time is recorded.
    GlobaleDaten::VorEin->SpeichereFeld(u"BackupOrdnerPfad"_s, Hilfsroutinen::GetTargetOS(), u"/gibt/es/nicht"_s);
    // A folder a Mac stored under its own index is not taken.
    GlobaleDaten::VorEin->SpeichereFeld(u"BackupOrdnerPfad"_s, Hilfsroutinen::ZielMacOSX, m_ordner.path());
    Aufzeichnung a;
    EXPECT_EQ(Datensicherung::Datensicherung(a), Datensicherung::Ergebnis::Abgebrochen);
    EXPECT_EQ(a.meldungen, QStringList{Datensicherung::OrdnerFehlt()});
    EXPECT_EQ(a.ordnerFragen, 1);
    EXPECT_EQ(Datensicherung::LeseEinstellungen().letzte, 0);
}

TEST_P(SicherungTest, OrdnerAusDenVoreinstellungenGiltFuerDieSicherung)
{
    // The folder set through the store is the one the backup uses; a value an
    // earlier build stored under its number 3 still counts, a Mac's does not.
    struct Fall {
        int nummer; // 0: through the store's setter
        bool gilt;
    };
    for (const Fall f : {Fall{0, true}, Fall{3, true}, Fall{Hilfsroutinen::ZielMacOSX, false}}) {
        // The old rows and the store's buffer are cleared so each case reads only its own value.
        db().execute(u"DELETE FROM Voreinstellung WHERE Feld = 'BackupOrdnerPfad'"_s);
        GlobaleDaten::VorEin->ResetPuffer();
        if (f.nummer == 0)
            GlobaleDaten::VorEin->SetBackupOrdnerPfad(m_ordner.path());
        else
            GlobaleDaten::VorEin->SpeichereFeld(u"BackupOrdnerPfad"_s, f.nummer, m_ordner.path());
        EXPECT_EQ(Datensicherung::LeseEinstellungen().ordnerPfad, f.gilt ? m_ordner.path() : QString()) << f.nummer;
    }
    GlobaleDaten::VorEin->SetBackupOrdnerPfad(m_ordner.path());
    GlobaleDaten::VorEin->SpeichereFeld(u"BackupOrdner"_s, 1, u"1"_s);
    Aufzeichnung a;
    ASSERT_EQ(Datensicherung::Datensicherung(a), Datensicherung::Ergebnis::Gesichert);
    EXPECT_EQ(a.ordnerFragen, 0);
    // With the folder from the store, the backup runs without a dialog and leaves exactly one
    // Trains copy there.
    EXPECT_EQ(QDir(m_ordner.path()).entryList({u"Trains-*.rsd"_s}, QDir::Files).size(), 1);
}

TEST_P(SicherungTest, UnbeschreibbarerOrdnerMeldetFehlerUndLaesstDieDatenbankOffen)
{
    // A folder below a regular file cannot be written, not even by root.
    const QString datei = m_ordner.filePath(u"datei"_s);
    Lege(datei);
    Aufzeichnung a;
    // The dialog answers with a folder below a regular file.
    a.ordner = datei + u"/ordner"_s;
    EXPECT_EQ(Datensicherung::Datensicherung(a), Datensicherung::Ergebnis::Fehlgeschlagen);
    EXPECT_TRUE(GlobaleDaten::Datenbank && GlobaleDaten::Datenbank->isConnected());
    // After the failure the collection stays open and no backup time is recorded.
    EXPECT_EQ(Datensicherung::LeseEinstellungen().letzte, 0);
}

TEST_P(SicherungTest, KopieInEineDateiStattEinenOrdnerSchlaegtFehl)
{
    const QString ziel = m_ordner.filePath(u"kein-ordner"_s);
    Lege(ziel);
    Aufzeichnung a;
    // SichereDatei is called directly with a target path below a regular file and reports the
    // backup-error message.
    EXPECT_EQ(Datensicherung::SichereDatei(ziel + u"/x.rsd"_s, a), Datensicherung::Ergebnis::Fehlgeschlagen);
    EXPECT_EQ(a.meldungen, QStringList{Datensicherung::ResSicherungFehler()});
    EXPECT_TRUE(GlobaleDaten::Datenbank && GlobaleDaten::Datenbank->isConnected());
}

TEST_P(SicherungTest, OhneWiederverbindungEndetDasProgramm)
{
    // The file vanished meanwhile: no copy, and the database cannot be opened again.
    QFile::rename(GlobaleDaten::DatenbankPfad, GlobaleDaten::DatenbankPfad + u".weg"_s);
    Aufzeichnung a;
    EXPECT_EQ(Datensicherung::SichereDatei(m_ordner.filePath(u"T-1.rsd"_s), a),
              Datensicherung::Ergebnis::OhneDatenbank);
    // The global connection ends up empty, and exactly one message is shown.
    EXPECT_FALSE(GlobaleDaten::Datenbank);
    EXPECT_EQ(a.meldungen.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Arten, SicherungTest, ::testing::Values(DbKind::Local), OffeneSammlung::Name);

TEST(Datensicherung, ServerWirdNichtGesichert)
{
    // A server type gives NichtLokal; the type is reset afterwards for the tests that follow.
    GlobaleDaten::DatenbankTyp = DbKind::PostgreSql;
    Aufzeichnung a;
    EXPECT_EQ(Datensicherung::Datensicherung(a), Datensicherung::Ergebnis::NichtLokal);
    GlobaleDaten::DatenbankTyp = 0;
}

} // namespace
