// Opens web and mail links with the desktop's programs. Only http, https and
// mailto links are handed over; anything else is refused. Tests set their
// own opener so no browser starts.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace LinkOeffner {

// A typed web address as a link: "http://" is put before an address without
// a scheme; nothing for a scheme other than http and https or an empty text.
std::optional<QUrl> WebLink(const QString &text);
// A new mail to the typed address, percent-encoded.
QUrl MailLink(const QString &address);

// Hands an http, https or mailto link to the opener; false for other links.
bool Oeffne(const QUrl &url);
// The same, and tells the user when no program could be started for it.
bool OeffneOderMelde(const QUrl &url, QWidget *parent = nullptr);
// "The address ^1 could not be opened. ..."
QString ResNichtGeoeffnet();

using Oeffner = std::function<bool(const QUrl &url)>;
void SetzeOeffner(Oeffner opener); // empty: QDesktopServices

} // namespace LinkOeffner
