// The model editor's controls as registered from their table rows, and the
// routing of their events: each event of a row is bound, in the row's order,
// to the handler named "<control>_<event>" (an array's name for its
// members), which receives the control, its index and what the event
// carries. The register filters the controls' focus, mouse, key and drag
// events itself; it knows nothing of the window they sit in.
#pragma once

#include "modeleditor/EditorZugang.h"
#include "modeleditor/SteuerTabelle.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <vector>

namespace ModellEditor {

// One registered control.
struct Steuer {
    const SteuerDaten *daten;
    QObject *objekt;
    quint32 gebunden = 0; // one bit per bound event
};

} // namespace ModellEditor

class SteuerRegister : public QObject
{
public:
    explicit SteuerRegister(QObject *eltern = nullptr);

    // Registers the row, then makes its control and binds the row's events.
    void Registriere(const ModellEditor::SteuerDaten &daten, const std::function<QObject *()> &erstelle);

    // The controls in creation order, and one of them by name ignoring case,
    // an array member with its index.
    const std::vector<ModellEditor::Steuer> &Steuerelemente() const { return m_steuer; }
    QObject *Steuerelement(QStringView name, int index = -1) const;
    template <class T>
    T *Hole(QStringView name, int index = -1) const
    {
        return qobject_cast<T *>(Steuerelement(name, index));
    }
    // The control's row, nullptr for an object not registered.
    const ModellEditor::SteuerDaten *Daten(const QObject *steuer) const;
    // The control's index in its array, -1 outside an array.
    int Index(const QObject *steuer) const;
    // Whether the control reports the event.
    bool Gebunden(const QObject *steuer, ModellEditor::Ereignis ereignis) const;

    // Binds a handler to "<control>_<event>"; names ignore case. Replaces
    // the one bound before.
    void SetzeHandler(const QString &name, ModellEditor::Handler handler);
    // Delivers an event to the handler of its control and event.
    bool Melde(ModellEditor::EreignisDaten &daten);
    bool Melde(QObject *steuer, ModellEditor::Ereignis ereignis);
    // Runs the handler bound to the name; false when there is none.
    bool Rufe(const QString &name, ModellEditor::EreignisDaten &daten) const;

    // The window's access to its controls and handler table, as its parts get it.
    ModellEditor::FensterZugang Zugang(QWidget *fenster);

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void BindeEreignisse(QObject *objekt, const ModellEditor::SteuerDaten &daten);
    bool FilterEreignis(QObject *steuer, QObject *objekt, QEvent *event);

    std::vector<ModellEditor::Steuer> m_steuer;
    QHash<const QObject *, size_t> m_nachObjekt;
    QHash<QString, ModellEditor::Handler> m_handler;
};
