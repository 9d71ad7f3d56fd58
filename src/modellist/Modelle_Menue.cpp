// The menu commands the main window answers while it is in front: close,
// print, fact sheets, export, import, delete, select all, find, find next.
#include "Modelle.h"

#include "menus/HauptMenue.h"
#include "widgets/ErneutFinden.h"
#include "widgets/Finden.h"
#include "modellist/ModellListeDienste.h"
#include "widgets/CopyListe.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QAction>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

void Modelle::AddMenuHandlers()
{
    const ModellListeDienste &d = ModellListe::Dienste();
    auto exportiere = [this, &d](const QString &art) {
        return [this, &d, art] {
            if (d.Exportiere)
                d.Exportiere(art, m_liste, false);
            return false;
        };
    };
    auto importiere = [&d](const QString &art) {
        return [&d, art] {
            if (d.Importiere)
                d.Importiere(art);
            return false;
        };
    };
    m_menue = {
        {u"AblageSchliessen"_s, [this] { close(); return false; }},
        {u"AblageDrucken"_s, [this, &d] { if (d.DruckeListe) d.DruckeListe(m_liste, ResFensterTitel()); return false; }},
        {u"ExportierenDatei"_s, exportiere(u"Datei"_s)},
        {u"EditLoeschen"_s, [this] { Loesche(); return false; }},
        {u"ImportierenDatei"_s, importiere(u"Datei"_s)},
        {u"BearbeitenFinden"_s, [this] { Finde(); return false; }},
        {u"BearbeitenErneutfinden"_s, [this] { FindeErneut(); return false; }},
        {u"ExportierenExcel"_s, exportiere(u"Excel"_s)},
        {u"ExportierenClipboard"_s, exportiere(u"Clipboard"_s)},
        {u"ImportierenExcel"_s, importiere(u"Excel"_s)},
        {u"ImportierenClipboard"_s, importiere(u"Clipboard"_s)},
        {u"ExportierenXML"_s, exportiere(u"XML"_s)},
        {u"ImportierenXML"_s, importiere(u"XML"_s)},
        {u"AblageSteckbrief"_s, [this, &d] { if (d.DruckeSteckbrief) d.DruckeSteckbrief(m_liste); return false; }},
        {u"ExportierenHTML"_s, exportiere(u"HTML"_s)},
        {u"ExportierenPDF"_s,
         [this, &d] { if (d.ExportiereListePDF) d.ExportiereListePDF(m_liste, ResFensterTitel()); return false; }},
        {u"EditAlles"_s, [this] { DialogHilfsroutinen::AllesSelektieren(m_liste); return false; }},
    };
}

bool Modelle::MenueAktion(const QString &item)
{
    const auto handler = m_menue.find(item);
    if (handler == m_menue.end() || !MenueAktiviert(item))
        return false;
    return handler->second();
}

bool Modelle::MenueAktiviert(const QString &item) const
{
    if (!m_menue.contains(item))
        return false;
    if (item == "BearbeitenErneutfinden"_L1)
        return !m_findeInfo.isEmpty();
    if (item == "EditLoeschen"_L1)
        return m_loeschen->isEnabled();
    if (item == "AblageDrucken"_L1 || item == "AblageSteckbrief"_L1 || item == "ExportierenPDF"_L1) {
        const ModellListeDienste &d = ModellListe::Dienste();
        return !d.DruckLaeuft || !d.DruckLaeuft();
    }
    return true; // closing is the menu bar's own rule (more than one window open)
}

bool Modelle::MenueBefehl(const QString &name, int)
{
    // The list's own Copy and Paste while it has the focus; without a
    // selection to copy the command goes on to the application.
    if (focusWidget() == m_liste) {
        if (name == "EditCopy"_L1)
            return m_liste->EditCopyAction();
        if (name == "EditPaste"_L1)
            return m_liste->EditPasteAction();
    }
    if (!m_menue.contains(name))
        return false;
    // Ours even when it is off now: no other receiver runs it instead.
    MenueAktion(name);
    return true;
}

void Modelle::MenueAktivieren(HauptMenue &menu)
{
    // The items with a rule of this window; the others keep what the menu
    // bar's own pass gave them (Close is the application's rule).
    const char *const namen[] = {"AblageDrucken",    "ExportierenClipboard", "ExportierenDatei",
                                 "ExportierenExcel", "ImportierenClipboard", "ImportierenDatei",
                                 "ImportierenExcel", "BearbeitenFinden",     "BearbeitenErneutfinden",
                                 "EditLoeschen",     "AblageSteckbrief",     "ExportierenPDF"};
    for (const char *name : namen)
        if (QAction *punkt = menu.Punkt(QString::fromLatin1(name)))
            punkt->setEnabled(MenueAktiviert(QString::fromLatin1(name)));
}

void Modelle::Finde()
{
    m_findeInfo = Finden::Ausfuehren(this, m_liste);
}

void Modelle::FindeErneut()
{
    m_findeInfo = ErneutFinden::ErneutFinden(m_liste, m_findeInfo);
}
