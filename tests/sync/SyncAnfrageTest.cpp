// Requests reassembled from any split, the reply bytes, the chunk step and
// the command buffer.
#include "sync/SyncAnfrage.h"

#include "core/GlobaleDaten.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace SyncHttp;

namespace {

// The same request shape as PostAnfrage, but with path "/" and host "x".
QByteArray Post(const QByteArray &koerper)
{
    return "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: "_ba + QByteArray::number(koerper.size()) + "\r\n\r\n"_ba
        + koerper;
}

TEST(SyncAnfrage, EineAnfrageIstKopfUndGenauContentLengthBytesGleichWieGeteilt)
{
    const QByteArray anfrage = Post("<KVX><Content><SetHistorie>\xC3\xA4</KVX>"_ba);
    // Splits at every cut from 0 to the full size, including inside the two-byte ä. The first part
    // must stay Unvollstaendig unless it is the whole request. Adding the rest must finish it,
    // with the same bytes.
    for (qsizetype schnitt = 0; schnitt <= anfrage.size(); ++schnitt) {
        Anfrage a;
        EXPECT_EQ(a.fuettere(anfrage.left(schnitt)),
                  schnitt == anfrage.size() ? Anfrage::Stand::Fertig : Anfrage::Stand::Unvollstaendig)
            << schnitt;
        a.fuettere(anfrage.mid(schnitt));
        ASSERT_EQ(a.stand(), Anfrage::Stand::Fertig) << schnitt;
        EXPECT_EQ(a.text(), anfrage);
    }
    // Fed one byte at a time with trailing bytes: the text stops after exactly Content-Length body
    // bytes.
    Anfrage byteweise;
    const QByteArray mitRest = anfrage + "nachher"_ba;
    for (char c : mitRest)
        byteweise.fuettere(QByteArray(1, c));
    EXPECT_EQ(byteweise.text(), anfrage); // bytes after the body are not part of it
    EXPECT_EQ(byteweise.methode(), Methode::Post);
}

// A GET, in any case and with any version, finishes without a body. Other methods, bytes that are
// not HTTP, and a header that reaches MaxKopf without ending are refused. So are a length over
// MaxKoerper, a negative length, two Content-Length headers whose names differ only in case, and
// chunked encoding. A POST without a length finishes with an empty body; a short body stays
// incomplete.
TEST(SyncAnfrage, UngueltigeAnfragenWerdenAbgewiesen)
{
    const struct {
        const char *name;
        QByteArray anfrage;
        Anfrage::Stand stand;
    } faelle[] = {
        {"GET", "GET /x HTTP/1.1\r\n\r\n"_ba, Anfrage::Stand::Fertig},
        {"get", "get / HTTP/1.0\r\n\r\n"_ba, Anfrage::Stand::Fertig},
        {"HEAD", "HEAD / HTTP/1.1\r\n\r\n"_ba, Anfrage::Stand::Abgewiesen},
        {"PUT", "PUT / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc"_ba, Anfrage::Stand::Abgewiesen},
        {"garbage", "\x01\x02\x03\r\n\r\n"_ba, Anfrage::Stand::Abgewiesen},
        {"header too long", "POST / HTTP/1.1\r\nX: "_ba + QByteArray(MaxKopf, 'a'), Anfrage::Stand::Abgewiesen},
        {"body too long", "POST / HTTP/1.1\r\nContent-Length: "_ba + QByteArray::number(MaxKoerper + 1) + "\r\n\r\n",
         Anfrage::Stand::Abgewiesen},
        {"length not a number", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n"_ba, Anfrage::Stand::Abgewiesen},
        {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 1\r\ncontent-length: 2\r\n\r\nab"_ba,
         Anfrage::Stand::Abgewiesen},
        {"chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"_ba, Anfrage::Stand::Abgewiesen},
        {"no length", "POST / HTTP/1.1\r\n\r\n"_ba, Anfrage::Stand::Fertig},
        {"incomplete body", "POST / HTTP/1.1\r\nContent-Length: 9\r\n\r\nabc"_ba, Anfrage::Stand::Unvollstaendig},
    };
    for (const auto &f : faelle) {
        Anfrage a;
        EXPECT_EQ(a.fuettere(f.anfrage), f.stand) << f.name;
    }
}

TEST(SyncAnfrage, AntwortBytesUndHinweisseite)
{
    EXPECT_EQ(Antwort("<KVX><CNT></KVX>"_ba), "HTTP/1.1 200 N/A\r\nContent-Length: 16\r\n\r\n<KVX><CNT></KVX>"_ba);
    // "<KVX>ä</KVX>" is 12 characters but 13 bytes in UTF-8, and Content-Length counts the bytes.
    const QByteArray umlaut = u"<KVX>\u00e4</KVX>"_s.toUtf8();
    EXPECT_TRUE(Antwort(umlaut).contains("Content-Length: 13\r\n"));

    const QString seite = FehlerSeite();
    EXPECT_TRUE(seite.contains(GlobaleDaten::ProgName()));
    // The page is 173 characters plus the program name.
    EXPECT_EQ(seite.size() - GlobaleDaten::ProgName().size() + 2, 175);
    EXPECT_TRUE(seite.endsWith(QString(14, u'\r')));
    EXPECT_FALSE(seite.contains(u'\n'));
}

// Tag names are case-insensitive. The kind tag must follow <KVX> directly, so a space gives
// Fehler. Content's inhalt is the envelope up to its first </KVX> without the first <Content>:
// "ab<Content>cd" gives "abcd", and a second <Content> stays as text. An empty envelope, the wrong
// order, an unknown kind or a missing </KVX> give Fehler.
TEST(SyncAnfrage, ChunkArten)
{
    const struct {
        const char *koerper;
        ChunkArt art;
        const char *inhalt;
    } faelle[] = {
        {"<KVX><Start></KVX>", ChunkArt::Start, ""},
        {"<kvx><start></kvx>", ChunkArt::Start, ""},
        {"<KVX> <Start></KVX>", ChunkArt::Fehler, ""},
        {"<KVX><Content></KVX>", ChunkArt::Content, ""},
        {"<KVX>ab<Content>cd</KVX>", ChunkArt::Content, "abcd"},
        {"<KVX><Content>x<Content>y</KVX>", ChunkArt::Content, "x<Content>y"},
        {"<KVX><Content>a</KVX>b</KVX>", ChunkArt::Content, "a"},
        {"<KVX><FINISH></KVX>", ChunkArt::Finish, ""},
        {"<KVX></KVX>", ChunkArt::Fehler, ""},
        {"</KVX><KVX><Start>", ChunkArt::Fehler, ""},
        {"<KVX><Sonst></KVX>", ChunkArt::Fehler, ""},
        {"<KVX>", ChunkArt::Fehler, ""},
    };
    for (const auto &f : faelle) {
        const Chunk c = LeseChunk(QByteArray(f.koerper));
        EXPECT_EQ(c.art, f.art) << f.koerper;
        EXPECT_EQ(c.inhalt, QByteArray(f.inhalt)) << f.koerper;
    }
}

TEST(SyncAnfrage, BefehlsPufferSammeltEinenBefehlEinesPeers)
{
    BefehlsPuffer puffer;
    QStringList ausgefuehrt;
    // Records every command run and answers with a non-ASCII reply, which must come back UTF-8
    // encoded.
    const auto ausfuehren = [&ausgefuehrt](const QString &befehl) {
        ausgefuehrt.append(befehl);
        return u"<KVX>\u00e4</KVX>"_s;
    };
    // zeit is the time passed to the buffer, compared against BesitzFrist below.
    const auto schicke = [&](const char *koerper, const char *peer, qint64 zeit = 0) {
        return puffer.bearbeite(Post(koerper), QString::fromUtf8(peer), zeit, ausfuehren);
    };
    // A finish or a piece before any start runs nothing.
    EXPECT_EQ(schicke("<KVX><Finish></KVX>", "a"), "<Fehler>"_ba);
    EXPECT_EQ(schicke("<KVX><Content>x</KVX>", "a"), "<Fehler>"_ba);
    EXPECT_EQ(schicke("<KVX><Start></KVX>", "a"), "<KVX><CNT></KVX>"_ba);
    // The chunk ends in the first byte of ä alone. The buffer keeps raw bytes until the finish, so
    // the next chunk completes the character.
    EXPECT_EQ(schicke("<KVX><Content><Get\xC3</KVX>", "a"), "<KVX><CNT></KVX>"_ba);
    // Another peer meanwhile is refused and changes nothing.
    EXPECT_EQ(schicke("<KVX><Content>stoer</KVX>", "b"), "<Fehler>"_ba);
    // A start from another peer does not take over or reset the running command.
    EXPECT_EQ(schicke("<KVX><Start></KVX>", "b"), "<Fehler>"_ba);
    EXPECT_EQ(schicke("<KVX><Content>\xA4X></KVX>", "a"), "<KVX><CNT></KVX>"_ba);
    EXPECT_EQ(schicke("<KVX><Finish></KVX>", "a"), u"<KVX>\u00e4</KVX>"_s.toUtf8());
    // The command ran once: a repeated finish, from any peer, runs nothing.
    EXPECT_EQ(schicke("<KVX><Finish></KVX>", "a"), "<Fehler>"_ba);
    EXPECT_EQ(schicke("<KVX><Finish></KVX>", "b"), "<Fehler>"_ba);
    EXPECT_EQ(schicke("<KVX><Content>danach</KVX>", "a"), "<Fehler>"_ba);
    // The command ran exactly once, with the split ä joined.
    EXPECT_EQ(ausgefuehrt, QStringList{u"<Get\u00e4X>"_s});
    // A malformed chunk is refused and leaves the buffer empty.
    EXPECT_EQ(schicke("<KVX>kaputt</KVX>", "a"), "<Fehler>"_ba);
    EXPECT_TRUE(puffer.inhalt().isEmpty());

    // An owner silent for a minute gives the buffer up.
    EXPECT_EQ(schicke("<KVX><Start></KVX>", "a", 1000), "<KVX><CNT></KVX>"_ba);
    // A start from another peer exactly BesitzFrist after the owner's last chunk already takes the
    // buffer over.
    EXPECT_EQ(schicke("<KVX><Start></KVX>", "b", 1000 + BesitzFrist), "<KVX><CNT></KVX>"_ba);
}

TEST(SyncAnfrage, EinBefehlUeberSeinerGrenzeWirdOhneAntwortGeschlossen)
{
    // With a limit of 100 bytes, "vorher" takes 6. The first 47-byte piece brings the total to 53
    // and the second to exactly 100, both still answered. The third would make 147, so no reply
    // comes.
    BefehlsPuffer puffer(100);
    const auto ausfuehren = [](const QString &) { return QString(); };
    puffer.bearbeite(Post("<KVX><Start></KVX>"), u"a"_s, 0, ausfuehren);
    puffer.bearbeite(Post("<KVX><Content>vorher</KVX>"), u"a"_s, 0, ausfuehren);
    const QByteArray stueck = "<KVX><Content>"_ba + QByteArray(47, 'x') + "</KVX>"_ba;
    ASSERT_TRUE(puffer.bearbeite(Post(stueck), u"a"_s, 0, ausfuehren));
    ASSERT_TRUE(puffer.bearbeite(Post(stueck), u"a"_s, 0, ausfuehren));
    EXPECT_FALSE(puffer.bearbeite(Post(stueck), u"a"_s, 0, ausfuehren));
    // The rest of the command is refused, and its finish runs no part of it.
    EXPECT_EQ(puffer.bearbeite(Post("<KVX><Content>x</KVX>"), u"a"_s, 0, ausfuehren), "<Fehler>"_ba);
    EXPECT_EQ(puffer.bearbeite(Post("<KVX><Finish></KVX>"), u"a"_s, 0, ausfuehren), "<Fehler>"_ba);
    EXPECT_TRUE(puffer.inhalt().isEmpty());
}

} // namespace
