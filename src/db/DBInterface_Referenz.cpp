// Selects and availability tests of the reference data: categories, default
// values and the output field catalogue.
#include "DBInterface.h"

#include "db/DBInterface_Intern.h"
#include "db/DBInterface_Sql.h"

namespace DBInterface {

using Intern::Waehle;

// Unordered: rows come in whatever order the database returns them.
Auswahl DBSelKategorien()
{
    return Waehle(Sql::Kategorien);
}

Auswahl DBSelKategorienID(const QString &id)
{
    return Waehle(Sql::KategorienID, {id});
}

Auswahl DBSelKategorienNummer(const QString &nummer)
{
    return Waehle(Sql::KategorienNummer, {nummer});
}

Auswahl DBSelKategorienMotherNummer(const QString &motherNummer)
{
    return Waehle(Sql::KategorienMotherNummer, {motherNummer});
}

// Children of one category on one level, ordered by Wert.
Auswahl DBSelKategorienEbeneMother(int ebene, const QString &motherNummer)
{
    return Waehle(Sql::KategorienEbeneMother, {ebene, motherNummer});
}

// Levels von to bis inclusive (SQL between), five columns only, ordered by Wert across all levels;
// for example 1, 3 gives levels 1, 2 and 3.
Auswahl DBSelKategorienEbenen(int von, int bis)
{
    return Waehle(Sql::KategorienEbenen, {von, bis});
}

Auswahl DBSelKategorienWertEbene(const QString &wert, int ebene)
{
    // Placeholders bind in statement order, Ebene before Wert, so the arguments are swapped
    // against the signature.
    return Waehle(Sql::KategorienWertEbene, {ebene, wert});
}

Auswahl DBSelKategorienWertMother(const QString &wert, const QString &motherNummer)
{
    // MotherNummer is bound before Wert to match the statement's placeholder order.
    return Waehle(Sql::KategorienWertMother, {motherNummer, wert});
}

bool DBAvailKategorienID(const QString &id)
{
    // The temporary Auswahl lives until the end of this full expression, so the raw pointer stays
    // valid during DBAvailAbstract.
    return DBAvailAbstract(DBSelKategorienID(id).get());
}

bool DBAvailKategorieWertEbene(const QString &wert, int ebene)
{
    return DBAvailAbstract(DBSelKategorienWertEbene(wert, ebene).get());
}

bool DBAvailKategorienEbeneMother(int ebene, const QString &motherNummer)
{
    return DBAvailAbstract(DBSelKategorienEbeneMother(ebene, motherNummer).get());
}

Auswahl DBSelVorgabewerte()
{
    return Waehle(Sql::Vorgabewerte);
}

Auswahl DBSelVorgabewerteID(const QString &id)
{
    return Waehle(Sql::VorgabewerteID, {id});
}

Auswahl DBSelVorgabewerteArt(const QString &art)
{
    return Waehle(Sql::VorgabewerteArt, {art});
}

Auswahl DBSelVorgabewerteWertArt(const QString &wert, const QString &art)
{
    // Art binds first, then Wert, as the statement compares them.
    return Waehle(Sql::VorgabewerteWertArt, {art, wert});
}

bool DBAvailVorgabewerteID(const QString &id)
{
    return DBAvailAbstract(DBSelVorgabewerteID(id).get());
}

bool DBAvailVorgabewerteWertArt(const QString &wert, const QString &art)
{
    return DBAvailAbstract(DBSelVorgabewerteWertArt(wert, art).get());
}

// The whole output field catalogue, ordered by Nummer.
Auswahl DBSelListenAusgabe()
{
    return Waehle(Sql::ListenAusgabe);
}

Auswahl DBSelListenAusgabeBereich(int bereich)
{
    return Waehle(Sql::ListenAusgabeBereich, {bereich});
}

} // namespace DBInterface
