// The application's menu handlers, bound by menu item name ("AblageBeenden"
// runs the handler _AblageBeenden_Action). The menu bar asks here after the
// focused widget and its window did not handle the item.
#pragma once

#include <QHash>
#include <QString>

#include <functional>

class MenuHandlers
{
public:
    // A handler gives true when it handled the command; false lets the
    // default of the command follow (File > Quit then quits).
    using Handler = std::function<bool()>;

    void Binde(const QString &itemName, Handler handler);
    bool IstGebunden(const QString &itemName) const;
    // Runs the item's handler; false when none is bound or it did not handle it.
    bool Ausfuehren(const QString &itemName) const;

    // The enabling rules of the menu bar, run at every menu refresh once the
    // preferences exist (the menu bar sets them).
    void SetzeAnpassung(std::function<void()> anpassung) { m_anpassung = std::move(anpassung); }
    void Anpassen() const
    {
        if (m_anpassung)
            m_anpassung();
    }

private:
    QHash<QString, Handler> m_handlers;
    std::function<void()> m_anpassung;
};
