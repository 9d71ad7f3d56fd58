// The editor's download client against the loopback stub: what each answer
// reports, the limits, and the file it leaves.
#include "HttpStub.h"

#include "modeleditor/BildSocket.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Six stub paths: a 200 and a 404 answer, a redirect to /gut, a redirect to a file URL, a body
// that never ends and an answer that never comes. The first three must end in Fertig with their
// body in the file, the others in Fehler with no file left.
TEST(BildSocketTest, EachAnswerEndsInOneReportAndNoneHangs)
{
    HttpStub stub;
    ASSERT_TRUE(stub.isListening());
    stub.respond("/gut", 200, "PICTURE");
    stub.respond("/fehlt", 404, "missing");
    stub.redirect("/weiter", stub.url("/gut"));
    stub.redirect("/datei", QUrl(u"file:///etc/hostname"_s));
    stub.endless("/ohneende");
    stub.stall("/haengt");
    QTemporaryDir ordner;
    BildSocket socket;
    socket.SetzeGrenzen(256 * 1024, 1000);
    struct Fall {
        const char *pfad;
        int status;   // of a completed download; 0 when it fails
        QByteArray inhalt;
    };
    const std::vector<Fall> faelle = {
        {"/gut", 200, "PICTURE"}, {"/fehlt", 404, "missing"}, {"/weiter", 200, "PICTURE"},
        {"/datei", 0, {}},        {"/ohneende", 0, {}},        {"/haengt", 0, {}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.pfad);
        QSignalSpy fertig(&socket, &BildSocket::Fertig);
        QSignalSpy fehler(&socket, &BildSocket::Fehler);
        const QString datei = ordner.filePath(u"bild.png"_s);
        socket.Lade(stub.url(fall.pfad), datei);
        // Waits up to 10 s for either signal, then 50 ms more, so a second signal sent late still
        // shows up in the count of one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fertig.size() + fehler.size() > 0; }, 10000));
        QTest::qWait(50);
        EXPECT_EQ(fertig.size() + fehler.size(), 1);
        if (fall.status) {
            ASSERT_EQ(fertig.size(), 1);
            // Fertig's second argument is the HTTP status; a 404 still counts as a finished
            // download, with its body in the file.
            EXPECT_EQ(fertig.first().at(1).toInt(), fall.status);
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), fall.inhalt);
        } else {
            EXPECT_EQ(fehler.size(), 1);
            EXPECT_FALSE(QFile::exists(datei));
        }
        EXPECT_FALSE(socket.Laeuft());
    }
    // Bounds the body sent on the endless path by 64 MiB.
    EXPECT_LE(stub.bodyBytesSent("/ohneende"), qint64(64) * 1024 * 1024);
}

// A file, ftp or data address and an http address without a host are refused: Lade reports Fehler
// at once, with no waiting in between, and nothing is left running.
TEST(BildSocketTest, OnlyWebAddressesWithAHostAreFetched)
{
    for (const QString &adresse : {u"file:///etc/hostname"_s, u"ftp://example.org/a.png"_s, u"http:///a.png"_s,
                                   u"data:image/png;base64,AA"_s}) {
        EXPECT_FALSE(BildSocket::Erlaubt(QUrl(adresse))) << adresse.toStdString();
        BildSocket socket;
        QSignalSpy fehler(&socket, &BildSocket::Fehler);
        socket.Lade(QUrl(adresse), QString());
        EXPECT_EQ(fehler.size(), 1);
        EXPECT_FALSE(socket.Laeuft());
    }
    EXPECT_TRUE(BildSocket::Erlaubt(QUrl(u"https://example.org/a.png"_s)));
}

TEST(BildSocketTest, AbortDeletesTheFileAndReportsNothing)
{
    HttpStub stub;
    stub.stall("/haengt", true);
    QTemporaryDir ordner;
    BildSocket socket;
    QSignalSpy fertig(&socket, &BildSocket::Fertig);
    QSignalSpy fehler(&socket, &BildSocket::Fehler);
    const QString datei = ordner.filePath(u"bild.png"_s);
    socket.Lade(stub.url("/haengt"), datei);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stub.requests().isEmpty(); }, 5000));
    // The file is already there once the request has reached the stub, before any answer;
    // Abbrechen must delete it and emit neither signal, checked after 50 ms.
    EXPECT_TRUE(QFile::exists(datei));
    socket.Abbrechen();
    QTest::qWait(50);
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_EQ(fertig.size() + fehler.size(), 0);
}

} // namespace
