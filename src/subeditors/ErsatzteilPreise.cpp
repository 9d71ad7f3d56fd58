/*
 * Does the spare-part price arithmetic in double and returns whole minor units through Ganz, which
 * rejects non-finite values and any result outside qint32. Gesamt and Einzel derive one field from
 * the other two. Lade and Anzahl convert between stored values and the fields.
 */
#include "ErsatzteilPreise.h"

#include "core/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ErsatzteilPreise {

namespace {

constexpr double Min32 = std::numeric_limits<qint32>::min();
constexpr double Max32 = std::numeric_limits<qint32>::max();

// Cuts toward zero before the range check, so 2147483647.9 still fits as 2147483647, while NaN or
// infinity gives no result.
std::optional<qint64> Ganz(double wert)
{
    if (!std::isfinite(wert))
        return std::nullopt;
    const double ganz = std::trunc(wert);
    if (ganz < Min32 || ganz > Max32)
        return std::nullopt;
    return qint64(ganz);
}

} // namespace

bool ImBereich(qint64 betrag)
{
    return betrag >= std::numeric_limits<qint32>::min() && betrag <= std::numeric_limits<qint32>::max();
}

bool PreisOK(const QString &text)
{
    return StringUtils::IstBetrag(text, false, false) && ImBereich(StringUtils::Text2Betrag(text));
}

QString Text(qint64 betrag)
{
    return StringUtils::Betrag2Text(betrag, false, false);
}

std::optional<qint64> Gesamt(const QString &einzel, const QString &anzahl)
{
    return Ganz(StringUtils::Text2Double(anzahl) * double(StringUtils::Text2Betrag(einzel)));
}

std::optional<qint64> Einzel(const QString &gesamt, const QString &anzahl)
{
    const double menge = StringUtils::Text2Double(anzahl);
    if (menge == 0)
        return std::nullopt;
    return Ganz(double(StringUtils::Text2Betrag(gesamt)) / menge);
}

Felder Lade(qint64 preis, double anzahl)
{
    // A stored quantity of 0 is shown as 1, so the unit price equals the total and the division
    // never divides by zero.
    const double menge = anzahl == 0 ? 1 : anzahl;
    return {Text(Ganz(double(preis) / menge).value_or(0)), StringUtils::Double2Text(menge, false), Text(preis)};
}

int Anzahl(const QString &text)
{
    // Cut first, then clamp: 3.7 stores as 3, and 5e12 stores as the qint32 maximum.
    const double menge = std::trunc(StringUtils::Text2Double(text));
    if (!std::isfinite(menge))
        return 0;
    return int(std::clamp(menge, Min32, Max32));
}

} // namespace ErsatzteilPreise
