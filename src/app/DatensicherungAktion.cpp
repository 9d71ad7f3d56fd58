/*
 * Holds the backup from the File menu and the automatic backup. Each one runs with a fresh
 * FensterAnzeige, which shows the backup's progress and messages. When the menu backup reports
 * OhneDatenbank, ForceQuit is set and a quit is requested at once.
 */
#include "DatensicherungAktion.h"

#include "core/MenuHandlers.h"
#include "core/GlobaleDaten.h"
#include "core/QuitRequest.h"
#include "db/Datensicherung.h"
#include "widgets/FensterAnzeige.h"

using namespace Qt::Literals::StringLiterals;

namespace DatensicherungAktion {

bool _AblageDatensicherung_Action()
{
    FensterAnzeige anzeige;
    if (Datensicherung::Datensicherung(anzeige) == Datensicherung::Ergebnis::OhneDatenbank) {
        // Nothing is left to save or close: skip the closing work.
        GlobaleDaten::ForceQuit = true;
        Quit::Request();
    }
    // The handler returns true in every outcome, so the menu item's default action never follows.
    return true;
}

void AutoDatensicherung()
{
    FensterAnzeige anzeige;
    Datensicherung::AutoDatensicherung(anzeige);
}

void Binde(MenuHandlers &handlers)
{
    handlers.Binde(u"AblageDatensicherung"_s, &_AblageDatensicherung_Action);
}

} // namespace DatensicherungAktion
