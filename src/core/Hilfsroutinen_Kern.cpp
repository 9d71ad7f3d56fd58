// The no-date value and the currency scale factor.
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

} // namespace Hilfsroutinen
