// Reading the leading number of a text the same way on every machine: no
// locale, no undefined behaviour on huge values. Shared by the money, number,
// year and date conversions and the formula parser.
#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace ZahlLesen {

// The leading whole number (blanks, an optional sign, digits); 0 when the
// text does not begin with one; nothing when it lies beyond 64 bits.
std::optional<qint64> Ganzzahl(QStringView text);

// The leading decimal number with "." as decimal point and an optional
// exponent; 0 when the text does not begin with one; nothing when it lies
// beyond the double range.
std::optional<double> Zahl(QStringView text);

} // namespace ZahlLesen
