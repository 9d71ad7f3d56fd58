// What OK, Cancel and the other ways of closing write, on both kinds of
// collection: the changed pages only, one transaction, the fields that
// refuse OK, the backup folder, and the sync server's restarts.
#include "VoreinSammlung.h"

#include "DialogPruefung.h"

#include "core/BenutzerEinstellungen.h"
#include "core/IniDokument.h"
#include "core/GlobaleDaten.h"
#include "db/Datensicherung.h"
#include "db/Voreinstellungen.h"
#include "prefsdialog/AusgabeListenModell.h"
#include "prefsdialog/VoreinMenue.h"
#include "refdata/KategorienContainer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using VoreinSchreibenTest = VoreinSammlung;

namespace {

QStringList Schluessel(std::initializer_list<const char16_t *> namen)
{
    QStringList s;
    for (const char16_t *n : namen)
        s.append(QString::fromUtf16(n) + u"/1"_s);
    s.sort();
    return s;
}

QStringList EbenenNamen()
{
    QStringList s;
    for (int i = 1; i <= 5; ++i)
        s.append(u"KategorienName/"_s + QString::number(i));
    return s;
}

} // namespace

TEST_P(VoreinSchreibenTest, AnUntouchedOkWritesOnlyTheLevelNames)
{
    const auto vorher = einstellungen();
    VoreinMenue *f = oeffne();
    f->OK(3)->click();
    raeume();
    EXPECT_EQ(VoreinMenue::Offen(), nullptr);
    EXPECT_EQ(geaendert(vorher, einstellungen()), EbenenNamen());
}

TEST_P(VoreinSchreibenTest, OneOutputChangeWritesTheWholeOutputGroupAndNothingElse)
{
    const auto vorher = einstellungen();
    VoreinMenue *f = oeffne();
    f->Pop(u"FeldHoeheDialoge"_s)->setCurrentIndex(2);
    f->OK(1)->click();
    QStringList erwartet = Schluessel({u"ListSchriftArtBildschirm", u"ListSchriftGroesseBildschirm", u"ListHintergrund",
                                       u"ListFarbe", u"ListSchriftArtDrucker", u"ListSchriftGroesseDrucker",
                                       u"ListSchriftArtDialoge", u"ListSchriftGroesseDialoge", u"FeldHoeheDialoge",
                                       u"ControlHoeheDialoge", u"DruckenPDF"});
    erwartet += EbenenNamen();
    erwartet.sort();
    EXPECT_EQ(geaendert(vorher, einstellungen()), erwartet);
    EXPECT_FALSE(BenutzerEinstellungen::Lese(u"DruckenCUPS"_s)); // the user's, and untouched
    EXPECT_EQ(GlobaleDaten::VorEin->GetFeldHoeheDialoge(), 2);
    EXPECT_EQ(GlobaleDaten::VorEin->GetSchriftGroesseBildschirm(), 0); // "System"
}

// The use of the spooler and the automatic update check are the user's: the
// window shows the collection's old values as its proposal and OK writes
// them to the user's settings file in the preferences folder, not to the
// collection.
TEST_P(VoreinSchreibenTest, PrintingAndUpdateSwitchesGoToTheUsersSettings)
{
    QTemporaryDir prefOrdner;
    GlobaleDaten::PrefOrdner = prefOrdner.path();
    speichere(u"AutoUpdate"_s, u"0"_s);
    const auto vorher = einstellungen();
    VoreinMenue *f = oeffne();
    EXPECT_FALSE(f->Check(u"UpdateCheck"_s)->isChecked()); // the proposal
    EXPECT_FALSE(f->Check(u"DruckCUPS"_s)->isChecked());
    f->Check(u"UpdateCheck"_s)->click();
    f->Check(u"DruckCUPS"_s)->click();
    f->OK(0)->click();
    raeume();
    EXPECT_EQ(VoreinMenue::Offen(), nullptr);
    const QStringList geschrieben = geaendert(vorher, einstellungen());
    EXPECT_FALSE(geschrieben.contains(u"AutoUpdate/1"_s) || geschrieben.contains(u"DruckenCUPS/1"_s))
        << geschrieben.join(u' ').toStdString();
    const QSettings datei(QDir(prefOrdner.path()).filePath(u"Mac-Quil.conf"_s), QSettings::IniFormat);
    EXPECT_EQ(datei.value(u"Benutzer/AutoUpdate"_s).toString(), u"1"_s);
    EXPECT_EQ(datei.value(u"Benutzer/DruckenCUPS"_s).toString(), u"1"_s);
    EXPECT_TRUE(GlobaleDaten::VorEin->GetAutoUpdate());
    EXPECT_TRUE(GlobaleDaten::VorEin->GetDruckenCUPS());
    GlobaleDaten::PrefOrdner.clear();
}

// A collection from elsewhere that prints through the spooler with its own
// command and has the update check off: changing the printer font or a
// general switch keeps the user's own settings as they were; only the
// hint's button takes the collection's value, and OK then stores it.
TEST_P(VoreinSchreibenTest, SavingOtherPreferencesNeverTakesTheCollectionsSwitches)
{
    QTemporaryDir prefOrdner;
    GlobaleDaten::PrefOrdner = prefOrdner.path();
    speichere(u"DruckenCUPS"_s, u"1"_s);
    speichere(u"CUPSDrucken"_s, u"fremd ^2"_s);
    speichere(u"AutoUpdate"_s, u"0"_s);
    VoreinMenue *f = oeffne();
    EXPECT_FALSE(f->Check(u"DruckCUPS"_s)->isChecked());
    EXPECT_TRUE(f->Element(u"DruckCUPSSammlung"_s)->isVisibleTo(f->SeitenFlaeche(1)));
    EXPECT_EQ(f->Text(u"DruckCUPSSammlung"_s)->text(), u"Collection: on"_s);
    EXPECT_FALSE(f->Element(u"UpdateCheckSammlung"_s)->isVisibleTo(f->SeitenFlaeche(0))); // its "off" holds already
    PruefeKeinTextAbgeschnitten(f->SeitenFlaeche(1));
    f->Pop(u"SchriftArtDrucker"_s)->setCurrentIndex(f->Pop(u"SchriftArtDrucker"_s)->count() - 1);
    f->Check(u"AutoSpeichern"_s)->click();
    f->OK(1)->click();
    raeume();
    ASSERT_EQ(VoreinMenue::Offen(), nullptr);
    for (const QString &key : {u"DruckenCUPS"_s, u"CUPSDrucken"_s, u"AutoUpdate"_s})
        EXPECT_FALSE(BenutzerEinstellungen::Lese(key)) << key.toStdString();
    EXPECT_FALSE(GlobaleDaten::VorEin->GetDruckenCUPS());
    EXPECT_EQ(GlobaleDaten::VorEin->GetCUPSDrucken(), u"lpr -o media=^1 ^2"_s);

    // A user who checks for updates: the collection's "off" is only shown.
    ASSERT_TRUE(BenutzerEinstellungen::Schreibe(u"AutoUpdate"_s, u"1"_s));
    f = oeffne();
    EXPECT_TRUE(f->Check(u"UpdateCheck"_s)->isChecked());
    EXPECT_EQ(f->Text(u"UpdateCheckSammlung"_s)->text(), u"Collection: off"_s);
    EXPECT_TRUE(f->Element(u"UpdateCheckUebernehmen"_s)->isVisibleTo(f->SeitenFlaeche(0)));
    PruefeKeinTextAbgeschnitten(f->SeitenFlaeche(0));
    qobject_cast<QPushButton *>(f->Element(u"DruckCUPSUebernehmen"_s))->click();
    EXPECT_TRUE(f->Check(u"DruckCUPS"_s)->isChecked());
    f->Check(u"AutoSeriennummer"_s)->click();
    f->OK(1)->click();
    raeume();
    EXPECT_EQ(BenutzerEinstellungen::Lese(u"DruckenCUPS"_s), u"1"_s);
    EXPECT_EQ(BenutzerEinstellungen::Lese(u"AutoUpdate"_s), u"1"_s);
    GlobaleDaten::PrefOrdner.clear();
}

// A settings file that cannot be parsed, or has lines Qt would drop, is kept
// under a new name and a new one takes the change; one that cannot be read
// is said as the window opens, shows the update check off, and keeps the
// change for this run. Either is said once, naming the file, however many
// settings change.
TEST_P(VoreinSchreibenTest, AnUnusableSettingsFileIsSaidOnceAndLosesNoChoice)
{
    QStringList meldungen;
    BenutzerEinstellungen::SetzeMelder([&meldungen](const QString &text) { meldungen << text; });
    QTemporaryDir prefOrdner;
    GlobaleDaten::PrefOrdner = prefOrdner.path();
    const QString datei = QDir(prefOrdner.path()).filePath(u"Mac-Quil.conf"_s);
    const auto waehle = [this] {
        VoreinMenue *f = oeffne();
        f->Check(u"UpdateCheck"_s)->click();
        f->Check(u"DruckCUPS"_s)->click();
        f->OK(0)->click();
        raeume();
    };
    for (const QByteArray kaputt : {"[Benutzer\nUpdateServer=https://updates.example/\n"_ba,
                                    "[Benutzer]\nCUPSDrucken=lpr ^2\nnoch eine Zeile\nAutoUpdate=1\n"_ba}) {
        SCOPED_TRACE(kaputt.toStdString());
        meldungen.clear();
        BenutzerEinstellungen::VergissLaufwerte();
        for (const QString &alt : QDir(prefOrdner.path()).entryList({u"Mac-Quil.conf*"_s}, QDir::Files))
            ASSERT_TRUE(QFile::remove(QDir(prefOrdner.path()).filePath(alt)));
        {
            QFile datei0(datei);
            ASSERT_TRUE(datei0.open(QIODevice::WriteOnly));
            datei0.write(kaputt);
        }
        waehle();
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_TRUE(meldungen[0].contains(datei)) << meldungen[0].toStdString();
        const QStringList beiseite = QDir(prefOrdner.path()).entryList({u"Mac-Quil.conf.*"_s}, QDir::Files);
        ASSERT_EQ(beiseite.size(), 1) << beiseite.join(u' ').toStdString();
        EXPECT_TRUE(meldungen[0].contains(beiseite[0])) << meldungen[0].toStdString();
        QFile behalten(QDir(prefOrdner.path()).filePath(beiseite[0]));
        ASSERT_TRUE(behalten.open(QIODevice::ReadOnly));
        EXPECT_EQ(behalten.readAll(), kaputt);
        QSettings neu(datei, QSettings::IniFormat);
        neu.sync();
        EXPECT_EQ(neu.status(), QSettings::NoError);
        EXPECT_EQ(neu.value(u"Benutzer/DruckenCUPS"_s).toString(), u"1"_s);
        EXPECT_EQ(neu.value(u"Benutzer/AutoUpdate"_s).toString(), u"0"_s);
    }

    // A folder where the file should be: it cannot be read, nor written.
    meldungen.clear();
    BenutzerEinstellungen::VergissLaufwerte();
    ASSERT_TRUE(QFile::remove(datei));
    ASSERT_TRUE(QDir().mkpath(datei));
    VoreinMenue *f = oeffne();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(datei)) << meldungen[0].toStdString();
    EXPECT_FALSE(f->Check(u"UpdateCheck"_s)->isChecked()); // no automatic check while the choice is unknown
    f->Abbrechen(0)->click();
    raeume();
    waehle();
    EXPECT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(GlobaleDaten::VorEin->GetDruckenCUPS()); // for this run
    EXPECT_TRUE(GlobaleDaten::VorEin->GetAutoUpdate());
    BenutzerEinstellungen::SetzeMelder({});
    GlobaleDaten::PrefOrdner.clear();
}

// A damaged settings file kept in a dotfiles folder and linked from the
// preferences folder: the real file is kept aside beside itself, the link
// stays, the new file behind it has the old one's mode, and the message
// names the real file and the line it could not read.
TEST_P(VoreinSchreibenTest, ADamagedLinkedSettingsFileIsKeptBesideItselfAndTheLinkStays)
{
    QTemporaryDir prefOrdner, dotfiles;
    GlobaleDaten::PrefOrdner = prefOrdner.path();
    const QString echt = QDir(dotfiles.path()).filePath(u"mac-quil.conf"_s);
    // The message waits until the file's lock is given back: another running
    // program need not wait for the user to read it.
    QStringList meldungen;
    BenutzerEinstellungen::SetzeMelder([&meldungen, &echt](const QString &text) {
        meldungen << text;
        EXPECT_FALSE(QFile::exists(echt + u".lock"_s));
    });
    const QString verweis = QDir(prefOrdner.path()).filePath(u"Mac-Quil.conf"_s);
    const QByteArray kaputt = "[Benutzer]\nCUPSDrucken=lpr ^2\nnoch eine Zeile\n";
    {
        QFile datei(echt);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly) && datei.write(kaputt) == kaputt.size());
        ASSERT_TRUE(datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }
    ASSERT_TRUE(QFile::link(echt, verweis));
    VoreinMenue *f = oeffne();
    const bool an = !f->Check(u"UpdateCheck"_s)->isChecked();
    f->Check(u"UpdateCheck"_s)->click();
    f->OK(0)->click();
    raeume();
    EXPECT_EQ(QFile::symLinkTarget(verweis), echt);
    const QStringList beiseite = QDir(dotfiles.path()).entryList({u"mac-quil.conf.*"_s}, QDir::Files);
    ASSERT_EQ(beiseite.size(), 1) << beiseite.join(u' ').toStdString();
    QFile behalten(QDir(dotfiles.path()).filePath(beiseite[0]));
    ASSERT_TRUE(behalten.open(QIODevice::ReadOnly));
    EXPECT_EQ(behalten.readAll(), kaputt);
    ASSERT_EQ(meldungen.size(), 1);
    for (const QString &teil : {echt, behalten.fileName(), u"line 3"_s, u"noch eine Zeile"_s})
        EXPECT_TRUE(meldungen[0].contains(teil)) << meldungen[0].toStdString() << " lacks " << teil.toStdString();
    EXPECT_EQ(QFile::permissions(echt) & 0xF0FF, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(BenutzerEinstellungen::Lese(u"AutoUpdate"_s), an ? u"1"_s : u"0"_s);
    EXPECT_EQ(BenutzerEinstellungen::Lese(u"CUPSDrucken"_s), std::nullopt); // to be chosen again
    BenutzerEinstellungen::SetzeMelder({});
    GlobaleDaten::PrefOrdner.clear();
}

// A settings file with "#" comment lines, as many INI files are written: its
// values are read, and changing one switch in the window keeps the others
// and the file itself, without a word.
TEST_P(VoreinSchreibenTest, ACommentedSettingsFileKeepsEveryValueWhenOneChanges)
{
    QStringList meldungen;
    BenutzerEinstellungen::SetzeMelder([&meldungen](const QString &text) { meldungen << text; });
    QTemporaryDir prefOrdner;
    GlobaleDaten::PrefOrdner = prefOrdner.path();
    {
        QFile datei(QDir(prefOrdner.path()).filePath(u"Mac-Quil.conf"_s));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("# written by hand\n[Benutzer]\n  # the office printer\nCUPSDrucken=lpr -P buero ^2\n"
                    "; the club's mirror\nUpdateServer=https://updates.example/\nAutoUpdate=0\n"
                    "[Sonst]\nFarbe=#ff0000\n");
        ASSERT_TRUE(datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }
    VoreinMenue *f = oeffne();
    EXPECT_FALSE(f->Check(u"UpdateCheck"_s)->isChecked()); // the file's "0"
    f->Check(u"UpdateCheck"_s)->click();
    f->OK(0)->click();
    raeume();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u' ').toStdString();
    EXPECT_EQ(QDir(prefOrdner.path()).entryList({u"Mac-Quil.conf*"_s}, QDir::Files), QStringList{u"Mac-Quil.conf"_s});
    EXPECT_EQ(GlobaleDaten::VorEin->GetCUPSDrucken(), u"lpr -P buero ^2"_s);
    EXPECT_EQ(GlobaleDaten::VorEin->GetUpdateServer(), u"https://updates.example/"_s);
    EXPECT_TRUE(GlobaleDaten::VorEin->GetAutoUpdate());
    const QSettings datei(QDir(prefOrdner.path()).filePath(u"Mac-Quil.conf"_s), QSettings::IniFormat);
    EXPECT_EQ(datei.value(u"Sonst/Farbe"_s).toString(), u"#ff0000"_s);
    EXPECT_FALSE(QFile::permissions(datei.fileName()) & (QFile::ReadGroup | QFile::ReadOther)); // stays the user's own
    BenutzerEinstellungen::SetzeMelder({});
    GlobaleDaten::PrefOrdner.clear();
}

TEST_P(VoreinSchreibenTest, CancelAndTheCloseBoxWriteNothing)
{
    const auto vorher = einstellungen();
    const int katalog = anzahl(u"select count(*) from ListenAusgabe"_s);
    const int kategorien = anzahl(u"select count(*) from Kategorien"_s);
    for (bool perKnopf : {true, false}) {
        VoreinMenue *f = oeffne();
        // A change of the tree is committed at once and stays.
        f->KatContainer()->KategorienEinfuegen(1)->click();
        EXPECT_FALSE(db().inTransaction());
        f->Feld(u"Vorkomma"_s)->setText(u"USD"_s);
        f->Pop(u"SchriftGroesseDrucker"_s)->setCurrentIndex(5);
        f->Feld(u"HTMLNotiz"_s)->setText(u"Notes"_s);
        f->KatContainer()->KategorienName(1)->setText(u"Bahn"_s);
        f->AusgabeModell()->setData(f->AusgabeModell()->index(0, 2), Qt::Unchecked, Qt::CheckStateRole);
        if (perKnopf)
            f->Abbrechen(4)->click();
        else
            f->close(); // the window manager's close box
        raeume();
    }
    EXPECT_EQ(geaendert(vorher, einstellungen()), QStringList());
    EXPECT_EQ(anzahl(u"select count(*) from ListenAusgabe where Steckbrief = ?"_s, {true}), katalog);
    EXPECT_GT(anzahl(u"select count(*) from Kategorien"_s), kategorien);
}

TEST_P(VoreinSchreibenTest, FieldsThatCannotBeStoredRefuseOk)
{
    struct Fall {
        const char16_t *feld;
        const char16_t *text;
        bool gut;
    };
    const Fall faelle[] = {
        {u"IPPort", u"", false},          {u"IPPort", u"9999", true},   {u"IPPort", u"1", true},
        {u"IPPort", u"18080", true},      {u"IPPort", u"65535", true},
        {u"KommaTrenn", u"", false},      {u"KommaTrenn", u"5", false}, {u"KommaTrenn", u".", true},
        {u"TausenderTrenn", u"7", false}, {u"TausenderTrenn", u"", true},
        {u"MaxBackup", u"", false},       {u"MaxBackup", u"0", false},  {u"MaxBackup", u"99", true},
        {u"HTMLVorschauHoehe", u"0", false}, {u"HTMLVorschauHoehe", u"-3", false}, {u"HTMLVorschauHoehe", u"25", true},
    };
    speichere(u"BackupOrdner"_s, u"1"_s);
    GlobaleDaten::DatenbankTyp = DbKind::Local; // the backup count is usable
    VoreinMenue *f = oeffne();
    f->Check(u"iOSSyncCheckDirekt"_s)->click(); // the port is used
    for (const Fall &fall : faelle) {
        const QString name = QString::fromUtf16(fall.feld);
        SCOPED_TRACE(name.toStdString() + " " + QString::fromUtf16(fall.text).toStdString());
        QLineEdit *feld = f->Feld(name);
        const QString vorher = feld->text();
        feld->setText(QString::fromUtf16(fall.text));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(f->OK(i)->isEnabled(), fall.gut);
        EXPECT_EQ(feld->palette().color(QPalette::Base) != QColor(Qt::white), !fall.gut);
        feld->setText(vorher);
    }
    // Typing keeps a digit out of the separators and the port within its digits.
    QLineEdit *trenn = f->Feld(u"KommaTrenn"_s);
    trenn->clear();
    QTest::keyClicks(trenn, u"4;"_s);
    EXPECT_EQ(trenn->text(), u";"_s);
    QLineEdit *port = f->Feld(u"IPPort"_s);
    port->clear();
    QTest::keyClicks(port, u"0812345"_s);
    EXPECT_EQ(port->text(), u"8123"_s);
    // A port takes five digits, up to 65535.
    for (const auto &[getippt, bleibt] : {std::pair{u"18080"_s, u"18080"_s}, std::pair{u"65536"_s, u"6553"_s},
                                          std::pair{u"70000"_s, u"7000"_s}}) {
        port->clear();
        QTest::keyClicks(port, getippt);
        EXPECT_EQ(port->text(), bleibt);
    }
    // The five digits show whole in the field.
    const QMargins rand = port->textMargins();
    EXPECT_LE(port->fontMetrics().horizontalAdvance(u"65535"_s) + rand.left() + rand.right() + 8, port->width());
    // A disabled field does not hold OK back: the sync switch off.
    port->clear();
    EXPECT_FALSE(f->OK(0)->isEnabled());
    f->Check(u"iOSSyncCheckDirekt"_s)->click();
    EXPECT_TRUE(f->OK(0)->isEnabled());
}

TEST_P(VoreinSchreibenTest, AFailedSaveKeepsTheWindowAndChangesNothing)
{
    sperre(u"Voreinstellung"_s, u"Wert"_s, u"Fehler"_s);
    const auto vorher = einstellungen();
    VoreinMenue *f = oeffne();
    f->Feld(u"Vorkomma"_s)->setText(u"USD"_s);
    f->Feld(u"HTMLNotiz"_s)->setText(u"Fehler"_s);
    f->OK(2)->click();
    raeume();
    ASSERT_EQ(VoreinMenue::Offen(), f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(f->Feld(u"Vorkomma"_s)->text(), u"USD"_s);
    EXPECT_EQ(geaendert(vorher, einstellungen()), QStringList());
    EXPECT_EQ(GlobaleDaten::VorEin->GetWaehrungVor(), u"Eur"_s); // not even in the cache
    EXPECT_EQ(m_sync, QList<bool>{false}); // stopped at opening, not restarted
    // Mended, the same window saves.
    f->Feld(u"HTMLNotiz"_s)->setText(u"Notes"_s);
    f->OK(2)->click();
    raeume();
    EXPECT_EQ(VoreinMenue::Offen(), nullptr);
    EXPECT_EQ(GlobaleDaten::VorEin->GetWaehrungVor(), u"USD"_s);
}

TEST_P(VoreinSchreibenTest, ABackupFolderChosenOnThePageReachesTheBackup)
{
    QTemporaryDir ordner;
    // The folder name as the file system may hand it over: decomposed.
    const QString name = u"Sicherung Mu\u0308ller"_s;
    ASSERT_TRUE(QDir(ordner.path()).mkdir(name));
    dialoge.datei = ordner.path() + u'/' + name;
    GlobaleDaten::DatenbankTyp = DbKind::Local; // the backup box is usable; the store is the collection's
    VoreinMenue *f = oeffne();
    f->Check(u"OrdnerCheck"_s)->click();
    qobject_cast<QPushButton *>(f->Element(u"BackupOrdnerButton"_s))->click();
    EXPECT_EQ(qobject_cast<QPushButton *>(f->Element(u"BackupOrdnerButton"_s))->text(), name);
    f->Feld(u"MaxBackup"_s)->setText(u"3"_s);
    f->OK(0)->click();
    const Datensicherung::Einstellungen e = Datensicherung::LeseEinstellungen();
    EXPECT_TRUE(e.ordnerAn);
    EXPECT_EQ(e.ordnerPfad, QString(ordner.path() + u'/' + name).normalized(QString::NormalizationForm_C));
    EXPECT_EQ(e.maxBackup, 3);

    // A cancelled choice drops the folder; a folder gone shows as "...".
    f = oeffne();
    EXPECT_EQ(qobject_cast<QPushButton *>(f->Element(u"BackupOrdnerButton"_s))->text().normalized(QString::NormalizationForm_C),
              name.normalized(QString::NormalizationForm_C));
    dialoge.datei.clear();
    qobject_cast<QPushButton *>(f->Element(u"BackupOrdnerButton"_s))->click();
    EXPECT_EQ(f->BackupOrdnerPfad(), QString());
    f->OK(0)->click();
    EXPECT_EQ(Datensicherung::LeseEinstellungen().ordnerPfad, QString());
}

TEST_P(VoreinSchreibenTest, OnlyOkStartsTheSyncServerWithTheSwitchTheUserKept)
{
    // Ticked, then cancelled or closed: the server stays as stored (off).
    for (bool perKnopf : {true, false}) {
        m_sync.clear();
        VoreinMenue *f = oeffne();
        f->Check(u"iOSSyncCheckDirekt"_s)->click();
        perKnopf ? f->Abbrechen(0)->click() : void(f->close());
        raeume();
        EXPECT_EQ(m_sync, (QList<bool>{false, false}));
    }
    // Switched on by the user: closing by the window manager starts it again.
    GlobaleDaten::VorEin->SetiOSSyncDirekt(true);
    m_sync.clear();
    oeffne()->close();
    raeume();
    EXPECT_EQ(m_sync, (QList<bool>{false, true}));

    // OK with the switch on and another port: the server listens there.
    GlobaleDaten::VorEin->SetiOSSyncDirekt(false);
    QTcpServer server;
    m_syncHook = [&server](bool starten) {
        server.close();
        if (starten)
            server.listen(QHostAddress::LocalHost, quint16(FuehrendeZahl(GlobaleDaten::VorEin->GetPort())));
    };
    VoreinMenue *f = oeffne();
    f->Check(u"iOSSyncCheckDirekt"_s)->click();
    f->Feld(u"IPPort"_s)->setText(u"8123"_s);
    f->OK(0)->click();
    EXPECT_TRUE(GlobaleDaten::VorEin->GetiOSSyncDirekt());
    ASSERT_TRUE(server.isListening());
    QTcpSocket verbindung;
    verbindung.connectToHost(QHostAddress::LocalHost, 8123);
    EXPECT_TRUE(verbindung.waitForConnected(3000));
}

// A collection that holds phone sync on (switched on elsewhere) shows it as a
// hint only: OK without touching the box changes neither switch. The hint's
// button and OK switch sync on for this collection by its name (its real
// path, or its server, port and database) and the collection's switch with
// it; another database or file is not allowed by it. Unticking switches both
// off.
TEST_P(VoreinSchreibenTest, PhoneSyncIsTheUsersSwitchForThisCollection)
{
    using namespace GlobaleDaten;
    QTemporaryDir prefOrdner;
    PrefOrdner = prefOrdner.path();
    const QString name = istPostgres()
        ? u"postgresql://%1:%2/%3"_s.arg(DatenbankHost.toLower()).arg(DatenbankPort).arg(DatenbankName)
        : QFileInfo(DatenbankPfad).canonicalFilePath();
    const auto benutzer = [&prefOrdner, &name]() -> std::optional<QString> {
        QFile datei(QDir(prefOrdner.path()).filePath(u"Mac-Quil.conf"_s));
        return datei.open(QIODevice::ReadOnly) ? IniDokument(datei.readAll()).wert(u"iOSSyncDirekt"_s, name)
                                               : std::nullopt;
    };
    speichere(u"iOSSyncDirekt"_s, u"1"_s);
    m_sync.clear();
    VoreinMenue *f = oeffne();
    EXPECT_FALSE(f->Check(u"iOSSyncCheckDirekt"_s)->isChecked());
    auto *uebernehmen = qobject_cast<QPushButton *>(f->Element(u"iOSSyncCheckDirektUebernehmen"_s));
    ASSERT_TRUE(uebernehmen);
    EXPECT_TRUE(uebernehmen->isVisibleTo(f->SeitenFlaeche(0)));
    EXPECT_EQ(f->Text(u"iOSSyncCheckDirektSammlung"_s)->text(), u"Collection: on"_s);
    f->Check(u"AutoSpeichern"_s)->click(); // another switch of the page
    f->OK(0)->click();
    raeume();
    EXPECT_EQ(m_sync, (QList<bool>{false, false}));
    EXPECT_EQ(benutzer(), std::nullopt);
    EXPECT_EQ(VorEin->SammlungiOSSyncDirekt(), true);

    f = oeffne();
    qobject_cast<QPushButton *>(f->Element(u"iOSSyncCheckDirektUebernehmen"_s))->click();
    EXPECT_TRUE(f->Check(u"iOSSyncCheckDirekt"_s)->isChecked());
    f->OK(0)->click();
    raeume();
    EXPECT_EQ(m_sync.last(), true);
    EXPECT_EQ(benutzer(), u"1"_s);
    EXPECT_TRUE(VorEin->GetiOSSyncDirekt());
    QString &anders = istPostgres() ? DatenbankName : DatenbankPfad;
    anders += u"2"_s;
    EXPECT_FALSE(VorEin->GetiOSSyncDirekt());
    anders.chop(1);

    f = oeffne();
    f->Check(u"iOSSyncCheckDirekt"_s)->click();
    f->OK(0)->click();
    raeume();
    EXPECT_EQ(m_sync.last(), false);
    EXPECT_EQ(benutzer(), u"0"_s);
    VorEin->ResetPuffer();
    EXPECT_EQ(VorEin->SammlungiOSSyncDirekt(), false);

    // The line a script writes to allow it, the name as it stands.
    QFile datei(QDir(prefOrdner.path()).filePath(u"Mac-Quil.conf"_s));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write("[iOSSyncDirekt]\n" + name.toUtf8() + "=1\n");
    datei.close();
    EXPECT_TRUE(VorEin->GetiOSSyncDirekt());
    PrefOrdner.clear();
}

INSTANTIATE_TEST_SUITE_P(Arten, VoreinSchreibenTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         RefSammlung::Name);
