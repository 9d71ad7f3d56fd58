/*
 * Reaches the global database connection, runs selects on it and turns active pop-ups into
 * equality conditions, for all the DBInterface sources.
 */
#include "DBInterface_Intern.h"

#include "db/Datenbank.h"

namespace DBInterface::Intern {

Connection *Verbindung()
{
    return GlobaleDaten::Datenbank.get();
}

Auswahl Waehle(const QString &sql, const QVariantList &werte)
{
    Connection *db = Verbindung();
    if (!db)
        return nullptr;
    return db->select(sql, werte);
}

void BedingePopup(SqlFilter &filter, QLatin1StringView spalte, const PopupWahl &popup)
{
    // An inactive pop-up leaves the filter unchanged.
    if (popup.aktiv())
        filter.addEquals(spalte, popup.tag.toString());
}

} // namespace DBInterface::Intern

namespace DBInterface {

bool DBAvailAbstract(const RecordSet *auswahl)
{
    return auswahl && auswahl->recordCount() > 0;
}

} // namespace DBInterface
