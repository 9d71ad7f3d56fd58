// Filling the model list: one statement for the models that pass the filter
// bar, one for each reference table the columns need (default values,
// categories, the chosen train's models). The cells are made later, when the
// list shows them.
#pragma once

#include "db/DBInterface.h"
#include "modellist/ModellListenDaten.h"

#include <QString>
#include <QStringList>

namespace ModellListeFuellen {

// Replaces the rows of the list by the models that pass the filter, the
// columns named by the keys. zugId is the ID of the train chosen in the train
// filter, empty for none. False when the model statement failed (the list is
// then empty).
// The reference tables the columns of the rows look up (default values,
// categories), each read whole in one statement.
ModellListenDaten::Nachschlagen LeseNachschlagen(const ModellListenDaten &daten);

bool Fuelle(const QStringList &titelNamen, const DBInterface::ModellListenFilter &filter, const QString &zugId,
            ModellListenDaten &daten);

} // namespace ModellListeFuellen
