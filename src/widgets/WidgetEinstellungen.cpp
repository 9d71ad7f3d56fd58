/*
 * Holds the running program's settings store in one file-local pointer; Einstellungen returns null
 * until SetzeEinstellungen sets it.
 */
#include "WidgetEinstellungen.h"

WidgetEinstellungen::~WidgetEinstellungen() = default;

namespace WidgetDienste {

namespace {
WidgetEinstellungen *g_einstellungen = nullptr;
} // namespace

WidgetEinstellungen *Einstellungen()
{
    return g_einstellungen;
}

void SetzeEinstellungen(WidgetEinstellungen *settings)
{
    g_einstellungen = settings;
}

} // namespace WidgetDienste
