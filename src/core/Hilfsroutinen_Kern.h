// The record helpers that the conversions need and that use no database:
// the no-date value, the no-year value, today, the currency scale factor and
// the digit count of the chart axes.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QtGlobal>

namespace Hilfsroutinen {

// A year that was not entered; shows as an empty text.
inline constexpr int JahrUnbekannt = 10000;

// The no-date value, 1 January 1715. Every date before 1716 counts as empty.
QDate GetDatumUngueltig();

// 10 to the power count (1 for a count of 0 or less): minor units per whole
// currency unit. Counts above 18 give 10^18, the largest power of ten a
// 64-bit amount holds.
qint64 Faktorisieren(int count);

// Now, date and time of day; a new value on every call.
QDateTime GetDatumHeute();

// Decimal digits of the magnitude of a (0 for 0; 10 for the most negative
// 32-bit value), for the chart axes.
int Absstellen(qint32 a);

} // namespace Hilfsroutinen
