// What the default-value pop-ups need from outside the widgets: the values
// of one kind and the text of one ID (the data access layer provides them),
// the modal default-value editor, and the model editor's refresh after it.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct VorgabeWert {
    QString id;
    QString wert;
};

class VorgabeQuelle
{
public:
    virtual ~VorgabeQuelle();
    // The values of the kind in ascending order of their text as the
    // database sorts them; nothing when the select failed.
    virtual std::optional<QList<VorgabeWert>> WerteDerArt(const QString &art) = 0;
    // The text of the default value with this ID; empty when none has it.
    virtual QString WertZurId(const QString &id) = 0;
};

namespace WidgetDienste {

VorgabeQuelle *Vorgaben(); // none until start-up sets it
void SetzeVorgaben(VorgabeQuelle *source);

// Shows the default-value editor of the kind modally and returns the text
// of the value last edited (empty when none).
using VorgabeEditor = std::function<QString(const QString &displayName, const QString &art)>;
void SetzeVorgabeEditor(VorgabeEditor editor);
const VorgabeEditor &VorgabeEditorAufruf();

// Refreshes the model editor after its default values were administered.
void SetzeModellEditorAktualisieren(std::function<void()> refresh);
void ModellEditorAktualisieren();

} // namespace WidgetDienste
