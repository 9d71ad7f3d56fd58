// What the sync server keeps about peers beyond their connections, each with
// a fixed bound so that many addresses (a local IPv6 network has plenty)
// cannot make it grow: the log lines about refused and dropped peers, and
// how fast each address has lately opened connections.
#pragma once

#include <QSet>
#include <QString>

#include <deque>
#include <utility>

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

// The connections opened in the last window, by address; the oldest are
// forgotten first once MaxEintraege are kept.
class OeffnungsTakt
{
public:
    static constexpr qsizetype MaxEintraege = 256;

    // Notes a connection the address opens at the time (ms); whether it
    // opened fewer than proFenster in the fensterMs before.
    bool oeffnet(const QString &adresse, qint64 jetzt, int proFenster, qint64 fensterMs);

private:
    std::deque<std::pair<qint64, QString>> m_eintraege;
};

} // namespace SyncHttp
