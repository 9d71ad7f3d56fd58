/*
 * Serves canned HTTP answers, one request per connection. accept registers each socket in
 * m_pending and routes reads to read, drained writes to refill and disconnects to cleanup. read
 * collects the head and body within size limits, parses them, records the request and hands it to
 * answer. answer looks up the path without its query: a fixed answer is written and closed, an
 * endless one writes headers and refill tops up the body as it drains, and a stall stays open
 * until the client or the destructor ends it.
 */
#include "HttpStub.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace {

// Largest request head and body the stub reads; more closes the connection.
constexpr qsizetype MaxHead = 64 * 1024;
// 16 MiB; a Content-Length above this aborts before any body is awaited.
constexpr qsizetype MaxBody = 16 * 1024 * 1024;
// An endless body is topped up while less than this waits to go out.
constexpr qint64 Vorrat = 256 * 1024;

// Any code not listed gets the generic phrase "Status"; only the number in the status line carries
// the code.
QByteArray StatusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Kopf(404, {{"Content-Length", "0"}}) gives "HTTP/1.1 404 Not Found\r\nContent-Length:
// 0\r\nConnection: close\r\n\r\n".
QByteArray Kopf(int status, const QList<HttpStub::Header> &headers)
{
    QByteArray kopf = "HTTP/1.1 " + QByteArray::number(status) + ' ' + StatusText(status) + "\r\n";
    for (const auto &[name, wert] : headers)
        kopf += name + ": " + wert + "\r\n";
    return kopf + "Connection: close\r\n\r\n";
}

// The request head up to the empty line: request line and headers; false when malformed.
bool LiesKopf(const QByteArray &kopf, HttpStub::Request &anfrage)
{
    // Splitting on '\n' and trimming each line also removes the '\r'.
    const QList<QByteArray> zeilen = kopf.split('\n');
    const QList<QByteArray> teile = zeilen.value(0).trimmed().split(' ');
    // "GET /a?b=1 HTTP/1.1" has three parts; the version is taken but not checked.
    if (teile.size() != 3)
        return false;
    anfrage.method = teile[0];
    anfrage.path = teile[1];
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QByteArray zeile = zeilen[i].trimmed();
        const qsizetype doppelpunkt = zeile.indexOf(':');
        // Lines without a colon, or with nothing before it, are skipped. Only the first colon
        // splits, so "Host: x:80" keeps "x:80".
        if (doppelpunkt > 0)
            anfrage.headers.append({zeile.left(doppelpunkt).trimmed(), zeile.mid(doppelpunkt + 1).trimmed()});
    }
    return true;
}

// The path of a request target without its query.
QByteArray OhneAbfrage(const QByteArray &ziel)
{
    const qsizetype frage = ziel.indexOf('?');
    // "/f?x=1" gives "/f"; a target without '?' is returned whole.
    return frage < 0 ? ziel : ziel.left(frage);
}

} // namespace

QByteArray HttpStub::Request::header(const QByteArray &name) const
{
    // Names compare ignoring case; the first match wins, and an empty array means no such header.
    for (const auto &[n, wert] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return wert;
    return {};
}

HttpStub::HttpStub(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpStub::accept);
    // Port 0 lets the system pick a free port, which port() reports.
    m_server.listen(QHostAddress::LocalHost, 0);
}

// Each socket is detached first, so abort's disconnected signal cannot call the cleanup lambda and
// remove entries from m_pending while it is being iterated. The sockets are children and are
// deleted with the stub.
HttpStub::~HttpStub()
{
    // Stalled and endless connections end with the stub.
    for (auto it = m_pending.keyBegin(); it != m_pending.keyEnd(); ++it) {
        (*it)->disconnect(this);
        (*it)->abort();
    }
}

bool HttpStub::isListening() const
{
    return m_server.isListening();
}

quint16 HttpStub::port() const
{
    return m_server.serverPort();
}

QUrl HttpStub::url(const QByteArray &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()) + QString::fromLatin1(path));
}

void HttpStub::respond(const QByteArray &path, int status, const QByteArray &body, const QList<Header> &headers)
{
    // A later call for the same path replaces the earlier answer.
    m_answers.insert(path, Answer{Kind::Fixed, status, headers, body});
}

void HttpStub::redirect(const QByteArray &path, const QUrl &target, int status)
{
    // The empty body still gets Content-Length 0 when answered.
    respond(path, status, {}, {{"Location", target.toEncoded()}});
}

void HttpStub::endless(const QByteArray &path, const QByteArray &chunk, qint64 cap)
{
    // An empty chunk would leave refill's loop running forever, since neither the queue nor the
    // remaining count would change.
    Q_ASSERT(!chunk.isEmpty());
    m_answers.insert(path, Answer{Kind::Endless, 200, {{"Content-Type", "application/octet-stream"}}, chunk, cap});
}

void HttpStub::stall(const QByteArray &path, bool sendHeaders)
{
    // Announces 1000000 bytes and sends none, so a client waits for a body that never comes.
    Answer antwort{Kind::Stall, 200, {{"Content-Length", "1000000"}}, {}};
    antwort.sendHeaders = sendHeaders;
    m_answers.insert(path, antwort);
}

void HttpStub::accept()
{
    // Takes every queued connection. The socket becomes a child of the stub and gets its m_pending
    // entry before any data arrives.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        m_pending.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { refill(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void HttpStub::read(QTcpSocket *socket)
{
    Pending &offen = m_pending[socket];
    // A set path marks the request as answered; further bytes are read and discarded.
    if (!offen.path.isNull()) {
        socket->readAll(); // answered already: what else comes is ignored
        return;
    }
    offen.buffer += socket->readAll();
    const qsizetype ende = offen.buffer.indexOf("\r\n\r\n");
    // No blank line yet: wait for more, unless the head already exceeds MaxHead.
    if (ende < 0) {
        if (offen.buffer.size() > MaxHead)
            socket->abort();
        return;
    }
    Request anfrage;
    if (!LiesKopf(offen.buffer.left(ende), anfrage)) {
        socket->abort();
        return;
    }
    // A missing or non-numeric Content-Length reads as 0, meaning no body.
    const qsizetype laenge = anfrage.header("Content-Length").toLongLong();
    if (laenge < 0 || laenge > MaxBody) {
        socket->abort();
        return;
    }
    // With ende at 100 and 120 bytes buffered, 16 body bytes are present; Content-Length 20 waits
    // for another read.
    if (offen.buffer.size() - ende - 4 < laenge)
        return; // the rest of the body is still on its way
    anfrage.body = offen.buffer.mid(ende + 4, laenge);
    offen.buffer.clear();
    // Setting the path before answering is what refill checks before it sends anything.
    offen.path = anfrage.path;
    m_requests.append(anfrage);
    answer(socket, anfrage);
}

void HttpStub::answer(QTcpSocket *socket, const Request &request)
{
    const QByteArray pfad = OhneAbfrage(request.path);
    const auto gefunden = m_answers.constFind(pfad);
    if (gefunden == m_answers.cend()) {
        socket->write(Kopf(404, {{"Content-Length", "0"}}));
        socket->disconnectFromHost();
        return;
    }
    const Answer &antwort = *gefunden;
    switch (antwort.kind) {
    case Kind::Fixed: {
        QList<Header> kopf = antwort.headers;
        kopf.append({"Content-Length", QByteArray::number(antwort.body.size())});
        socket->write(Kopf(antwort.status, kopf) + antwort.body);
        // Counts bytes when they are queued for writing, not when the client has read them.
        m_sent[pfad] += antwort.body.size();
        socket->disconnectFromHost();
        break;
    }
    case Kind::Endless:
        // The byte allowance must be set before refill, which sends nothing while it is 0.
        m_pending[socket].left = antwort.cap;
        socket->write(Kopf(antwort.status, antwort.headers));
        refill(socket);
        break;
    case Kind::Stall:
        // No disconnect here: the connection stays open until the client or the destructor ends
        // it.
        if (antwort.sendHeaders)
            socket->write(Kopf(antwort.status, antwort.headers));
        break;
    }
}

void HttpStub::refill(QTcpSocket *socket)
{
    const auto offen = m_pending.find(socket);
    // Unknown sockets, unanswered requests and spent allowances get nothing.
    if (offen == m_pending.end() || offen->path.isNull() || offen->left <= 0)
        return;
    const QByteArray pfad = OhneAbfrage(offen->path);
    const Answer &antwort = m_answers[pfad];
    if (antwort.kind != Kind::Endless)
        return;
    // Each bytesWritten signal comes back here. With 64 KiB chunks, four are queued before the 256
    // KiB mark stops the loop. The last piece is cut to the remaining allowance: 100 KiB allowed
    // with 64 KiB chunks gives 64, then 36.
    while (socket->bytesToWrite() < Vorrat && offen->left > 0) {
        const QByteArray stueck = antwort.body.left(qsizetype(qMin<qint64>(antwort.body.size(), offen->left)));
        socket->write(stueck);
        offen->left -= stueck.size();
        m_sent[pfad] += stueck.size();
    }
    if (offen->left <= 0)
        socket->disconnectFromHost(); // the safety cap: the client never stopped reading
}
