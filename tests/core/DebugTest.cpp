// The debug log: title line, entry lines, the one-hour continue rule,
// portable mode and an unwritable folder.
#include "core/Debug.h"
#include "core/GlobaleDaten.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder as the preference folder, debug output switched on, and
// every system-log message captured in systemLog; TearDown puts the globals, the locale and the
// system log back to their start values.
class DebugLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        // The US English locale pins the short date and long time that the expected strings spell
        // out, for example "3/4/26 5:05:09 PM UTC".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        GlobaleDaten::PrefOrdner = ordner.path();
        GlobaleDaten::DebugAusgeben = true;
        // The lambda captures this, so TearDown must clear the callback before the fixture and its
        // systemLog are destroyed.
        Debug::SetzeSystemLog([this](const QString &text) { systemLog.append(text); });
    }
    void TearDown() override
    {
        Debug::SetzeSystemLog({});
        GlobaleDaten::PrefOrdner.clear();
        GlobaleDaten::DebugAusgeben = false;
        QLocale::setDefault(QLocale::c());
    }

    QString logPfad() const { return QDir(ordner.path()).filePath(QStringLiteral("MacQuilLog.txt")); }
    QString inhalt() const
    {
        QFile datei(logPfad());
        return datei.open(QIODevice::ReadOnly) ? QString::fromUtf8(datei.readAll()) : QString();
    }
    // Writes one line "old run\n", then back-dates the file's modification time by alterSekunden
    // so the log looks that old.
    void schreibeAltesLog(qint64 alterSekunden)
    {
        QFile datei(logPfad());
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("old run\n");
        datei.close();
        // QFileDevice::setFileTime works only on an open file, so the file is reopened first.
        ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
        ASSERT_TRUE(datei.setFileTime(QDateTime::currentDateTime().addSecs(-alterSekunden),
                                      QFileDevice::FileModificationTime));
    }

    QTemporaryDir ordner;
    QStringList systemLog;
};

TEST_F(DebugLog, LinesCarryShortDateLongTimeAndText)
{
    // 17:05:09 UTC becomes "5:05:09 PM UTC" in the long time format, and 2026-03-04 becomes
    // "3/4/26" in the short date.
    const QDateTime zeit(QDate(2026, 3, 4), QTime(17, 5, 9), QTimeZone::utc());
    EXPECT_EQ(Debug::EintragsZeile(zeit, QStringLiteral("ModelleHist Ende")),
              QStringLiteral("3/4/26 5:05:09 PM UTC - ModelleHist Ende"));
    EXPECT_EQ(Debug::TitelMitZeit(zeit),
              QStringLiteral("Debugausgaben für Mac-Dovrel 4.2 (3/4/26 5:05:09 PM UTC)"));
}

TEST_F(DebugLog, NewLogBeginsWithTheTitleLine)
{
    Debug::ErstelleDebug();
    // A new log holds the title and its newline, so splitting on '\n' gives the title and one
    // empty string; the system log gets the title without the time.
    const QStringList zeilen = inhalt().split(u'\n');
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("Debugausgaben für Mac-Dovrel 4.2 (")));
    EXPECT_TRUE(zeilen[1].isEmpty());
    EXPECT_EQ(systemLog, QStringList{QStringLiteral("Debugausgaben für Mac-Dovrel 4.2")});
}

struct Fortsetzung {
    qint64 alterSekunden;
    bool fortgesetzt;
};

// Each parameter pairs the age of an existing log in seconds with whether ErstelleDebug should
// continue it.
class DebugLogAlter : public DebugLog, public ::testing::WithParamInterface<Fortsetzung>
{
};

TEST_P(DebugLogAlter, ContinuesOnlyALogChangedWithinTheHour)
{
    schreibeAltesLog(GetParam().alterSekunden);
    Debug::ErstelleDebug();
    const QString text = inhalt();
    if (GetParam().fortgesetzt) {
        // A continued log keeps the old text, then two empty lines, then the new title; this gives
        // 1 + 2 + 1 = 4 newlines in the count below, against 1 for a fresh log.
        EXPECT_TRUE(text.startsWith(QStringLiteral("old run\n\n\nDebugausgaben für Mac-Dovrel 4.2 ("))) << qPrintable(text);
    } else {
        EXPECT_TRUE(text.startsWith(QStringLiteral("Debugausgaben für Mac-Dovrel 4.2 ("))) << qPrintable(text);
        EXPECT_FALSE(text.contains(QStringLiteral("old run")));
    }
    EXPECT_EQ(text.count(u'\n'), GetParam().fortgesetzt ? 4 : 1);
}

// 3590 s is still continued, while exactly 3600 s already starts a fresh log, so the hour is a
// strict limit.
INSTANTIATE_TEST_SUITE_P(Alter, DebugLogAlter,
                         ::testing::Values(Fortsetzung{10, true}, Fortsetzung{3590, true},
                                           Fortsetzung{3600, false}, Fortsetzung{86400, false}));

TEST_F(DebugLog, EntriesAreAppendedAsUtf8AndGoToTheSystemLog)
{
    Debug::ErstelleDebug();
    Debug::SchreibeDebug(QStringLiteral("Historie kopieren"));
    Debug::SchreibeDebug(QStringLiteral("Größe 5 €"));
    // SkipEmptyParts drops the empty piece after the last newline, leaving the title and the two
    // entries; "Größe 5 €" only matches if it was written as UTF-8, because inhalt decodes UTF-8.
    const QStringList zeilen = inhalt().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_TRUE(zeilen[1].endsWith(QStringLiteral(" - Historie kopieren")));
    EXPECT_TRUE(zeilen[2].endsWith(QStringLiteral(" - Größe 5 €")));
    // mid(1) skips the title, which ErstelleDebug sent to the system log first.
    EXPECT_EQ(systemLog.mid(1), (QStringList{QStringLiteral("Historie kopieren"), QStringLiteral("Größe 5 €")}));
}

TEST_F(DebugLog, PortableModeWritesNothingAnywhere)
{
    // With DebugAusgeben false, an existing log stays byte for byte, a missing one is not created,
    // and nothing reaches the system log.
    GlobaleDaten::DebugAusgeben = false;
    schreibeAltesLog(10);
    const QString vorher = inhalt();
    Debug::ErstelleDebug();
    Debug::SchreibeDebug(QStringLiteral("entry"));
    EXPECT_EQ(inhalt(), vorher);
    EXPECT_TRUE(systemLog.isEmpty());

    QFile::remove(logPfad());
    Debug::ErstelleDebug();
    Debug::SchreibeDebug(QStringLiteral("entry"));
    EXPECT_FALSE(QFile::exists(logPfad()));
}

TEST_F(DebugLog, UnwritableFolderStillReachesTheSystemLog)
{
    // The preference folder does not exist: the title and the entry still reach the system log (2
    // messages), and the folder is not created.
    GlobaleDaten::PrefOrdner = QDir(ordner.path()).filePath(QStringLiteral("missing"));
    Debug::ErstelleDebug();
    Debug::SchreibeDebug(QStringLiteral("entry"));
    EXPECT_EQ(systemLog.size(), 2);
    EXPECT_FALSE(QDir(GlobaleDaten::PrefOrdner).exists());
}

} // namespace
