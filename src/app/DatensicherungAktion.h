// The backup from the File menu and at quit, shown in windows. A backup
// after which the database cannot be opened again ends the program: it
// must never run on without a database.
#pragma once

class MenuHandlers;

namespace DatensicherungAktion {

// The menu command "AblageDatensicherung".
bool _AblageDatensicherung_Action();

// The automatic backup of the Close event, when due.
void AutoDatensicherung();

void Binde(MenuHandlers &handlers);

} // namespace DatensicherungAktion
