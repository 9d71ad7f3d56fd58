#include "GraphikTexte.h"

#include "core/GlobaleDaten.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace Graphik {

namespace {

// The labels read the values as hundredths of the currency unit; field n
// (from 1) goes with an upper end of n digits.
constexpr auto Einheiten = " Pf,0 Pf,,0,00, Tsd.,0 Tsd.,00 Tsd., Mio.,0 Mio.,00 Mio., Mrd.,0 Mrd.,00 Mrd."_L1;

} // namespace

QString WertText(int k, int stellen)
{
    static const QStringList felder = QString(Einheiten).split(u',');
    return QString::number(k) + felder.value(stellen - 1);
}

QString ZeitText(const GraphikDaten &daten, int i)
{
    const int n = daten.anzahl;
    const int jahr = daten.heute.year();
    if (daten.jaehrlich)
        return QString::number(jahr - n + i);
    const int w = (daten.heute.month() + 480 - n + i - 1) % 12;
    if (w == 0)
        return QString::number(jahr - (n - i) / 12);
    return GlobaleDaten::GraphikMonate().split(u',').value(w);
}

} // namespace Graphik
