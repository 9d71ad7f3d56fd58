// What the shared windows need of the menu bar: the Window menu entries and
// a fresh evaluation of the enabled items. The menu bar registers itself at
// start-up; until then these calls do nothing.
#pragma once

#include <QString>

class QMenuBar;
class QWidget;

// A window of the shared libraries that answers menu commands of its own;
// the menu bar's dispatch asks it while it is the active window.
class FensterBefehle
{
public:
    virtual ~FensterBefehle();
    // True when the window handled the command.
    virtual bool FensterBefehl(const QString &name) = 0;
    // Editors and picture windows: while one is in front, switching,
    // reorganising and backing up the database and the preferences are off.
    virtual bool UnterFenster() const { return true; }
};

class FensterMenue
{
public:
    virtual ~FensterMenue();
    // Gives the window a menu bar of its own with the shared menus; nothing
    // (and no bar) before the menu bar is set up.
    virtual QMenuBar *MenueLeiste(QWidget *window)
    {
        (void)window;
        return nullptr;
    }
    // Appends an entry titled after the window (Menue.FensterMenueAdd).
    virtual void FensterMenueAdd(const QString &title) = 0;
    // Removes the first entry with this title, ignoring case (Menue.FensterMenueDelete).
    virtual void FensterMenueDelete(const QString &title) = 0;
    // Has the enabling rules run again.
    virtual void AktualisiereMenues() = 0;
};

namespace WidgetDienste {

FensterMenue *Menue(); // never null: a no-op menu until one is set
void SetzeMenue(FensterMenue *menu);

} // namespace WidgetDienste
