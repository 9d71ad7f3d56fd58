// The record helpers that the conversions need and that use no database:
// the no-date value, the no-year value and the currency scale factor.
#pragma once

#include <QDate>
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

} // namespace Hilfsroutinen
