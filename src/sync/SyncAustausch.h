// The Get and Set commands of the synchronised tables, read from the
// tables' descriptions: rows changed on the desktop go out, rows of the
// companion overwrite or join the desktop's.
#pragma once

#include "SyncTabellen.h"

#include <QString>

namespace SyncDirekt {

// Every row whose change mark is set, or every row under the global reset,
// in the envelope; the sent marks are remembered for the end of the run.
QString Hole(const SyncTabelle &tabelle);

// Stores every row of the parameter in one transaction, committed before
// the reply; the table's OK reply, or "<Fehler>" when anything failed (then
// nothing of the command stays).
QString Setze(const SyncTabelle &tabelle, const QString &parameter);

} // namespace SyncDirekt
