/*
 * Describes the train editor in data and leaves the behaviour to its base classes. The EditorArt
 * names the table Zugbildung with the parent column ModellID, the window and log texts, the flags
 * and the size. The FeldEditorAufbau gives the read query, the default-value kind and two fields
 * with their geometry. Instanz and Offen delegate to DatensatzEditor, keyed by Beschreibung. The
 * constructor passes the model editor's Zug list as the parent, so stepping between rows and
 * refreshes go through SubEditoren::Modell.
 */
#include "ZugBearbeiten.h"

#include "SubEditorDienste.h"

#include "core/Lokalisierung.h"
#include "core/Resourcen.h"

using namespace Qt::Literals::StringLiterals;

const EditorArt ZugBearbeiten::Beschreibung = {
    .name = u"Zug",
    .tabelle = u"Zugbildung",
    .elternSpalte = u"ModellID",
    .titelName = "ZugBearbeiten.ResFensterTitel",
    .titel = u"Insert Train",
    .aendernTitelName = "ZugBearbeiten.ResAendernTitel",
    .aendernTitel = u"Change Train",
    .logEinfuegen = u"Insert Zug bearbeiten",
    .logAendern = u"Modify Zug bearbeiten",
    .logAktualisiere = u"Aktualisiere Zug bearbeiten",
    .aenderungsMarken = false,
    .groesseLaden = true,
    .schritteFolgenOK = false,
    .okStandard = false,
    .unterFenster = false,
    .groesse = {591, 212},
    .minHoehe = 200,
};

QString ZugBearbeiten::ResFensterTitel()
{
    // The localisation key and the English fallback both come from the description, so the window
    // titles and Beschreibung cannot drift apart.
    return Lokalisiert(Beschreibung.titelName, QString::fromUtf16(Beschreibung.titel));
}
QString ZugBearbeiten::ResAendernTitel()
{
    return Lokalisiert(Beschreibung.aendernTitelName, QString::fromUtf16(Beschreibung.aendernTitel));
}

namespace {

// The car number has no key handling of its own: page up and down stay in it.
const FeldEditorAufbau Aufbau = {
    .lese = &DBInterface::DBSelZugbildungID,
    .art = VorgabeArt::Zugbildung,
    .popName = u"Zug",
    .popLabel = &Resourcen::ResZugDP,
    .felder = {{{u"WagenNr", &Resourcen::ResWagenNrDP, 250, false, false, {342, 10, 100, 22}, {300, 12, 40, 20}},
                {u"Titel", &Resourcen::ResTitelDP, 250, true, true, {90, 38, 481, 22}, {20, 40, 66, 20}}}},
};

} // namespace

ZugBearbeiten *ZugBearbeiten::Instanz()
{
    // Creates the train editor on first use, or returns the existing one, through the base class's
    // registry under this description.
    return DatensatzEditor::Instanz<ZugBearbeiten>(Beschreibung);
}

ZugBearbeiten *ZugBearbeiten::Offen()
{
    return static_cast<ZugBearbeiten *>(DatensatzEditor::Offen(Beschreibung));
}

ZugBearbeiten::ZugBearbeiten()
    : FeldEditor(Beschreibung, Aufbau, SubEditoren::ElternImModell(SubEditoren::ModellListe::Zug))
{
}
