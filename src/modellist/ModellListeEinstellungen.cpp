/*
 * Reads the list font's face and size from the stored preferences and builds the screen font from
 * them. A missing preferences object or a missing value falls back to the system face and the
 * default size.
 */
#include "ModellListeEinstellungen.h"

#include "db/Voreinstellungen.h"
#include "widgets/DialogHilfsroutinen.h"

using namespace Qt::Literals::StringLiterals;

namespace ModellListeEinstellungen {

namespace {

// False when no preferences object exists yet, so callers use their defaults.
bool Lese(const QString &feld, int nummer, QString &wert)
{
    return GlobaleDaten::VorEin && GlobaleDaten::VorEin->LadeFeld(feld, nummer, wert);
}

} // namespace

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

QFont ListenSchrift()
{
    QFont schrift = DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse);
    const QString art = GetSchriftArtBildschirm();
    // Any case of "System" keeps the system face.
    if (art.compare(u"System"_s, Qt::CaseInsensitive) != 0)
        schrift.setFamily(art);
    // A size of 0 or less keeps the system size.
    if (const int groesse = GetSchriftGroesseBildschirm(); groesse > 0)
        schrift.setPixelSize(groesse);
    return schrift;
}

} // namespace ModellListeEinstellungen
