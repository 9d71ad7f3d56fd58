// Start values and constants of the global state.
#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"

#include <gtest/gtest.h>

namespace {

TEST(GlobaleDaten, StartValues)
{
    // Every colour starts as 0xff000000: full alpha and all three channels zero.
    EXPECT_TRUE(GlobaleDaten::PrefOrdner.isEmpty());
    EXPECT_TRUE(GlobaleDaten::AutoBeenden);
    EXPECT_FALSE(GlobaleDaten::ForceQuit);
    EXPECT_FALSE(GlobaleDaten::FensterStatusSpeichern);
    EXPECT_FALSE(GlobaleDaten::DebugAusgeben);
    EXPECT_EQ(GlobaleDaten::DatenbankTyp, 0);
    for (const auto *farbe : {&GlobaleDaten::Weiss, &GlobaleDaten::HellRot, &GlobaleDaten::Rot, &GlobaleDaten::HellGelb,
                              &GlobaleDaten::HellGrau, &GlobaleDaten::Blau, &GlobaleDaten::Schwarz})
        EXPECT_EQ(farbe->rgb(), 0xff000000u);
}

TEST(GlobaleDaten, ChartMonthsHaveTwelveFieldsTheFirstEmpty)
{
    // The chart months are a comma list of 12 fields whose first is empty; weight units and
    // factors must have the same count so they pair by position.
    const QStringList monate = GlobaleDaten::GraphikMonate().split(u',');
    ASSERT_EQ(monate.size(), 12);
    EXPECT_TRUE(monate.first().isEmpty());
    EXPECT_EQ(monate[4], QStringLiteral("Mai"));
    EXPECT_EQ(GlobaleDaten::GewichtEinheiten().split(u',').size(), GlobaleDaten::GewichtFaktoren().split(u',').size());
}

TEST(GlobaleDaten, VariantIsGermanInAnyLetterCase)
{
    // The variant counts as German only when the translation "GlobaleDaten.Variante" equals
    // "deutsch" in any letter case; clearing the translations afterwards keeps other tests on the
    // default.
    EXPECT_FALSE(GlobaleDaten::VarianteDeutsch());
    SetzeUebersetzungen({{QStringLiteral("GlobaleDaten.Variante"), QStringLiteral("DEUTSCH")}});
    EXPECT_TRUE(GlobaleDaten::VarianteDeutsch());
    SetzeUebersetzungen({});
}

TEST(GlobaleDaten, ColourAsRgb)
{
    // 255, 246, 162 are ff, f6, a2 in hex, preceded by the opaque alpha ff.
    EXPECT_EQ((GlobaleDaten::Farbe{255, 246, 162}.rgb()), 0xfffff6a2u);
}

} // namespace
