// The no-date value, today, the currency scale factor and digit counts.
#include "Hilfsroutinen_Kern.h"

#include <algorithm>

namespace Hilfsroutinen {

QDate GetDatumUngueltig()
{
    return QDate(1715, 1, 1);
}

qint64 Faktorisieren(int count)
{
    qint64 faktor = 1;
    for (int i = 0; i < std::min(count, 18); ++i)
        faktor *= 10;
    return faktor;
}

QDateTime GetDatumHeute()
{
    return QDateTime::currentDateTime();
}

int Absstellen(qint32 a)
{
    const qint64 betrag = a < 0 ? -qint64(a) : qint64(a);
    int stellen = 0;
    for (qint64 grenze = 1; betrag >= grenze; grenze *= 10)
        ++stellen;
    return stellen;
}

} // namespace Hilfsroutinen
