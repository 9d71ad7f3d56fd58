/*
 * Defines the decoder-function editor purely through data. The EditorArt row places it in table
 * Funktionen under ModellID, with localized titles, no change marks and no sub-window. The
 * FeldEditorAufbau row names the Funktion pop-up and the Nummer and Wert fields, and reads records
 * through DBSelFunktionenID. FeldEditor does the layout, loading, comparing and storing. This
 * class adds only the localized texts and typed Instanz and Offen lookups.
 */
#include "FunktionBearbeiten.h"

#include "SubEditorDienste.h"

#include "core/Lokalisierung.h"

using namespace Qt::Literals::StringLiterals;

const EditorArt FunktionBearbeiten::Beschreibung = {
    .name = u"Funktion",
    .tabelle = u"Funktionen",
    .elternSpalte = u"ModellID",
    .titelName = "FunktionBearbeiten.ResFensterTitel",
    .titel = u"Insert Function",
    .aendernTitelName = "FunktionBearbeiten.ResAendernTitel",
    .aendernTitel = u"Change Function",
    .logEinfuegen = u"Insert Funktion bearbeiten",
    .logAendern = u"Modify Funktion bearbeiten",
    .logAktualisiere = u"Aktualisiere Funktion bearbeiten",
    .aenderungsMarken = false,
    .groesseLaden = true,
    .schritteFolgenOK = false,
    .okStandard = false,
    .unterFenster = false,
    .groesse = {591, 254},
    .minHoehe = 250,
};

QString FunktionBearbeiten::ResFensterTitel()
{
    return Lokalisiert(Beschreibung.titelName, QString::fromUtf16(Beschreibung.titel));
}
QString FunktionBearbeiten::ResAendernTitel()
{
    return Lokalisiert(Beschreibung.aendernTitelName, QString::fromUtf16(Beschreibung.aendernTitel));
}
QString FunktionBearbeiten::ResFunktionDP() { return Lokalisiert("FunktionBearbeiten.ResFunktionDP", u"Function:"_s); }
QString FunktionBearbeiten::ResNummerDP() { return Lokalisiert("FunktionBearbeiten.ResNummerDP", u"Number:"_s); }
QString FunktionBearbeiten::ResWertDP() { return Lokalisiert("FunktionBearbeiten.ResWertDP", u"Value:"_s); }

namespace {

// Each Feld gives name, label, length, spell check, page stepping, field rectangle and label
// rectangle in that order. Nummer sits on the pop-up's row to its right; Wert spans the second
// row.
const FeldEditorAufbau Aufbau = {
    .lese = &DBInterface::DBSelFunktionenID,
    .art = VorgabeArt::Funktion,
    .popName = u"Funktion",
    .popLabel = &FunktionBearbeiten::ResFunktionDP,
    .felder = {{{u"Nummer", &FunktionBearbeiten::ResNummerDP, 10, false, true, {362, 10, 80, 22}, {300, 12, 60, 20}},
                {u"Wert", &FunktionBearbeiten::ResWertDP, 250, false, true, {90, 38, 481, 22}, {20, 40, 66, 20}}}},
};

} // namespace

FunktionBearbeiten *FunktionBearbeiten::Instanz()
{
    return DatensatzEditor::Instanz<FunktionBearbeiten>(Beschreibung);
}

FunktionBearbeiten *FunktionBearbeiten::Offen()
{
    // The static_cast assumes the editor found for Beschreibung is a FunktionBearbeiten, as
    // Instanz creates it with that description.
    return static_cast<FunktionBearbeiten *>(DatensatzEditor::Offen(Beschreibung));
}

FunktionBearbeiten::FunktionBearbeiten()
    : FeldEditor(Beschreibung, Aufbau, SubEditoren::ElternImModell(SubEditoren::ModellListe::Funktionen))
{
}
