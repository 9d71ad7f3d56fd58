// Deleting models with every row that depends on them, as one transaction:
// spare parts, history entries, life-cycle periods, train entries, documents,
// decoder functions and the model row, with tombstones for the rows the phone
// sync knows and the pictures emptied first.
#pragma once

#include <QStringList>

namespace ModellLoeschen {

// Deletes the models in the order given. All of them or none: on the first
// failure the transaction is rolled back and the failure logged; the
// collection is then as it was. True when the deletion was committed.
bool LoescheModelle(const QStringList &ids);

} // namespace ModellLoeschen
