// What the sync server keeps about peers, each with a fixed bound so that
// many addresses (a local IPv6 network has plenty) or many reads cannot make
// it grow: the log lines about refused and dropped peers, how fast each
// address has lately opened connections, and how fast a body has lately come.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <array>

namespace SyncHttp {

// One log line per kind and address for the first MaxAdressen of them; after
// that the further events are only counted, and the count is logged each
// time it reaches a power of two.
class PeerProtokoll
{
public:
    static constexpr qsizetype MaxAdressen = 32;

    void melde(const QString &text, const QString &adresse);

private:
    QSet<QString> m_gemeldet;
    qint64 m_ungemeldet = 0;
};

// How many connections each address has lately opened: a count that each
// opening raises by one and that drains at the allowed rate, so an address
// keeping to it stays low and one opening faster climbs to its cap, from
// which it comes down only after about a window of keeping to the rate.
// Addresses whose count has drained are forgotten. MaxAdressen are held at
// most: when that many have counts, an address not held counts as opening
// too fast, and the half with the fewest openings are dropped to make room,
// so that a crowd of addresses opening now and then cannot wash out the
// count of one opening fast. The address kept (the one that last completed
// a command) is neither forgotten nor dropped, so such a crowd cannot make
// it count as opening too fast either.
class OeffnungsTakt
{
public:
    static constexpr qsizetype MaxAdressen = 256;

    // Notes a connection the address opens at the time (ms); whether it
    // keeps to proFenster in fensterMs (a burst of that many, then one in
    // each share of the window).
    bool oeffnet(const QString &adresse, qint64 jetzt, int proFenster, qint64 fensterMs);
    // Keeps the address's count from now on, in place of the one kept so far.
    void behalte(const QString &adresse) { m_behalten = adresse; }
    const QString &behalten() const { return m_behalten; }
    qsizetype adressen() const { return m_zaehler.size(); }

private:
    struct Zaehler {
        double oeffnungen = 0;
        qint64 zuletzt = 0; // when it was last brought up to date
    };
    // Forgets the addresses whose count has drained; when that leaves no
    // room, drops the half with the fewest openings and returns false.
    bool machePlatz(qint64 jetzt, double abfluss);

    QHash<QString, Zaehler> m_zaehler;
    QString m_behalten;
};

// How fast a request's body has come over the last few seconds. Its average
// since the header says nothing of now: a body sent at once but for its
// last bytes keeps a high average however slowly those follow. The bytes
// are counted in shares of the window, so a few counters cover it whatever
// the number of reads.
class Zufluss
{
public:
    // The body begins at the time (ms, the header's); its rate is taken over fensterMs.
    void beginne(qint64 jetzt, qint64 fensterMs);
    // The body holds so many bytes at the time (ms).
    void notiere(qint64 jetzt, qint64 empfangen);
    // Bytes a second over the window up to the time, over the time since
    // the body began when that is shorter.
    double rate(qint64 jetzt) const;

private:
    static constexpr int Teile = 4;

    qint64 m_beginn = 0;
    qint64 m_teil = 1;    // ms of one share
    qint64 m_letzter = 0; // the share of the latest read, counted from the beginning
    qint64 m_bytes = 0;
    std::array<qint64, Teile> m_teile{}; // bytes of the shares up to the latest, by its number modulo Teile
};

} // namespace SyncHttp
