/*
 * Holds the model editor's single service table and wires the model list and the default-value
 * refresh to the editor window. The table is a function-local static, built on the first call and
 * filled in by its users. Hiding and refreshing use ModellBearbeiten::Offen(), so they touch only
 * a window that is already live. Showing, insert and change go through Instanz().
 * AktualisiereFenster refreshes the model list and each evaluation window that reports itself
 * open. SchliesseUnterfenster closes the live record editors.
 */
#include "ModellEditorDienste.h"

#include "ModellBearbeiten.h"

#include "modellist/ModellListeDienste.h"
#include "modellist/Modelle.h"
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

void ModellEditor::AktualisiereFenster()
{
    if (Modelle *liste = Modelle::Offen())
        liste->Aktualisiere();
    const ModellEditorDienste &dienste = ModellEditor::Dienste();
    // Only these nine keys are visited. A key missing from the table, or a window without an open
    // test or refresh callback, or one not open, is skipped.
    for (const char *schluessel : {"AusgabenGraph", "EinnahmenGraph", "AktWertGraph", "KatPreisGraph",
                                   "KaufPreisGraph", "Historie", "Ersatzteile", "Kategorien", "Zugbildung"}) {
        const auto fenster = dienste.Auswertungen.constFind(QLatin1StringView(schluessel));
        if (fenster != dienste.Auswertungen.constEnd() && fenster->offen && fenster->offen()
            && fenster->aktualisiere)
            fenster->aktualisiere();
    }
}

void ModellEditor::SchliesseUnterfenster()
{
    const ModellEditorDienste &d = ModellEditor::Dienste();
    // All five record editors are checked. One whose Offen callback is unset or returns nullptr is
    // left alone, so closing never builds a window.
    for (const DatensatzEditorZugang *editor : {&d.Historie, &d.Funktion, &d.Ersatzteil, &d.Leben, &d.Zug}) {
        if (!editor->Offen)
            continue;
        if (QWidget *fenster = editor->Offen())
            fenster->close();
    }
}
