// The menu commands the model editor answers while it is in front, and Copy
// and Paste of the dependent-record list that has the focus.
#include "ModellBearbeiten.h"

#include "menus/HauptMenue.h"
#include "menus/Menue.h"
#include "widgets/CopyListe.h"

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

} // namespace

void ModellBearbeiten::AddMenuHandlers()
{
    SetzeHandler(u"_AblageSchliessen_Action"_s, [this](EreignisDaten &) {
        close();
        return false;
    });
}

bool ModellBearbeiten::MenueBefehl(const QString &name, int index)
{
    // Copy and Paste belong to the dependent-record list that has the focus;
    // with nothing to copy the command goes on to the application.
    if (name == "EditCopy"_L1 || name == "EditPaste"_L1) {
        for (CopyListe *liste : KopierListen()) {
            if (focusWidget() != liste)
                continue;
            return name == "EditCopy"_L1 ? liste->EditCopyAction() : liste->EditPasteAction();
        }
        return false;
    }
    if (!IstBefehl(name))
        return false;
    const auto handler = m_handler.constFind(u"_%1_action"_s.arg(name.toLower()));
    if (handler != m_handler.constEnd() && *handler) {
        EreignisDaten daten{.steuer = this, .index = index};
        (*handler)(daten);
    }
    return true; // no other receiver has these items
}

void ModellBearbeiten::MenueAktivieren(HauptMenue &menu)
{
    Menue::DisableUnterFenster(menu);
}
