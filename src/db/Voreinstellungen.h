// The settings store: every setting is a row (Feld, Nummer, Wert) of table
// Voreinstellung in the open collection, so the settings follow the database;
// only the few that decide which program runs or which server is trusted are
// the user's, kept in the preferences folder (MQ_BENUTZER_... below).
// Reads are cached; every write commits at once. On top of the rows: the
// window memory (rectangle, open flag and free values per window key).
#pragma once

#include "core/FormatEinstellungen.h"
#include "db/EinstellungsKatalog.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class Voreinstellungen : public FormatEinstellungen
{
public:
    // A row's value; false (value untouched) when there is none. A stored
    // "_Leer_" (any letter case) reads as the empty text. A key and index
    // found twice keeps one row and drops the others.
    bool LadeFeld(const QString &feld, int nummer, QString &wert);
    bool LadeFeld(const QString &feld, QString &wert) { return LadeFeld(feld, 1, wert); }
    // Writes and commits the row ("_Leer_" for an empty value). False when it
    // did not reach the database; with no database open the value is kept
    // for this run only.
    bool SpeichereFeld(const QString &feld, int nummer, const QString &wert);
    bool SpeichereFeld(const QString &feld, const QString &wert) { return SpeichereFeld(feld, 1, wert); }
    // Forgets every cached value; called after a switch to another database.
    void ResetPuffer();

    // "Win" + key: left, top, width and height.
    void SetFensterInfo(const QString &key, int left, int top, int width, int height);
    bool GetFensterInfo(const QString &key, int &left, int &top, int &width, int &height);

    // "Offen" + key: "1" while the window is open.
    void SetOffen(const QString &key);
    void ResetOffen(const QString &key);
    bool IstOffen(const QString &key);

    // "Wert" + key at an index: a window's free values.
    void SetFensterWert(const QString &key, int index, const QString &text);
    void SetFensterWert(const QString &key, int index, bool wert);
    // False and an empty text without a row.
    bool GetFensterWert(const QString &key, int index, QString &text);
    // Whether the row holds "1"; the default without a row.
    bool GetFensterWert(const QString &key, int index, bool standard);

    // --- The named settings (EinstellungsKatalog.h and Voreinstellungen_Katalog.cpp) ---

#define MQ_DEKLARATION_TEXT(name, key, standard) \
    QString Get##name(); \
    void Set##name(const QString &wert);
#define MQ_DEKLARATION_ZAHL(name, key, standard) \
    int Get##name(); \
    void Set##name(int wert);
#define MQ_DEKLARATION_SCHALTER(name, key, standard) \
    bool Get##name(); \
    void Set##name(bool wert);
#define MQ_DEKLARATION_ZAEHLER(name, key) \
    double Get##name(); \
    void Set##name(double wert);
    MQ_TEXT_EINSTELLUNGEN(MQ_DEKLARATION_TEXT)
    MQ_HTML_EINSTELLUNGEN(MQ_DEKLARATION_TEXT)
    MQ_ZAHL_EINSTELLUNGEN(MQ_DEKLARATION_ZAHL)
    MQ_SCHALTER_EINSTELLUNGEN(MQ_DEKLARATION_SCHALTER)
    MQ_ZAEHLER_EINSTELLUNGEN(MQ_DEKLARATION_ZAEHLER)
#define MQ_DEKLARATION_BENUTZER_TEXT(name, key, standard) \
    MQ_DEKLARATION_TEXT(name, key, standard) \
    std::optional<QString> Sammlung##name();
#define MQ_DEKLARATION_BENUTZER_SCHALTER(name, key, standard) \
    MQ_DEKLARATION_SCHALTER(name, key, standard) \
    std::optional<bool> Sammlung##name();
    MQ_BENUTZER_TEXTE(MQ_DEKLARATION_BENUTZER_TEXT)
    MQ_BENUTZER_SCHALTER(MQ_DEKLARATION_BENUTZER_SCHALTER)
#undef MQ_DEKLARATION_BENUTZER_TEXT
#undef MQ_DEKLARATION_BENUTZER_SCHALTER
#undef MQ_DEKLARATION_TEXT
#undef MQ_DEKLARATION_ZAHL
#undef MQ_DEKLARATION_SCHALTER
#undef MQ_DEKLARATION_ZAEHLER

    // Phone sync, switched on by this user on this computer for the open
    // collection, kept in the user's settings file by the collection's name
    // (SammlungsName); off while that file is not used. The collection's own
    // row ("iOSSyncDirekt") is written with it, for earlier versions and
    // other users, but on its own starts no server: a collection comes from
    // other people too.
    bool GetiOSSyncDirekt();
    void SetiOSSyncDirekt(bool wert);
    std::optional<bool> SammlungiOSSyncDirekt();
    // The open collection as the user's settings file names it: the real path
    // of a local file (a copy elsewhere is another collection), or
    // "postgresql://server:port/database" ("cubesql://..." for cubeSQL).
    static QString SammlungsName();

    // Decimals of amounts: stored as typed; the number at its start, 2 without a row.
    int GetWaehrungNachstellen() override;
    QString GetWaehrungNachstellenText();
    void SetWaehrungNachstellen(const QString &text);
    // GetWaehrungTrenn and GetWaehrungTausender (above) also serve the conversions.

    // Date format 0..3; without a row derived once from the system's short
    // date and stored.
    int GetDatumFormat() override;
    void SetDatumFormat(int format);

    // The export separator: ";", ",", a tab or a blank for 0..3, else empty.
    QString GetExportTrennZeichen();

    // The printer's page setup, given back only on the platform that stored it
    // and only when its stored length still matches.
    QString GetPapierformat();
    void SetPapierformat(const QString &text);

    // Alternating row colour of the lists; 237, 243, 254 without a row.
    QColor GetListFarbe();
    void SetListFarbe(const QColor &farbe);

    // Help window: width, height, top, left; each 600, 350, 80, 50 without its row.
    void GetHilfePositionen(int &width, int &height, int &top, int &left);
    void SetHilfePositionen(int width, int height, int top, int left);

    // Web picture source n: menu name ("URL n") and address template ("http://").
    QString GetWebFetchName(int n);
    void SetWebFetchName(int n, const QString &text);
    QString GetWebFetchURL(int n);
    void SetWebFetchURL(int n, const QString &text);

    // The user's name of category level n ("Categorie n"); ";" and "," are dropped.
    QString GetKategorienName(int n) override;
    void SetKategorienName(int n, const QString &text);

    // The backup folder of this platform.
    QString GetBackupOrdnerPfad();
    void SetBackupOrdnerPfad(const QString &pfad);

    // True while no list font has ever been stored.
    bool LinuxDialogeEingestellt();

    // Default texts.
    static QString ResURL();
    static QString ResKategorie();

private:
    bool isPapierformatOK(const QString &text);

    bool pufferLese(const QString &feld, int nummer, QString &wert) const;
    void pufferSchreibe(const QString &feld, int nummer, const QString &wert);
    bool behalteEineZeile(const QString &feld, int nummer, const QString &wert);

    QHash<QString, QString> m_puffer;
};

// The number at the start of a text ("12,3" gives 12, "x" gives 0), as
// stored numbers are read.
int FuehrendeZahl(const QString &text);

namespace GlobaleDaten {

// The one settings store; none until start-up has opened the database.
extern std::unique_ptr<Voreinstellungen> VorEin;

} // namespace GlobaleDaten
