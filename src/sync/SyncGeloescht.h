// Deletions on the wire: the desktop's tombstones go out; the companion's
// deletions are carried out through the fixed vocabulary of table names.
#pragma once

#include <QString>

namespace SyncDirekt {

// Every tombstone, in the order of their IDs; the sent ones are remembered
// for the end of the run.
QString GetGeloescht();

// Carries out each reported deletion in one transaction, committed before
// the reply; "<Fehler>" when a deletion failed (then none stays).
QString SetGeloescht(const QString &parameter);

} // namespace SyncDirekt
