#include "ModellListeEinstellungen.h"

#include "db/Voreinstellungen.h"

using namespace Qt::Literals::StringLiterals;

namespace ModellListeEinstellungen {

namespace {

bool Lese(const QString &feld, int nummer, QString &wert)
{
    return GlobaleDaten::VorEin && GlobaleDaten::VorEin->LadeFeld(feld, nummer, wert);
}

} // namespace

bool GetiOSSyncDirekt()
{
    QString wert;
    return Lese(u"iOSSyncDirekt"_s, 1, wert) && wert == "1"_L1;
}

QString GetSchriftArtBildschirm()
{
    QString wert;
    return Lese(u"ListSchriftArtBildschirm"_s, 1, wert) ? wert : u"System"_s;
}

int GetSchriftGroesseBildschirm()
{
    QString wert;
    return Lese(u"ListSchriftGroesseBildschirm"_s, 1, wert) ? FuehrendeZahl(wert) : 0;
}

} // namespace ModellListeEinstellungen
