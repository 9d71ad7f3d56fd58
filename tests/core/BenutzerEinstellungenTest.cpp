// The user's settings file as the preferences window and the print dialogs
// use it: several running programs, a busy file, and no shared temp folder.
#include "core/BenutzerEinstellungen.h"
#include "core/GlobaleDaten.h"
#include "core/IniDokument.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
