#include "Debug.h"

#include "GlobaleDaten.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>

namespace Debug {

void SchreibeDebug(const QString &text)
{
    if (!GlobaleDaten::DebugAusgeben || GlobaleDaten::PrefOrdner.isEmpty())
        return;
    QFile file(QDir(GlobaleDaten::PrefOrdner).filePath(QStringLiteral("MacQuilLog.txt")));
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    file.write((locale.toString(now.date(), QLocale::ShortFormat) + u' '
                + locale.toString(now.time(), QLocale::LongFormat) + u" - " + text + u'\n')
                   .toUtf8());
}

} // namespace Debug
