// The settings store: every setting is a row (Feld, Nummer, Wert) of table
// Voreinstellung in the open collection, so the settings follow the database.
// Reads are cached; every write commits at once. On top of the rows: the
// window memory (rectangle, open flag and free values per window key).
#pragma once

#include <QHash>
#include <QString>

#include <memory>

class Voreinstellungen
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

private:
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
