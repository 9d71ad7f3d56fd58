// Pictures in record rows. A picture group P is the pair of columns P+"PICT"
// and P+"JPEG" (both the same picture: PNG data on the local and cubeSQL
// kinds, numbers of large objects holding JPEG data on PostgreSQL), the file
// it came from in P+"Pfad" and its marks P+"Eingearbeitet" and P+"Geaendert".
// Document rows have no path and marks of their own: "DateiPfadAbs" and
// "DateiPfadShell" stand in their place.
//
// Nothing here commits: callers commit once their whole change of the row is
// done, so a failure later in their action rolls the picture back with it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class RecordSet;

namespace Hilfsroutinen {

// Largest picture file read from a path stored in a row.
constexpr qint64 MaxBildDateiGroesse = 64 * 1024 * 1024;

// Stores the picture into both columns of group P of the current row, sets
// the path (or, for a document, both paths) and the marks, and updates the
// row. A null picture changes nothing. On PostgreSQL the row's old large
// objects are unlinked, so a shorter picture leaves no old bytes behind.
// False when a statement failed (the connection's error flag tells why).
bool BildSpeichern(RecordSet &zeile, const QString &bild, const QImage &picture, const QString &pfad,
                   const QString &shellPfad = {});

// Writes only the two picture columns of group P of the current row (after
// edit(), before update()): PNG data, or on PostgreSQL two new large objects
// with JPEG data in place of the old ones. False when a statement failed.
bool SchreibeBildSpalten(RecordSet &zeile, const QString &bild, const QImage &picture);

// The picture of group P: the first column, else the second, else (not on
// PostgreSQL) the file named by the row's path. A null picture when none.
QImage BildLaden(const RecordSet &zeile, const QString &bild, bool dokument);
// The stored bytes of group P's first column (on PostgreSQL read from its
// large object), so that a caller can decode them (DekodiereBild) away from
// the connection's thread; when they give no picture, BildLaden still finds
// the others.
QByteArray BildDaten(const RecordSet &zeile, const QString &bild);

// For every row from the current one to the end: unlinks the row's large
// objects (PostgreSQL), sets both picture columns to no picture, empties the
// path unless it is kept, and updates the row. Does nothing without a record
// set. False when a statement failed.
bool BildLoeschen(RecordSet *auswahl, const QString &bild, bool pfadBehalten);

// Whether model picture n (1 to 4) exists: stored data, a large object, or a path.
bool IsPictureAvailable(const RecordSet &zeile, int n);

// The picture in the file at that path: only a regular file of at most
// MaxBildDateiGroesse bytes, decoded strictly by its content. Null otherwise.
QImage GetBildByPfad(const QString &pfad);

// Strict decoding of stored bytes (format from the content, bounded size);
// a null picture for anything that is not a whole picture.
QImage DekodiereBild(const QByteArray &daten);
// The picture encoded as "PNG" or "JPEG", at the quality (0 to 100) or the
// encoder's default (-1).
QByteArray KodiereBild(const QImage &picture, const char *format, int qualitaet = -1);

} // namespace Hilfsroutinen
