/*
 * Talks to a sync server over a loopback TCP connection in the companion's way. roh writes raw
 * request pieces and collects every reply byte until the server closes. post wraps a body with
 * PostAnfrage and strips the reply's header. befehl sends one command as a Start post, Content
 * posts and a Finish post. Every wait runs QTest's event loop, so a server in the same thread
 * keeps serving, and each call opens its own connection.
 */
#include "Begleiter.h"

#include <QTcpSocket>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

QByteArray PostAnfrage(const QByteArray &koerper)
{
    // Content-Length counts the body in bytes; a 16-byte body gives "Content-Length: 16", and the
    // empty line ends the header.
    return "POST /sync HTTP/1.1\r\nHost: desktop\r\nContent-Length: "_ba + QByteArray::number(koerper.size())
        + "\r\n\r\n"_ba + koerper;
}

Begleiter::Ergebnis Begleiter::roh(const QList<QByteArray> &stuecke, int wartenMs) const
{
    Ergebnis ergebnis;
    QTcpSocket socket;
    // A set local address decides which peer address the server sees; a null one leaves the choice
    // to the system.
    if (!m_lokal.isNull())
        socket.bind(m_lokal);
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    // If no connection comes within five seconds, the result is empty with geschlossen false.
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000))
        return ergebnis;
    for (const QByteArray &stueck : stuecke) {
        socket.write(stueck);
        // Each piece is fully written, plus a 1 ms pause when there are several, so the server
        // receives the pieces apart.
        QTest::qWaitFor([&] { return socket.bytesToWrite() == 0; }, 5000);
        if (stuecke.size() > 1)
            QTest::qWait(1); // each piece its own segment
    }
    // Reading inside the predicate drains replies while waiting; geschlossen is true only if the
    // server closed within wartenMs.
    ergebnis.geschlossen = QTest::qWaitFor(
        [&] {
            ergebnis.bytes += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        wartenMs);
    // Picks up bytes that arrived after the last poll.
    ergebnis.bytes += socket.readAll();
    return ergebnis;
}

QByteArray Begleiter::post(const QByteArray &koerper) const
{
    const QByteArray antwort = roh({PostAnfrage(koerper)}).bytes;
    // The body starts after the first empty line; a reply without one gives an empty body.
    const qsizetype kopfEnde = antwort.indexOf("\r\n\r\n");
    return kopfEnde < 0 ? QByteArray() : antwort.mid(kopfEnde + 4);
}

QString Begleiter::befehl(const QString &text, int stueck) const
{
    if (post("<KVX><Start></KVX>"_ba) != "<KVX><CNT></KVX>"_ba)
        return u"no start"_s;
    const QByteArray bytes = text.toUtf8();
    // A step of 0 or less sends all in one chunk; qMax keeps the step at least 1. For example, 10
    // bytes with stueck 4 go as 4, 4 and 2, so a UTF-8 character can be split across chunks.
    const qsizetype schritt = stueck > 0 ? stueck : qMax<qsizetype>(1, bytes.size());
    for (qsizetype i = 0; i < bytes.size(); i += schritt)
        if (post("<KVX><Content>"_ba + bytes.mid(i, schritt) + "</KVX>"_ba) != "<KVX><CNT></KVX>"_ba)
            return u"content refused"_s;
    return QString::fromUtf8(post("<KVX><Finish></KVX>"_ba));
}
