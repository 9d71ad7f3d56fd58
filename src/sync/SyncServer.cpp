// The sync server's sockets.
#include "SyncServer.h"

#include <QHash>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace SyncHttp {

namespace {

void Schliesse(QTcpSocket *socket)
{
    socket->abort();
    socket->deleteLater();
}

// The last seconds a body's rate is judged on: a share of the header's
// time, so that bytes sent at once cannot keep a connection looking about
// to finish for all the time it may be spared.
qint64 RateFenster(const Grenzen &grenzen)
{
    return grenzen.kopfMs / 4;
}

QHostAddress OhneAbbildung(const QHostAddress &adresse)
{
    bool abgebildet = false;
    const quint32 v4 = adresse.toIPv4Address(&abgebildet);
    return abgebildet && adresse.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress(v4) : adresse;
}

} // namespace

bool IstLokalerPeer(const QHostAddress &adresse)
{
    const QHostAddress a = OhneAbbildung(adresse);
    if (a.isNull())
        return false;
    if (a.isLoopback())
        return true;
    static const QList<QPair<QHostAddress, int>> netze = {
        QHostAddress::parseSubnet(u"10.0.0.0/8"_s),     QHostAddress::parseSubnet(u"172.16.0.0/12"_s),
        QHostAddress::parseSubnet(u"192.168.0.0/16"_s), QHostAddress::parseSubnet(u"169.254.0.0/16"_s),
        QHostAddress::parseSubnet(u"fc00::/7"_s),       QHostAddress::parseSubnet(u"fe80::/10"_s),
    };
    for (const auto &netz : netze)
        if (a.isInSubnet(netz))
            return true;
    return false;
}

QString PeerName(const QHostAddress &adresse)
{
    return OhneAbbildung(adresse).toString();
}

QString PeerSchluessel(const QHostAddress &adresse)
{
    const QHostAddress a = OhneAbbildung(adresse);
    if (a.protocol() != QAbstractSocket::IPv6Protocol)
        return a.toString();
    Q_IPV6ADDR netz = a.toIPv6Address();
    std::fill(std::begin(netz.c) + 8, std::end(netz.c), quint8(0));
    return QHostAddress(netz).toString() + "/64"_L1;
}

Server::Server(Verarbeitung verarbeitung, QObject *parent)
    : QObject(parent), m_verarbeitung(std::move(verarbeitung))
{
    m_server.setMaxPendingConnections(m_grenzen.verbindungen);
    m_uhr.start();
    connect(&m_server, &QTcpServer::newConnection, this, &Server::neueVerbindungen);
    connect(&m_server, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError fehler) {
        m_server.close();
        if (m_fehlerMeldung)
            m_fehlerMeldung(int(fehler));
    });
}

bool Server::starte(quint16 port, int *fehlerNummer)
{
    m_server.close();
    if (m_server.listen(QHostAddress::Any, port))
        return true;
    if (fehlerNummer)
        *fehlerNummer = int(m_server.serverError());
    return false;
}

Server::~Server()
{
    // The sockets go with the listening server after us: their end must not reach us.
    for (const Verbindung &v : m_verbindungen)
        QObject::disconnect(v.socket, nullptr, this, nullptr);
    m_verbindungen.clear();
}

void Server::setzeGrenzen(const Grenzen &grenzen)
{
    m_grenzen = grenzen;
    m_server.setMaxPendingConnections(m_grenzen.verbindungen);
}

void Server::stoppe()
{
    m_server.close();
}

void Server::neueVerbindungen()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        const QHostAddress peer = socket->peerAddress();
        if (!(m_peerPruefung && m_peerPruefung(peer))) {
            m_protokoll.melde(u"Sync server: refused the peer "_s, PeerName(peer));
            Schliesse(socket);
            continue;
        }
        const QString schluessel = PeerSchluessel(peer);
        const bool imTakt = m_takt.oeffnet(schluessel, m_uhr.elapsed(), m_grenzen.oeffnungen, m_grenzen.fensterMs);
        if (!machePlatz(schluessel, imTakt)) {
            Schliesse(socket);
            continue;
        }
        nimmAn(socket);
    }
}

bool Server::machePlatz(const QString &schluessel, bool imTakt)
{
    const auto vonDort = std::count_if(m_verbindungen.cbegin(), m_verbindungen.cend(),
                                       [&schluessel](const Verbindung &v) { return v.schluessel == schluessel; });
    if (vonDort >= m_grenzen.jeAdresse)
        return schliesseEntbehrlichste(schluessel, true);
    if (offeneVerbindungen() < m_grenzen.verbindungen)
        return true;
    if (!imTakt) {
        m_protokoll.melde(u"Sync server: refused a connection of a peer opening them too fast; from "_s, schluessel);
        return false;
    }
    return schliesseEntbehrlichste(schluessel, false);
}

bool Server::verschont(const Verbindung &v) const
{
    if (!v.gelesen)
        return v.seit.elapsed() < m_grenzen.jungMs;
    // About to finish, but no longer than the header's time after the header.
    return v.anfrage.kopfGelesen() && v.seit.elapsed() - v.kopfDa < m_grenzen.kopfMs
        && restzeit(v) < m_grenzen.kopfMs;
}

bool Server::zuegig(const Verbindung &v) const
{
    return v.anfrage.kopfGelesen() && v.anfrage.koerperEmpfangen() > 0
        && v.zufluss.rate(v.seit.elapsed()) >= double(qMax<qint64>(1, m_grenzen.mindestRate));
}

double Server::restzeit(const Verbindung &v) const
{
    // Below the lowest rate of late it ranks with those that never finish.
    if (!zuegig(v))
        return std::numeric_limits<double>::infinity();
    return double(v.anfrage.koerperLaenge() - v.anfrage.koerperEmpfangen()) * 1000.0
        / v.zufluss.rate(v.seit.elapsed());
}

bool Server::stetigerBegleiter(const Verbindung &v) const
{
    return v.schluessel == m_takt.behalten() && zuegig(v);
}

bool Server::schliesseEntbehrlichste(const QString &neu, bool nurVonDort)
{
    QHash<QString, int> jeAdresse;
    for (const Verbindung &v : m_verbindungen)
        ++jeAdresse[v.schluessel];
    // A steady body of the companion's makes way for none but its own address.
    // From the address holding the most, one not spared before one spared,
    // of those one past its grace first, one of the address that last
    // completed a command last, then the one that would take longest; of
    // equals the oldest.
    const Verbindung *wahl = nullptr;
    std::tuple<int, bool, bool, bool, double> wahlRang{0, false, false, false, 0};
    for (const Verbindung &v : m_verbindungen) {
        if (v.phase != Phase::Liest || (nurVonDort && v.schluessel != neu)
            || (v.schluessel != neu && stetigerBegleiter(v)))
            continue;
        const bool schonen = verschont(v);
        const std::tuple<int, bool, bool, bool, double> rang{jeAdresse.value(v.schluessel), !schonen,
                                                             schonen && schonfristUm(v),
                                                             v.schluessel != m_takt.behalten(), restzeit(v)};
        if (wahl && rang <= wahlRang)
            continue;
        wahl = &v;
        wahlRang = rang;
    }
    if (!wahl)
        return false;
    // One spared makes way only for another of its address, one of an
    // address that would still hold fewer, or one of the address that last
    // completed a command; others are refused meanwhile. One still unread
    // also for one of an address that would hold no more: among many
    // addresses all new the oldest newcomer goes, so that such a flood cannot
    // keep another address out. One about to finish, once it has had the
    // grace of a connection just accepted, also for one of an address
    // holding none, so that peers whose bodies only look nearly done cannot
    // keep such an address out while their bytes are still in the window of
    // their rate. Neither holds for the companion's own, the address that
    // last completed a command.
    const bool ungelesenFremd = !wahl->gelesen && wahl->schluessel != m_takt.behalten();
    const int vonNeu = jeAdresse.value(neu);
    const bool vorrang = wahl->schluessel == neu || neu == m_takt.behalten()
        || jeAdresse.value(wahl->schluessel) > vonNeu + (ungelesenFremd ? 0 : 1)
        || (vonNeu == 0 && schonfristUm(*wahl));
    if (verschont(*wahl) && !vorrang) {
        m_protokoll.melde(u"Sync server: refused a connection while all others were new or nearly done; from "_s, neu);
        return false;
    }
    m_protokoll.melde(u"Sync server: dropped a waiting connection to make room; from "_s, wahl->schluessel);
    schliesse(wahl->socket);
    return true;
}

bool Server::schonfristUm(const Verbindung &v) const
{
    return v.gelesen && v.schluessel != m_takt.behalten() && v.seit.elapsed() >= m_grenzen.jungMs;
}

Server::Verbindung *Server::finde(const QTcpSocket *socket)
{
    for (Verbindung &v : m_verbindungen)
        if (v.socket == socket)
            return &v;
    return nullptr;
}

// The connection leaves the count at once, not only when its socket is gone.
void Server::schliesse(QTcpSocket *socket)
{
    m_verbindungen.remove_if([socket](const Verbindung &v) { return v.socket == socket; });
    Schliesse(socket);
}

void Server::nimmAn(QTcpSocket *socket)
{
    Verbindung &v = m_verbindungen.emplace_back();
    v.socket = socket;
    v.adresse = PeerName(socket->peerAddress());
    v.schluessel = PeerSchluessel(socket->peerAddress());
    if (m_grenzen.sendePuffer > 0)
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, m_grenzen.sendePuffer);
    v.seit.start();
    v.frist = new QTimer(socket);
    v.frist->setSingleShot(true);
    v.frist->start(m_grenzen.kopfMs);
    v.stille = new QTimer(socket);
    v.stille->setSingleShot(true);
    v.stille->start(m_grenzen.stilleMs);
    for (QTimer *timer : {v.frist, v.stille})
        connect(timer, &QTimer::timeout, this, [this, socket] { schliesse(socket); });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { lies(socket); });
    // While the reply goes out, each piece the peer takes keeps the connection.
    connect(socket, &QTcpSocket::bytesWritten, v.stille,
            [this, stille = v.stille] { stille->start(m_grenzen.stilleMs); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QObject::destroyed, this, [this, socket] {
        m_verbindungen.remove_if([socket](const Verbindung &v) { return v.socket == socket; });
    });
}

// The body is due by the header's deadline plus its length at the lowest rate
// a companion on a poor network still manages.
void Server::stelleKoerperFrist(Verbindung &v)
{
    const qint64 rate = qMax<qint64>(1, m_grenzen.mindestRate);
    const qint64 faellig = m_grenzen.kopfMs + v.anfrage.koerperLaenge() * 1000 / rate;
    const qint64 rest = faellig - v.seit.elapsed();
    v.frist->start(int(std::clamp<qint64>(rest, 0, std::numeric_limits<int>::max())));
}

void Server::lies(QTcpSocket *socket)
{
    Verbindung *v = finde(socket);
    if (!v || v->phase != Phase::Liest) {
        socket->readAll(); // after the request nothing more is read
        return;
    }
    v->stille->start(m_grenzen.stilleMs);
    const QByteArray bytes = socket->readAll();
    v->gelesen = v->gelesen || !bytes.isEmpty();
    const bool kopfVorher = v->anfrage.kopfGelesen();
    switch (v->anfrage.fuettere(bytes)) {
    case Anfrage::Stand::Unvollstaendig:
        if (!kopfVorher && v->anfrage.kopfGelesen()) {
            v->kopfDa = v->seit.elapsed();
            v->zufluss.beginne(v->kopfDa, RateFenster(m_grenzen));
            stelleKoerperFrist(*v);
        }
        if (v->anfrage.kopfGelesen())
            v->zufluss.notiere(v->seit.elapsed(), v->anfrage.koerperEmpfangen());
        return;
    case Anfrage::Stand::Abgewiesen:
        schliesse(socket);
        return;
    case Anfrage::Stand::Fertig:
        break;
    }
    v->frist->stop();
    v->stille->stop();
    v->phase = Phase::Arbeitet;
    antworte(socket);
}

void Server::antworte(QTcpSocket *socket)
{
    if (m_beschaeftigt) {
        // A command is running and let events through: this request waits for its end.
        QTimer::singleShot(10, socket, [this, socket] { antworte(socket); });
        return;
    }
    Verbindung *v = finde(socket);
    if (!v)
        return;
    std::optional<QByteArray> koerper;
    if (v->anfrage.methode() == Methode::Get) {
        koerper = FehlerSeite().toUtf8();
    } else if (m_verarbeitung) {
        const QByteArray anfrage = v->anfrage.text();
        m_beschaeftigt = true;
        koerper = m_verarbeitung(anfrage, v->adresse);
        m_beschaeftigt = false;
        v = finde(socket); // the command may have let events through
        // Only a command carried out makes its address the companion's;
        // anyone may send a chunk, or one the chunk step cannot read.
        if (v && koerper && BefehlAusgefuehrt(anfrage, *koerper))
            m_takt.behalte(v->schluessel);
    }
    if (!v)
        return;
    if (!koerper) {
        schliesse(socket);
        return;
    }
    v->phase = Phase::Antwortet;
    socket->write(Antwort(*koerper));
    v->stille->start(m_grenzen.stilleMs); // from when the reply is handed over, however long it took to build
    socket->disconnectFromHost();         // sends what is written, then closes
}

} // namespace SyncHttp
