// A widget or window that answers menu commands of its own: it handles a
// command by item name before the application does, and switches items on or
// off in the enabling pass while it is the active window.
#pragma once

#include <QString>

class HauptMenue;

class MenuZiel
{
public:
    virtual ~MenuZiel();
    // True when the command was handled; false lets the next receiver try.
    virtual bool MenueBefehl(const QString &name, int index) = 0;
    // The window's enabling rules, after every item was switched on.
    virtual void MenueAktivieren(HauptMenue &) {}
};
