// The phone sync: the server the handheld companion talks to, the command
// buffer its chunks fill, and the dispatch of a completed command. One
// companion is served at a time; everything runs on the event loop.
#pragma once

#include <QHostAddress>
#include <QString>

#include <functional>
#include <optional>

namespace SyncHttp {
class Server;
}

namespace SyncDirekt {

// Starts the server on the stored port (restarting it when it listens), or stops it.
void SyncServerRestart(bool starten);

// For the open collection: starts the server when this user switched sync on
// for it on this computer, else stops it. A collection that holds sync on
// while its user has not is said once per run and collection (Hooks().hinweis):
// the server serves anyone on the network, so only the user opens it.
void SyncFuerSammlung();

// One POST request (header and body) as the chunk step takes it: the reply
// body, or nothing to close the connection without a reply.
std::optional<QByteArray> BearbeiteParamter(const QByteArray &anfrage, const QString &peer);

// Carries out one command text; the reply body. A command word that is not
// known, or a command that failed, is answered "<Fehler>".
QString Synchronisiere(const QString &befehl);

// What the program around the sync provides; the application sets them.
struct Dienste {
    // Shows a message to the user (a server that cannot start); else only logged.
    std::function<void(const QString &text)> meldung;
    // Tells the user without holding up the program; else only logged.
    std::function<void(const QString &text)> hinweis;
    // Refreshes the main window after a completed run.
    std::function<void()> nachAbgleich;
    // Which peers are served; the local network unless replaced (tests).
    std::function<bool(const QHostAddress &adresse)> peerPruefung;
};
Dienste &Hooks();

// The server once started, else none (tests ask it for its port).
SyncHttp::Server *Server();

// The port a stored setting gives: its leading number, 8080 when that lies
// outside 1 to 65535.
quint16 PortAusEinstellung(const QString &text);

// "^1" the collection.
QString ResNichtGestartet();

// Forgets the command buffer and the state of the run (tests).
void Vergiss();

} // namespace SyncDirekt
