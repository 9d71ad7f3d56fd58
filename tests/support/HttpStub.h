// A small HTTP server on 127.0.0.1 for tests that download. It lives on the
// test's own thread and event loop: a test starts a request and waits with
// QTest::qWaitFor (which runs even after an earlier test quit the event loop,
// unlike QSignalSpy::wait) while the stub answers. Each path gets its
// chosen answer (the query does not matter); an unknown path gets 404. Every connection carries one
// request and is closed after the answer.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QUrl>

#include <utility>

class QTcpSocket;

class HttpStub : public QObject
{
public:
    using Header = std::pair<QByteArray, QByteArray>;

    // What the stub got: the request line, the headers as sent and the body.
    struct Request {
        QByteArray method;
        QByteArray path; // with its query, as in the request line
        QList<Header> headers;
        QByteArray body;
        QByteArray header(const QByteArray &name) const; // first of that name, ignoring case
    };

    // Listens on a free port of 127.0.0.1 at once; isListening() tells whether it could.
    explicit HttpStub(QObject *parent = nullptr);
    ~HttpStub() override;

    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>" + path.
    QUrl url(const QByteArray &path) const;

    // The answer for path: status, body (with its Content-Length) and further headers.
    void respond(const QByteArray &path, int status, const QByteArray &body, const QList<Header> &headers = {});
    // A redirect to target (another path of the stub, a file: URL, anything) in the Location header.
    void redirect(const QByteArray &path, const QUrl &target, int status = 302);
    // Status 200 and a body that never ends: chunk after chunk while the client
    // reads, until it disconnects or cap bytes have gone out (then the stub closes).
    void endless(const QByteArray &path, const QByteArray &chunk = QByteArray(64 * 1024, 'x'),
                 qint64 cap = qint64(256) * 1024 * 1024);
    // Accepts the request and then sends nothing, or only the headers of a
    // 200 answer announcing a body that never comes.
    void stall(const QByteArray &path, bool sendHeaders = false);

    // Every request received so far, in order.
    const QList<Request> &requests() const { return m_requests; }
    // Body bytes sent so far for path (for an endless answer: how far the client read).
    qint64 bodyBytesSent(const QByteArray &path) const { return m_sent.value(path); }

private:
    enum class Kind { Fixed, Endless, Stall };
    struct Answer {
        Kind kind = Kind::Fixed;
        int status = 200;
        QList<Header> headers;
        QByteArray body; // the body, or the endless body's chunk
        qint64 cap = 0;
        bool sendHeaders = false;
    };
    struct Pending {
        QByteArray buffer;
        QByteArray path; // set once the request is answered
        qint64 left = 0; // endless: bytes still allowed
    };

    void accept();
    void read(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);
    void refill(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
    QHash<QTcpSocket *, Pending> m_pending;
    QHash<QByteArray, qint64> m_sent;
    QList<Request> m_requests;
};
