// What the sync server keeps about peers, bounded.
#include "SyncPeerGrenzen.h"

#include "core/Debug.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace SyncHttp {

void PeerProtokoll::melde(const QString &text, const QString &adresse)
{
    const QString zeile = text + adresse;
    if (m_gemeldet.contains(zeile))
        return;
    if (m_gemeldet.size() < MaxAdressen) {
        m_gemeldet.insert(zeile);
        Debug::SchreibeDebug(zeile);
        return;
    }
    ++m_ungemeldet;
    if ((m_ungemeldet & (m_ungemeldet - 1)) == 0)
        Debug::SchreibeDebug(
            u"Sync server: %1 more refused or dropped connections of further peers, not logged one by one"_s.arg(
                m_ungemeldet));
}

namespace {

// The count brought up to the time, drained at abfluss openings a millisecond.
double Abgeflossen(double oeffnungen, qint64 seit, qint64 jetzt, double abfluss)
{
    return std::max(0.0, oeffnungen - double(std::max<qint64>(0, jetzt - seit)) * abfluss);
}

} // namespace

bool OeffnungsTakt::machePlatz(qint64 jetzt, double abfluss)
{
    const auto stand = [jetzt, abfluss](const Zaehler &z) { return Abgeflossen(z.oeffnungen, z.zuletzt, jetzt, abfluss); };
    m_zaehler.removeIf([this, &stand](const auto &eintrag) {
        return eintrag.key() != m_behalten && stand(eintrag.value()) <= 0;
    });
    if (m_zaehler.size() < MaxAdressen)
        return true;
    QList<std::pair<double, QString>> staende;
    staende.reserve(m_zaehler.size());
    for (auto it = m_zaehler.cbegin(); it != m_zaehler.cend(); ++it)
        if (it.key() != m_behalten)
            staende.append({stand(it.value()), it.key()});
    const qsizetype weg = m_zaehler.size() - MaxAdressen / 2;
    std::nth_element(staende.begin(), staende.begin() + weg, staende.end());
    for (qsizetype i = 0; i < weg; ++i)
        m_zaehler.remove(staende.at(i).second);
    return false;
}

bool OeffnungsTakt::oeffnet(const QString &adresse, qint64 jetzt, int proFenster, qint64 fensterMs)
{
    const double abfluss = double(std::max(1, proFenster)) / double(std::max<qint64>(1, fensterMs));
    auto it = m_zaehler.find(adresse);
    if (it == m_zaehler.end()) {
        if (m_zaehler.size() >= MaxAdressen && !machePlatz(jetzt, abfluss) && adresse != m_behalten)
            return false;
        it = m_zaehler.insert(adresse, {0, jetzt});
    }
    Zaehler &z = *it;
    z.oeffnungen = Abgeflossen(z.oeffnungen, z.zuletzt, jetzt, abfluss);
    z.zuletzt = jetzt;
    // In step while this opening keeps the count within the allowed; the
    // cap at twice that brings an address that stops opening back into step
    // about a window later.
    const bool imTakt = z.oeffnungen + 1 <= proFenster;
    z.oeffnungen = std::min(z.oeffnungen + 1, 2.0 * proFenster);
    return imTakt;
}

void Zufluss::beginne(qint64 jetzt, qint64 fensterMs)
{
    m_beginn = jetzt;
    m_teil = std::max<qint64>(1, fensterMs / Teile);
    m_letzter = 0;
    m_bytes = 0;
    m_teile.fill(0);
}

void Zufluss::notiere(qint64 jetzt, qint64 empfangen)
{
    const qint64 teil = std::max<qint64>(0, jetzt - m_beginn) / m_teil;
    // The shares that passed without a read brought nothing.
    for (qint64 i = m_letzter + 1; i <= std::min(teil, m_letzter + Teile); ++i)
        m_teile[i % Teile] = 0;
    m_letzter = std::max(m_letzter, teil);
    m_teile[m_letzter % Teile] += empfangen - m_bytes;
    m_bytes = empfangen;
}

double Zufluss::rate(qint64 jetzt) const
{
    const qint64 vergangen = std::max<qint64>(0, jetzt - m_beginn);
    // The present share and the whole ones before it that make up the window.
    const qint64 erster = std::max<qint64>({0, vergangen / m_teil - Teile + 1, m_letzter - Teile + 1});
    qint64 bytes = 0;
    for (qint64 i = erster; i <= m_letzter; ++i)
        bytes += m_teile[i % Teile];
    return double(bytes) * 1000.0 / double(std::max<qint64>(1, vergangen - erster * m_teil));
}

} // namespace SyncHttp
