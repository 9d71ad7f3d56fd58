// A stand-in for the handheld companion over loopback: raw requests in
// pieces, and whole commands as "<Start>", "<Content>" chunks of any size
// and "<Finish>". It waits on the event loop, so a server in the same
// thread keeps working.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

class Begleiter
{
public:
    explicit Begleiter(quint16 port, QHostAddress lokal = {}) : m_port(port), m_lokal(lokal) {}

    struct Ergebnis {
        QByteArray bytes;       // everything received
        bool geschlossen = false; // the server closed the connection
    };
    // Sends the pieces one after the other (each its own write, the next
    // after the previous left), then waits for the server to close.
    Ergebnis roh(const QList<QByteArray> &stuecke, int wartenMs = 5000) const;

    // The body of the reply to a POST with this body; empty when none came.
    QByteArray post(const QByteArray &koerper) const;
    // One command in chunks of that many bytes (all in one when 0); the
    // reply to its "<Finish>".
    QString befehl(const QString &text, int stueck = 0) const;

private:
    quint16 m_port;
    QHostAddress m_lokal;
};

// "POST / HTTP/1.1" with Content-Length and the body.
QByteArray PostAnfrage(const QByteArray &koerper);
