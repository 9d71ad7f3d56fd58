// File > Print and File > Export > PDF of a list window.
#include "Drucken.h"

#include "DruckZiel.h"
#include "ListenDruck.h"

#include <QAbstractItemView>

namespace Drucken {

namespace {

void Liste(Ziel ziel, QAbstractItemView *liste, const QString &titel)
{
    // The lock is held for the whole run and released on return; a second run while one is going
    // returns at once.
    LaufSperre sperre;
    if (!sperre.frei() || !liste || !liste->model())
        return;
    // The list's window parents the dialogs; a cancelled dialog gives null and ends the run.
    const auto aufbau = DruckZiel::Erstelle(ziel, liste->window(), titel);
    if (!aufbau)
        return;
    ListenDruck druck(liste, titel, aufbau->ausgabe, aufbau->faktor, aufbau->schriftGroesse);
    druck.LinkerRandSkaliert = aufbau->linkerRand;
    druck.DruckRandSkaliert = aufbau->rand;
    // The column gap is 10 points in device units.
    druck.SpaltenabstandSkaliert = 10 * aufbau->faktor;
    druck.DruckeDokument();
    // Called after drawing, so the spooler's last page is sent and the PDF is saved.
    aufbau->Beende();
}

} // namespace

void DruckeListe(QAbstractItemView *liste, bool, const QString &titel)
{
    Liste(WaehleZiel(false), liste, titel);
}

void ExportiereListePDF(QAbstractItemView *liste, bool, const QString &titel)
{
    // Forces the PDF target whatever the preferences say.
    DruckeListePDF(liste, titel, true);
}

void DruckeListePDF(QAbstractItemView *liste, const QString &titel, bool force)
{
    if (IsDruckenPDF(force))
        Liste(Ziel::Pdf, liste, titel);
}

} // namespace Drucken
