// The sync server's sockets: a listening server on all interfaces (IPv4 and
// IPv6) that serves one request per connection and closes it. Only peers of
// the local network are served; a request over a limit, with a method other
// than GET or POST, or silent for too long is closed without a reply.
#pragma once

#include "sync/SyncAnfrage.h"

#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QTcpServer>

#include <functional>
#include <optional>

class QTcpSocket;

namespace SyncHttp {

// Loopback, private and link-local addresses, IPv4-mapped forms included.
bool IstLokalerPeer(const QHostAddress &adresse);
// The address as the command buffer tells peers apart (IPv4-mapped as IPv4).
QString PeerName(const QHostAddress &adresse);

class Server : public QObject
{
    Q_OBJECT

public:
    // The reply body of a POST request (header and body), or nothing to
    // close it without a reply.
    using Verarbeitung = std::function<std::optional<QByteArray>(const QByteArray &anfrage, const QString &peer)>;
    using PeerPruefung = std::function<bool(const QHostAddress &adresse)>;

    static constexpr int MaxVerbindungen = 16;
    static constexpr int StilleMs = 30 * 1000;

    explicit Server(Verarbeitung verarbeitung, QObject *parent = nullptr);

    // Listens on the port on every interface; false with the socket error's
    // number when that fails.
    bool starte(quint16 port, int *fehlerNummer = nullptr);
    void stoppe();
    bool laeuft() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }

    void setzePeerPruefung(PeerPruefung pruefung) { m_peerPruefung = std::move(pruefung); }
    void setzeStille(int ms) { m_stilleMs = ms; }
    // Told the socket error's number when the listening socket fails; it has stopped then.
    void setzeFehlerMeldung(std::function<void(int nummer)> meldung) { m_fehlerMeldung = std::move(meldung); }
    int offeneVerbindungen() const { return m_offen; }

private:
    void neueVerbindungen();
    void nimmAn(QTcpSocket *socket);
    void lies(QTcpSocket *socket, Anfrage *anfrage);
    void antworte(QTcpSocket *socket, const Anfrage &anfrage);

    QTcpServer m_server;
    Verarbeitung m_verarbeitung;
    PeerPruefung m_peerPruefung = IstLokalerPeer;
    std::function<void(int nummer)> m_fehlerMeldung;
    QSet<QString> m_gemeldet; // refused addresses already logged
    int m_offen = 0;
    int m_stilleMs = StilleMs;
    bool m_beschaeftigt = false;
};

} // namespace SyncHttp
