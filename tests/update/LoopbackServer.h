// A web server on 127.0.0.1 for the update tests: answers each path with a
// chosen status, body and declared length, can stop sending after some bytes
// (stall) or drop the connection, and counts the requests.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

struct TestAntwort {
    int status = 200;
    QByteArray body;
    qint64 laenge = -1;   // declared Content-Length; -1: the body's size
    qint64 abbruch = -1;  // after this many body bytes: stop (stall) or drop
    bool trennen = false; // drop the connection at the stop instead of stalling
};

class LoopbackServer : public QObject
{
public:
    LoopbackServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Lies(socket); });
        });
    }
    QString Adresse() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    void Setze(const QString &pfad, const TestAntwort &antwort) { m_antworten.insert(pfad, antwort); }
    int Anfragen(const QString &pfad) const { return m_anfragen.value(pfad); }

private:
    void Lies(QTcpSocket *socket)
    {
        m_puffer[socket] += socket->readAll();
        const QByteArray &puffer = m_puffer[socket];
        if (!puffer.contains("\r\n\r\n"))
            return;
        const QString pfad = QString::fromLatin1(puffer.split(' ').value(1));
        ++m_anfragen[pfad];
        const TestAntwort a = m_antworten.value(pfad, TestAntwort{404, "Not Found"});
        const qint64 laenge = a.laenge < 0 ? a.body.size() : a.laenge;
        socket->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Length: "
                      + QByteArray::number(laenge) + "\r\nConnection: close\r\n\r\n");
        socket->write(a.abbruch < 0 ? a.body : a.body.left(a.abbruch));
        if (a.abbruch >= 0 && !a.trennen)
            return; // stalls: the connection stays open, silent
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QString, TestAntwort> m_antworten;
    QHash<QString, int> m_anfragen;
    QHash<QTcpSocket *, QByteArray> m_puffer;
};
