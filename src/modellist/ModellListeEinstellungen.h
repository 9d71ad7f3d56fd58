// The preferences the model list reads beside its window values: the list
// font on screen.
#pragma once

#include <QFont>
#include <QString>

namespace ModellListeEinstellungen {

// "ListSchriftArtBildschirm" ("System" when none) and
// "ListSchriftGroesseBildschirm" (0, the default size, when none).
QString GetSchriftArtBildschirm();
int GetSchriftGroesseBildschirm();
// The font of lists on screen from those two.
QFont ListenSchrift();

} // namespace ModellListeEinstellungen
