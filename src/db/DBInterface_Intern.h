// Helpers shared by the sources of DBInterface.
#pragma once

#include "db/DBInterface.h"
#include "sql/SqlFilter.h"

#include <QLatin1StringView>

class Connection;

namespace DBInterface::Intern {

// The open connection, or nullptr.
Connection *Verbindung();

// Runs a select on the open connection; nullptr when it fails or none is open.
Auswahl Waehle(const QString &sql, const QVariantList &werte = {});
inline Auswahl Waehle(QLatin1StringView sql, const QVariantList &werte = {})
{
    return Waehle(QString(sql), werte);
}

// Adds (spalte = tag) when the pop-up has a row above the empty one selected;
// the tag is compared as text, as the filtered columns store texts.
void BedingePopup(SqlFilter &filter, QLatin1StringView spalte, const PopupWahl &popup);

// A statement with its bound values.
struct Abfrage {
    QString sql;
    QVariantList werte;
};

// The unfiltered statements of the spare-parts and history evaluations and
// of the category distribution, for measuring them beside their floors.
QLatin1StringView ErsatzteileAuswertungSql();
QLatin1StringView HistorieAuswertungSql();
QLatin1StringView KatVerteilungSql();

// Every caption the model list knows, in catalogue order.
QStringList ModellListenTitel();

// The statement of the model list for its captions and filter bar.
Abfrage ModellListenAbfrage(const QStringList &titelNamen, const ModellListenFilter &filter);

} // namespace DBInterface::Intern
