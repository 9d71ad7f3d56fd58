// The wire side of the sync server without sockets: a request reassembled
// from however many reads it takes, the exact bytes of a reply, and the
// chunk step that assembles one command from "<Start>", "<Content>" and
// "<Finish>" requests in the command buffer.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace SyncHttp {

// Limits of one request and of one command's text.
inline constexpr qsizetype MaxKopf = 8 * 1024;
inline constexpr qsizetype MaxKoerper = 64 * 1024 * 1024;
inline constexpr qsizetype MaxBefehl = 256 * 1024 * 1024;

enum class Methode { Keine, Get, Post, Andere };

// One request: its header up to the empty line and exactly Content-Length
// bytes of body.
class Anfrage
{
public:
    enum class Stand { Unvollstaendig, Fertig, Abgewiesen };

    // Takes the next bytes from the connection.
    Stand fuettere(const QByteArray &daten);
    Stand stand() const { return m_stand; }
    Methode methode() const { return m_methode; }
    // Whether the header is complete, and then the length of the body it announces.
    bool kopfGelesen() const { return m_kopfEnde >= 0; }
    qsizetype koerperLaenge() const { return m_laenge; }
    // How much of the body has come so far.
    qsizetype koerperEmpfangen() const { return kopfGelesen() ? m_text.size() - m_kopfEnde : 0; }
    // Header and body together, as the chunk step reads them.
    const QByteArray &text() const { return m_text; }

private:
    Stand kopfLesen();

    QByteArray m_text;
    qsizetype m_kopfEnde = -1; // position behind the empty line
    qsizetype m_laenge = 0;    // Content-Length
    Methode m_methode = Methode::Keine;
    Stand m_stand = Stand::Unvollstaendig;
};

// The method word of a request's first line, ignoring case.
Methode LeseMethode(const QByteArray &anfrage);

// "HTTP/1.1 200 N/A", the body's length in bytes, an empty line, the body.
QByteArray Antwort(const QByteArray &koerper);

// The page a web browser gets, with the program name in it.
QString FehlerSeite();

// The reply to a request the chunk step cannot take (unreadable, out of
// turn, of another peer's command) and to a command that failed.
inline constexpr char FehlerAntwort[] = "<Fehler>";

// Kinds of chunk in a request's envelope.
enum class ChunkArt { Start, Content, Finish, Fehler };
struct Chunk {
    ChunkArt art = ChunkArt::Fehler;
    QByteArray inhalt; // Content: the piece of command text
};
Chunk LeseChunk(const QByteArray &anfrage);

// Whether the chunk step's reply tells that the request's command was
// carried out: a "<Finish>" answered other than FehlerAntwort. A "<Start>"
// or "<Content>" is only acknowledged, and anyone may send one.
bool BefehlAusgefuehrt(const QByteArray &anfrage, const QByteArray &antwort);

// The command being assembled. From "<Start>" to "<Finish>" it belongs to
// the peer that sent "<Start>"; another peer's chunks meanwhile get
// "<Fehler>", unless the owner has been silent for a minute. A command runs
// once: "<Finish>" empties the buffer, so a repeated "<Finish>" (a retry of
// the companion) cannot run an old command over newer edits, and a chunk
// outside a started command is refused.
class BefehlsPuffer
{
public:
    using Ausfuehren = std::function<QString(const QString &befehl)>;

    explicit BefehlsPuffer(qsizetype grenze = MaxBefehl) : m_grenze(grenze) {}

    // The reply body to one POST request of the peer at the time (ms);
    // nothing when the request must be closed without a reply (the command
    // would outgrow its limit: it is dropped, and its "<Finish>" gets
    // "<Fehler>").
    std::optional<QByteArray> bearbeite(const QByteArray &anfrage, const QString &peer, qint64 jetzt,
                                        const Ausfuehren &ausfuehren);
    const QByteArray &inhalt() const { return m_text; }

private:
    enum class Zustand {
        Leer,      // no command started since the last "<Finish>"
        Offen,     // "<Start>" came; chunks are taken
        Verworfen, // a chunk outgrew the limit; only "<Start>" or "<Finish>" helps
    };

    bool fremd(const QString &peer, qint64 jetzt) const;
    void vergiss();

    qsizetype m_grenze;
    QByteArray m_text;
    Zustand m_zustand = Zustand::Leer;
    QString m_besitzer;
    qint64 m_zuletzt = 0;
};

inline constexpr qint64 BesitzFrist = 60 * 1000;

} // namespace SyncHttp
