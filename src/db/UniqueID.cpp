#include "UniqueID.h"

#include <QDateTime>

#include <algorithm>

namespace Hilfsroutinen {

namespace {

double SekundenSeit1904()
{
    static const QDateTime anfang(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    return double(anfang.secsTo(QDateTime::currentDateTimeUtc()));
}

} // namespace

QString GetUniqueID()
{
    static double zaehler = 0;
    zaehler = std::max(zaehler, SekundenSeit1904()) + 1;
    return QString::number(zaehler, 'f', 0);
}

} // namespace Hilfsroutinen
