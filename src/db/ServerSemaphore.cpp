// Shared-file mode: the start and the quit protocol.
#include "ServerSemaphore.h"

#include "core/Debug.h"
#include "core/GlobaleDaten.h"
#include "core/ZeitUtils.h"
#include "db/SemaphoreLock.h"
#include "db/SharedFileHost.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace ServerSemaphore {

namespace {

// How long the protocols wait for the share to show the semaphore's folder.
constexpr double Pfadwartezeit = 10;

// The mounted share for the length of one protocol; unmounted at its end
// only when this protocol mounted it.
class Volume
{
public:
    Volume(SharedFileHost &host, const SemaPref &pref)
        : m_host(host), m_pref(pref), m_mounted(!pref.serverAdresse.isEmpty() && MountVolume(host, pref))
    {
    }
    ~Volume()
    {
        if (m_mounted)
            EjectVolume(m_host, m_pref);
    }

private:
    SharedFileHost &m_host;
    const SemaPref &m_pref;
    bool m_mounted;
};

// Waits until the semaphore's folder can be reached; answers the time of
// the poll that found it, or nothing after the wait.
std::optional<double> warteAufPfad(SharedFileHost &host, const QString &pfad)
{
    const double start = ZeitUtils::Sekunden1904(host.now());
    for (;;) {
        host.pause(0);
        const bool erreichbar = QFileInfo(pfad).absoluteDir().exists();
        // Whole seconds, as line 1 of the semaphore holds them.
        const double zeit = std::floor(ZeitUtils::Sekunden1904(host.now()));
        if (erreichbar)
            return zeit;
        if (zeit - start > Pfadwartezeit)
            return std::nullopt;
        host.pause(100);
    }
}

// The configuration, or nothing when the mode is off or it cannot be used
// (then the message has been shown and fehlerhaft is set).
std::optional<SemaPref> konfiguration(SharedFileHost &host, bool *fehlerhaft)
{
    SemaPref pref;
    *fehlerhaft = false;
    if (!LeseSemaPref(host.applicationFolder(), pref))
        return std::nullopt;
    const QString fehler = PruefeSemaPref(pref);
    if (fehler.isEmpty())
        return pref;
    Debug::SchreibeDebug(fehler);
    host.showMessage(fehler);
    *fehlerhaft = true;
    return std::nullopt;
}

QString nichtErreichbar(const SemaPref &pref)
{
    return ResSchreibeFehler1() + pref.semaphorePfad + ResSchreibeFehler2();
}

// A quit that skips the closing work.
Start beenden()
{
    GlobaleDaten::ForceQuit = true;
    return Start::Beenden;
}

// The quit protocol once the semaphore's folder is reached.
void gebeFrei(SharedFileHost &host, const SemaPref &pref, double zeit)
{
    const SemaphoreLock lock(host, pref.semaphorePfad);
    if (!lock.held()) {
        host.showMessage(nichtErreichbar(pref));
        return;
    }
    const QString identity = host.identity();
    const bool vorhanden = QFileInfo::exists(pref.semaphorePfad);
    const auto daten = vorhanden ? LeseDaten(pref.semaphorePfad) : std::nullopt;
    const bool eigen = daten && Bewerte(daten, identity, 0) == Zustand::Eigen;
    if (eigen && daten->inBenutzung) {
        // A failed copy keeps the claim, so nobody starts from the older copy.
        if (DBSichern(host, pref.dbPfad, true) && !SchreibeDaten(pref.semaphorePfad, zeit, identity, false))
            host.showMessage(nichtErreichbar(pref));
        return;
    }
    if (daten && !eigen && daten->inBenutzung) {
        // Another computer holds the database: its copy and its claim stay.
        Debug::SchreibeDebug(QStringLiteral("ServerSemaphore: not our claim, nothing saved to the server"));
        return;
    }
    // Nobody holds the database. Without our claim the server's copy may be
    // newer than ours, so only a missing one is created from the local file;
    // a missing semaphore starts out released.
    DBSichern(host, pref.dbPfad, false);
    if (!vorhanden && !SchreibeDaten(pref.semaphorePfad, zeit, identity, false))
        host.showMessage(nichtErreichbar(pref));
}

} // namespace

Anspruch BeanspruecheSemaphore(SharedFileHost &host, const QString &semaphorePfad, double zeit)
{
    const SemaphoreLock lock(host, semaphorePfad);
    if (!lock.held())
        return lock.failed() ? Anspruch::Schreibfehler : Anspruch::Abgelehnt;
    const QString identity = host.identity();
    const Zustand zustand = Bewerte(LeseDaten(semaphorePfad), identity, GetDBZeit(host));
    if (zustand == Zustand::Belegt || zustand == Zustand::Veraltet)
        return Anspruch::Abgelehnt;
    if (!SchreibeDaten(semaphorePfad, zeit, identity, true))
        return Anspruch::Schreibfehler;
    const auto zurueck = LeseDaten(semaphorePfad);
    const bool unserer = zurueck && zurueck->besitzer == identity && zurueck->inBenutzung && zurueck->zeit == zeit;
    return unserer ? Anspruch::Erhalten : Anspruch::Abgelehnt;
}

Start TesteSemaphore(SharedFileHost &host)
{
    bool fehlerhaft = false;
    const auto pref = konfiguration(host, &fehlerhaft);
    if (!pref)
        return fehlerhaft ? beenden() : Start::Weiter;
    const Volume volume(host, *pref);
    const auto zeit = warteAufPfad(host, pref->semaphorePfad);
    if (!zeit || !QFileInfo::exists(pref->semaphorePfad)) {
        const QString text = ResTestFehlerA1() + QStringLiteral("\n\n") + ResTestFehlerA2()
                             + GlobaleDaten::ProgName() + ResTestFehlerA3();
        if (host.confirm(text, ResTestFehlerB1(), ResTestFehlerB2(), ResTestFehlerB3()))
            return Start::Weiter;
        return beenden();
    }
    // The refresh comes first: the age test below compares with the
    // refreshed file. A failed refresh quits with the closing work, which
    // saves nothing to the server without our claim.
    if (!DBAktualisieren(host, pref->dbPfad))
        return Start::Beenden;
    switch (BeanspruecheSemaphore(host, pref->semaphorePfad, *zeit)) {
    case Anspruch::Erhalten:
        return Start::Weiter;
    case Anspruch::Abgelehnt:
        host.showMessage(ResTestFehlerC1() + QStringLiteral("\n\n") + ResTestFehlerC2() + GlobaleDaten::ProgName()
                         + ResTestFehlerC3());
        return beenden();
    case Anspruch::Schreibfehler:
        break;
    }
    host.showMessage(nichtErreichbar(*pref));
    return beenden();
}

void SchreibeSemaphore(SharedFileHost &host)
{
    bool fehlerhaft = false;
    const auto pref = konfiguration(host, &fehlerhaft);
    if (!pref)
        return;
    const Volume volume(host, *pref);
    if (const auto zeit = warteAufPfad(host, pref->semaphorePfad))
        gebeFrei(host, *pref, *zeit);
    else
        host.showMessage(nichtErreichbar(*pref));
}

} // namespace ServerSemaphore
