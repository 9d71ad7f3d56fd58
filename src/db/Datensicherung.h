// Backup copies of the local database file: on the user's command and at
// quit when the chosen interval has passed. The copy is written under a
// temporary name while the connection is closed, checked, and only then
// renamed; old copies are pruned and the backup time stored only after that.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class Arbeitsanzeige;

namespace Datensicherung {

QString ResBackupTitel();  // "Backup"
QString ResBackupPrompt(); // "Please choose the folder for the backup."
QString OrdnerFehlt();     // German text, the same in every language
QString Hinweis();         // "Daten werden gesichert..."
QString ResSicherungFehler();
QString ResKeineVerbindung();

enum class Ergebnis {
    Gesichert,
    Abgebrochen,    // the folder dialog was cancelled
    NichtLokal,     // a server database: nothing to do
    NichtFaellig,   // automatic backup not due
    Fehlgeschlagen, // the copy failed; the database is open again, the user was told
    OhneDatenbank,  // the database could not be opened again: the program must end
};

// The settings of the backup, read from the open database.
struct Einstellungen {
    int intervall = 4;      // 0 every quit, 1 daily, 2 weekly, 3 monthly, 4 never
    double letzte = 0;      // seconds since 1904 of the last backup
    bool ordnerAn = false;  // use the configured folder
    QString ordnerPfad;     // stored under this platform's index only
    int maxBackup = 10;     // copies kept, the new one included; at least 1
};
Einstellungen LeseEinstellungen();

// base + "-" + yyMMddhhmm + ".rsd"; base is the name before its first ".".
QString GetZielname(const QString &dateiName, const QDateTime &zeit = QDateTime::currentDateTime());
QString Basis(const QString &dateiName);

// Whether a folder entry's name is a backup copy of that base.
bool IsDBDatei(const QString &basis, const QString &eintrag);

// Deletes the oldest copies of the database in the folder so that, with the
// new one (never deleted), behalten copies remain. Returns the deleted paths.
QStringList LoeschAltSicherungen(const QString &dateiName, const QString &ordner, int behalten,
                                 const QString &neueKopie);

// Whether the automatic backup is due at jetzt (seconds since 1904).
bool IstFaellig(int intervall, double letzte, double jetzt);

// Copies the open local database file to the target path: commit and close,
// copy to a temporary name, verify, rename, open again.
Ergebnis SichereDatei(const QString &ziel, Arbeitsanzeige &anzeige);

// A backup now (menu command).
Ergebnis Datensicherung(Arbeitsanzeige &anzeige);
// The backup at quit, when due.
Ergebnis AutoDatensicherung(Arbeitsanzeige &anzeige);

} // namespace Datensicherung
