// The wire side of the sync server without sockets.
#include "SyncAnfrage.h"

#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/StringUtils.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace SyncHttp {

namespace {

// Lowers only ASCII A–Z; every other byte, including those of UTF-8 sequences, compares exactly.
char Klein(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Position of the needle in the haystack from a position on, ASCII letters
// compared ignoring case; -1 when it is not there.
qsizetype FindeOhneFall(QByteArrayView heu, QByteArrayView nadel, qsizetype ab = 0)
{
    // An empty needle, a negative start or too little haystack left gives -1 without searching.
    if (nadel.isEmpty() || ab < 0 || heu.size() - ab < nadel.size())
        return -1;
    const auto gleich = [](char a, char b) { return Klein(a) == Klein(b); };
    const auto treffer = std::search(heu.cbegin() + ab, heu.cend(), nadel.cbegin(), nadel.cend(), gleich);
    return treffer == heu.cend() ? -1 : qsizetype(treffer - heu.cbegin());
}

bool GleichOhneFall(QByteArrayView a, QByteArrayView b)
{
    // Same size plus a match at 0 means the whole texts are equal, e.g. "Content-Length" and
    // "content-length".
    return a.size() == b.size() && FindeOhneFall(a, b) == 0;
}

// The Content-Length of a header; nothing when it is missing or unusable
// beyond repair (not digits, too long, two different values).
std::optional<qsizetype> InhaltsLaenge(const QByteArray &kopf, bool &kaputt)
{
    std::optional<qsizetype> laenge;
    const QList<QByteArray> zeilen = kopf.split('\n');
    // Starts at 1 to skip the request line; splitting on '\n' leaves a '\r' behind, which
    // trimmed() removes.
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QByteArray &zeile = zeilen.at(i);
        const qsizetype doppelpunkt = zeile.indexOf(':');
        if (doppelpunkt < 0)
            continue;
        const QByteArray name = zeile.left(doppelpunkt).trimmed();
        // Any Transfer-Encoding header marks the request unusable, but the loop still goes on.
        if (GleichOhneFall(name, "transfer-encoding"_ba))
            kaputt = true;
        if (!GleichOhneFall(name, "content-length"_ba))
            continue;
        const QByteArray wert = zeile.mid(doppelpunkt + 1).trimmed();
        // At most 12 digits keeps toLongLong in range; "  42" is trimmed to "42" and accepted.
        const bool ziffern = !wert.isEmpty() && wert.size() <= 12
            && std::all_of(wert.cbegin(), wert.cend(), [](char c) { return c >= '0' && c <= '9'; });
        // A repeated equal value is accepted (10 and 10); differing values (10 and 11) stop at
        // once.
        if (!ziffern || (laenge && *laenge != wert.toLongLong())) {
            kaputt = true;
            return {};
        }
        laenge = qsizetype(wert.toLongLong());
    }
    return laenge;
}

} // namespace

Methode LeseMethode(const QByteArray &anfrage)
{
    // The method word ends at the first blank within the first line, or the line's end when it has
    // none: "GET / HTTP/1.1" gives "GET".
    qsizetype ende = anfrage.indexOf('\r');
    if (ende < 0)
        ende = anfrage.size();
    qsizetype blank = anfrage.indexOf(' ');
    if (blank < 0 || blank > ende)
        blank = ende;
    const QByteArray wort = anfrage.left(blank);
    if (wort.isEmpty())
        return Methode::Keine;
    if (GleichOhneFall(wort, "GET"_ba))
        return Methode::Get;
    if (GleichOhneFall(wort, "POST"_ba))
        return Methode::Post;
    return Methode::Andere;
}

Anfrage::Stand Anfrage::fuettere(const QByteArray &daten)
{
    // Once Fertig or Abgewiesen, more data is ignored and the state stays.
    if (m_stand != Stand::Unvollstaendig)
        return m_stand;
    m_text += daten;
    if (m_kopfEnde < 0) {
        m_stand = kopfLesen();
        // Returns while the header is still incomplete (m_kopfEnde stays -1) or was refused.
        if (m_stand != Stand::Unvollstaendig || m_kopfEnde < 0)
            return m_stand;
    }
    // E.g. a header ending at 120, with Content-Length 30, completes at 150 bytes.
    const qsizetype gesamt = m_kopfEnde + m_laenge;
    if (m_text.size() >= gesamt) {
        m_text.truncate(gesamt); // nothing after the body belongs to this request
        m_stand = Stand::Fertig;
    }
    return m_stand;
}

Anfrage::Stand Anfrage::kopfLesen()
{
    // Without the blank line, bytes are buffered until more than MaxKopf have arrived.
    const qsizetype leer = m_text.indexOf("\r\n\r\n");
    if (leer < 0)
        return m_text.size() > MaxKopf ? Stand::Abgewiesen : Stand::Unvollstaendig;
    // The header, including its four-byte blank line, must fit within MaxKopf.
    if (leer + 4 > MaxKopf)
        return Stand::Abgewiesen;
    m_methode = LeseMethode(m_text);
    if (m_methode != Methode::Get && m_methode != Methode::Post)
        return Stand::Abgewiesen;
    bool kaputt = false;
    const std::optional<qsizetype> laenge = InhaltsLaenge(m_text.left(leer), kaputt);
    // A missing Content-Length means an empty body.
    if (kaputt || laenge.value_or(0) > MaxKoerper)
        return Stand::Abgewiesen;
    m_kopfEnde = leer + 4;
    m_laenge = laenge.value_or(0);
    return Stand::Unvollstaendig;
}

QByteArray Antwort(const QByteArray &koerper)
{
    // Content-Length counts the body's bytes.
    return "HTTP/1.1 200 N/A\r\nContent-Length: "_ba + QByteArray::number(koerper.size()) + "\r\n\r\n"_ba
        + koerper;
}

QString FehlerSeite()
{
    const QString text = Lokalisiert(
        "HTTPConnection.FehlerSeite",
        u"Wenn Sie diese Seite sehen, haben Sie versucht mit einem Browser auf den Server von ^P zuzugreifen. "_s
            + u"\r\r"_s + u"Ein Zugriff ist nur mittels der iOS Applikation vorgesehen."_s + QString(14, u'\r'));
    // ErsetzeText then fills the placeholders of the localised text.
    return StringUtils::ErsetzeText(text);
}

namespace {

// The kind of chunk, read in place (a "<Content>" chunk may be megabytes);
// "marke" is where its "<Content>" stands in the text between "<KVX>" and
// "</KVX>", which "innen" is set to.
ChunkArt LeseArt(const QByteArray &anfrage, QByteArrayView &innen, qsizetype &marke)
{
    // "<KVX></KVX>" alone takes 11 bytes, so a request that short cannot hold a chunk.
    if (anfrage.size() <= 11)
        return ChunkArt::Fehler;
    const qsizetype auf = FindeOhneFall(anfrage, "<KVX>");
    const qsizetype zu = FindeOhneFall(anfrage, "</KVX>");
    // Takes the first opening and first closing tag; a closing tag directly after the opening
    // (empty inside) counts as unreadable.
    if (auf < 0 || zu < 0 || zu <= auf + 5)
        return ChunkArt::Fehler;
    // A view into the request, with no copy; it is valid only while the request lives.
    innen = QByteArrayView(anfrage).sliced(auf + 5, zu - auf - 5);
    if (GleichOhneFall(innen, "<Start>"))
        return ChunkArt::Start;
    // "<Start>" and "<Finish>" must be the whole inner text, while "<Content>" may stand anywhere.
    if (marke = FindeOhneFall(innen, "<Content>"); marke >= 0)
        return ChunkArt::Content;
    return GleichOhneFall(innen, "<Finish>") ? ChunkArt::Finish : ChunkArt::Fehler;
}

} // namespace

Chunk LeseChunk(const QByteArray &anfrage)
{
    QByteArrayView innen;
    qsizetype marke = -1;
    Chunk chunk;
    chunk.art = LeseArt(anfrage, innen, marke);
    if (chunk.art == ChunkArt::Content)
        chunk.inhalt = innen.first(marke).toByteArray() + innen.sliced(marke + 9);
    return chunk;
}

bool BefehlAusgefuehrt(const QByteArray &anfrage, const QByteArray &antwort)
{
    QByteArrayView innen;
    qsizetype marke = -1;
    // True only for a Finish chunk whose reply is not FehlerAntwort.
    return antwort != FehlerAntwort && LeseArt(anfrage, innen, marke) == ChunkArt::Finish;
}

bool BefehlsPuffer::fremd(const QString &peer, qint64 jetzt) const
{
    // Without an owner any peer may send; another peer is refused only while the owner spoke
    // within BesitzFrist.
    return !m_besitzer.isEmpty() && m_besitzer != peer && jetzt - m_zuletzt < BesitzFrist;
}

void BefehlsPuffer::vergiss()
{
    m_text = QByteArray(); // gives the memory of a large command back
    m_zustand = Zustand::Leer;
    m_besitzer.clear();
}

std::optional<QByteArray> BefehlsPuffer::bearbeite(const QByteArray &anfrage, const QString &peer, qint64 jetzt,
                                                   const Ausfuehren &ausfuehren)
{
    static const QByteArray weiter = "<KVX><CNT></KVX>"_ba;
    static const QByteArray fehler(FehlerAntwort);
    const Chunk chunk = LeseChunk(anfrage);
    // A foreign or unreadable chunk is answered before the switch, so it never changes the buffer.
    if (chunk.art == ChunkArt::Fehler || fremd(peer, jetzt))
        return fehler;
    switch (chunk.art) {
    case ChunkArt::Start:
        m_text.clear();
        // Start drops any partial or discarded text and reopens the command.
        m_zustand = Zustand::Offen;
        break;
    case ChunkArt::Content:
        if (m_zustand != Zustand::Offen)
            return fehler;
        // Over the limit: the text is dropped, the state becomes Verworfen and the peer stays
        // owner, so others remain refused; nullopt tells the caller to close.
        if (m_text.size() + chunk.inhalt.size() > m_grenze) {
            vergiss();
            m_zustand = Zustand::Verworfen;
            m_besitzer = peer;
            m_zuletzt = jetzt;
            return std::nullopt;
        }
        m_text += chunk.inhalt;
        break;
    case ChunkArt::Finish: {
        // The command is complete, or lost: either way it is over, and the
        // next one may come from any peer.
        const bool ausfuehrbar = m_zustand == Zustand::Offen && ausfuehren;
        const QString befehl = ausfuehrbar ? QString::fromUtf8(m_text) : QString();
        // The buffer is emptied before running, so a repeated Finish finds nothing to run.
        vergiss();
        return ausfuehrbar ? ausfuehren(befehl).toUtf8() : fehler;
    }
    case ChunkArt::Fehler:
        break;
    }
    // Only Start and accepted Content get here, and they renew the owner and the time.
    m_besitzer = peer;
    m_zuletzt = jetzt;
    return weiter;
}

} // namespace SyncHttp
