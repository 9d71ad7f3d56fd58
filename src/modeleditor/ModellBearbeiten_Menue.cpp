// The menu commands the model editor answers while it is in front, and Copy
// and Paste of the dependent-record list that has the focus.
#include "ModellBearbeiten.h"

#include "ModellEditorDienste.h"

#include "menus/HauptMenue.h"
#include "menus/Menue.h"
#include "widgets/CopyListe.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QAbstractButton>
#include <QAction>
#include <QTabWidget>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;

namespace {

// The window's own items; each reaches the handler "_<item>_Action".
constexpr const char *Befehle[] = {"AblageSchliessen", "EditLoeschen",  "ExportierenBild",
                                   "ImportierenBild",  "BearbeitenVollbild", "EditAlles",
                                   "ExportierenXML",   "WebFetch",      "AblageSteckbrief"};

bool IstBefehl(const QString &name)
{
    return std::any_of(std::begin(Befehle), std::end(Befehle),
                       [&](const char *befehl) { return name == QLatin1StringView(befehl); });
}

// A new model has no row until it was inserted.
bool HatZeile(const ModellBearbeitenZustand &z)
{
    return z.Aendern && !z.ModellID.isEmpty();
}

} // namespace

void ModellBearbeiten::AddMenuHandlers()
{
    m_register->SetzeHandler(u"_AblageSchliessen_Action"_s, [this](EreignisDaten &) {
        close();
        return false;
    });
    // Delete acts on the list of the page shown, through its delete button.
    m_register->SetzeHandler(u"_EditLoeschen_Action"_s, [this](EreignisDaten &) {
        if (QAbstractButton *loeschen = SeitenLoeschKnopf())
            loeschen->click();
        return false;
    });
    m_register->SetzeHandler(u"_EditAlles_Action"_s, [this](EreignisDaten &) {
        constexpr const char16_t *listen[] = {u"HistListe", u"FunkListe", u"LebenListe", u"ZugListe", nullptr,
                                              u"DokuListe"};
        const int seite = m_auswahl->currentIndex();
        if (seite == 4) {
            if (auto *notiz = m_register->Hole<QTextEdit>(u"NotizFeld"))
                DialogHilfsroutinen::AllesSelektieren(notiz);
        } else if (seite >= 0 && seite < int(std::size(listen))) {
            if (auto *liste = m_register->Hole<QAbstractItemView>(listen[seite]))
                DialogHilfsroutinen::AllesSelektieren(liste);
        }
        return false;
    });
    // Both work on the model as stored: the export saves typed changes first.
    m_register->SetzeHandler(u"_ExportierenXML_Action"_s, [this](EreignisDaten &) {
        if (!HatZeile(m_z))
            return false;
        SchliesseUnterfenster();
        bool abgelehnt = false;
        if (!FrageSpeichern(&abgelehnt) || abgelehnt)
            return false;
        if (const auto &exportiere = ModellEditor::Dienste().ExportiereXML)
            exportiere(m_z.ModellID);
        return false;
    });
    m_register->SetzeHandler(u"_AblageSteckbrief_Action"_s, [this](EreignisDaten &) {
        if (const auto &drucke = ModellEditor::Dienste().DruckeSteckbrief; drucke && HatZeile(m_z))
            drucke(m_z.ModellID);
        return false;
    });
}

bool ModellBearbeiten::MenueBefehl(const QString &name, int index)
{
    // Copy and Paste belong to the dependent-record list that has the focus;
    // with nothing to copy the command goes on to the application.
    if (name == "EditCopy"_L1 || name == "EditPaste"_L1) {
        for (CopyListe *liste : m_listen->KopierListen()) {
            if (focusWidget() != liste)
                continue;
            return name == "EditCopy"_L1 ? liste->EditCopyAction() : liste->EditPasteAction();
        }
        return false;
    }
    if (!IstBefehl(name))
        return false;
    EreignisDaten daten{.steuer = this, .index = index};
    m_register->Rufe(u"_%1_action"_s.arg(name), daten);
    return true; // no other receiver has these items
}

void ModellBearbeiten::MenueAktivieren(HauptMenue &menu)
{
    const auto setze = [&menu](const char *name, bool an) {
        if (QAction *punkt = menu.Punkt(QString::fromLatin1(name)))
            punkt->setEnabled(an);
    };
    setze("EditLoeschen", SeitenLoeschKnopf() != nullptr);
    setze("BearbeitenVollbild", !m_bilder->AktBild().isNull());
    const ModellEditorDienste &dienste = ModellEditor::Dienste();
    setze("ExportierenXML", HatZeile(m_z) && dienste.ExportiereXML);
    setze("AblageSteckbrief", HatZeile(m_z) && dienste.DruckeSteckbrief);
    Menue::DisableUnterFenster(menu);
}
