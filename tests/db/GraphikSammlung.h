// A small collection for the chart tests, dated relative to the monthly
// chart of 15 March 2012 (period p is the month p months after March 2008).
//
//   A  maker h1, 2 x 1500 bought in period 10, value 1000, catalogue 2000, held
//   B  maker h1, 1 x 500 bought in period 10, sold in period 30 for 2500, value 300
//   C  maker h2, 700, no purchase date
//   D  maker h2, 100 bought in 2001 (before the chart), value 50, held
//   history of A in period 20 with parts of 300 (4 pieces, maker h2) and 450;
//   of C in period 5 with a part of price 0 and in period 3 without parts;
//   of D in period 0 (888) and after today (999).
// Makers "Alpha" (h1) and "Beta" (h2); categories "Dampf" (k1, A's level 1)
// with "Tender" (k11) and "Wanne" (k12) below it, and "Diesel" (k2).
#pragma once

#include <QDate>

class Connection;

namespace GraphikSammlung {

inline const QDate Heute(2012, 3, 15);
// The first day of the period in the monthly chart of that day.
QDate Monat(int periode, const QDate &heute = Heute);
// Inserts the rows above for the chart of that day and commits; false with
// the connection's error.
bool Fuelle(Connection &db, const QDate &heute = Heute);

} // namespace GraphikSammlung
