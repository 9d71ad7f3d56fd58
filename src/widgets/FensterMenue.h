// What the shared windows need of the menu bar: the Window menu entries and
// a fresh evaluation of the enabled items. The menu bar registers itself at
// start-up; until then these calls do nothing.
#pragma once

#include <QString>

class FensterMenue
{
public:
    virtual ~FensterMenue();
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
