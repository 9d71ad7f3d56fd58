/*
 * Finds this computer's IPv4 address. The interface of the default route, read from
 * /proc/net/route, is tried first, then every interface that is not loopback.
 */
#include "NetzAdresse.h"

#include "db/ServerSemaphore.h"

#include <QFile>
#include <QNetworkInterface>

namespace NetzAdresse {

namespace {

// Empty for an interface that is invalid or down. Otherwise returns its first IPv4 address that is
// not loopback.
QString IPv4(const QNetworkInterface &iface)
{
    if (!iface.isValid() || !(iface.flags() & QNetworkInterface::IsUp))
        return {};
    for (const QNetworkAddressEntry &eintrag : iface.addressEntries())
        if (eintrag.ip().protocol() == QAbstractSocket::IPv4Protocol && !eintrag.ip().isLoopback())
            return eintrag.ip().toString();
    return {};
}

} // namespace

QString EigeneIPv4()
{
    QFile routen(QStringLiteral("/proc/net/route"));
    // When the route file cannot be opened, or names no usable interface, the scan of all
    // interfaces below decides.
    if (routen.open(QIODevice::ReadOnly)) {
        const QString name = ServerSemaphore::DefaultRouteInterface(routen.readAll());
        if (!name.isEmpty())
            if (const QString adresse = IPv4(QNetworkInterface::interfaceFromName(name)); !adresse.isEmpty())
                return adresse;
    }
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces())
        if (!(iface.flags() & QNetworkInterface::IsLoopBack))
            if (const QString adresse = IPv4(iface); !adresse.isEmpty())
                return adresse;
    return {};
}

} // namespace NetzAdresse
