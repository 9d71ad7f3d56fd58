// The server over loopback: exact reply bytes, requests split anywhere, and
// what it closes without a reply.
#include "Begleiter.h"

#include "core/Debug.h"
#include "core/GlobaleDaten.h"

#include "sync/SyncAnfrage.h"
#include "sync/SyncDirekt.h"
#include "sync/SyncServer.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr SyncHttp::Grenzen Standard;

class SyncServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_server = std::make_unique<SyncHttp::Server>([this](const QByteArray &anfrage, const QString &peer) {
            if (m_antwort)
                return std::optional<QByteArray>(m_antwort(anfrage));
            return m_puffer.bearbeite(anfrage, peer, 0, [this](const QString &befehl) {
                m_befehle.append(befehl);
                return u"<KVX>\u00fcber</KVX>"_s;
            });
        });
        ASSERT_TRUE(m_server->starte(0));
    }

    Begleiter begleiter(QHostAddress lokal = {}) const { return Begleiter(m_server->port(), lokal); }

    SyncHttp::BefehlsPuffer m_puffer{1024};
    std::function<QByteArray(const QByteArray &anfrage)> m_antwort; // in place of the chunk step
    QStringList m_befehle;
    std::unique_ptr<SyncHttp::Server> m_server;
};

TEST_F(SyncServerTest, AntwortenByteFuerByte)
{
    const Begleiter b = begleiter();
    const auto get = b.roh({"GET /index.html HTTP/1.1\r\nHost: x\r\n\r\n"_ba});
    const QByteArray seite = SyncHttp::FehlerSeite().toUtf8();
    EXPECT_TRUE(get.geschlossen);
    EXPECT_EQ(get.bytes, "HTTP/1.1 200 N/A\r\nContent-Length: "_ba + QByteArray::number(seite.size()) + "\r\n\r\n"_ba
                             + seite);
    EXPECT_EQ(b.roh({PostAnfrage("<KVX><Start></KVX>"_ba)}).bytes,
              "HTTP/1.1 200 N/A\r\nContent-Length: 16\r\n\r\n<KVX><CNT></KVX>"_ba);
    // Non-ASCII reply: the length counts bytes.
    EXPECT_EQ(b.roh({PostAnfrage("<KVX><Finish></KVX>"_ba)}).bytes,
              "HTTP/1.1 200 N/A\r\nContent-Length: 16\r\n\r\n<KVX>\xC3\xBC" "ber</KVX>"_ba);
    EXPECT_EQ(b.roh({PostAnfrage("<KVX>?</KVX>"_ba)}).bytes,
              "HTTP/1.1 200 N/A\r\nContent-Length: 8\r\n\r\n<Fehler>"_ba);
}

TEST_F(SyncServerTest, ChunksUeberBeliebigeTcpGrenzen)
{
    const Begleiter b = begleiter();
    const QString befehl = u"<SetHistorie><Zeile><id>\u00e4</id></Zeile></SetHistorie>"_s;
    for (int stueck : {0, 1, 7})
        EXPECT_EQ(b.befehl(befehl, stueck), u"<KVX>\u00fcber</KVX>"_s) << stueck;
    // One request written byte by byte.
    QList<QByteArray> bytes;
    const QByteArray start = PostAnfrage("<KVX><Start></KVX>"_ba);
    for (char c : start)
        bytes.append(QByteArray(1, c));
    EXPECT_TRUE(b.roh(bytes).bytes.endsWith("<KVX><CNT></KVX>"));
    EXPECT_EQ(m_befehle, QStringList(3, befehl));
}

TEST_F(SyncServerTest, SchliesstOhneAntwortUndLaesstDenPufferInRuhe)
{
    const Begleiter b = begleiter();
    b.befehl(u"<TesteVerbindung></TesteVerbindung>"_s);
    b.post("<KVX><Start></KVX>"_ba);
    b.post("<KVX><Content>halb</KVX>"_ba);
    m_server->setzeGrenzen({.stilleMs = 300});
    const QByteArray post = PostAnfrage("<KVX><Content>stoer</KVX>"_ba);
    const struct {
        const char *name;
        QList<QByteArray> stuecke;
    } faelle[] = {
        {"HEAD", {"HEAD / HTTP/1.1\r\n\r\n"_ba}},
        {"PUT", {"PUT / HTTP/1.1\r\nContent-Length: 30\r\n\r\n<KVX><Content>stoer</KVX>"_ba}},
        {"garbage", {"\x16\x03\x01\x02\x00\r\n\r\n"_ba}},
        {"header too long", {"POST / HTTP/1.1\r\n"_ba + QByteArray(SyncHttp::MaxKopf, 'x')}},
        {"slow", {post.left(20)}},
        {"body missing", {post.left(post.size() - 3)}},
    };
    for (const auto &f : faelle) {
        const auto ergebnis = b.roh(f.stuecke, 3000);
        EXPECT_TRUE(ergebnis.geschlossen) << f.name;
        EXPECT_TRUE(ergebnis.bytes.isEmpty()) << f.name;
    }
    EXPECT_EQ(m_puffer.inhalt(), "halb"_ba);
    EXPECT_EQ(m_befehle.size(), 1);
}

TEST_F(SyncServerTest, EinBefehlLaeuftNurEinmal)
{
    const Begleiter b = begleiter();
    EXPECT_EQ(b.befehl(u"<SetModelle><Zeile><ID>m1</ID></Zeile></SetModelle>"_s, 9), u"<KVX>\u00fcber</KVX>"_s);
    // The companion's retry of the finish, and a piece without a start.
    EXPECT_EQ(b.post("<KVX><Finish></KVX>"_ba), "<Fehler>"_ba);
    EXPECT_EQ(b.post("<KVX><Content><GetModelle></GetModelle></KVX>"_ba), "<Fehler>"_ba);
    EXPECT_EQ(b.post("<KVX><Finish></KVX>"_ba), "<Fehler>"_ba);
    // A command that outgrew its limit: the piece too many is closed without
    // a reply, and the finish runs no part of it.
    EXPECT_EQ(b.post("<KVX><Start></KVX>"_ba), "<KVX><CNT></KVX>"_ba);
    EXPECT_EQ(b.post("<KVX><Content><SetModelle>"_ba + QByteArray(900, 'x') + "</KVX>"_ba), "<KVX><CNT></KVX>"_ba);
    EXPECT_TRUE(b.post("<KVX><Content>"_ba + QByteArray(200, 'x') + "</KVX>"_ba).isEmpty());
    EXPECT_EQ(b.post("<KVX><Content></SetModelle></KVX>"_ba), "<Fehler>"_ba);
    EXPECT_EQ(b.post("<KVX><Finish></KVX>"_ba), "<Fehler>"_ba);
    EXPECT_EQ(m_befehle, QStringList{u"<SetModelle><Zeile><ID>m1</ID></Zeile></SetModelle>"_s});
    EXPECT_EQ(b.befehl(u"<TesteVerbindung></TesteVerbindung>"_s), u"<KVX>\u00fcber</KVX>"_s);
}

// A peer that sends its request a byte (or a piece of that size) at each
// beat from an address of its own.
class Rinnsal
{
public:
    Rinnsal(quint16 port, const QString &adresse, const QByteArray &daten, int taktMs, qsizetype sofort = 0,
            qsizetype stueck = 1)
        : m_daten(daten), m_gesendet(sofort)
    {
        m_socket.bind(QHostAddress(adresse));
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 5000));
        m_socket.write(m_daten.left(sofort));
        QObject::connect(&m_takt, &QTimer::timeout, [this, stueck] {
            if (m_gesendet >= m_daten.size())
                return;
            m_socket.write(m_daten.mid(m_gesendet, stueck));
            m_gesendet += stueck;
        });
        m_takt.start(taktMs);
    }
    bool offen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    QByteArray antwort() { return m_socket.readAll(); }

private:
    QTcpSocket m_socket;
    QTimer m_takt;
    QByteArray m_daten;
    qsizetype m_gesendet;
};

TEST_F(SyncServerTest, LangsamePeersSperrenDenBegleiterNichtAus)
{
    std::vector<std::unique_ptr<Rinnsal>> rinnsale;
    for (int i = 0; i < Standard.verbindungen; ++i)
        rinnsale.push_back(std::make_unique<Rinnsal>(m_server->port(), u"127.0.0.%1"_s.arg(10 + i),
                                                     PostAnfrage("<KVX><Start></KVX>"_ba), 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server->offeneVerbindungen() == Standard.verbindungen; }));
    QTest::qWait(150); // each has sent its first byte: none is spared as just accepted
    EXPECT_EQ(begleiter().befehl(u"<TesteVerbindung></TesteVerbindung>"_s), u"<KVX>\u00fcber</KVX>"_s);
    // The companion's first request pushed out the oldest waiting peer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rinnsale[0]->offen(); }, 2000));
    EXPECT_TRUE(rinnsale.back()->offen());

    // Once an address holds the most, its new connections push out its own oldest.
    const auto vonEinerAdresse = [this](int anzahl) {
        std::vector<std::unique_ptr<Rinnsal>> rinnsale;
        for (int i = 0; i < anzahl; ++i)
            rinnsale.push_back(std::make_unique<Rinnsal>(m_server->port(), u"127.0.0.99"_s,
                                                         PostAnfrage("<KVX><Start></KVX>"_ba), 100));
        return rinnsale;
    };
    auto eineAdresse = vonEinerAdresse(4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !eineAdresse[0]->offen() && !eineAdresse[1]->offen(); }, 2000));
    EXPECT_TRUE(eineAdresse[2]->offen() && eineAdresse[3]->offen());
    for (std::size_t i = 2; i < rinnsale.size(); ++i)
        EXPECT_TRUE(rinnsale[i]->offen()) << i;

    // And it holds a few at most, also when there is room.
    rinnsale.clear();
    eineAdresse.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server->offeneVerbindungen() == 0; }));
    eineAdresse = vonEinerAdresse(Standard.jeAdresse + 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !eineAdresse[0]->offen(); }, 2000));
    for (int i = 1; i <= Standard.jeAdresse; ++i)
        EXPECT_TRUE(eineAdresse[i]->offen()) << i;
}

TEST_F(SyncServerTest, EineAnfrageHatEineGesamtfrist)
{
    // 300 ms for the header, then 20 bytes a second for the body; silence alone would wait a minute.
    m_server->setzeGrenzen({.kopfMs = 300, .mindestRate = 20, .stilleMs = 60000});
    const QByteArray start = PostAnfrage("<KVX><Start></KVX>"_ba);
    const QByteArray kopfLaenge = start.left(start.indexOf("\r\n\r\n") + 4);
    QElapsedTimer uhr;
    uhr.start();
    // The body of 18 bytes is due 1.2 s after the connection.
    Rinnsal kopf(m_server->port(), u"127.0.0.2"_s, start, 20);                      // header in 1.1 s
    Rinnsal zaeh(m_server->port(), u"127.0.0.3"_s, start, 150, kopfLaenge.size());  // body in 2.7 s
    Rinnsal zuegig(m_server->port(), u"127.0.0.4"_s, start, 20, kopfLaenge.size()); // body in 0.4 s
    EXPECT_TRUE(QTest::qWaitFor([&] { return !kopf.offen(); }, 5000));
    EXPECT_LT(uhr.elapsed(), 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !zaeh.offen(); }, 5000));
    EXPECT_LT(uhr.elapsed(), 2500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !zuegig.offen(); }, 5000));
    EXPECT_TRUE(zuegig.antwort().endsWith("<KVX><CNT></KVX>"));
    EXPECT_TRUE(kopf.antwort().isEmpty());
    EXPECT_TRUE(zaeh.antwort().isEmpty());
}

// A connection from an address of its own that sends nothing.
std::unique_ptr<QTcpSocket> Stumm(quint16 port, const QString &adresse)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->bind(QHostAddress(adresse));
    socket->connectToHost(QHostAddress::LocalHost, port);
    return socket;
}

// Silent connections from so many addresses of 127.0.x.y, one each, opened
// twenty at a time.
std::vector<std::unique_ptr<QTcpSocket>> Menge(quint16 port, int anzahl)
{
    std::vector<std::unique_ptr<QTcpSocket>> menge;
    for (int i = 0; i < anzahl; ++i) {
        menge.push_back(Stumm(port, u"127.0.%1.%2"_s.arg(1 + i / 200).arg(1 + i % 200)));
        if (i % 20 == 19)
            QTest::qWaitFor([&] { return menge.back()->state() != QAbstractSocket::ConnectingState; });
    }
    return menge;
}

qsizetype Offen(const std::vector<std::unique_ptr<QTcpSocket>> &sockets)
{
    return std::count_if(sockets.cbegin(), sockets.cend(), [](const auto &socket) {
        return socket->state() == QAbstractSocket::ConnectedState;
    });
}

// Peers on 127.0.0.2 and the addresses after it (past 127.0.0.251 on to
// 127.0.1.2 and on) that keep opening connections, one at each beat, and
// send nothing on them.
class Flut
{
public:
    Flut(const SyncHttp::Server &server, int taktMs, int adressen = 4)
    {
        QObject::connect(&m_takt, &QTimer::timeout, [this, &server, adressen] {
            const auto nummer = m_sockets.size() % adressen;
            m_sockets.push_back(Stumm(server.port(), u"127.0.%1.%2"_s.arg(nummer / 250).arg(2 + nummer % 250)));
            m_hoechstens = std::max(m_hoechstens, server.offeneVerbindungen());
        });
        m_takt.start(taktMs);
    }
    // The most connections the server held at once.
    int hoechstens() const { return m_hoechstens; }

private:
    QTimer m_takt;
    std::vector<std::unique_ptr<QTcpSocket>> m_sockets;
    int m_hoechstens = 0;
};

QByteArray LaengeAlsAntwort(const QByteArray &anfrage)
{
    return "<KVX>"_ba + QByteArray::number(anfrage.size()) + "</KVX>"_ba;
}

// In place of the chunk step, of any size and with no owner of a command:
// "<Fehler>" to what it cannot read, a chunk acknowledged, and a "<Finish>"
// answered as a command carried out.
QByteArray Quittung(const QByteArray &anfrage)
{
    switch (SyncHttp::LeseChunk(anfrage).art) {
    case SyncHttp::ChunkArt::Fehler:
        return SyncHttp::FehlerAntwort;
    case SyncHttp::ChunkArt::Finish:
        return "<KVX>fertig</KVX>"_ba;
    default:
        return "<KVX><CNT></KVX>"_ba;
    }
}

TEST_F(SyncServerTest, EineFlutDraengtDenUploadNichtHinaus)
{
    m_antwort = LaengeAlsAntwort;
    m_server->setzeGrenzen({.kopfMs = 1000, .mindestRate = 512 * 1024});
    const QByteArray upload = PostAnfrage("<KVX><Content>"_ba + QByteArray(4 * 1024 * 1024, 'u') + "</KVX>"_ba);
    Rinnsal companion(m_server->port(), u"127.0.0.1"_s, upload, 20, 0, 64 * 1024); // 4 MB in 1.3 s
    Flut flut(*m_server, 10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !companion.offen(); }, 10000));
    EXPECT_EQ(companion.antwort(), SyncHttp::Antwort(LaengeAlsAntwort(upload)));
    EXPECT_EQ(flut.hoechstens(), Standard.verbindungen);
    // The flood goes on, and the companion's next request comes through.
    const QByteArray start = "<KVX><Start></KVX>"_ba;
    EXPECT_EQ(begleiter().post(start), LaengeAlsAntwort(PostAnfrage(start)));
}

TEST_F(SyncServerTest, WerZuSchnellOeffnetDraengtNiemandenHinaus)
{
    m_server->setzeGrenzen({.oeffnungen = 2});
    std::vector<std::unique_ptr<QTcpSocket>> voll;
    for (int i = 0; i < Standard.verbindungen; ++i)
        voll.push_back(Stumm(m_server->port(), u"127.0.0.%1"_s.arg(2 + i % 4)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server->offeneVerbindungen() == Standard.verbindungen; }));
    // Two a second push out the others' idle connections; the third is refused.
    std::vector<std::unique_ptr<QTcpSocket>> schnell;
    for (int i = 0; i < 3; ++i)
        schnell.push_back(Stumm(m_server->port(), u"127.0.0.6"_s));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Offen(voll) <= Standard.verbindungen - 2 && Offen(schnell) == 2; }));
    QTest::qWait(100);
    EXPECT_EQ(Offen(voll), Standard.verbindungen - 2);
    EXPECT_EQ(Offen(schnell), 2);
    EXPECT_EQ(m_server->offeneVerbindungen(), Standard.verbindungen);
}

// A peer that keeps a connection from its address busy: the header of a
// body (of the largest length unless told) and the first bytes of it, then
// the body at a steady rate (none with 0). It opens a new connection once
// the server has closed its own, at its next beat or at once, and with
// erneuernMs also at that beat, before the server would close it.
class Belagerer
{
public:
    struct Art {
        qsizetype jeTakt = 0;
        int erneuernMs = 0;
        qsizetype sofort = 0; // bytes of the body sent with the header
        bool ohnePause = false;
        qsizetype laenge = SyncHttp::MaxKoerper;
        int taktMs = Takt;
    };
    Belagerer(quint16 port, const QString &adresse, Art art) : m_port(port), m_adresse(adresse), m_art(art)
    {
        QObject::connect(&m_takt, &QTimer::timeout, [this] {
            if (m_socket->state() == QAbstractSocket::UnconnectedState)
                oeffne();
            else if (m_art.jeTakt > 0 && m_socket->state() == QAbstractSocket::ConnectedState)
                m_socket->write(QByteArray(m_art.jeTakt, 'b'));
        });
        m_takt.start(m_art.taktMs);
        QObject::connect(&m_erneuern, &QTimer::timeout, [this] { oeffne(); });
        if (m_art.erneuernMs > 0)
            m_erneuern.start(m_art.erneuernMs);
        oeffne();
    }
    static constexpr int Takt = 20;

private:
    void oeffne()
    {
        if (m_socket)
            m_socket.release()->deleteLater(); // it may be the one telling of its end
        m_socket = std::make_unique<QTcpSocket>();
        if (m_art.ohnePause)
            QObject::connect(m_socket.get(), &QTcpSocket::disconnected, &m_takt, [this] { oeffne(); });
        m_socket->bind(QHostAddress(m_adresse));
        m_socket->connectToHost(QHostAddress::LocalHost, m_port);
        m_socket->write("POST /sync HTTP/1.1\r\nContent-Length: "_ba + QByteArray::number(m_art.laenge)
                        + "\r\n\r\n"_ba + QByteArray(m_art.sofort, 'b'));
    }

    quint16 m_port;
    QString m_adresse;
    Art m_art;
    std::unique_ptr<QTcpSocket> m_socket;
    QTimer m_takt;
    QTimer m_erneuern;
};

// The server's limits made small: eight connections, two from an address;
// a header within 600 ms, a body at 8 KB/s; four openings in 100 ms.
constexpr SyncHttp::Grenzen Klein{.verbindungen = 8, .jeAdresse = 2, .kopfMs = 600, .mindestRate = 8 * 1024,
                                  .oeffnungen = 4, .fensterMs = 100};

enum class FlutArt {
    Oeffnungen, // silent connections, each address opening as many as it may
    Koepfe,     // headers only, each connection replaced before its header time is out
    Koerper,    // bodies of the largest length coming at twice the lowest rate
    Gehalten,   // twice as many addresses as connections, each holding one with a body begun
    GehaltenOhnePause, // the same, each opening again the moment it is dropped
    VieleNeue,  // many addresses opening silent connections, each slowly, together so fast that all are new
};

// Four addresses, 127.0.0.2 to 127.0.0.5, taking every connection the
// server has; or twice as many addresses as it has connections, one each.
struct Belagerung {
    Belagerung(const SyncHttp::Server &server, FlutArt art)
    {
        if (art == FlutArt::Oeffnungen) {
            flut = std::make_unique<Flut>(server, Klein.fensterMs / Klein.oeffnungen / 4);
            return;
        }
        if (art == FlutArt::VieleNeue) {
            flut = std::make_unique<Flut>(server, 3, 100);
            return;
        }
        if (art == FlutArt::Gehalten || art == FlutArt::GehaltenOhnePause) {
            const Belagerer::Art gehalten{.sofort = 1, .ohnePause = art == FlutArt::GehaltenOhnePause};
            for (int i = 0; i < 2 * Klein.verbindungen; ++i)
                peers.push_back(std::make_unique<Belagerer>(server.port(), u"127.0.0.%1"_s.arg(2 + i), gehalten));
            return;
        }
        const Belagerer::Art belagerer{
            .jeTakt = art == FlutArt::Koerper ? 2 * Klein.mindestRate * Belagerer::Takt / 1000 : 0,
            .erneuernMs = art == FlutArt::Koepfe ? Klein.kopfMs * 95 / 100 : 0};
        for (int i = 0; i < 4 * Klein.jeAdresse; ++i)
            peers.push_back(std::make_unique<Belagerer>(server.port(), u"127.0.0.%1"_s.arg(2 + i % 4), belagerer));
    }
    std::unique_ptr<Flut> flut;
    std::vector<std::unique_ptr<Belagerer>> peers;
};

class BelagerterServer : public SyncServerTest, public ::testing::WithParamInterface<FlutArt>
{
};

TEST_P(BelagerterServer, DerBegleiterKommtDurch)
{
    m_antwort = LaengeAlsAntwort;
    m_server->setzeGrenzen(Klein);
    Belagerung belagerung(*m_server, GetParam());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server->offeneVerbindungen() == Klein.verbindungen; }));
    QTest::qWait(100);
    // Short requests at the local network's speed, no faster than an address
    // may open connections; each the end of a command, which the stand-in's
    // answer tells was carried out, so from the first answered on the
    // address is the companion's.
    const QByteArray finish = "<KVX><Finish></KVX>"_ba;
    const Begleiter companion = begleiter(QHostAddress(u"127.0.0.1"_s));
    int antworten = 0;
    for (int i = 0; i < 20; ++i) {
        antworten += companion.post(finish) == LaengeAlsAntwort(PostAnfrage(finish));
        QTest::qWait(Klein.fensterMs / Klein.oeffnungen);
    }
    EXPECT_GE(antworten, 19);
    // An upload at 400 KB/s, 20 times the lowest rate.
    const QByteArray upload = PostAnfrage("<KVX><Content>"_ba + QByteArray(160 * 1024, 'u') + "</KVX>"_ba);
    Rinnsal hoch(m_server->port(), u"127.0.0.1"_s, upload, 20, 0, 8 * 1024);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hoch.offen(); }, 5000));
    EXPECT_EQ(hoch.antwort(), SyncHttp::Antwort(LaengeAlsAntwort(upload)));
}

std::string FlutName(const ::testing::TestParamInfo<FlutArt> &info)
{
    static const char *const namen[] = {"Oeffnungen", "Koepfe", "Koerper", "Gehalten", "GehaltenOhnePause",
                                        "VieleNeue"};
    return namen[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Fluten, BelagerterServer,
                         ::testing::Values(FlutArt::Oeffnungen, FlutArt::Koepfe, FlutArt::Koerper, FlutArt::Gehalten,
                                           FlutArt::GehaltenOhnePause, FlutArt::VieleNeue),
                         FlutName);

// Peers whose bodies only look nearly done: each sends its body at once but
// for the last hundred bytes, then one of them every 100 ms, and opens again
// at once when dropped.
struct FastFertig {
    const char *name;
    SyncHttp::Grenzen grenzen;
    bool upload = false; // one of them is an upload at a steady rate instead
    // A command of the companion's carried out first, then this request of another address.
    QByteArray dazwischen = {};
};

class FastFertigeKoerper : public SyncServerTest, public ::testing::WithParamInterface<FastFertig>
{
};

TEST_P(FastFertigeKoerper, HaltenDenBegleiterNichtAuf)
{
    const FastFertig &fall = GetParam();
    m_antwort = Quittung;
    m_server->setzeGrenzen(fall.grenzen);
    const QByteArray start = "<KVX><Start></KVX>"_ba;
    const QByteArray weiter = "<KVX><CNT></KVX>"_ba;
    const Begleiter companion = begleiter(QHostAddress(u"127.0.0.1"_s));
    if (!fall.dazwischen.isEmpty()) {
        ASSERT_EQ(companion.befehl(u"<TesteVerbindung></TesteVerbindung>"_s), u"<KVX>fertig</KVX>"_s);
        ASSERT_EQ(begleiter(QHostAddress(u"127.0.0.18"_s)).post(fall.dazwischen), Quittung(PostAnfrage(fall.dazwischen)));
    }
    const Belagerer::Art fast{.jeTakt = 1, .sofort = 64 * 1024 - 100, .ohnePause = true, .laenge = 64 * 1024,
                              .taktMs = 100};
    std::vector<std::unique_ptr<Belagerer>> peers;
    for (int i = 0; i < fall.grenzen.verbindungen - (fall.upload ? 1 : 0); ++i)
        peers.push_back(std::make_unique<Belagerer>(m_server->port(), u"127.0.0.%1"_s.arg(2 + i), fast));
    // 4 MB at 800 KB/s: far from done while the companion comes.
    const QByteArray upload = PostAnfrage("<KVX><Content>"_ba + QByteArray(4 * 1024 * 1024, 'u') + "</KVX>"_ba);
    std::unique_ptr<Rinnsal> hoch;
    if (fall.upload)
        hoch = std::make_unique<Rinnsal>(m_server->port(), u"127.0.0.6"_s, upload, 20, 0, 16 * 1024);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server->offeneVerbindungen() == fall.grenzen.verbindungen; }));
    QTest::qWait(700);
    EXPECT_EQ(companion.post(start), weiter);
    if (hoch) {
        EXPECT_TRUE(hoch->offen());
    }
}

void PrintTo(const FastFertig &fall, std::ostream *os)
{
    *os << fall.name;
}

std::string FastFertigName(const ::testing::TestParamInfo<FastFertig> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FastFertigeKoerper,
    ::testing::Values(
        // Their rate of the last 300 ms is far below the lowest: they go before a steady upload.
        FastFertig{"Troepfelnd", {.verbindungen = 4, .kopfMs = 1200, .mindestRate = 8 * 1024}, true},
        // Their bytes are still within the 2 s their rate is judged on, but
        // they have had their grace: an address holding none may push one out.
        FastFertig{"SchonfristUm", {.verbindungen = 4, .kopfMs = 8000, .mindestRate = 8 * 1024}},
        // Within their grace only the companion may; neither an unreadable
        // request of another address nor its acknowledged "<Start>" takes its place.
        FastFertig{"NachFehlerAntwort",
                   {.verbindungen = 4, .kopfMs = 8000, .mindestRate = 8 * 1024, .jungMs = 8000},
                   false,
                   "<KVX>?</KVX>"_ba},
        FastFertig{"NachStart",
                   {.verbindungen = 4, .kopfMs = 8000, .mindestRate = 8 * 1024, .jungMs = 8000},
                   false,
                   "<KVX><Start></KVX>"_ba}),
    FastFertigName);

// The companion's own upload of one long chunk at a steady rate, after a
// command of its own was carried out, while other addresses flood the
// server; the upload takes longer than the header's time.
enum class UploadFlut {
    FastFertig, // three addresses whose bodies look about to finish, and a new address opening a silent connection every 100 ms
    VieleNeue,  // 200 addresses opening a silent connection each, together one every 2 ms: all others are new
    Stockend,   // as FastFertig, but the upload stops halfway: it is pushed out as any other
};

class LangerUpload : public SyncServerTest, public ::testing::WithParamInterface<UploadFlut>
{
};

TEST_P(LangerUpload, DesBegleitersBleibtWaehrendErFliesst)
{
    m_antwort = Quittung;
    // A header within 600 ms, a body at 64 KB/s, its rate judged over the last 150 ms.
    m_server->setzeGrenzen({.verbindungen = 4, .kopfMs = 600, .mindestRate = 64 * 1024});
    ASSERT_EQ(begleiter(QHostAddress(u"127.0.0.1"_s)).befehl(u"<TesteVerbindung></TesteVerbindung>"_s),
              u"<KVX>fertig</KVX>"_s);
    // 640 KB at 800 KB/s: never about to finish within the header's time while that lasts.
    const QByteArray upload = PostAnfrage("<KVX><Content>"_ba + QByteArray(640 * 1024, 'u') + "</KVX>"_ba);
    const bool stockt = GetParam() == UploadFlut::Stockend;
    Rinnsal hoch(m_server->port(), u"127.0.0.1"_s, stockt ? upload.left(upload.size() / 2) : upload, 20, 0, 16 * 1024);
    std::vector<std::unique_ptr<Belagerer>> fastFertig;
    std::unique_ptr<Flut> flut;
    if (GetParam() == UploadFlut::VieleNeue) {
        flut = std::make_unique<Flut>(*m_server, 2, 200);
    } else {
        // 48 KB left at 80 KB/s, again when done.
        const Belagerer::Art fast{.jeTakt = 1600, .sofort = 16 * 1024, .ohnePause = true, .laenge = 64 * 1024};
        for (int i = 0; i < 3; ++i)
            fastFertig.push_back(std::make_unique<Belagerer>(m_server->port(), u"127.0.1.%1"_s.arg(2 + i), fast));
        flut = std::make_unique<Flut>(*m_server, 100, 100);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hoch.offen(); }, 5000));
    EXPECT_EQ(hoch.antwort(), stockt ? QByteArray() : SyncHttp::Antwort("<KVX><CNT></KVX>"_ba));
}

std::string UploadFlutName(const ::testing::TestParamInfo<UploadFlut> &info)
{
    static const char *const namen[] = {"FastFertig", "VieleNeue", "Stockend"};
    return namen[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Fluten, LangerUpload,
                         ::testing::Values(UploadFlut::FastFertig, UploadFlut::VieleNeue, UploadFlut::Stockend),
                         UploadFlutName);

// The floods at the server's own limits, from a fresh start each, measured
// by hand rather than in CI (each takes about half a minute):
//   sync_tests --gtest_also_run_disabled_tests --gtest_filter='*VolleGroesse*'
enum class GrosseFlut {
    Troepfeln1MB,       // 1 MB bodies, the last 100 bytes one every 2 s
    Troepfeln4MBFehler, // 4 MB bodies, the last 200 bytes one every 20 s; unreadable requests beside
    Koerper,            // bodies of the largest length at twice the lowest rate
    Koepfe,             // headers only, each connection replaced before its header time is out
    Gehalten,           // twice as many addresses as connections, each holding one with a body begun
    Menge,              // 1,000 addresses opening silent connections, each slowly
    FastFertigNeue,     // 15 addresses with 280 KB bodies, 100 KB at once, then 20 KB/s, again when
                        // done; and a new address opening a silent connection every 2 s
    EinByteViele,       // 200 addresses each opening a connection every 200 ms, all at the same moment,
                        // and sending one byte on it
};

std::string GrosseFlutName(const ::testing::TestParamInfo<GrosseFlut> &info)
{
    static const char *const namen[] = {"Troepfeln1MB", "Troepfeln4MBFehler", "Koerper", "Koepfe",
                                        "Gehalten",     "Menge",              "FastFertigNeue", "EinByteViele"};
    return namen[int(info.param)];
}

// One of those floods on the server, while it lasts.
class GrosseBelagerung
{
public:
    GrosseBelagerung(const SyncHttp::Server &server, GrosseFlut art);
    // How many of the unreadable requests beside were answered "<Fehler>", of how many.
    std::pair<qsizetype, qsizetype> fehlerAntworten() const
    {
        return {std::count_if(m_unlesbar.cbegin(), m_unlesbar.cend(),
                              [](const auto &socket) { return socket->readAll().contains("<Fehler>"); }),
                qsizetype(m_unlesbar.size())};
    }

private:
    void belagere(int anzahl, const QString &netz, int adressen, Belagerer::Art art)
    {
        for (int i = 0; i < anzahl; ++i)
            m_peers.push_back(std::make_unique<Belagerer>(m_port, netz.arg(2 + i % adressen), art));
    }

    quint16 m_port;
    std::vector<std::unique_ptr<Belagerer>> m_peers;
    std::unique_ptr<Flut> m_flut;
    QTimer m_takt;
    std::vector<std::unique_ptr<QTcpSocket>> m_unlesbar;
    std::vector<std::unique_ptr<QTcpSocket>> m_einByte;
};

GrosseBelagerung::GrosseBelagerung(const SyncHttp::Server &server, GrosseFlut art) : m_port(server.port())
{
    const QString netz = u"127.0.0.%1"_s;
    // Sixteen addresses, 127.0.0.2 to 127.0.0.17, each opening again at once when dropped.
    const auto troepfeln = [&](qsizetype laenge, qsizetype rest, int taktMs) {
        belagere(16, netz, 16, {.jeTakt = 1, .sofort = laenge - rest, .ohnePause = true, .laenge = laenge, .taktMs = taktMs});
    };
    switch (art) {
    case GrosseFlut::Troepfeln1MB:
        troepfeln(1024 * 1024, 100, 2000);
        break;
    case GrosseFlut::Troepfeln4MBFehler:
        troepfeln(4 * 1024 * 1024, 200, 20000);
        QObject::connect(&m_takt, &QTimer::timeout, [this] {
            m_unlesbar.push_back(Stumm(m_port, u"127.0.0.18"_s));
            m_unlesbar.back()->write(PostAnfrage("<KVX>?</KVX>"_ba));
        });
        m_takt.start(500);
        break;
    case GrosseFlut::Koerper:
        belagere(4 * Standard.jeAdresse, netz, 4, {.jeTakt = 2 * Standard.mindestRate * Belagerer::Takt / 1000});
        break;
    case GrosseFlut::Koepfe:
        belagere(4 * Standard.jeAdresse, netz, 4, {.erneuernMs = Standard.kopfMs * 95 / 100});
        break;
    case GrosseFlut::Gehalten:
        belagere(2 * Standard.verbindungen, netz, 2 * Standard.verbindungen, {.sofort = 1, .ohnePause = true});
        break;
    case GrosseFlut::Menge:
        m_flut = std::make_unique<Flut>(server, 2, 1000);
        break;
    case GrosseFlut::FastFertigNeue:
        // On 127.0.5.x, apart from the new addresses, which begin at 127.0.0.2.
        belagere(15, u"127.0.5.%1"_s, 15,
                 {.jeTakt = 20 * 1024 * Belagerer::Takt / 1000, .sofort = 100 * 1024, .ohnePause = true,
                  .laenge = 280 * 1024});
        m_flut = std::make_unique<Flut>(server, 2000, 1000);
        break;
    case GrosseFlut::EinByteViele:
        QObject::connect(&m_takt, &QTimer::timeout, [this] {
            for (int i = 0; i < 200; ++i) {
                m_einByte.push_back(Stumm(m_port, u"127.0.0.%1"_s.arg(2 + i)));
                m_einByte.back()->write("P");
            }
        });
        m_takt.start(200);
        break;
    }
}

class VolleGroesse : public SyncServerTest, public ::testing::WithParamInterface<GrosseFlut>
{
};

TEST_P(VolleGroesse, DISABLED_DerBegleiterKommtDurch)
{
    const GrosseBelagerung belagerung(*m_server, GetParam());
    QTest::qWait(1000);
    // Twenty short requests, one a second.
    const Begleiter companion = begleiter(QHostAddress(u"127.0.0.1"_s));
    QElapsedTimer uhr;
    uhr.start();
    int antworten = 0;
    QByteArray verlauf; // + answered, - not
    for (int i = 0; i < 20; ++i) {
        const bool beantwortet = companion.post("<KVX><Start></KVX>"_ba) == "<KVX><CNT></KVX>"_ba;
        antworten += beantwortet;
        verlauf += beantwortet ? '+' : '-';
        QTest::qWait(int(std::max<qint64>(1, (i + 1) * 1000 - uhr.elapsed())));
    }
    const auto [fehler, unlesbar] = belagerung.fehlerAntworten();
    std::printf("%d of 20 answered (%s); %d of %d unreadable requests answered <Fehler>\n", antworten,
                verlauf.constData(), int(fehler), int(unlesbar));
    EXPECT_GE(antworten, 19);
}

INSTANTIATE_TEST_SUITE_P(Fluten, VolleGroesse,
                         ::testing::Values(GrosseFlut::Troepfeln1MB, GrosseFlut::Troepfeln4MBFehler, GrosseFlut::Koerper,
                                           GrosseFlut::Koepfe, GrosseFlut::Gehalten, GrosseFlut::Menge,
                                           GrosseFlut::FastFertigNeue, GrosseFlut::EinByteViele),
                         GrosseFlutName);

// The companion's command carried out during the flood, each request sent
// again a second later until it is answered; then one "<Content>" chunk
// of a command with its pictures at a steady rate (bytes a second).
struct LangerChunk {
    GrosseFlut flut;
    qsizetype groesse;
    qsizetype rate;
};

class VolleGroesseLangerChunk : public SyncServerTest, public ::testing::WithParamInterface<LangerChunk>
{
};

TEST_P(VolleGroesseLangerChunk, DISABLED_DerBegleiterKommtDurch)
{
    m_antwort = Quittung;
    const LangerChunk &fall = GetParam();
    const GrosseBelagerung belagerung(*m_server, fall.flut);
    QTest::qWait(1000);
    const Begleiter companion = begleiter(QHostAddress(u"127.0.0.1"_s));
    int versuche = 0;
    for (const QByteArray &chunk : {"<KVX><Start></KVX>"_ba, "<KVX><Content><TesteVerbindung></TesteVerbindung></KVX>"_ba,
                                    "<KVX><Finish></KVX>"_ba}) {
        for (++versuche; companion.post(chunk).isEmpty() && versuche < 60; ++versuche)
            QTest::qWait(1000);
    }
    const QByteArray upload = PostAnfrage("<KVX><Content>"_ba + QByteArray(fall.groesse, 'u') + "</KVX>"_ba);
    QElapsedTimer uhr;
    uhr.start();
    Rinnsal hoch(m_server->port(), u"127.0.0.1"_s, upload, Belagerer::Takt, 0, fall.rate * Belagerer::Takt / 1000);
    const int dauerMs = int(upload.size() * 1000 / fall.rate);
    const bool zu = QTest::qWaitFor([&] { return !hoch.offen(); }, 2 * dauerMs);
    const bool beantwortet = zu && hoch.antwort() == SyncHttp::Antwort("<KVX><CNT></KVX>"_ba);
    std::printf("command in %d requests; the chunk of %lld bytes %s after %.1f s\n", versuche,
                static_cast<long long>(fall.groesse), beantwortet ? "answered" : zu ? "dropped" : "still open",
                double(uhr.elapsed()) / 1000);
    EXPECT_TRUE(beantwortet);
}

std::string LangerChunkName(const ::testing::TestParamInfo<LangerChunk> &info)
{
    return GrosseFlutName({info.param.flut, info.index});
}

INSTANTIATE_TEST_SUITE_P(Fluten, VolleGroesseLangerChunk,
                         ::testing::Values(LangerChunk{GrosseFlut::FastFertigNeue, 25 * 1024 * 1024, 1024 * 1024},
                                           LangerChunk{GrosseFlut::EinByteViele, 2 * 1024 * 1024, 64 * 1024}),
                         LangerChunkName);

TEST_F(SyncServerTest, VieleAdressenWaschenDenTaktNichtAus)
{
    m_antwort = LaengeAlsAntwort;
    // Silent connections are not spared as just accepted here.
    m_server->setzeGrenzen({.verbindungen = 4, .oeffnungen = 2, .fensterMs = 10 * 1000, .jungMs = 0});
    const auto warteAufOffen = [this](int anzahl) {
        return QTest::qWaitFor([&] { return m_server->offeneVerbindungen() == anzahl; });
    };
    // 127.0.0.6 opens twice as many as allowed.
    {
        std::vector<std::unique_ptr<QTcpSocket>> schnell;
        for (int i = 0; i < 2 * 2; ++i)
            schnell.push_back(Stumm(m_server->port(), u"127.0.0.6"_s));
        ASSERT_TRUE(warteAufOffen(4));
    }
    ASSERT_TRUE(warteAufOffen(0));
    // Then more addresses than the server keeps counts of open one connection each.
    std::vector<std::unique_ptr<QTcpSocket>> menge = Menge(m_server->port(), SyncHttp::OeffnungsTakt::MaxAdressen * 5 / 4);
    // Each has been taken and closed, but for the last few the server holds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Offen(menge) <= 4; }));
    menge.clear();
    ASSERT_TRUE(warteAufOffen(0));
    std::vector<std::unique_ptr<QTcpSocket>> voll;
    for (int i = 0; i < 4; ++i)
        voll.push_back(Stumm(m_server->port(), u"127.0.0.%1"_s.arg(2 + i)));
    ASSERT_TRUE(warteAufOffen(4));
    // The fast address still pushes out no one; an address opening its first does.
    const QByteArray start = "<KVX><Start></KVX>"_ba;
    EXPECT_TRUE(begleiter(QHostAddress(u"127.0.0.6"_s)).post(start).isEmpty());
    EXPECT_EQ(begleiter(QHostAddress(u"127.0.0.7"_s)).post(start), LaengeAlsAntwort(PostAnfrage(start)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Offen(voll) == 3; }));
}

TEST_F(SyncServerTest, DieAdresseDesLetztenBefehlsBleibtImTakt)
{
    m_antwort = Quittung;
    m_server->setzeGrenzen({.verbindungen = 4, .oeffnungen = 2, .fensterMs = 10 * 1000});
    const Begleiter companion = begleiter(QHostAddress(u"127.0.0.1"_s));
    ASSERT_EQ(companion.post("<KVX><Finish></KVX>"_ba), "<KVX>fertig</KVX>"_ba); // one opening of the two allowed
    // A crowd of addresses opening one connection each: enough to fill the
    // count table, have its quieter half dropped and fill it again.
    std::vector<std::unique_ptr<QTcpSocket>> menge = Menge(m_server->port(), SyncHttp::OeffnungsTakt::MaxAdressen * 3 / 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Offen(menge) <= 4; }));
    ASSERT_EQ(m_server->offeneVerbindungen(), 4);
    // The companion still opens in step and pushes out one of the crowd.
    EXPECT_EQ(companion.post("<KVX><Start></KVX>"_ba), "<KVX><CNT></KVX>"_ba);
}

// A peer that takes its reply at a steady rate (bytes a second; none with 0).
class Leser
{
public:
    Leser(quint16 port, const QByteArray &anfrage, qint64 rate)
    {
        m_socket.bind(QHostAddress(u"127.0.0.7"_s));
        m_socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 64 * 1024);
        m_socket.setReadBufferSize(256 * 1024);
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.write(anfrage);
        m_uhr.start();
        QObject::connect(&m_takt, &QTimer::timeout, [this, rate] {
            m_bytes += m_socket.read(qMax<qint64>(0, m_uhr.elapsed() * rate / 1000 - m_bytes.size()));
        });
        m_takt.start(5);
    }
    // Once the server has closed, with what is left in the socket's buffer.
    bool beendet()
    {
        if (m_socket.state() != QAbstractSocket::UnconnectedState)
            return false;
        m_bytes += m_socket.readAll();
        return true;
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QTcpSocket m_socket;
    QTimer m_takt;
    QElapsedTimer m_uhr;
    QByteArray m_bytes;
};

TEST_F(SyncServerTest, EineLangsamGeleseneAntwortKommtGanzAn)
{
    // The system buffers little of it, the rest goes out as the peer reads.
    const QByteArray gross = "<KVX>"_ba + QByteArray(3 * 1024 * 1024, 'g') + "</KVX>"_ba;
    m_antwort = [&gross](const QByteArray &) { return gross; };
    m_server->setzeGrenzen({.stilleMs = 500, .sendePuffer = 64 * 1024});
    const QByteArray finish = PostAnfrage("<KVX><Finish></KVX>"_ba);
    // A peer that stops reading is cut once nothing more goes out for the silence.
    {
        Leser steht(m_server->port(), finish, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_server->offeneVerbindungen() == 1; }));
        QElapsedTimer uhr;
        uhr.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_server->offeneVerbindungen() == 0; }, 5000));
        EXPECT_GE(uhr.elapsed(), 450);
    }
    // One that reads slowly gets it all, and a flood meanwhile does not push it out.
    QElapsedTimer uhr;
    uhr.start();
    Leser langsam(m_server->port(), finish, 2 * 1024 * 1024); // in 1.5 s
    ASSERT_TRUE(QTest::qWaitFor([&] { return !langsam.bytes().isEmpty(); }, 10000));
    std::vector<std::unique_ptr<QTcpSocket>> flut;
    for (int i = 0; i < Standard.verbindungen; ++i)
        flut.push_back(Stumm(m_server->port(), u"127.0.0.%1"_s.arg(2 + i % 4)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return langsam.beendet(); }, 15000));
    EXPECT_GT(uhr.elapsed(), 600);
    EXPECT_EQ(langsam.bytes().size(), SyncHttp::Antwort(gross).size());
    EXPECT_TRUE(langsam.bytes() == SyncHttp::Antwort(gross));
}

TEST_F(SyncServerTest, AbgewiesenePeersFuellenDasLogNicht)
{
    QStringList log;
    GlobaleDaten::DebugAusgeben = true;
    Debug::SetzeSystemLog([&log](const QString &text) { log.append(text); });
    const auto aufraeumen = qScopeGuard([] {
        Debug::SetzeSystemLog({});
        GlobaleDaten::DebugAusgeben = false;
    });
    m_server->setzePeerPruefung([](const QHostAddress &) { return false; });
    const qsizetype mehr = 31;
    for (qsizetype i = 0; i < SyncHttp::PeerProtokoll::MaxAdressen + mehr; ++i)
        EXPECT_TRUE(Begleiter(m_server->port(), QHostAddress(u"127.0.1.%1"_s.arg(i))).roh({}).geschlossen);
    Begleiter(m_server->port(), QHostAddress(u"127.0.1.0"_s)).roh({});
    // Each of the first addresses once, then the count at 1, 2, 4, 8 and 16 more.
    EXPECT_EQ(log.filter(u"refused the peer 127.0.1."_s).size(), SyncHttp::PeerProtokoll::MaxAdressen);
    EXPECT_EQ(log.size(), SyncHttp::PeerProtokoll::MaxAdressen + 5);
    EXPECT_TRUE(log.last().contains(u" 16 more"_s)) << log.last().toStdString();
}

TEST_F(SyncServerTest, FremdePeersUndZweiBegleiter)
{
    QList<QHostAddress> abgewiesen;
    m_server->setzePeerPruefung([&](const QHostAddress &adresse) {
        if (adresse.isEqual(QHostAddress(u"127.0.0.3"_s), QHostAddress::ConvertV4MappedToIPv4)) {
            abgewiesen.append(adresse);
            return false;
        }
        return true;
    });
    const auto oeffentlich = Begleiter(m_server->port(), QHostAddress(u"127.0.0.3"_s))
                                 .roh({PostAnfrage("<KVX><Start></KVX>"_ba)});
    EXPECT_TRUE(oeffentlich.geschlossen);
    EXPECT_TRUE(oeffentlich.bytes.isEmpty());
    EXPECT_EQ(abgewiesen.size(), 1);

    // The chunks of a second companion do not mix into the first one's command.
    const Begleiter a = begleiter(QHostAddress(u"127.0.0.1"_s));
    const Begleiter zweiter = begleiter(QHostAddress(u"127.0.0.2"_s));
    EXPECT_EQ(a.post("<KVX><Start></KVX>"_ba), "<KVX><CNT></KVX>"_ba);
    EXPECT_EQ(a.post("<KVX><Content><GetModelle></KVX>"_ba), "<KVX><CNT></KVX>"_ba);
    EXPECT_EQ(zweiter.post("<KVX><Start></KVX>"_ba), "<Fehler>"_ba);
    EXPECT_EQ(zweiter.post("<KVX><Content>x</KVX>"_ba), "<Fehler>"_ba);
    EXPECT_EQ(a.post("<KVX><Content></GetModelle></KVX>"_ba), "<KVX><CNT></KVX>"_ba);
    EXPECT_EQ(a.post("<KVX><Finish></KVX>"_ba), "<KVX>\xC3\xBC" "ber</KVX>"_ba);
    EXPECT_EQ(m_befehle, QStringList{u"<GetModelle></GetModelle>"_s});
}

TEST(SyncPeer, NurDasLokaleNetz)
{
    const struct {
        const char *adresse;
        bool lokal;
    } faelle[] = {
        {"127.0.0.1", true},        {"::1", true},           {"10.1.2.3", true},       {"172.16.0.1", true},
        {"172.31.255.255", true},   {"172.32.0.1", false},   {"192.168.178.20", true}, {"169.254.1.1", true},
        {"fd12::1", true},          {"fe80::1", true},       {"8.8.8.8", false},       {"2001:db8::1", false},
        {"::ffff:192.168.1.5", true}, {"::ffff:8.8.8.8", false}, {"::ffff:127.0.0.1", true},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(SyncHttp::IstLokalerPeer(QHostAddress(QString::fromUtf8(f.adresse))), f.lokal) << f.adresse;
    EXPECT_EQ(SyncHttp::PeerName(QHostAddress(u"::ffff:192.168.1.5"_s)), u"192.168.1.5"_s);
}

TEST(SyncPeer, IPv6JeNetzGezaehlt)
{
    const struct {
        const char *adresse;
        const char *schluessel;
    } faelle[] = {
        {"192.168.1.5", "192.168.1.5"},
        {"::ffff:192.168.1.5", "192.168.1.5"},
        {"fd12:3456:789a:1::1", "fd12:3456:789a:1::/64"},
        {"fd12:3456:789a:1:aaaa:bbbb:cccc:dddd", "fd12:3456:789a:1::/64"},
        {"fd12:3456:789a:2::1", "fd12:3456:789a:2::/64"},
        {"fe80::fc:ff:fe00:1%eth0", "fe80::/64"},
        {"::1", "::/64"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(SyncHttp::PeerSchluessel(QHostAddress(QString::fromUtf8(f.adresse))), QString::fromUtf8(f.schluessel))
            << f.adresse;
}

TEST_F(SyncServerTest, IPv6PeersZaehlenJeNetz)
{
    // With ::1 the only address of its network at hand, this shows no more
    // than that peers over IPv6 are held to the count.
    m_server->setzeGrenzen({.jeAdresse = 2});
    std::vector<std::unique_ptr<QTcpSocket>> drei;
    for (int i = 0; i < 3; ++i) {
        drei.push_back(std::make_unique<QTcpSocket>());
        drei.back()->connectToHost(QHostAddress::LocalHostIPv6, m_server->port());
        ASSERT_TRUE(QTest::qWaitFor([&] { return drei.back()->state() == QAbstractSocket::ConnectedState; }));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return Offen(drei) == 2; }));
    EXPECT_EQ(drei[0]->state(), QAbstractSocket::UnconnectedState);
}

TEST(SyncPort, GespeicherterPort)
{
    const struct {
        const char *text;
        quint16 port;
    } faelle[] = {{"8080", 8080}, {"9000x", 9000}, {"1", 1}, {"65535", 65535}, {"0", 8080},
                  {"70000", 8080}, {"", 8080},     {"-5", 8080}, {"abc", 8080}};
    for (const auto &f : faelle)
        EXPECT_EQ(SyncDirekt::PortAusEinstellung(QString::fromUtf8(f.text)), f.port) << f.text;
}

} // namespace
