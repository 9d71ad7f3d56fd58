// Menu handlers bound by item name, and the menu refresh.
#include "app/App.h"
#include "db/Voreinstellungen.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuHandlers, ItemsRunTheirBoundHandler)
{
    MenuHandlers handlers;
    int aufrufe = 0;
    handlers.Binde(QStringLiteral("AuswertungTacho"), [&] { ++aufrufe; return true; });
    handlers.Binde(QStringLiteral("AblageBeenden"), [] { return false; });
    EXPECT_TRUE(handlers.Ausfuehren(QStringLiteral("AuswertungTacho")));
    EXPECT_EQ(aufrufe, 1);
    EXPECT_FALSE(handlers.Ausfuehren(QStringLiteral("AblageBeenden")));
    EXPECT_FALSE(handlers.Ausfuehren(QStringLiteral("auswertungtacho")));
    EXPECT_FALSE(handlers.IstGebunden(QStringLiteral("UpdateTesten")));
}

TEST(MenuHandlers, RefreshWaitsForThePreferences)
{
    int anpassungen = 0;
    App().menuHandlers().SetzeAnpassung([&] { ++anpassungen; });
    GlobaleDaten::VorEin.reset();
    App().Event_EnableMenuItems();
    EXPECT_EQ(anpassungen, 0);
    GlobaleDaten::VorEin = std::make_unique<Voreinstellungen>();
    App().Event_EnableMenuItems();
    EXPECT_EQ(anpassungen, 1);
    GlobaleDaten::VorEin.reset();
    App().menuHandlers().SetzeAnpassung({});
}

} // namespace
