// Record IDs: decimal texts from one application-wide counter
// (GlobaleDaten::LastUniqueID), and the proposal of the next serial number.
//
// IDs are never handed out twice. Loading the counter raises it to the
// stored value and the current time in seconds since 1904, and the first ID
// drawn after it raises it to the largest numeric ID of the open collection,
// so a crash that lost the stored value cannot bring old IDs back. On a server kind every ID is drawn atomically in
// the database, on a short transaction of its own over a second connection,
// so two desktops never draw the same one and the user's open action is
// neither committed early nor rolled into the draw.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Connection;

namespace Hilfsroutinen {

// The next record ID.
QString GetUniqueID();

// A block of new record IDs, drawn in one step on a server kind (bulk
// imports); the local kind counts them up in memory.
QStringList GetUniqueIDs(int anzahl);

// The next ID from the counter in memory only (never below the clock), for
// work on a database that cannot be asked yet, such as a new one being filled.
QString GetUniqueIDLokal();

// Raises the counter to the stored "LastUniqueID" and the current time, and
// the next ID drawn to above the largest numeric ID of the open collection.
// Never lowers it, so it is also safe after a switch to another database.
void LadeUniqueID();

// Stores the counter as "LastUniqueID", only ever raising the stored value
// (a higher stored value also raises the counter). Nothing without an open
// database.
void SpeichereUniqueID();

// The proposed serial number of a new model: one more than the largest
// serial number made of digits only, compared as numbers; the empty text
// when automatic serial numbers are off.
QString GetNaechstSerNr();
// The number a serial number counts as there: digits only (at most 18, no
// sign, blanks around ignored); none for any other text.
std::optional<qint64> SerienNummerWert(const QString &text);

// The largest ID of the collection made of digits only (at most 15, so it
// stays exact as a double); 0 when there is none.
double GroessteNumerischeID(Connection &db);

// One atomic step on the stored counter of a server database, on the given
// connection (never the user's): raises it to at least mindestens, adds
// schritt and returns the new value; 0 when the database could not be asked.
double ZieheAtomar(Connection &db, double mindestens, int schritt);

// Forgets the second connection of the server kinds (tests, database switch).
void TrenneZaehlerVerbindung();

} // namespace Hilfsroutinen
