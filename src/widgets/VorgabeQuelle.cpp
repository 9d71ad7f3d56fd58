/*
 * Keeps the widgets' outside services in file-local globals: the default-value source, the editor
 * callback and the model-editor refresh. Each setter replaces what was set before, and each getter
 * returns the last value set.
 */
#include "VorgabeQuelle.h"

VorgabeQuelle::~VorgabeQuelle() = default;

namespace WidgetDienste {

namespace {
VorgabeQuelle *g_quelle = nullptr;
VorgabeEditor g_editor;
std::function<void()> g_aktualisiere;
} // namespace

VorgabeQuelle *Vorgaben()
{
    return g_quelle;
}

void SetzeVorgaben(VorgabeQuelle *source)
{
    g_quelle = source;
}

void SetzeVorgabeEditor(VorgabeEditor editor)
{
    g_editor = std::move(editor);
}

const VorgabeEditor &VorgabeEditorAufruf()
{
    return g_editor;
}

void SetzeModellEditorAktualisieren(std::function<void()> refresh)
{
    g_aktualisiere = std::move(refresh);
}

void ModellEditorAktualisieren()
{
    // With no refresh set, the call does nothing.
    if (g_aktualisiere)
        g_aktualisiere();
}

} // namespace WidgetDienste
