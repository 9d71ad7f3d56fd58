// Whether a collection is whole before it is used or replaces another: the
// damage check of a local file (SQLite's quick check), the mark of a session
// that has not ended cleanly, and the mark of a copy between databases that
// has not been completed.
#pragma once

#include <QString>

class Connection;

namespace Unversehrtheit {

// SQLite's "PRAGMA quick_check" over the whole file: true when it answers
// "ok". It reads every page, so it takes a while on a large collection.
// befund gets SQLite's first complaint.
bool QuickCheck(Connection &db, QString *befund = nullptr);
// The same on a file of its own, on a connection opened for the check.
bool DateiUnversehrt(const QString &pfad, QString *befund = nullptr);
// The same without the log, so it may run on a thread of its own: empty when
// the file is whole, else the complaint.
QString DateiBefund(const QString &pfad);

// Files up to this size are read through before anything is written to them
// at every opening, whatever their last session: on a collection of 10,000
// models with pictures (87 MB) the check took 120 ms. A larger file that
// needs no check for another reason is opened read-only and checked on a
// thread of its own. Tests set another bound (below 0: the standard again).
qint64 PruefGrenze();
void SetzePruefGrenze(qint64 bytes);

// Refuses (an) or allows every write on the connection (PRAGMA query_only).
bool SchreibSperre(Connection &db, bool an);
// The file is shorter than its header says: cut off by a copy or a disk.
bool DateiGekuerzt(const QString &pfad);

// The session mark of a local collection: set when it is opened, cleared
// when it is closed cleanly. A mark still set at opening means the last
// session ended in a crash or a kill, and the file is checked first.
bool SitzungOffen(Connection &db);
// Sets or clears the mark and commits; nothing on a server kind.
bool MarkiereSitzung(Connection &db, bool offen);
// The clean end of a session: the mark cleared, everything committed, closed.
void SchliesseSauber(Connection &db);

// The mark of a copy into this database that has not been completed: set
// before the copy begins, removed by the copy's last statement in the same
// transaction as its rows.
inline constexpr char16_t KopieMarke[] = u"KopieUnvollstaendig";
bool KopieUnterbrochen(Connection &db);

QString ResBeschaedigt();        // the file named is damaged; nothing was changed
QString ResKeineSammlung();      // the file named is no collection
QString ResKopieUnterbrochen();  // the database holds an interrupted copy
QString ResKopieBeschaedigt();   // the copy of the file named is damaged; the old file stays

} // namespace Unversehrtheit
