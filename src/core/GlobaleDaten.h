// Global state of the program: flags, connection data, folders. Holds state
// only; the logic that changes it lives with its callers. The open connection
// itself is in db/Datenbank.h.
#pragma once

#include <QString>

namespace GlobaleDaten {

// Set before a quit that must skip the normal closing work.
extern bool ForceQuit;
// Closing the main window quits the program.
extern bool AutoBeenden;
// True after start-up, false while quitting: windows clear their open flag only while set.
extern bool FensterStatusSpeichern;
// Debug log on (always, except in portable mode).
extern bool DebugAusgeben;

// Database kind: 3 or less local file, 4 cubeSQL, 5 PostgreSQL; 0 at start.
extern int DatenbankTyp;
extern QString DatenbankPfad;
extern QString DatenbankName;
extern QString DatenbankHost;
extern int DatenbankPort;
extern QString DatenbankUserName;
extern QString DatenbankPassword; // never logged or shown

// The preferences folder (connection file and debug log live here).
extern QString PrefOrdner;

QString ProgName();      // "Mac-Quil"
QString PrefDateiName(); // "Mac-Quil (Pref.)"
QString LeerEintrag();   // "_Leer_"

} // namespace GlobaleDaten
