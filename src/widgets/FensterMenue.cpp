/*
 * Holds the menu bar's interface. Until SetzeMenue registers one, or after it is set to null,
 * Menue returns a static object whose calls do nothing, so callers never check for null.
 */
#include "FensterMenue.h"

FensterMenue::~FensterMenue() = default;
FensterBefehle::~FensterBefehle() = default;

namespace WidgetDienste {

namespace {

class KeinMenue : public FensterMenue
{
public:
    void FensterMenueAdd(const QString &) override {}
    void FensterMenueDelete(const QString &) override {}
    void AktualisiereMenues() override {}
};

KeinMenue g_keinMenue;
FensterMenue *g_menue = nullptr;

} // namespace

FensterMenue *Menue()
{
    return g_menue ? g_menue : &g_keinMenue;
}

void SetzeMenue(FensterMenue *menu)
{
    g_menue = menu;
}

} // namespace WidgetDienste
