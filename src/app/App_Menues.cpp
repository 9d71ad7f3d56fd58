// The application's menus: the shared menu bar's dispatch ends at the
// application's handlers; the pop-ups' "Administer default values" row
// opens the default-value editor.
#include "App.h"

#include "core/QuitRequest.h"
#include "menus/AppBefehle.h"
#include "menus/HauptMenue.h"
#include "menus/Hilfe.h"
#include "menus/Menue.h"
#include "menus/MenuRouter.h"
#include "refdata/VorgabeVerwalten.h"
#include "widgets/FensterMenue.h"
#include "widgets/VorgabeQuelle.h"

void app::BaueMenues()
{
    m_menuRouter = std::make_unique<MenuRouter>(HauptMenue::Instanz());
    m_menuRouter->SetzeAppHandler(&m_menuHandlers);
    m_menuHandlers.SetzeAnpassung([] { Menue::AdjustMenu(HauptMenue::Instanz()); });
    m_menuRouter->SetzeAppRegeln([this](HauptMenue &) { Event_EnableMenuItems(); });
    // The quit item's own command when no handler took it over.
    m_menuRouter->SetzeBeenden([] { Quit::Request(); });
    WidgetDienste::SetzeMenue(m_menuRouter.get());

    AppDienste dienste;
    dienste.hilfe = [] { Hilfe::Starten(); };
    AppBefehle::ApplicationAddMenuHandlers(m_menuHandlers, std::move(dienste));

    WidgetDienste::SetzeVorgabeEditor([](const QString &displayName, const QString &art) {
        VorgabeVerwalten editor(QApplication::activeWindow());
        editor.Setze(displayName, art);
        editor.exec();
        return editor.Lese();
    });
}
