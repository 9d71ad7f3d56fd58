// Unit names of the physical quantities, comma-separated in menu order, and
// the factors of the conversion pop-up: the same texts serve the unit menus
// of the preferences and the conversion, so the two stay alike.
#pragma once

#include <QString>

namespace Einheiten {

inline QString GewichtEinheiten() { return QStringLiteral("t,kg,lb,g"); }
// Kilograms in one of each weight unit.
inline QString GewichtFaktoren() { return QStringLiteral("1000,1,0.45359237,0.001"); }
inline QString LeistungEinheiten() { return QStringLiteral("kW,hp,hpi,W,kpm/s,kcal/h"); }
inline QString GeschwEinheiten() { return QStringLiteral("km/h,m/s,mph,kts"); }
inline QString LaengenEinheiten() { return QStringLiteral("m,dm,cm,mm,ft,in"); }
// The preferences also offer kN; the conversion knows Nm and kpm only.
inline QString AnzugEinheitenKN() { return QStringLiteral("Nm,kpm,kN"); }
inline QString AnzugEinheiten() { return QStringLiteral("Nm,kpm"); }

} // namespace Einheiten
