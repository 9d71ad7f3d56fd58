// Selects and availability tests of a model's life events, documents,
// decoder functions and train entries.
#include "DBInterface.h"

#include "db/DBInterface_Intern.h"
#include "db/DBInterface_Sql.h"

namespace DBInterface {

using Intern::Waehle;

// Every function here runs one fixed statement bound to its key, so each returns nullptr when no
// connection is open or the select fails.
Auswahl DBSelLeben()
{
    return Waehle(Sql::Leben);
}

Auswahl DBSelLebenID(const QString &id)
{
    return Waehle(Sql::LebenID, {id});
}

Auswahl DBSelLebenModellID(const QString &modellID)
{
    return Waehle(Sql::LebenModellID, {modellID});
}

Auswahl DBSelLebenModellIDVonBis(const QString &modellID)
{
    return Waehle(Sql::LebenModellIDVonBis, {modellID});
}

// True only when the select succeeded and found at least one row.
bool DBAvailLebenID(const QString &id)
{
    return DBAvailAbstract(DBSelLebenID(id).get());
}

Auswahl DBSelDoku()
{
    return Waehle(Sql::Doku);
}

Auswahl DBSelDokuID(const QString &id)
{
    return Waehle(Sql::DokuID, {id});
}

Auswahl DBSelDokuModellID(const QString &modellID)
{
    return Waehle(Sql::DokuModellID, {modellID});
}

// The Liste, OhneBild and LetztesBis variants differ from the plain selects only in their fixed
// statement; each is bound to a single key.
Auswahl DBSelLebenModellIDListe(const QString &modellID)
{
    return Waehle(Sql::LebenModellIDListe, {modellID});
}

Auswahl DBSelLebenIDOhneBild(const QString &id)
{
    return Waehle(Sql::LebenIDOhneBild, {id});
}

Auswahl DBSelLebenModellIDLetztesBis(const QString &modellID)
{
    return Waehle(Sql::LebenModellIDLetztesBis, {modellID});
}

Auswahl DBSelDokuModellIDListe(const QString &modellID)
{
    return Waehle(Sql::DokuModellIDListe, {modellID});
}

// Decoder functions are found by their own ID or by model.
Auswahl DBSelFunktionenID(const QString &id)
{
    return Waehle(Sql::FunktionenID, {id});
}

Auswahl DBSelFunktionenModellID(const QString &modellID)
{
    return Waehle(Sql::FunktionenModellID, {modellID});
}

Auswahl DBSelFunktionenModellIDFunktion(const QString &modellID)
{
    return Waehle(Sql::FunktionenModellIDFunktion, {modellID});
}

Auswahl DBSelZugbildungID(const QString &id)
{
    return Waehle(Sql::ZugbildungID, {id});
}

Auswahl DBSelZugbildungModellID(const QString &modellID)
{
    return Waehle(Sql::ZugbildungModellID, {modellID});
}

// Bound to a train, not to a row ID.
Auswahl DBSelZugbildungZugID(const QString &zug)
{
    return Waehle(Sql::ZugbildungZugID, {zug});
}

} // namespace DBInterface
