/*
 * Reads the decoder function names of an old database during migration. SetzeFunkNamen copies each
 * flagged "DigitalFunktion" setting into Vorgabewerte as kind "Funktion". The constructor then
 * loads the name for each number and those default values. SetzeFunktion writes a Funktionen row
 * that points to the ID of the matching default. If the constructor runs before SetzeFunkNamen,
 * FunkName2Index finds nothing and the rows get an empty Funktion.
 */
#include "Funktionsnamen.h"

#include "sql/Connection.h"
#include "db/DBAktualisierenSchritte.h"
#include "db/DBError.h"
#include "db/MigrationsLauf.h"
#include "sql/RecordSet.h"

using namespace Qt::StringLiterals;

namespace {
const QString DigitalFunktion = u"DigitalFunktion"_s;
const QString Funktion = u"Funktion"_s;
} // namespace

namespace DBAktualisieren {

// A setting whose flag is "1" puts its name into the list, empty and
// repeated names included.
bool SetzeFunkNamen(MigrationsLauf &lauf)
{
    const auto rs = lauf.db().select(u"select * from Voreinstellung where Feld = ? order by Nummer"_s,
                                     {DigitalFunktion});
    if (!rs)
        return !Debug::DBErrorDebug(&lauf.db());
    for (; !rs->eof(); rs->moveNext()) {
        const QString wert = rs->text(u"Wert"_s);
        // The first character is the flag. "1Licht" adds "Licht", while "0Licht" or an empty value
        // is skipped.
        if (!wert.startsWith(u'1'))
            continue;
        // The first failed insert ends the loop with false.
        if (!lauf.ausfuehren(u"INSERT INTO Vorgabewerte (ID, Art, Wert) VALUES (?, ?, ?)"_s,
                             {lauf.neueId(), Funktion, wert.mid(1)}))
            return false;
    }
    return true;
}

} // namespace DBAktualisieren

Funktionsnamen::Funktionsnamen(MigrationsLauf &lauf)
{
    Connection &db = lauf.db();
    const auto einstellungen = db.select(u"select Nummer, Wert from Voreinstellung where Feld = ? order by Nummer"_s,
                                         {DigitalFunktion});
    const auto vorgaben = db.select(u"select ID, Wert from Vorgabewerte where Art = ?"_s, {Funktion});
    // If either select fails, m_gelesen stays false and every name stays null.
    if (!einstellungen || !vorgaben)
        return;
    for (; !einstellungen->eof(); einstellungen->moveNext()) {
        const int n = einstellungen->integer(u"Nummer"_s);
        // The first row of a number counts; its flag is not looked at here.
        if (n >= 1 && n <= Anzahl && m_namen[n].isNull())
            m_namen[n] = einstellungen->text(u"Wert"_s).mid(1);
    }
    // The defaults are kept in database order, so with duplicate names FunkName2Index returns the
    // first ID.
    for (; !vorgaben->eof(); vorgaben->moveNext())
        m_vorgaben.append({vorgaben->text(u"ID"_s), vorgaben->text(u"Wert"_s)});
    m_gelesen = true;
}

QString Funktionsnamen::name(int n) const
{
    // Numbers outside 1 to 16, and numbers without a row, give a null text. SetzeFunktion treats
    // that as unconfigured.
    return n >= 1 && n <= Anzahl ? m_namen[n] : QString();
}

QString Funktionsnamen::FunkName2Index(const QString &name) const
{
    for (const auto &[id, wert] : m_vorgaben)
        if (wert.compare(name, Qt::CaseInsensitive) == 0)
            return id;
    return {};
}

bool Funktionsnamen::SetzeFunktion(MigrationsLauf &lauf, const QString &modellId, int n, bool hat) const
{
    const QString funktion = name(n);
    // A model without the function, or a number without a name, writes nothing and still counts as
    // success.
    if (!hat || funktion.isEmpty())
        return true;
    // Funktion is empty when no default matched the name. Nummer is stored as decimal text.
    return lauf.ausfuehren(u"INSERT INTO Funktionen (ID, ModellID, Funktion, Nummer, Wert, Textfeld) "
                           "VALUES (?, ?, ?, ?, ?, ?)"_s,
                           {lauf.neueId(), modellId, FunkName2Index(funktion), QString::number(n), u""_s, u""_s});
}
