// The sync server's sockets: a listening server on all interfaces (IPv4 and
// IPv6) that serves one request per connection and closes it. Only peers of
// the local network are served; a request over a limit, with a method other
// than GET or POST, silent for too long or slower than its deadline allows
// is closed without a reply, and so is a reply its peer stops reading.
// Slow peers cannot lock the companion out: each address holds a few
// connections at most, and when all are taken a new connection pushes out
// one still being read, from the address holding the most connections the
// one that at its rate of the last few seconds would take longest to
// finish: one that has sent no header or no body yet, or whose body has
// lately come slower than the lowest rate, first (a body sent at once but
// for its last bytes, which then trickle, is slow whatever its average),
// then a large body coming slowly. A connection just accepted and not read
// from yet, or one about to finish at that rate (for no longer than the
// header's time after its header), goes only when no other can, and then
// only for a newcomer of its own address, of one holding fewer, or of the
// address that last completed a command (a "<Finish>" whose command was
// carried out; the acknowledgement of a chunk does not count); one unread
// also for a newcomer of an address holding no more, the oldest first and
// the last completing address's own last, so that many addresses all opening
// anew cannot keep another out; one about to finish, once past the grace of
// a connection just accepted, also for a newcomer of an address holding
// none, and such a one before any other spared, but not the last completing
// address's own. Any other newcomer is refused meanwhile. So a short request
// at the local network's speed is read and answered before any of them. A
// connection of the address that last completed a command whose body keeps
// at least the lowest rate over the last seconds is not pushed out for a
// newcomer of another address, however long its body. A request whose
// command runs or whose reply is being sent is never pushed out; nor may an
// address that opens connections too fast push out anyone else's,
// and the address that last completed a command keeps its count of
// openings however many others come. Connections and openings are counted
// per address, of IPv6 per /64 network.
#pragma once

#include "sync/SyncAnfrage.h"
#include "sync/SyncPeerGrenzen.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <functional>
#include <list>
#include <optional>

class QTcpSocket;
class QTimer;

namespace SyncHttp {

// Loopback, private and link-local addresses, IPv4-mapped forms included.
bool IstLokalerPeer(const QHostAddress &adresse);
// The address as the command buffer tells peers apart (IPv4-mapped as IPv4).
QString PeerName(const QHostAddress &adresse);
// The address as the server counts connections and openings: IPv6 by its
// /64 network, as one host may take any number of addresses of it.
QString PeerSchluessel(const QHostAddress &adresse);

// The server's limits. It holds verbindungen connections at once, jeAdresse
// of them from one address. The header must be complete within kopfMs of
// the connection; the body by then plus its length at mindestRate; and no
// byte read, nor of the reply written, for stilleMs closes the connection at
// any time (not while the command runs). An address that opens more than
// oeffnungen connections within fensterMs pushes out no one else's. A
// connection accepted less than jungMs ago and not read from yet, or whose
// request would be complete within kopfMs at its rate of the last quarter
// of kopfMs (at least mindestRate) and whose header came less than kopfMs
// ago, is pushed out only when no other can go, and then not for just any
// newcomer. One of the address that last completed a command whose body
// keeps to mindestRate is not pushed out for another address's newcomer.
struct Grenzen {
    int verbindungen = 16;
    int jeAdresse = 4;
    int kopfMs = 10 * 1000;
    qint64 mindestRate = 16 * 1024; // bytes per second
    int stilleMs = 30 * 1000;
    int oeffnungen = 8;
    int fensterMs = 1000;
    int jungMs = 250; // long enough for a request to arrive on a local network, short enough
                      // that a steady stream of silent openings cannot keep every connection young
    int sendePuffer = 0; // the system's send buffer of a connection in bytes; 0 leaves it to the system (tests)
};

class Server : public QObject
{
    Q_OBJECT

public:
    // The reply body of a POST request (header and body), or nothing to
    // close it without a reply. A reply other than FehlerAntwort to a
    // "<Finish>" tells that its command was carried out.
    using Verarbeitung = std::function<std::optional<QByteArray>(const QByteArray &anfrage, const QString &peer)>;
    using PeerPruefung = std::function<bool(const QHostAddress &adresse)>;

    explicit Server(Verarbeitung verarbeitung, QObject *parent = nullptr);
    ~Server() override;

    // Listens on the port on every interface; false with the socket error's
    // number when that fails.
    bool starte(quint16 port, int *fehlerNummer = nullptr);
    void stoppe();
    bool laeuft() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }

    void setzePeerPruefung(PeerPruefung pruefung) { m_peerPruefung = std::move(pruefung); }
    // For connections accepted from now on.
    void setzeGrenzen(const Grenzen &grenzen);
    // Told the socket error's number when the listening socket fails; it has stopped then.
    void setzeFehlerMeldung(std::function<void(int nummer)> meldung) { m_fehlerMeldung = std::move(meldung); }
    int offeneVerbindungen() const { return int(m_verbindungen.size()); }

private:
    enum class Phase {
        Liest,     // the request is arriving
        Arbeitet,  // the request is complete and waits for its reply
        Antwortet, // the reply is being sent
    };
    struct Verbindung {
        QTcpSocket *socket = nullptr;
        QString adresse;
        QString schluessel; // as connections are counted
        QElapsedTimer seit; // accepted
        qint64 kopfDa = 0;  // ms after that the header was complete
        QTimer *frist = nullptr;
        QTimer *stille = nullptr;
        Anfrage anfrage;
        Phase phase = Phase::Liest;
        bool gelesen = false; // bytes have come
        Zufluss zufluss;      // of the body, once the header is complete
    };

    void neueVerbindungen();
    // Makes room for a connection from that address (its key); false when none can go.
    bool machePlatz(const QString &schluessel, bool imTakt);
    // Whether its body has begun and come at least at the lowest rate over
    // the last seconds.
    bool zuegig(const Verbindung &v) const;
    // How long (ms) the request still takes at the rate its body has come
    // over the last seconds; infinite unless zuegig.
    double restzeit(const Verbindung &v) const;
    // Of the address that last completed a command, and zuegig: not pushed
    // out for a newcomer of another address, however long its body.
    bool stetigerBegleiter(const Verbindung &v) const;
    // Closes the reading connection that is needed least to make room for
    // one from the address key neu (of that address only, with nurVonDort);
    // false when none may go.
    bool schliesseEntbehrlichste(const QString &neu, bool nurVonDort);
    // Not read from yet but accepted only just, or about to finish: spared
    // while others can go.
    bool verschont(const Verbindung &v) const;
    // Read from, accepted longer ago than a new connection is spared, and not
    // of the address that last completed a command: when spared as about to
    // finish, it makes way for a newcomer of an address holding none.
    bool schonfristUm(const Verbindung &v) const;
    void nimmAn(QTcpSocket *socket);
    Verbindung *finde(const QTcpSocket *socket);
    void schliesse(QTcpSocket *socket);
    void lies(QTcpSocket *socket);
    void stelleKoerperFrist(Verbindung &v);
    void antworte(QTcpSocket *socket);

    QTcpServer m_server;
    Verarbeitung m_verarbeitung;
    PeerPruefung m_peerPruefung = IstLokalerPeer;
    std::function<void(int nummer)> m_fehlerMeldung;
    PeerProtokoll m_protokoll;
    OeffnungsTakt m_takt;
    QElapsedTimer m_uhr;
    std::list<Verbindung> m_verbindungen; // in the order accepted
    Grenzen m_grenzen;
    bool m_beschaeftigt = false;
};

} // namespace SyncHttp
