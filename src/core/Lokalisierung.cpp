/*
 * One process-wide translation table and a counter of its replacements, both function-local
 * statics built on first use; lookups fall back to the default text.
 */
#include "Lokalisierung.h"

#include <QHash>

namespace {
QHash<QString, QString> &uebersetzungen()
{
    static QHash<QString, QString> texts;
    return texts;
}

int &stand()
{
    static int n = 0;
    return n;
}
} // namespace

QString Lokalisiert(const char *qualifiedName, const QString &defaultText)
{
    const auto &texts = uebersetzungen();
    if (texts.isEmpty())
        return defaultText;
    const auto it = texts.constFind(QString::fromLatin1(qualifiedName));
    return it == texts.constEnd() ? defaultText : *it;
}

void SetzeUebersetzungen(const QHash<QString, QString> &texts)
{
    uebersetzungen() = texts;
    // Counted even when the new table equals the old one.
    ++stand();
}

int UebersetzungsStand()
{
    return stand();
}
