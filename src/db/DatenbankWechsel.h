// Making another database the open collection while the program runs: a new
// or existing local file, a new or existing server database. The windows
// (file and server dialogs, the copy questions, closing and refreshing
// windows) are reached through WechselOberflaeche, so the switch itself runs
// in tests.
//
// A switch that fails leaves the previous database open, with the kind that
// matches it. The previous connection is committed and closed only once the
// new one is ready; both lookup caches and the settings cache are emptied
// and the record-ID counter raised for the new collection on every switch.
#pragma once

#include "db/Arbeitsanzeige.h"
#include "sql/Connection.h"
#include "db/DatenbankKopie.h"

#include <optional>

class WechselOberflaeche : public Arbeitsanzeige
{
public:
    // Closes the open windows before the switch.
    virtual void FensterSchliessen() {}
    // Marks the main window open and refreshes (or re-creates) it.
    virtual void HauptfensterAktualisieren() {}
    // Shows the copy question (up to a server, or down to a local file); the
    // question runs the copy on OK. Nothing when the user declined.
    virtual std::optional<DatenbankKopie::Status> FrageKopie(bool zumServer)
    {
        (void)zumServer;
        return std::nullopt;
    }
};

namespace DatenbankWechsel {

QString ResNoDB(); // "You selected no valid database"

// A new local database at the path the user chose (empty: cancelled).
bool LokalNeu(WechselOberflaeche &ui, const QString &pfad);
// An existing local file the user chose (empty: cancelled).
bool LokalOeffnen(WechselOberflaeche &ui, const QString &pfad, const QString &programmVersion);
// A new database on a server of kind 4 or 5, made from the settings the user entered.
bool ServerNeu(WechselOberflaeche &ui, int kind, const ServerSettings &server, const QString &programmVersion);
// An existing server database.
bool ServerOeffnen(WechselOberflaeche &ui, int kind, const ServerSettings &server, const QString &programmVersion);

// The connection of a server kind (not yet connected).
std::unique_ptr<Connection> ServerVerbindung(int kind, const ServerSettings &server);

} // namespace DatenbankWechsel
