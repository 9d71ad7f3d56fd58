/*
 * Maps menu item names to handlers: binding a name again replaces its handler, and Ausfuehren
 * yields false for an unbound name or when the handler itself returns false.
 */
#include "core/MenuHandlers.h"

void MenuHandlers::Binde(const QString &itemName, Handler handler)
{
    m_handlers.insert(itemName, std::move(handler));
}

bool MenuHandlers::IstGebunden(const QString &itemName) const
{
    return m_handlers.contains(itemName);
}

bool MenuHandlers::Ausfuehren(const QString &itemName) const
{
    const auto it = m_handlers.constFind(itemName);
    return it != m_handlers.constEnd() && (*it)();
}
