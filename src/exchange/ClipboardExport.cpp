/*
 * Builds tab-separated text from the rows ListenLeser yields, each line ending in LF, and puts it
 * on the system clipboard only when the running application is a graphical one.
 */
#include "ClipboardExport.h"

#include "ListenLeser.h"

#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::Literals::StringLiterals;

QString ClipboardExport::name() const
{
    return u"Clipboard"_s;
}

QString ClipboardExport::Text(const ExportQuelle &quelle)
{
    const ListenLeser leser(quelle);
    QString text;
    // A missing preferences object means no heading line; only the rows are copied.
    if (GlobaleDaten::VorEin && GlobaleDaten::VorEin->GetTitelExportieren())
        text += leser.TitelZeile(u"\t"_s) + u'\n';
    for (const int zeile : leser.Zeilen())
        text += leser.ZellenZeile(zeile, u"\t"_s) + u'\n';
    return text;
}

bool ClipboardExport::run(const ExportQuelle &quelle, const QString &, Arbeitsanzeige &)
{
    // Clears the error of an earlier run, so a false return for a missing clipboard leaves
    // lastError() empty.
    KeinFehler();
    // Without a clipboard (no graphical session) nothing changes.
    QClipboard *ablage = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                                        : nullptr;
    if (!ablage)
        return false;
    ablage->setText(Text(quelle));
    return true;
}
