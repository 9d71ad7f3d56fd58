// Filling the model list: one statement for the models that pass the filter
// bar, one for each reference table the columns need (default values,
// categories, the chosen train's models). The cells are made later, when the
// list shows them.
#pragma once

#include "db/DBInterface.h"

#include <QString>
#include <QStringList>

class ModellListenDaten;

namespace ModellListeFuellen {

// Replaces the rows of the list by the models that pass the filter, the
// columns named by the keys. zugId is the ID of the train chosen in the train
// filter, empty for none. False when the model statement failed (the list is
// then empty).
bool Fuelle(const QStringList &titelNamen, const DBInterface::ModellListenFilter &filter, const QString &zugId,
            ModellListenDaten &daten);

} // namespace ModellListeFuellen
