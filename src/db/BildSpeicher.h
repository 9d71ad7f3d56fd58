// Emptying the pictures of record rows (picture group P: P+"PICT" and
// P+"JPEG" hold the picture, on PostgreSQL as large-object numbers, and
// P+"Pfad" the file it came from).
#pragma once

#include <QString>

class RecordSet;

namespace Hilfsroutinen {

// For every row from the current one to the end: unlinks the row's large
// objects (PostgreSQL), sets both picture columns to no picture, empties the
// path unless it is kept, and updates the row. Runs in the caller's
// transaction and commits nothing, so a caller that fails later can roll the
// whole change back. Does nothing without a record set. Returns false when a
// statement failed (the connection's error flag tells why).
bool BildLoeschen(RecordSet *auswahl, const QString &bild, bool pfadBehalten);

} // namespace Hilfsroutinen
