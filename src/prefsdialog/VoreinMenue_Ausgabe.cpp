// Page 2, "Output": list and dialog fonts, the row colour and the printing
// switches; page 3, "Export": fact sheets, HTML headings and text export.
#include "VoreinMenue.h"

#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"
#include "widgets/DialogDienst.h"
#include "widgets/PopMenues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// These are the page-2 pop-ups whose only reaction to a change is to set the output flag.
const char *const AusgabePops[] = {"SchriftArtBildschirm", "SchriftGroesseBildschirm", "SchriftArtDrucker",
                                   "SchriftGroesseDrucker", "SchriftArtDialoge",       "SchriftGroesseDialoge",
                                   "FeldHoeheDialoge",     "ControlHoeheDialoge"};
// These export switches only set the flag. SteckbriefSeiten is wired separately because it also
// enables or disables SteckbriefTrenn.
const char *const ExportChecks[] = {"SteckbriefTrenn", "SteckbriefTitel", "TitelExport"};
const char *const ExportPops[] = {"BildergroesseVon", "BildergroesseBis", "ExportTrenn"};

// The seven headings of the HTML export: field and stored setting.
struct Ueberschrift {
    const char *feld;
    // This is a pointer to a Voreinstellungen getter, called as (v.*lese)() in LadeExport.
    QString (Voreinstellungen::*lese)();
};
// The same table drives both the change connections and the loading, so a heading added here gets
// both.
const Ueberschrift Ueberschriften[] = {
    {"HTMLUebersicht", &Voreinstellungen::GetHTMLUebersicht}, {"HTMLHistorie", &Voreinstellungen::GetHTMLHistorie},
    {"HTMLErsatz", &Voreinstellungen::GetHTMLErsatz},         {"HTMLFunktionen", &Voreinstellungen::GetHTMLFunktionen},
    {"HTMLZug", &Voreinstellungen::GetHTMLZugbildung},        {"HTMLLeben", &Voreinstellungen::GetHTMLLeben},
    {"HTMLNotiz", &Voreinstellungen::GetHTMLNotiz}};

} // namespace

// Page-2 controls set m_dirty.ausgabe and page-3 controls set m_dirty.export_, keeping the two
// pages' change flags apart.
void VoreinMenue::VerbindeAusgabeUndExport()
{
    auto ausgabe = [this] { m_dirty.ausgabe = true; };
    for (const char *name : AusgabePops)
        connect(Pop(QString::fromLatin1(name)), &QComboBox::currentIndexChanged, this, ausgabe);
    connect(Check(u"ListHintergrund"_s), &QCheckBox::toggled, this, [this] {
        m_dirty.ausgabe = true;
        DimFarbAuswahl();
    });
    // Either print switch reruns DimDruckAusgabe, which keeps CUPS off while PDF is on.
    for (const char *name : {"DruckPDF", "DruckCUPS"})
        connect(Check(QString::fromLatin1(name)), &QCheckBox::toggled, this, [this] {
            m_dirty.ausgabe = true;
            DimDruckAusgabe();
        });

    auto exportGeaendert = [this] { m_dirty.export_ = true; };
    connect(Check(u"SteckbriefSeiten"_s), &QCheckBox::toggled, this, [this] {
        m_dirty.export_ = true;
        DimSteckbriefTrenn();
    });
    for (const char *name : ExportChecks)
        connect(Check(QString::fromLatin1(name)), &QCheckBox::toggled, this, exportGeaendert);
    for (const char *name : ExportPops)
        connect(Pop(QString::fromLatin1(name)), &QComboBox::currentIndexChanged, this, exportGeaendert);
    for (const Ueberschrift &u : Ueberschriften)
        connect(Feld(QString::fromLatin1(u.feld)), &QLineEdit::textChanged, this, exportGeaendert);
    connect(Feld(u"HTMLVorschauHoehe"_s), &QLineEdit::textChanged, this, exportGeaendert);
}

void VoreinMenue::LadeAusgabe()
{
    Voreinstellungen &v = *GlobaleDaten::VorEin;
    PopMenues::ErstellePopSchriftArten(Pop(u"SchriftArtBildschirm"_s), v.GetSchriftArtBildschirm());
    PopMenues::ErstellePopSchriftGroessen(Pop(u"SchriftGroesseBildschirm"_s), v.GetSchriftGroesseBildschirm(), true);
    PopMenues::ErstellePopSchriftArten(Pop(u"SchriftArtDrucker"_s), v.GetSchriftArtDrucker());
    PopMenues::ErstellePopSchriftGroessen(Pop(u"SchriftGroesseDrucker"_s), v.GetSchriftGroesseDrucker(), false);
    PopMenues::ErstellePopSchriftArten(Pop(u"SchriftArtDialoge"_s), v.GetSchriftArtDialoge());
    PopMenues::ErstellePopSchriftGroessen(Pop(u"SchriftGroesseDialoge"_s), v.GetSchriftGroesseDialoge(), true);
    Pop(u"FeldHoeheDialoge"_s)->setCurrentIndex(v.GetFeldHoeheDialoge());
    Pop(u"ControlHoeheDialoge"_s)->setCurrentIndex(v.GetControlHoeheDialoge());
    Check(u"ListHintergrund"_s)->setChecked(v.GetListHintergrund());
    // Called directly because setChecked fires no toggled when the state is unchanged.
    DimFarbAuswahl();
    // The row colour has no control of its own here; it lives in m_listenFarbe and is changed only
    // through ListFarbe_MouseDown.
    m_listenFarbe = v.GetListFarbe();
    // The PDF switch loads first: with both stored on, PDF wins (the
    // spooler switch is the user's and loads in LadeBenutzer).
    Check(u"DruckPDF"_s)->setChecked(v.GetDruckenPDF());
}

void VoreinMenue::LadeExport()
{
    Voreinstellungen &v = *GlobaleDaten::VorEin;
    Check(u"SteckbriefSeiten"_s)->setChecked(v.GetSteckbriefSeite());
    // Dimmed before SteckbriefTrenn loads, so its enabled state already matches the stored pages
    // switch.
    DimSteckbriefTrenn();
    Check(u"SteckbriefTrenn"_s)->setChecked(v.GetSteckbriefTrenn());
    Check(u"SteckbriefTitel"_s)->setChecked(v.GetSteckbriefTitel());
    // A stored value outside the rows selects none.
    auto waehle = [](QComboBox *pop, int zeile) { pop->setCurrentIndex(zeile < pop->count() ? zeile : -1); };
    // The picture sizes are stored one-based, so a stored 3 selects row 2, and a stored 5 in a
    // four-row pop-up selects none. ExportTrenn is stored as the row itself.
    waehle(Pop(u"BildergroesseVon"_s), v.GetSteckbriefBildGroesseVon() - 1);
    waehle(Pop(u"BildergroesseBis"_s), v.GetSteckbriefBildGroesseBis() - 1);
    waehle(Pop(u"ExportTrenn"_s), v.GetExportTrenn());
    for (const Ueberschrift &u : Ueberschriften)
        Feld(QString::fromLatin1(u.feld))->setText((v.*u.lese)());
    Feld(u"HTMLVorschauHoehe"_s)->setText(QString::number(v.GetHTMLVorschauHoehe()));
    Check(u"TitelExport"_s)->setChecked(v.GetTitelExportieren());
}

void VoreinMenue::DimFarbAuswahl()
{
    const bool an = Check(u"ListHintergrund"_s)->isChecked();
    Element(u"ListFarbeText"_s)->setVisible(an);
    Element(u"ListFarbe"_s)->setVisible(an);
}

// With PDF on, CUPS is forced off and disabled. If CUPS was on, that setChecked fires its toggled,
// which reruns this method once; the second run finds CUPS already off and stops.
void VoreinMenue::DimDruckAusgabe()
{
    QCheckBox *cups = Check(u"DruckCUPS"_s);
    if (Check(u"DruckPDF"_s)->isChecked()) {
        cups->setChecked(false);
        cups->setEnabled(false);
    } else {
        cups->setEnabled(true);
    }
    // The collection hint's button follows the CUPS switch's enabled state, so its value cannot be
    // taken while PDF blocks it.
    DimBenutzerHinweis(cups->objectName());
}

void VoreinMenue::DimSteckbriefTrenn()
{
    // The separation switch is editable only while the fact-sheet pages switch is off.
    Check(u"SteckbriefTrenn"_s)->setEnabled(!Check(u"SteckbriefSeiten"_s)->isChecked());
}

void VoreinMenue::ListFarbe_MouseDown()
{
    m_dirty.ausgabe = true; // a cancelled choice counts as a change too
    // Only a chosen colour replaces m_listenFarbe. update() repaints the swatch either way.
    if (const auto farbe = WidgetDienste::Dialoge()->FarbeWaehlen(this, m_listenFarbe, ResListenHintergrund()))
        m_listenFarbe = *farbe;
    Element(u"ListFarbe"_s)->update();
}
