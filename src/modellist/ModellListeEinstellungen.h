// The preferences the model list reads beside its window values: the sync
// switch and the list font on screen.
#pragma once

#include <QFont>
#include <QString>

namespace ModellListeEinstellungen {

// "iOSSyncDirekt" holds "1".
bool GetiOSSyncDirekt();
// "ListSchriftArtBildschirm" ("System" when none) and
// "ListSchriftGroesseBildschirm" (0, the default size, when none).
QString GetSchriftArtBildschirm();
int GetSchriftGroesseBildschirm();
// The font of lists on screen from those two.
QFont ListenSchrift();

} // namespace ModellListeEinstellungen
