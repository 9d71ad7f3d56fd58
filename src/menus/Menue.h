// The enabling rules of the menu bar, the texts of the web picture sources
// and the Window menu (one entry per open window, the first ten with Ctrl+0
// to Ctrl+9; choosing one brings that window forward).
#pragma once

#include <QString>

class HauptMenue;

namespace Menue {

// The application's rules: Close only with more than one window open, help
// only with a help source, Backup not for a server database.
void AdjustMenu(HauptMenue &menu);
void EnableAll();
void SetGlobalItems();
void DisableServer(HauptMenue &menu);
// While an editor or the full-size picture window is active: no database
// switch, reorganisation, backup or preferences.
void DisableUnterFenster(HauptMenue &menu);
void SetPasswortMenu();

// The nine web-source items take their stored names.
void SetzeFetchMenu(HauptMenue &menu);

void FensterMenueAdd(HauptMenue &menu, const QString &title);
void FensterMenueDelete(HauptMenue &menu, const QString &title);
// Shows every window with the title, ignoring case.
void FensterZeigen(const QString &title);

} // namespace Menue
