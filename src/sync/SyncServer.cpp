// The sync server's sockets.
#include "SyncServer.h"

#include "core/Debug.h"

#include <QTcpSocket>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace SyncHttp {

namespace {

void Schliesse(QTcpSocket *socket)
{
    socket->abort();
    socket->deleteLater();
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

Server::Server(Verarbeitung verarbeitung, QObject *parent)
    : QObject(parent), m_verarbeitung(std::move(verarbeitung))
{
    m_server.setMaxPendingConnections(MaxVerbindungen);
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

void Server::stoppe()
{
    m_server.close();
}

void Server::neueVerbindungen()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        const QHostAddress peer = socket->peerAddress();
        if (m_offen >= MaxVerbindungen || !(m_peerPruefung && m_peerPruefung(peer))) {
            if (m_offen < MaxVerbindungen && !m_gemeldet.contains(PeerName(peer))) {
                m_gemeldet.insert(PeerName(peer));
                Debug::SchreibeDebug(u"Sync server: refused the peer "_s + PeerName(peer));
            }
            Schliesse(socket);
            continue;
        }
        nimmAn(socket);
    }
}

void Server::nimmAn(QTcpSocket *socket)
{
    ++m_offen;
    auto *anfrage = new Anfrage;
    auto *stille = new QTimer(socket);
    stille->setSingleShot(true);
    stille->start(m_stilleMs);
    connect(stille, &QTimer::timeout, socket, [socket] { Schliesse(socket); });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, anfrage, stille] {
        stille->start(m_stilleMs);
        lies(socket, anfrage);
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QObject::destroyed, this, [this, anfrage] {
        --m_offen;
        delete anfrage;
    });
}

void Server::lies(QTcpSocket *socket, Anfrage *anfrage)
{
    if (anfrage->stand() != Anfrage::Stand::Unvollstaendig) {
        socket->readAll(); // after the request nothing more is read
        return;
    }
    switch (anfrage->fuettere(socket->readAll())) {
    case Anfrage::Stand::Unvollstaendig:
        return;
    case Anfrage::Stand::Abgewiesen:
        Schliesse(socket);
        return;
    case Anfrage::Stand::Fertig:
        break;
    }
    antworte(socket, *anfrage);
}

void Server::antworte(QTcpSocket *socket, const Anfrage &anfrage)
{
    if (m_beschaeftigt) {
        // A command is running and let events through: this request waits for its end.
        QTimer::singleShot(10, socket, [this, socket, &anfrage] { antworte(socket, anfrage); });
        return;
    }
    std::optional<QByteArray> koerper;
    if (anfrage.methode() == Methode::Get) {
        koerper = FehlerSeite().toUtf8();
    } else if (m_verarbeitung) {
        m_beschaeftigt = true;
        koerper = m_verarbeitung(anfrage.text(), PeerName(socket->peerAddress()));
        m_beschaeftigt = false;
    }
    if (!koerper) {
        Schliesse(socket);
        return;
    }
    socket->write(Antwort(*koerper));
    socket->disconnectFromHost(); // sends what is written, then closes
}

} // namespace SyncHttp
