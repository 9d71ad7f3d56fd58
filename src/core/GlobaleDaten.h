// Global state of the program: flags, connection data, folders, caches,
// colours and the program-wide constants. Holds state only; the logic that
// changes it lives with its callers. The open connection itself is in
// db/Datenbank.h; the preferences object and the running update download are
// declared beside their classes.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace GlobaleDaten {

// --- Connection data (the connection file holds the same fields) ---

// Database kind: 3 or less local file (the program writes 3), 4 cubeSQL, 5 PostgreSQL; 0 at start.
extern int DatenbankTyp;
extern QString DatenbankPfad; // absolute path of the local database file
extern QString DatenbankName;
extern QString DatenbankHost;
extern int DatenbankPort;
extern QString DatenbankUserName;
extern QString DatenbankPassword; // never logged or shown

// --- Lookup caches, created empty at start-up and filled on each miss ---

extern QHash<QString, QString> KategorienPuffer; // category number -> Wert
extern QHash<QString, QString> VorgabePuffer;    // default-value ID -> Wert

// --- Run-time flags ---

// Set before a quit that must skip the closing work of the Close event.
extern bool ForceQuit;
// Closing the main window quits the program (true at program start).
extern bool AutoBeenden;
// Closing a window also clears its window-open flag; false while quitting, so
// the windows still open at quit are reopened next time.
extern bool FensterStatusSpeichern;
// The running update check was asked for by the user: only then does it say
// that the version is current.
extern bool UpdateManuell;
extern bool HelpAvailable; // the packed help file lies next to the program
extern bool DokuAvailable; // the manual lies next to the program
// Debug log on (always, except in portable mode).
extern bool DebugAusgeben;

// --- Further run state ---

// The preferences folder (connection file and debug log live here); empty until chosen.
extern QString PrefOrdner;
// The last record ID handed out; the next one is this plus 1.
extern double LastUniqueID;
// Installed font names, sorted; filled on first need, once per run.
extern QStringList SchriftArten;

// --- Colours, black until start-up sets them ---

struct Farbe {
    int rot = 0;
    int gruen = 0;
    int blau = 0;
    // As 0xAARRGGBB, opaque, for QColor.
    constexpr unsigned int rgb() const
    {
        return 0xff000000u | (unsigned(rot & 0xff) << 16) | (unsigned(gruen & 0xff) << 8) | unsigned(blau & 0xff);
    }
    friend constexpr bool operator==(const Farbe &, const Farbe &) = default;
};

extern Farbe Weiss;    // valid input field, chart background
extern Farbe HellRot;  // input field with an invalid value
extern Farbe Rot;      // warning in the model count line
extern Farbe HellGelb; // input field that holds a formula
extern Farbe HellGrau; // chart grid lines
extern Farbe Blau;     // import preview rows with a hidden value
extern Farbe Schwarz;  // text and drawing

// --- Constants (localized texts; English defaults) ---

QString ProgName();          // "Mac-Quil"; replaces "^P" in every text
QString PrefDateiName();     // "Mac-Quil (Pref.)", the connection file
QString Variante();          // "English"; "Deutsch" in a German build
QString MacQuilURL();        // the program's web page
QString ZandevoURL();        // the maker's home page
QString ZandevoSMTP();       // mailto link, subject the program name
QString QuilDatei();         // "Mac-Quil.zip", the downloaded update archive
QString GraphikMonate();     // month captions of the charts; field 1 empty
QString GewichtEinheiten();  // "t,kg,lb,g"
QString GewichtFaktoren();   // kilograms per weight unit, "." decimal point
QString LeistungEinheiten(); // "kW,hp,hpi,W,kpm/s,kcal/h"
QString HilfeDatei();        // "Help.vv"
QString DokuDatei();         // "User guide.pdf"
QString DokumentenArten();   // "URL;File;Picture;Notice", document kinds 1..4
QString LeerEintrag();       // "_Leer_", stored in place of an empty setting

// The addresses on the update server (the setting "UpdateServer", which may
// carry a path of its own): the version file and the update archive. Empty
// when the server is no http or https address with a host.
QString QuilVersionLink(const QString &server);
QString QuilLink(const QString &server);

// True when the running build is German ("Deutsch" in any letter case).
bool VarianteDeutsch();

} // namespace GlobaleDaten
