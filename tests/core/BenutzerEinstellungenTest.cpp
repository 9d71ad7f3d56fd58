// The user's settings file as the preferences window and the print dialogs
// use it: several running programs, a busy file, and no shared temp folder.
#include "core/BenutzerEinstellungen.h"
#include "core/GlobaleDaten.h"
#include "core/IniDokument.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class BenutzerEinstellungenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_ordner.isValid());
        BenutzerEinstellungen::VergissLaufwerte();
        BenutzerEinstellungen::SetzeMelder([this](const QString &text) { m_meldungen << text; });
        GlobaleDaten::PrefOrdner = m_ordner.path();
    }
    void TearDown() override
    {
        BenutzerEinstellungen::SetzeMelder({});
        BenutzerEinstellungen::VergissLaufwerte();
        GlobaleDaten::PrefOrdner.clear();
    }
    QString datei() const { return m_ordner.filePath(u"Mac-Quil.conf"_s); }
    IniDokument gespeichert() const
    {
        QFile f(datei());
        return IniDokument(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }

    QTemporaryDir m_ordner;
    QStringList m_meldungen;
};

// Three programs, one reaching the folder through a link of its own, each
// changing values as fast as it can while a fourth reads: every value is
// stored and in the file, and the reader never takes the file for another's.
TEST_F(BenutzerEinstellungenTest, ProgramsChangingTheFileAtOnceLoseNoValue)
{
    constexpr int Programme = 3, Werte = 60;
    const QString verweis = m_ordner.filePath(u"verweis"_s);
    ASSERT_TRUE(QDir().mkpath(m_ordner.filePath(u"dotfiles"_s)));
    ASSERT_TRUE(QFile::link(m_ordner.filePath(u"dotfiles"_s), verweis));
    ASSERT_TRUE(QFile::link(m_ordner.filePath(u"dotfiles/Mac-Quil.conf"_s), datei()));
    pid_t kinder[Programme];
    for (int p = 0; p < Programme; ++p) {
        kinder[p] = ::fork();
        ASSERT_GE(kinder[p], 0);
        if (kinder[p] > 0)
            continue;
        GlobaleDaten::PrefOrdner = p == 0 ? verweis : m_ordner.path();
        int gespeichert = 0;
        for (int w = 0; w < Werte; ++w)
            gespeichert += BenutzerEinstellungen::Schreibe(u"Wert%1_%2"_s.arg(p).arg(w), QString::number(w)) ? 1 : 0;
        ::_exit(gespeichert == Werte ? 0 : 1); // within the lock's time every change is stored
    }
    // Meanwhile this program reads on: a file saved anew is no stranger's.
    int laufend = Programme, gelesen = 0;
    while (laufend > 0) {
        BenutzerEinstellungen::Lese(u"Wert1_0"_s);
        ++gelesen;
        for (pid_t &kind : kinder) {
            int status = 0;
            if (kind > 0 && ::waitpid(kind, &status, WNOHANG) == kind) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                kind = 0;
                --laufend;
            }
        }
    }
    EXPECT_GT(gelesen, 10);
    const IniDokument ini = gespeichert();
    int fehlend = 0;
    for (int p = 0; p < Programme; ++p)
        for (int w = 0; w < Werte; ++w)
            fehlend += ini.wert(u"Benutzer"_s, u"Wert%1_%2"_s.arg(p).arg(w)) != QString::number(w);
    EXPECT_EQ(fehlend, 0);
    EXPECT_TRUE(m_meldungen.isEmpty());
}

// Another program holding the file a moment: the change waits for it. One
// that keeps it: the value holds for this run, said once, the file as it was.
TEST_F(BenutzerEinstellungenTest, ABusyFileIsWaitedForAndThenSaid)
{
    ASSERT_TRUE(BenutzerEinstellungen::Schreibe(u"AutoUpdate"_s, u"0"_s));
    const QString sperrName = datei() + u".lock"_s;
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        QLockFile sperre(sperrName);
        sperre.lock();
        ::usleep(700 * 1000);
        sperre.unlock();
        ::_exit(0);
    }
    while (!QFile::exists(sperrName))
        ::usleep(1000);
    EXPECT_TRUE(BenutzerEinstellungen::Schreibe(u"AutoUpdate"_s, u"1"_s));
    EXPECT_EQ(gespeichert().wert(u"Benutzer"_s, u"AutoUpdate"_s), u"1"_s);
    ::waitpid(kind, nullptr, 0);

    QLockFile gehalten(sperrName);
    ASSERT_TRUE(gehalten.lock());
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_FALSE(BenutzerEinstellungen::Schreibe(u"AutoUpdate"_s, u"0"_s));
    EXPECT_LT(uhr.elapsed(), 10000);
    EXPECT_EQ(BenutzerEinstellungen::Lese(u"AutoUpdate"_s), u"0"_s); // for this run
    EXPECT_EQ(gespeichert().wert(u"Benutzer"_s, u"AutoUpdate"_s), u"1"_s);
    ASSERT_EQ(m_meldungen.size(), 1);
    EXPECT_TRUE(m_meldungen[0].contains(datei())) << m_meldungen[0].toStdString();
    EXPECT_TRUE(m_meldungen[0].contains(u"another running"_s)) << m_meldungen[0].toStdString();

    // Held up once: a later change only tries the lock, and holds as well.
    uhr.restart();
    EXPECT_FALSE(BenutzerEinstellungen::Schreibe(u"CUPSLoeschen"_s, u"rm -f ^1"_s));
    EXPECT_LT(uhr.elapsed(), 1000);
    EXPECT_EQ(BenutzerEinstellungen::Lese(u"CUPSLoeschen"_s), u"rm -f ^1"_s);
    gehalten.unlock();
    EXPECT_TRUE(BenutzerEinstellungen::Schreibe(u"UpdateServer"_s, u"https://a.example/"_s));
    EXPECT_EQ(gespeichert().wert(u"Benutzer"_s, u"UpdateServer"_s), u"https://a.example/"_s);
    EXPECT_EQ(m_meldungen.size(), 1);
}

// What no running program holds: a lock file left empty by a program killed
// while it took it is taken at once; a folder or a link at the lock's name is
// said naming it, never as another program, and no change waits for it.
TEST_F(BenutzerEinstellungenTest, ALockNoProgramHoldsIsTakenOrSaid)
{
    const QString sperrName = datei() + u".lock"_s;
    const struct {
        const char *fall;
        std::function<bool()> lege;
        bool gespeichert;
    } faelle[] = {
        {"an empty lock file two seconds old",
         [&] {
             QFile f(sperrName);
             return f.open(QIODevice::WriteOnly)
                    && f.setFileTime(QDateTime::currentDateTime().addSecs(-2), QFileDevice::FileModificationTime);
         },
         true},
        {"a folder", [&] { return QDir().mkdir(sperrName); }, false},
        {"a dangling link", [&] { return QFile::link(m_ordner.filePath(u"nirgends"_s), sperrName); }, false},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.fall);
        BenutzerEinstellungen::VergissLaufwerte();
        m_meldungen.clear();
        QFile::remove(datei());
        ASSERT_TRUE(fall.lege());
        QElapsedTimer uhr;
        uhr.start();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(BenutzerEinstellungen::Schreibe(u"Wert%1"_s.arg(i), u"x"_s), fall.gespeichert);
        EXPECT_LT(uhr.elapsed(), 1000);
        EXPECT_EQ(BenutzerEinstellungen::Lese(u"Wert2"_s), u"x"_s);
        EXPECT_EQ(gespeichert().wert(u"Benutzer"_s, u"Wert2"_s).has_value(), fall.gespeichert);
        if (fall.gespeichert) {
            EXPECT_TRUE(m_meldungen.isEmpty()) << m_meldungen.join(u' ').toStdString();
            continue;
        }
        ASSERT_EQ(m_meldungen.size(), 1);
        EXPECT_TRUE(m_meldungen[0].contains(u'"' + sperrName + u'"')) << m_meldungen[0].toStdString();
        EXPECT_FALSE(m_meldungen[0].contains(u"another running"_s)) << m_meldungen[0].toStdString();
        QFile::remove(sperrName);
        QDir().rmdir(sperrName);
    }
}

// A value continued on the next line with a trailing backslash reads as one,
// and a change of another value keeps its lines as they are.
TEST_F(BenutzerEinstellungenTest, AContinuedValueReadsAsOneAndStays)
{
    const QByteArray vorher = "[Benutzer]\nCUPSDrucken=lp -d x \\\n -o y ^2\n";
    QFile f(datei());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(vorher) == vorher.size());
    f.close();
    EXPECT_EQ(BenutzerEinstellungen::Lese(u"CUPSDrucken"_s), u"lp -d x  -o y ^2"_s);
    EXPECT_TRUE(BenutzerEinstellungen::Schreibe(u"AutoUpdate"_s, u"1"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vorher + "AutoUpdate=1\n");
    EXPECT_EQ(QDir(m_ordner.path()).entryList(QDir::Files), QStringList{u"Mac-Quil.conf"_s});
    EXPECT_TRUE(m_meldungen.isEmpty()) << m_meldungen.join(u' ').toStdString();
}

// A setting the file does not hold yet, changed after a hand-written last
// line whatever its end: the new key reads as its own and every value there
// reads as before, here and in Qt's reader (which earlier versions used).
TEST_F(BenutzerEinstellungenTest, AKeyAddedAfterAnyLastLineReadsAsItsOwn)
{
    const struct {
        QByteArray text; // the file without its last end of line
        QString key;     // the last line's key, as Qt names it
    } faelle[] = {
        {"[Benutzer]\nAutoUpdate=0\nUpdateServer=C:\\dir\\", u"Benutzer/UpdateServer"_s},
        {"[Benutzer]\nUpdateServer=C:\\dir\\\\", u"Benutzer/UpdateServer"_s},
        {"[Benutzer]\nUpdateServer=https://a.example/", u"Benutzer/UpdateServer"_s},
        {"[Benutzer]\nUpdateServer=https://a.example/ \\\n x", u"Benutzer/UpdateServer"_s},
        {"[Benutzer]\nAutoUpdate=0\n[Sonst]\nOrdner=C:\\dir\\", u"Sonst/Ordner"_s},
        {"Ordner=C:\\dir\\", u"Ordner"_s},
    };
    int n = 0;
    for (const auto &fall : faelle) {
        for (const QByteArray ende : {""_ba, "\n"_ba, "\r"_ba, "\r\n"_ba}) {
            const QByteArray text = fall.text + ende;
            SCOPED_TRACE(text.toStdString());
            const auto qtLiest = [&](const QString &key) {
                const QString kopie = m_ordner.filePath(u"qt%1.ini"_s.arg(++n)); // Qt caches a file by its name
                QFile::copy(datei(), kopie);
                return QSettings(kopie, QSettings::IniFormat).value(key).toString();
            };
            QFile::remove(datei());
            QFile f(datei());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(text) == text.size());
            f.close();
            const QString eigenerKey = fall.key.section(u'/', -1);
            const auto vorher = gespeichert().alleWerte();
            const QString vorherQt = qtLiest(fall.key);

            EXPECT_TRUE(BenutzerEinstellungen::Schreibe(u"DruckenCUPS"_s, u"1"_s));
            auto erwartet = vorher;
            erwartet.insert(u"Benutzer/DruckenCUPS"_s, u"1"_s);
            EXPECT_EQ(gespeichert().alleWerte(), erwartet);
            if (fall.key.startsWith(u"Benutzer/"))
                EXPECT_EQ(BenutzerEinstellungen::Lese(eigenerKey), vorher.value(fall.key));
            EXPECT_EQ(qtLiest(u"Benutzer/DruckenCUPS"_s), u"1"_s);
            EXPECT_EQ(qtLiest(fall.key), vorherQt);
        }
    }
    EXPECT_TRUE(m_meldungen.isEmpty()) << m_meldungen.join(u' ').toStdString();
}

// The user's own programs saving the file anew again and again while it is
// read: said as that, never as a file others can change, and a real refusal
// later is still said.
TEST_F(BenutzerEinstellungenTest, AFileSavedAnewWhileReadIsNoStrangers)
{
    // A folder deep down: judging the way to it takes a while.
    const QString tief = m_ordner.filePath(QStringList(60, u"d"_s).join(u'/'));
    ASSERT_TRUE(QDir().mkpath(tief));
    GlobaleDaten::PrefOrdner = tief;
    ASSERT_TRUE(BenutzerEinstellungen::Schreibe(u"CUPSDrucken"_s, u"lpr ^2"_s));
    pid_t kinder[4];
    for (int k = 0; k < 4; ++k) {
        kinder[k] = ::fork();
        ASSERT_GE(kinder[k], 0);
        if (kinder[k] > 0)
            continue;
        const QByteArray ziel = QFile::encodeName(BenutzerEinstellungen::Datei());
        const QByteArray neu = ziel + ".neu" + QByteArray::number(k);
        QElapsedTimer dauer; // until it is stopped, and never beyond the test
        for (dauer.start(); !dauer.hasExpired(10000);) { // saves it anew as an editor does, as fast as it can
            QFile n(QFile::decodeName(neu));
            if (n.open(QIODevice::WriteOnly) && n.write("[Benutzer]\nCUPSDrucken=lpr ^2\n") > 0) {
                n.close();
                ::rename(neu.constData(), ziel.constData());
            }
        }
        ::_exit(0);
    }
    QElapsedTimer uhr;
    uhr.start();
    while (!uhr.hasExpired(1500) && m_meldungen.isEmpty())
        BenutzerEinstellungen::Lese(u"CUPSDrucken"_s);
    for (const pid_t kind : kinder) {
        ::kill(kind, SIGKILL);
        ::waitpid(kind, nullptr, 0);
    }
    for (const QString &m : std::as_const(m_meldungen)) {
        EXPECT_TRUE(m.contains(u"saved anew"_s)) << m.toStdString();
        EXPECT_FALSE(m.contains(u"someone else"_s)) << m.toStdString();
    }
    m_meldungen.clear();
    const QString datei = BenutzerEinstellungen::Datei();
    ASSERT_TRUE(QFile::setPermissions(datei, QFile::permissions(datei) | QFile::WriteOther));
    EXPECT_EQ(BenutzerEinstellungen::Lese(u"CUPSDrucken"_s), std::nullopt);
    ASSERT_EQ(m_meldungen.size(), 1);
    EXPECT_TRUE(m_meldungen[0].contains(u"someone else"_s)) << m_meldungen[0].toStdString();
}

// Run by hand: a program killed at a random moment while it changes values,
// again and again; the next start's first change is timed.
TEST_F(BenutzerEinstellungenTest, DISABLED_AProgramKilledWhileWritingHoldsUpTheNextStartLittle)
{
    constexpr int Laeufe = 120;
    qint64 laengste = 0;
    int ueberEineSekunde = 0, leereSperren = 0;
    for (int lauf = 0; lauf < Laeufe; ++lauf) {
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            for (int w = 0;; ++w)
                BenutzerEinstellungen::Schreibe(u"Wert%1"_s.arg(w % 50), QString::number(w));
        }
        ::usleep(useconds_t(2000 + std::rand() % 20000));
        ::kill(kind, SIGKILL);
        ::waitpid(kind, nullptr, 0);
        const QFileInfo sperre(datei() + u".lock"_s);
        leereSperren += sperre.exists() && sperre.size() == 0;
        BenutzerEinstellungen::VergissLaufwerte();
        QElapsedTimer uhr;
        uhr.start();
        EXPECT_TRUE(BenutzerEinstellungen::Schreibe(u"Start"_s, QString::number(lauf)));
        laengste = std::max(laengste, uhr.elapsed());
        ueberEineSekunde += uhr.elapsed() > 1100;
    }
    std::cout << Laeufe << " kills, " << leereSperren << " left an empty lock; the next first change took at most "
              << laengste << " ms, " << ueberEineSekunde << " over 1.1 s" << std::endl;
    EXPECT_EQ(IniDokument(gespeichert().text()).unlesbareZeile(), 0);
    EXPECT_TRUE(m_meldungen.isEmpty()) << m_meldungen.join(u' ').toStdString();
}

// A temp folder that cannot be written (a read-only TMPDIR, a full /tmp;
// here one that is a file, which even root cannot write in) changes
// nothing: the file is read and written in its own folder only.
TEST_F(BenutzerEinstellungenTest, TheSharedTempFolderIsNeverUsed)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString keinOrdner = temp.filePath(u"kein-ordner"_s);
    ASSERT_TRUE(QFile(keinOrdner).open(QIODevice::WriteOnly));
    {
        QFile f(datei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Benutzer]\nCUPSDrucken=lpr -P buero ^2\n");
    }
    const QByteArray vorher = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(keinOrdner));
    EXPECT_EQ(BenutzerEinstellungen::Lese(u"CUPSDrucken"_s), u"lpr -P buero ^2"_s);
    EXPECT_TRUE(BenutzerEinstellungen::Schreibe(u"AutoUpdate"_s, u"1"_s));
    vorher.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", vorher);
    EXPECT_EQ(gespeichert().wert(u"Benutzer"_s, u"AutoUpdate"_s), u"1"_s);
    EXPECT_TRUE(m_meldungen.isEmpty()) << m_meldungen.join(u' ').toStdString();
}

} // namespace
