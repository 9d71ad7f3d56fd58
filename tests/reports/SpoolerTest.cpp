// Spooler pages: each page picture goes to the print command as arguments
// (no shell), in a file of its own that is removed afterwards; a failing
// command or page file is reported once and ends the run.
#include "DruckHilfen.h"

#include "core/BenutzerEinstellungen.h"
#include "core/GlobaleDaten.h"
#include "core/Plattform.h"
#include "db/Voreinstellungen.h"
#include "reports/DruckCUPS.h"
#include "reports/Drucken.h"

#include "DialogPruefung.h"
#include "WidgetTestHilfen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

using namespace Qt::Literals::StringLiterals;

namespace {

class SpoolerTest : public DruckTest
{
protected:
    void SetUp() override
    {
        DruckTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // A stand-in "lpr" first on the path: it records its name and
        // arguments and keeps a copy of the page.
        const QString skript = m_fake.filePath(u"lpr"_s);
        QFile datei(skript);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("#!/bin/sh\n"
                    "d=$(dirname \"$0\")\n"
                    "echo \"$(basename \"$0\")\" >> \"$d/log\"\n"
                    "for a in \"$@\"; do echo \"$a\" >> \"$d/log\"; last=\"$a\"; done\n"
                    "echo -- >> \"$d/log\"\n"
                    "n=$(ls \"$d\" | grep -c seite)\n"
                    "cp \"$last\" \"$d/seite$n.jpg\"\n"
                    "exit ${MQ_FAKE_EXIT:-0}\n");
        datei.close();
        datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A program a collection from elsewhere names: the same stand-in.
        ASSERT_TRUE(QFile::link(skript, m_fake.filePath(u"fremd"_s)));
        m_pfad = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_fake.path()) + ':' + m_pfad);
        GlobaleDaten::VorEin->SetDruckenCUPS(true);
    }
    void TearDown() override
    {
        qputenv("PATH", m_pfad);
        qunsetenv("MQ_FAKE_EXIT");
        DruckTest::TearDown();
    }
    QStringList Protokoll() const
    {
        QFile log(m_fake.filePath(u"log"_s));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The programs that ran, by name.
    QStringList Programme() const
    {
        QStringList namen;
        for (const QString &z : Protokoll())
            if (z == u"lpr" || z == u"fremd")
                namen << z;
        return namen;
    }
    // Prints a list through the spooler dialog, answered with OK; the
    // print command the dialog showed.
    QString DruckeMitOk()
    {
        QString gezeigt;
        WennModal([&gezeigt] {
            auto *dialog = qobject_cast<DruckCUPS *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            gezeigt = dialog->findChild<QLineEdit *>(u"DruckPara"_s)->text();
            dialog->findChild<QPushButton *>(u"OK"_s)->click();
        });
        Drucken::DruckeListe(Liste(3, {u"Class"_s}), false, u"Models"_s);
        return gezeigt;
    }
    void Leere()
    {
        QFile::remove(m_fake.filePath(u"log"_s));
        for (const QString &seite : QDir(m_fake.path()).entryList({u"seite*"_s}))
            QFile::remove(m_fake.filePath(seite));
    }

    QTemporaryDir m_fake;
    QByteArray m_pfad;
};

INSTANTIATE_TEST_SUITE_P(Sqlite, SpoolerTest, ::testing::Values(int(DbKind::Local)), OffeneSammlung::Name);

TEST_P(SpoolerTest, EachPageGoesToThePrintCommandAsArguments)
{
    const struct {
        int papier, aufloesung;
        const char *name;
        int breite, hoehe;
    } faelle[] = {
        {0, 0, "A4", 1190, 1684}, {0, 1, "A4", 2380, 3368}, {0, 2, "A4", 4760, 6736}, {1, 0, "Letter", 1224, 1584},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name + std::to_string(fall.breite));
        Leere();
        AntworteSpooler(fall.papier, fall.aufloesung);
        Drucken::DruckeListe(Liste(3, {u"Class"_s}), false, u"Models"_s);
        const QStringList log = Protokoll();
        ASSERT_EQ(log.size(), 5) << log.join(u'|').toStdString();
        EXPECT_EQ(log.mid(0, 3), (QStringList{u"lpr"_s, u"-o"_s, u"media="_s + QLatin1StringView(fall.name)}));
        EXPECT_EQ(log[4], u"--"_s);
        // A file of its own in the private folder, gone afterwards.
        EXPECT_TRUE(log[3].startsWith(Hilfsroutinen::PrivaterTempOrdner())) << log[3].toStdString();
        EXPECT_FALSE(QFile::exists(log[3]));
        const QImage seite(m_fake.filePath(u"seite0.jpg"_s));
        EXPECT_EQ(seite.size(), QSize(fall.breite, fall.hoehe));
    }
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
}

TEST_P(SpoolerTest, EveryPageIsHandedOverAndStartsBlank)
{
    AntworteSpooler(0, 0);
    Drucken::DruckeListe(Liste(300, {u"Class"_s}), false, u"Models"_s);
    const int seiten = int(Protokoll().count(u"--"_s));
    ASSERT_GE(seiten, 3);
    // The footer of each page, and nothing of an earlier page under it.
    const QImage erste(m_fake.filePath(u"seite0.jpg"_s));
    const QImage zweite(m_fake.filePath(u"seite1.jpg"_s));
    ASSERT_FALSE(zweite.isNull());
    EXPECT_NE(erste, zweite);
    // Page 1's title (centred, above the header row) is cleared away before page 2.
    auto dunkel = [](const QImage &seite) {
        int n = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 500; x < 900; ++x)
                n += qGray(seite.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(dunkel(erste), 50);
    EXPECT_EQ(dunkel(zweite), 0);
}

TEST_P(SpoolerTest, FailureIsReportedOnceAndEndsTheRun)
{
    qputenv("MQ_FAKE_EXIT", "1");
    AntworteSpooler(0, 0);
    Drucken::DruckeListe(Liste(300, {u"Class"_s}), false, u"Models"_s);
    EXPECT_EQ(Protokoll().count(u"--"_s), 1);
    EXPECT_EQ(dialoge.meldungen.size(), 1);
    qunsetenv("MQ_FAKE_EXIT");

    // A page file that cannot be written: reported once, nothing printed.
    // The private folder is made unusable in a cache folder of this test's
    // own, so tests running beside it keep theirs.
    QTemporaryDir eigenerCache;
    const QByteArray vorherCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(eigenerCache.path()));
    Leere();
    dialoge.meldungen.clear();
    const QString ordner = Hilfsroutinen::PrivaterTempOrdner();
    ASSERT_TRUE(QDir(ordner).removeRecursively());
    QFile sperre(ordner);
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    AntworteSpooler(0, 0);
    Drucken::DruckeListe(Liste(300, {u"Class"_s}), false, u"Models"_s);
    QFile::remove(ordner);
    if (vorherCache.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", vorherCache);
    EXPECT_TRUE(Protokoll().isEmpty());
    EXPECT_EQ(dialoge.meldungen.size(), 1);

    // A stored command with an unknown program fails the same way.
    dialoge.meldungen.clear();
    GlobaleDaten::VorEin->SetCUPSDrucken(u"no-such-spooler-here ^2"_s);
    AntworteSpooler(0, 0);
    Drucken::DruckeListe(Liste(300, {u"Class"_s}), false, u"Models"_s);
    EXPECT_EQ(dialoge.meldungen.size(), 1);
}

// Which program prints is the user's choice on this computer: a collection
// from elsewhere can neither switch the spooler on nor put its commands in
// place of the user's; its commands are only shown beside the user's in the
// print dialog and run once the user has taken and confirmed them.
TEST_P(SpoolerTest, ACollectionsCommandsRunOnlyWhenTheUserConfirmedThem)
{
    const auto zeile = [](const QString &feld, const QString &wert) {
        GlobaleDaten::Datenbank->execute(u"DELETE FROM Voreinstellung WHERE Feld = ?"_s, {feld});
        ASSERT_TRUE(GlobaleDaten::Datenbank->execute(
            u"INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES (?, 1, ?)"_s, {feld, wert}));
        GlobaleDaten::Datenbank->commit();
        GlobaleDaten::VorEin->ResetPuffer();
    };
    // The user's own commands, confirmed on this computer before; then a
    // collection from elsewhere carrying its own.
    GlobaleDaten::VorEin->SetCUPSDrucken(u"lpr -o media=^1 ^2"_s);
    GlobaleDaten::VorEin->SetCUPSLoeschen(QString());
    zeile(u"CUPSDrucken"_s, u"fremd ^2"_s);
    zeile(u"CUPSLoeschen"_s, u"fremd ^1"_s);
    AntworteSpooler(0, 0);
    Drucken::DruckeListe(Liste(3, {u"Class"_s}), false, u"Models"_s);
    EXPECT_EQ(Programme(), QStringList{u"lpr"_s});

    // A user who never chose: the dialog shows the default commands, the
    // collection's only beside them; OK without taking them runs the default.
    BenutzerEinstellungen::VergissLaufwerte();
    GlobaleDaten::VorEin->SetDruckenCUPS(true);
    Leere();
    QString gezeigt, hinweis;
    WennModal([&] {
        auto *dialog = qobject_cast<DruckCUPS *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        gezeigt = dialog->findChild<QLineEdit *>(u"DruckPara"_s)->text();
        hinweis = dialog->findChild<QLabel *>(u"DruckParaSammlung"_s)->text();
        PruefeKeinTextAbgeschnitten(dialog);
        dialog->findChild<QPushButton *>(u"OK"_s)->click();
    });
    Drucken::DruckeListe(Liste(3, {u"Class"_s}), false, u"Models"_s);
    EXPECT_EQ(gezeigt, u"lpr -o media=^1 ^2"_s);
    EXPECT_EQ(hinweis, u"Collection: fremd ^2"_s);
    EXPECT_EQ(Programme(), QStringList{u"lpr"_s});
    // The hint's button takes it, and OK makes it the user's own.
    Leere();
    WennModal([&] {
        auto *dialog = qobject_cast<DruckCUPS *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPushButton *>(u"DruckParaUebernehmen"_s)->click();
        dialog->findChild<QPushButton *>(u"OK"_s)->click();
    });
    Drucken::DruckeListe(Liste(3, {u"Class"_s}), false, u"Models"_s);
    EXPECT_EQ(Programme(), QStringList{u"fremd"_s});
    EXPECT_EQ(BenutzerEinstellungen::Lese(u"CUPSDrucken"_s), u"fremd ^2"_s);

    // Nor can a collection switch the spooler on.
    BenutzerEinstellungen::VergissLaufwerte();
    zeile(u"DruckenCUPS"_s, u"1"_s);
    EXPECT_FALSE(Drucken::IsDruckenCUPS());
    EXPECT_EQ(GlobaleDaten::VorEin->SammlungDruckenCUPS(), true); // what the preferences window shows beside
}

// The spooler command comes only from a settings file the user alone can
// change, judged on the file really read. Through a symbolic link to a file
// others can write, to one in a folder others can write (as /tmp), to
// another user's, to a group-writable one of a group others are in, through
// a link in a folder others can write, or through a linked folder and ".."
// to a file others can write, the built-in command runs, it is said once
// naming the file, and nothing is written to it; a link to a file of the
// user's own (a kept dotfile) is followed.
TEST_P(SpoolerTest, OnlyASettingsFileTheUserAloneCanChangeNamesTheCommand)
{
    enum class Art { Eigen, AlleSchreiben, OffenerOrdner, Fremd, FremdeGruppe, LinkImOffenenOrdner, LinkUndZurueck };
    const std::pair<const char *, Art> faelle[] = {
        {"the user's own", Art::Eigen},
        {"others can write it", Art::AlleSchreiben},
        {"in a folder others can write", Art::OffenerOrdner},
        {"another user's", Art::Fremd},
        {"through a link in a folder others can write", Art::LinkImOffenenOrdner},
        {"through a linked folder and \"..\" to a file others can write", Art::LinkUndZurueck},
        {"group-writable for a group others are in", Art::FremdeGruppe}};
    const QByteArray inhalt = "[Benutzer]\nDruckenCUPS=1\nCUPSDrucken=fremd ^2\n";
    QStringList meldungen;
    BenutzerEinstellungen::SetzeMelder([&meldungen](const QString &text) { meldungen << text; });
    for (const auto &[fall, art] : faelle) {
        SCOPED_TRACE(fall);
        if ((art == Art::Fremd || art == Art::FremdeGruppe) && ::geteuid() != 0) {
            std::cout << "Row \"" << fall << "\" skipped: only root can give a file to another user\n";
            continue;
        }
        QTemporaryDir prefOrdner, woanders, dazwischen;
        const QString ziel = QDir(woanders.path()).filePath(u"mac-quil.conf"_s);
        QFile datei(ziel);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size());
        datei.close();
        if (art == Art::AlleSchreiben || art == Art::LinkUndZurueck)
            ASSERT_TRUE(datei.setPermissions(datei.permissions() | QFile::WriteOther));
        if (art == Art::OffenerOrdner)
            ASSERT_EQ(::chmod(QFile::encodeName(woanders.path()).constData(), 01777), 0);
        if (art == Art::Fremd) {
            const passwd *niemand = ::getpwnam("nobody");
            ASSERT_TRUE(niemand);
            ASSERT_EQ(::chown(QFile::encodeName(ziel).constData(), niemand->pw_uid, gid_t(-1)), 0);
        }
        if (art == Art::FremdeGruppe) {
            const passwd *niemand = ::getpwnam("nobody");
            ASSERT_TRUE(niemand);
            ASSERT_EQ(::chown(QFile::encodeName(ziel).constData(), uid_t(-1), niemand->pw_gid), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(ziel).constData(), 0660), 0);
        }
        // What the link in the preferences folder says.
        QString verweis = ziel;
        if (art == Art::LinkImOffenenOrdner) {
            ASSERT_EQ(::chmod(QFile::encodeName(dazwischen.path()).constData(), 0777), 0);
            verweis = QDir(dazwischen.path()).filePath(u"zwischen"_s);
            ASSERT_TRUE(QFile::link(ziel, verweis));
        }
        if (art == Art::LinkUndZurueck) {
            // "sub" leads into a folder of "woanders": its ".." is "woanders",
            // where the text alone would say "dazwischen".
            ASSERT_TRUE(QDir(woanders.path()).mkdir(u"tief"_s));
            ASSERT_TRUE(QFile::link(QDir(woanders.path()).filePath(u"tief"_s),
                                    QDir(dazwischen.path()).filePath(u"sub"_s)));
            verweis = dazwischen.path() + u"/sub/../mac-quil.conf"_s;
        }
        ASSERT_EQ(::symlink(QFile::encodeName(verweis).constData(),
                            QFile::encodeName(QDir(prefOrdner.path()).filePath(u"Mac-Quil.conf"_s)).constData()),
                  0); // the text as written, ".." and all
        GlobaleDaten::PrefOrdner = prefOrdner.path();
        BenutzerEinstellungen::VergissLaufwerte();
        meldungen.clear();
        Leere();
        GlobaleDaten::VorEin->SetDruckenCUPS(true); // on for this run at least
        const QString gezeigt = DruckeMitOk();
        const bool eigen = art == Art::Eigen;
        EXPECT_EQ(gezeigt, eigen ? u"fremd ^2"_s : u"lpr -o media=^1 ^2"_s);
        EXPECT_EQ(Programme(), QStringList{eigen ? u"fremd"_s : u"lpr"_s});
        if (eigen) {
            EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u' ').toStdString();
            continue;
        }
        EXPECT_EQ(meldungen.size(), 1); // the next rows still run
        EXPECT_TRUE(meldungen.value(0).contains(ziel)) << meldungen.join(u" | "_s).toStdString();
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        EXPECT_EQ(datei.readAll(), inhalt);
        datei.close();
    }
    BenutzerEinstellungen::SetzeMelder({});
    BenutzerEinstellungen::VergissLaufwerte();
    GlobaleDaten::PrefOrdner.clear();
}

// A command written into the settings file by hand reaches the print dialog
// as written, commas, quotes and ";" and all, also behind a byte order mark
// or in Qt's own quoting; the stand-in gets it as arguments, and OK with the
// command unchanged leaves the file as it was, byte for byte.
TEST_P(SpoolerTest, AHandWrittenCommandReadsAsWrittenAndOkKeepsTheFile)
{
    const struct {
        const char *fall;
        QByteArray zeile;
        QString befehl;
        QStringList argumente; // before the page
        QByteArray rest = "CUPSLoeschen=\n";
    } faelle[] = {
        {"a comma", "CUPSDrucken=lpr -o media=A4,fitplot ^2", u"lpr -o media=A4,fitplot ^2"_s,
         {u"-o"_s, u"media=A4,fitplot"_s}},
        {"quotes", "CUPSDrucken=lpr -T \"My trains\" ^2", u"lpr -T \"My trains\" ^2"_s, {u"-T"_s, u"My trains"_s}},
        {"a semicolon", "CUPSDrucken=lpr -C a;b ^2", u"lpr -C a;b ^2"_s, {u"-C"_s, u"a;b"_s}},
        {"Qt's quoting", "CUPSDrucken=\"lpr -T \\\"A, B\\\" ^2\"", u"lpr -T \"A, B\" ^2"_s, {u"-T"_s, u"A, B"_s}},
        {"a byte order mark", "CUPSDrucken=lpr -P buero ^2", u"lpr -P buero ^2"_s, {u"-P"_s, u"buero"_s}},
        {"a continued line", "CUPSDrucken=lpr -P buero \\\n -T x ^2", u"lpr -P buero  -T x ^2"_s,
         {u"-P"_s, u"buero"_s}},
        // The built-in command shown for one not set is not written on OK.
        {"no delete command", "CUPSDrucken=lpr -P buero ^2", u"lpr -P buero ^2"_s, {u"-P"_s, u"buero"_s}, ""},
        {"no print command", "CUPSLoeschen=rm -f ^1", u"lpr -o media=^1 ^2"_s, {u"-o"_s, u"media=A4"_s}, ""},
    };
    QStringList meldungen;
    BenutzerEinstellungen::SetzeMelder([&meldungen](const QString &text) { meldungen << text; });
    QTemporaryDir prefOrdner;
    GlobaleDaten::PrefOrdner = prefOrdner.path();
    const QString datei = QDir(prefOrdner.path()).filePath(u"Mac-Quil.conf"_s);
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.fall);
        const QByteArray inhalt = (fall.fall == std::string_view("a byte order mark") ? "\xEF\xBB\xBF"_ba : ""_ba)
                                  + "# mine\n[Benutzer]\nDruckenCUPS=1\n" + fall.zeile + '\n' + fall.rest;
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size());
        f.close();
        BenutzerEinstellungen::VergissLaufwerte();
        meldungen.clear();
        Leere();
        const QString gezeigt = DruckeMitOk();
        EXPECT_EQ(gezeigt, fall.befehl);
        const QStringList protokoll = Protokoll();
        EXPECT_EQ(protokoll.mid(1, 2), fall.argumente) << protokoll.join(u'|').toStdString();
        EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u' ').toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), inhalt);
        f.close();
        EXPECT_EQ(QDir(prefOrdner.path()).entryList(QDir::Files), QStringList{u"Mac-Quil.conf"_s});
    }
    BenutzerEinstellungen::SetzeMelder({});
    BenutzerEinstellungen::VergissLaufwerte();
    GlobaleDaten::PrefOrdner.clear();
}

} // namespace
