// What the sync server keeps about peers beyond their connections, each with
// a fixed bound so that many addresses (a local IPv6 network has plenty)
// cannot make it grow: the log lines about refused and dropped peers, and
// how fast each address has lately opened connections.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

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

} // namespace SyncHttp
