// Shared-file mode: mounting the share through gvfs and this computer's
// identity. Every command is an argument list; the password goes on standard
// input, never on a command line or into the log.
#include "ServerSemaphore.h"

#include "core/Debug.h"
#include "db/SharedFileHost.h"

#include <QFile>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QUrl>

namespace ServerSemaphore {

namespace {

constexpr int ShellTimeout = 30000;

// gio mount asks for what the URL does not carry, in the order user, domain,
// password. The user name goes into the URL, so the answers are the rest.
struct Abfrage {
    const char *scheme;
    bool fragtDomain; // unless the user name names one ("DOMAIN;user")
};
constexpr Abfrage Abfragen[] = {
    {"smb", true},
    {"afp", false},
    {"sftp", false},
};

QUrl mountUrl(const SemaPref &pref)
{
    QUrl url(pref.serverAdresse, QUrl::StrictMode);
    if (!pref.userName.isEmpty())
        url.setUserName(pref.userName);
    return url;
}

} // namespace

Befehl MountBefehl(const SemaPref &pref)
{
    const QUrl url = mountUrl(pref);
    QByteArray antworten;
    for (const Abfrage &abfrage : Abfragen) {
        if (url.scheme() == QLatin1String(abfrage.scheme) && abfrage.fragtDomain
            && !pref.userName.contains(u';'))
            antworten += '\n'; // the default domain
    }
    antworten += pref.passwort.toUtf8() + '\n';
    return {QStringLiteral("gio"), {QStringLiteral("mount"), url.toString(QUrl::FullyEncoded)}, antworten};
}

Befehl EjectBefehl(const SemaPref &pref)
{
    return {QStringLiteral("gio"),
            {QStringLiteral("mount"), QStringLiteral("-u"), mountUrl(pref).toString(QUrl::FullyEncoded)},
            {}};
}

bool MountVolume(SharedFileHost &host, const SemaPref &pref)
{
    const Befehl befehl = MountBefehl(pref);
    const int code = host.run(befehl.program, befehl.arguments, befehl.input, ShellTimeout);
    // A share mounted already (by the user or the system) fails here and is
    // then left mounted at the end.
    if (code != 0)
        Debug::SchreibeDebug(QStringLiteral("ServerSemaphore.MountVolume: gio mount ended with %1").arg(code));
    return code == 0;
}

void EjectVolume(SharedFileHost &host, const SemaPref &pref)
{
    const Befehl befehl = EjectBefehl(pref);
    const int code = host.run(befehl.program, befehl.arguments, befehl.input, ShellTimeout);
    if (code != 0)
        Debug::SchreibeDebug(QStringLiteral("ServerSemaphore.EjectVolume: gio mount -u ended with %1").arg(code));
}

QString DefaultRouteInterface(const QByteArray &routeTable)
{
    // Columns: Iface Destination Gateway Flags ...; the default route has
    // destination 0 and mask 0 and is up (flag 1).
    const QList<QByteArray> zeilen = routeTable.split('\n');
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QList<QByteArray> felder = zeilen[i].simplified().split(' ');
        if (felder.size() < 8)
            continue;
        bool ok = false;
        const uint flags = felder[3].toUInt(&ok, 16);
        if (ok && felder[1] == "00000000" && felder[7] == "00000000" && (flags & 1))
            return QString::fromLatin1(felder[0]);
    }
    return {};
}

QString GetMacAdress()
{
    const auto gueltig = [](const QNetworkInterface &iface) {
        const QString mac = iface.hardwareAddress();
        return iface.isValid() && !mac.isEmpty() && mac != QLatin1String("00:00:00:00:00:00");
    };
    QFile routen(QStringLiteral("/proc/net/route"));
    if (routen.open(QIODevice::ReadOnly)) {
        const QNetworkInterface iface = QNetworkInterface::interfaceFromName(DefaultRouteInterface(routen.readAll()));
        if (gueltig(iface))
            return iface.hardwareAddress().toUpper();
    }
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        if (gueltig(iface) && (flags & QNetworkInterface::IsUp) && !(flags & QNetworkInterface::IsLoopBack))
            return iface.hardwareAddress().toUpper();
    }
    // No network interface at all: the machine id is as steady, and an empty
    // identity would match the empty owner of a damaged semaphore file.
    return QString::fromLatin1(QSysInfo::machineUniqueId());
}

} // namespace ServerSemaphore
