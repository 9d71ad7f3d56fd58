#include "LinkOeffner.h"

#include <QDesktopServices>

namespace LinkOeffner {

namespace {

Oeffner &Aktuell()
{
    static Oeffner oeffner;
    return oeffner;
}

bool Erlaubt(const QUrl &url)
{
    const QString schema = url.scheme().toLower();
    return url.isValid() && (schema == u"http" || schema == u"https" || schema == u"mailto");
}

} // namespace

std::optional<QUrl> WebLink(const QString &text)
{
    const QString adresse = text.trimmed();
    if (adresse.isEmpty())
        return std::nullopt;
    const QUrl url(adresse.contains(u"://") ? adresse : QStringLiteral("http://") + adresse, QUrl::TolerantMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || (schema != u"http" && schema != u"https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QUrl MailLink(const QString &address)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address.trimmed(), QUrl::DecodedMode);
    return url;
}

bool Oeffne(const QUrl &url)
{
    if (!Erlaubt(url))
        return false;
    if (const Oeffner &oeffner = Aktuell())
        return oeffner(url);
    return QDesktopServices::openUrl(url);
}

void SetzeOeffner(Oeffner opener)
{
    Aktuell() = std::move(opener);
}

} // namespace LinkOeffner
