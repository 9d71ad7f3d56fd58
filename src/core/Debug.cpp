/*
 * Writes debug entries to syslog, or to a replacement set by SetzeSystemLog, and to a log file in
 * the preferences folder, reopening the file for each entry. ErstelleDebug starts a run's section
 * and SchreibeDebug appends lines. Both do nothing while DebugAusgeben is false, and both reach
 * only the system log while no preferences folder is set.
 */
#include "Debug.h"

#include "GlobaleDaten.h"
#include "Lokalisierung.h"
#include "StringUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <syslog.h>

namespace Debug {

namespace {

// The file is continued when the previous run wrote to it this recently.
constexpr qint64 FortsetzenSekunden = 3600;

void syslogSchreiben(const QString &text)
{
    // openlog runs lazily on the first entry, so a replaced SystemLog never opens syslog at all.
    static bool geoeffnet = false;
    if (!geoeffnet) {
        // syslog keeps the pointer: the ident must live for the whole run.
        static const QByteArray ident = GlobaleDaten::ProgName().toUtf8();
        openlog(ident.constData(), LOG_PID, LOG_USER);
        geoeffnet = true;
    }
    syslog(LOG_NOTICE, "%s", text.toUtf8().constData());
}

SystemLog &systemLog()
{
    // Shared by both writers; SetzeSystemLog overwrites this one instance.
    static SystemLog log = syslogSchreiben;
    return log;
}

QString logPfad()
{
    // An empty path means no preferences folder, and callers then skip the file.
    if (GlobaleDaten::PrefOrdner.isEmpty())
        return {};
    return QDir(GlobaleDaten::PrefOrdner).filePath(LogDateiName());
}

QString zeitText(const QDateTime &zeit)
{
    const QLocale locale;
    return locale.toString(zeit.date(), QLocale::ShortFormat) + u' '
           + locale.toString(zeit.time(), QLocale::LongFormat);
}

} // namespace

QString LogDateiName()
{
    return Lokalisiert("Debug.LogDateiName", QStringLiteral("MacQuilLog.txt"));
}

QString TitelZeile()
{
    return Lokalisiert("Debug.TitelZeile", QStringLiteral("Debugausgaben für Mac-Dovrel"));
}

QString ResDBLocked()
{
    return Lokalisiert("Debug.ResDBLocked",
                       QStringLiteral("Another instance of ^P is running\r\r"
                                      "Maybe you started ^P twice. The second instance of ^P will quit now."));
}

QString EintragsZeile(const QDateTime &zeit, const QString &text)
{
    return zeitText(zeit) + u" - " + text;
}

QString TitelMitZeit(const QDateTime &zeit)
{
    return TitelZeile() + u' ' + StringUtils::GetProgVersion() + u" (" + zeitText(zeit) + u')';
}

void SetzeSystemLog(SystemLog log)
{
    // An empty function restores syslog, so a test can undo its replacement by passing an empty
    // one.
    systemLog() = log ? std::move(log) : SystemLog(syslogSchreiben);
}

void ErstelleDebug()
{
    if (!GlobaleDaten::DebugAusgeben)
        return;
    systemLog()(TitelZeile() + u' ' + StringUtils::GetProgVersion());
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QString pfad = logPfad();
    if (pfad.isEmpty())
        return;
    const QFileInfo info(pfad);
    // Example: a file last changed at 10:00 is continued by a run starting at 10:59, but at
    // exactly 11:00 it is truncated, since the comparison is strict.
    const bool fortsetzen = info.exists()
                            && jetzt.toSecsSinceEpoch()
                                   < info.lastModified().toSecsSinceEpoch() + FortsetzenSekunden;
    QFile datei(pfad);
    // On failure the title line has still gone to the system log above.
    if (!datei.open(fortsetzen ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // Two newlines set this run's title apart from the previous run's entries.
    if (fortsetzen)
        datei.write("\n\n");
    datei.write((TitelMitZeit(jetzt) + u'\n').toUtf8());
}

void SchreibeDebug(const QString &text)
{
    if (!GlobaleDaten::DebugAusgeben)
        return;
    systemLog()(text);
    const QString pfad = logPfad();
    if (pfad.isEmpty())
        return;
    QFile datei(pfad);
    // Append creates a missing file, so entries still land if ErstelleDebug never ran or failed to
    // open it.
    if (!datei.open(QIODevice::Append))
        return;
    datei.write((EintragsZeile(QDateTime::currentDateTime(), text) + u'\n').toUtf8());
}

} // namespace Debug
