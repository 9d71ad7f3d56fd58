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

bool OeffnungsTakt::oeffnet(const QString &adresse, qint64 jetzt, int proFenster, qint64 fensterMs)
{
    while (!m_eintraege.empty()
           && (m_eintraege.front().first <= jetzt - fensterMs || qsizetype(m_eintraege.size()) >= MaxEintraege))
        m_eintraege.pop_front();
    const auto zuvor = std::count_if(m_eintraege.cbegin(), m_eintraege.cend(),
                                     [&adresse](const auto &eintrag) { return eintrag.second == adresse; });
    m_eintraege.emplace_back(jetzt, adresse);
    return zuvor < proFenster;
}

} // namespace SyncHttp
