// Shared-file mode: several computers use one local database file in turn.
// The master copy lies on a file server; a semaphore file there records which
// computer holds the database. The start protocol refreshes the local copy and
// claims the semaphore; the quit protocol saves the copy back and releases it.
//
// Wiring: app.Initialise calls TesteSemaphore after the preferences folder is
// chosen and the log started, before the connection file is read, and quits
// when it answers Start::Beenden (GlobaleDaten::ForceQuit is then set when
// the closing work must be skipped). app.Event_Close calls SchreibeSemaphore,
// unless ForceQuit is set, after the settings are written and the database is
// committed and closed, so the copy on the server holds every last write.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class SharedFileHost;

namespace ServerSemaphore {

// The configuration file, one value a line.
struct SemaPref {
    QString serverAdresse; // 1: share URL (smb://, afp://, sftp://); empty: mounted by the system
    QString userName;      // 2
    QString passwort;      // 3: never logged, never on a command line
    QString semaphorePfad; // 4: absolute path of the semaphore file
    QString dbPfad;        // 5: absolute path of the server's copy; empty: no copying
};

// The semaphore file's three lines as read.
struct SemaphoreDaten {
    double zeit = 0;     // seconds since 1904 on the writer's clock
    QString besitzer;    // identity of the writer
    bool inBenutzung = false;
};

// How the start protocol sees the semaphore file.
enum class Zustand { Fehlt, Unlesbar, Eigen, Freigegeben, Veraltet, Belegt };

enum class Start { Weiter, Beenden };

// The outcome of claiming the semaphore.
enum class Anspruch { Erhalten, Abgelehnt, Schreibfehler };

// One command of the mount layer: program, arguments and standard input.
struct Befehl {
    QString program;
    QStringList arguments;
    QByteArray input;
};

// The protocols.
Start TesteSemaphore(SharedFileHost &host);
void SchreibeSemaphore(SharedFileHost &host);

// Claims the semaphore for this computer at the time of the poll that found
// its path: under the claim lock, reads it, refuses a stale claim or one held
// by another computer, writes ours whole and reads it back. Two computers
// claiming at once: exactly one gets it.
Anspruch BeanspruecheSemaphore(SharedFileHost &host, const QString &semaphorePfad, double zeit);

// The configuration file in the application folder; false when it is missing
// or does not open. Warns in the log when others may read it.
bool LeseSemaPref(const QString &applicationFolder, SemaPref &pref);
// Why the configuration cannot be used (localized), empty when it can.
QString PruefeSemaPref(const SemaPref &pref);

// Mounting through gvfs: true when our command mounted the share, so only a
// share we mounted is unmounted again.
Befehl MountBefehl(const SemaPref &pref);
Befehl EjectBefehl(const SemaPref &pref);
bool MountVolume(SharedFileHost &host, const SemaPref &pref);
void EjectVolume(SharedFileHost &host, const SemaPref &pref);

// The MAC address of the default route's interface, else of the first
// interface that is up and not loopback, as "AA:BB:CC:DD:EE:FF".
QString GetMacAdress();
// The interface of the default route in the text of /proc/net/route.
QString DefaultRouteInterface(const QByteArray &routeTable);

// The local database file named by the connection file (absolute path), or
// empty when it names none.
QString GetDBItem(const QString &preferencesFolder);
// Its modification time in seconds since 1904, or now when it is missing.
double GetDBZeit(const SharedFileHost &host);

// Reading and writing the semaphore file. LeseDaten answers nothing when the
// file does not open. SchreibeDaten replaces the file whole or not at all.
std::optional<SemaphoreDaten> LeseDaten(const QString &path);
// The contents of a semaphore file already read.
SemaphoreDaten ParseDaten(const QByteArray &inhalt);
QByteArray FormatiereDaten(double zeit, const QString &identity, bool inBenutzung);
bool SchreibeDaten(const QString &path, double zeit, const QString &identity, bool inBenutzung);
Zustand Bewerte(const std::optional<SemaphoreDaten> &daten, const QString &identity, double lokaleZeit);

// The refresh at start: false when the start must end (message shown).
bool DBAktualisieren(SharedFileHost &host, const QString &dbPfad);
// The save at quit: false when a copy failed (message shown).
bool DBSichern(SharedFileHost &host, const QString &dbPfad, bool mitClaim);

// Texts.
QString SemaphoreDateiName();
QString ResAktualisiereDB();
QString ResSichereDB();
QString ResTestFehlerA1();
QString ResTestFehlerA2();
QString ResTestFehlerA3();
QString ResTestFehlerB1();
QString ResTestFehlerB2();
QString ResTestFehlerB3();
QString ResTestFehlerC1();
QString ResTestFehlerC2();
QString ResTestFehlerC3();
QString ResFehlerDBDateiNichtGefunden();
QString ResFehlerDBDateiNichtServer();
QString ResSchreibeFehler1();
QString ResSchreibeFehler2();
QString ResKonfigPfade();
QString ResKonfigAdresse();
QString ResKeineDatenbank();

} // namespace ServerSemaphore
