// The six menu handlers that switch the open collection: a new or existing
// local file, a new or existing cubeSQL or PostgreSQL database. Thin over
// db/DatenbankWechsel: they ask for the file or the server, show the copy
// question, and leave the work and its failure handling to the db layer.
#pragma once

#include "ServerEingabe.h"
#include "sql/Connection.h"

#include <functional>
#include <optional>

class MenuHandlers;
class QWidget;

namespace DatenbankWechselAktionen {

// The windows these handlers need from elsewhere; each may stay unset.
struct Fenster {
    // Closes the open windows before a switch (app.FensterSchliessen).
    std::function<void()> schliessen;
    // Refreshes the main window's list, creating the window when closed.
    std::function<void()> hauptfensterAktualisieren;
    // The server-input dialog: the entered settings, nothing on Cancel.
    std::function<std::optional<ServerSettings>(const ServerSettings &start)> serverEingabe = &ServerEingabe::Frage;
};
// Sets the windows; the server values typed so far are forgotten.
void SetzeFenster(Fenster fenster);

bool _LokalNeu_Action();
bool _LokalOeffnen_Action();
bool _RealServerNeu_Action();
bool _RealServerOeffnen_Action();
bool _PostgreSQLNeu_Action();
bool _PostgreSQLOeffnen_Action();

// Binds the six handlers to their menu items ("LokalNeu" ...).
void Binde(MenuHandlers &handlers);

} // namespace DatenbankWechselAktionen
