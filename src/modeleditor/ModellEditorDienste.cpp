#include "ModellEditorDienste.h"

#include "ModellBearbeiten.h"

#include "modellist/ModellListeDienste.h"
#include "widgets/VorgabeQuelle.h"

ModellEditorDienste &ModellEditor::Dienste()
{
    static ModellEditorDienste dienste;
    return dienste;
}

void ModellEditor::VerbindeModellListe()
{
    ModellListeDienste &dienste = ModellListe::Dienste();
    // The list hides the editor, prepares it, then shows it: the first access builds it hidden.
    dienste.ZeigeEditor = [](bool zeigen) {
        if (!zeigen) {
            if (ModellBearbeiten *editor = ModellBearbeiten::Offen())
                editor->hide();
            return;
        }
        ModellBearbeiten *editor = ModellBearbeiten::Instanz();
        editor->show();
        editor->raise();
        editor->activateWindow();
    };
    dienste.SetzeEinfuegen = [](const QString &baureihe, const std::array<int, 11> &positionen) {
        ModellBearbeiten::Instanz()->SetzeEinfuegen(baureihe, positionen);
    };
    dienste.SetzeAendern = [](const QString &id, int zeile) { ModellBearbeiten::Instanz()->SetzeAendern(id, zeile); };
    // Administered default values reach the open editor's checks and lists.
    WidgetDienste::SetzeModellEditorAktualisieren([] {
        if (ModellBearbeiten *editor = ModellBearbeiten::Offen())
            editor->Aktualisiere();
    });
}
