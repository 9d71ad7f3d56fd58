// The loopback HTTP stub the download tests stand on: every kind of answer
// as a client sees it through QNetworkAccessManager, and what the stub records.
#include "HttpStub.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What one finished reply gives the client, so each case compares plain values.
struct Antwort {
    QNetworkReply::NetworkError fehler;
    int status;
    QByteArray inhalt;
    QVariant umleitung;
    QByteArray kopf; // value of the header "X-Stub"
};

// Sends a GET and waits up to 10 s for finished; qWaitFor runs the event loop itself, and the
// unique_ptr deletes the reply on return.
Antwort Hole(QNetworkAccessManager &netz, QNetworkRequest anfrage)
{
    anfrage.setTransferTimeout(300); // ends the stalled answers
    std::unique_ptr<QNetworkReply> antwort(netz.get(anfrage));
    QSignalSpy fertig(antwort.get(), &QNetworkReply::finished);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fertig.isEmpty(); }, 10000)); // runs even after an earlier test quit the loop
    return {antwort->error(), antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            antwort->readAll(), antwort->attribute(QNetworkRequest::RedirectionTargetAttribute),
            antwort->rawHeader("X-Stub")};
}

// kopf and umleitung default to empty, so only the cases that use them name them.
struct Fall {
    const char *name;
    std::function<void(HttpStub &)> einrichten;
    QNetworkRequest::RedirectPolicy umleiten;
    QNetworkReply::NetworkError fehler;
    int status;
    QByteArray inhalt;
    int anfragen; // requests the stub got
    QByteArray kopf = {};
    QUrl umleitung = {};
};

TEST(HttpStubTest, EveryKindOfAnswerReachesTheClient)
{
    using E = QNetworkReply::NetworkError;
    const auto folgen = QNetworkRequest::NoLessSafeRedirectPolicy;
    const QUrl datei = QUrl::fromLocalFile(QStringLiteral("/tmp/bild.jpg"));
    // Unknown paths answer 404 with an empty body; a followed redirect makes 2 requests;
    // ManualRedirectPolicy leaves the 302 and puts the target in RedirectionTargetAttribute; an
    // endless body of "xxxxxxxxxx" stops at its 100000-byte cap; a stall without headers gives
    // status 0 and one after them gives 200.
    const Fall faelle[] = {
        {"chosen answer", [](HttpStub &s) { s.respond("/a", 200, "Inhalt", {{"X-Stub", "ja"}}); }, folgen,
         E::NoError, 200, "Inhalt", 1, "ja"},
        {"error status keeps its body", [](HttpStub &s) { s.respond("/a", 500, "kaputt"); }, folgen,
         E::InternalServerError, 500, "kaputt", 1},
        {"unknown path", [](HttpStub &) {}, folgen, E::ContentNotFoundError, 404, "", 1},
        {"redirect to another path is followed",
         [](HttpStub &s) {
             s.redirect("/a", s.url("/b"));
             s.respond("/b", 200, "Ziel");
         },
         folgen, E::NoError, 200, "Ziel", 2},
        {"redirect to a file names it", [datei](HttpStub &s) { s.redirect("/a", datei); },
         QNetworkRequest::ManualRedirectPolicy, E::NoError, 302, "", 1, {}, datei},
        {"endless body ends at its cap", [](HttpStub &s) { s.endless("/a", "xxxxxxxxxx", 100000); }, folgen,
         E::NoError, 200, QByteArray(100000, 'x'), 1},
        {"stall", [](HttpStub &s) { s.stall("/a"); }, folgen, E::OperationCanceledError, 0, "", 1},
        {"stall after the headers", [](HttpStub &s) { s.stall("/a", true); }, folgen,
         E::OperationCanceledError, 200, "", 1},
    };
    QNetworkAccessManager netz;
    // One network manager serves every case, but each case gets a fresh stub, so its request count
    // starts at zero.
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        HttpStub stub;
        ASSERT_TRUE(stub.isListening());
        fall.einrichten(stub);
        QNetworkRequest anfrage(stub.url("/a?x=1"));
        anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, fall.umleiten);
        const Antwort antwort = Hole(netz, anfrage);
        EXPECT_EQ(antwort.fehler, fall.fehler);
        EXPECT_EQ(antwort.status, fall.status);
        EXPECT_EQ(antwort.inhalt, fall.inhalt);
        EXPECT_EQ(stub.requests().size(), fall.anfragen);
        // The recorded path keeps the query string, "/a?x=1".
        EXPECT_EQ(stub.requests().value(0).path, "/a?x=1");
        EXPECT_EQ(antwort.kopf, fall.kopf);
        EXPECT_EQ(antwort.umleitung.toUrl(), fall.umleitung);
    }
}

TEST(HttpStubTest, RecordsMethodHeadersAndBody)
{
    HttpStub stub;
    stub.respond("/sync", 200, "ok");
    QNetworkAccessManager netz;
    QNetworkRequest anfrage(stub.url("/sync"));
    // The header is looked up below as "x-geraet", so header names compare without case; the body
    // contains an empty CRLF line and must still arrive whole.
    anfrage.setRawHeader("X-Geraet", "Telefon 1");
    anfrage.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain"));
    std::unique_ptr<QNetworkReply> antwort(netz.post(anfrage, QByteArray("Zeile 1\r\n\r\nZeile 2")));
    QSignalSpy fertig(antwort.get(), &QNetworkReply::finished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fertig.isEmpty(); }, 10000));
    EXPECT_EQ(antwort->readAll(), "ok");
    ASSERT_EQ(stub.requests().size(), 1);
    const HttpStub::Request &r = stub.requests().first();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/sync");
    EXPECT_EQ(r.header("x-geraet"), "Telefon 1");
    EXPECT_EQ(r.body, "Zeile 1\r\n\r\nZeile 2");
}

// A client that stops reading an endless body stops the stub long before its cap.
TEST(HttpStubTest, EndlessBodyStopsWhenTheClientLeaves)
{
    HttpStub stub;
    stub.endless("/gross");
    QNetworkAccessManager netz;
    std::unique_ptr<QNetworkReply> antwort(netz.get(QNetworkRequest(stub.url("/gross"))));
    qint64 gelesen = 0;
    // The client reads what arrives and aborts after 1 MiB (1024 * 1024 bytes).
    QObject::connect(antwort.get(), &QNetworkReply::readyRead, [&] {
        gelesen += antwort->readAll().size();
        if (gelesen >= 1024 * 1024)
            antwort->abort();
    });
    QSignalSpy fertig(antwort.get(), &QNetworkReply::finished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fertig.isEmpty(); }, 10000));
    EXPECT_EQ(antwort->error(), QNetworkReply::OperationCanceledError);
    // Two samples 200 ms apart must be equal, which shows the stub stopped sending; everything
    // read was sent, so gesendet is at least gelesen.
    QTest::qWait(200);
    const qint64 gesendet = stub.bodyBytesSent("/gross");
    QTest::qWait(200);
    EXPECT_GE(gesendet, gelesen);
    EXPECT_EQ(stub.bodyBytesSent("/gross"), gesendet); // nothing more goes out
    EXPECT_LT(gesendet, 128 * 1024 * 1024); // the cap is 256 MB; loopback buffers hold tens of MB
}

} // namespace
