// Opens web and mail links and document files with the desktop's programs.
// Only http, https and mailto links are handed over, and only files that are
// documents: anything else is refused. Tests set their own openers so no
// browser or viewer starts.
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

// Why a file is not opened: it does not exist, is no regular file, is
// executable or is a desktop entry (which would start a program). Empty when
// it may be opened.
QString DateiVerweigert(const QString &pfad);
// Hands an existing regular document file to the file opener without
// waiting for it; a refused file gets a message naming it (on parent) and
// false.
bool OeffneDatei(const QString &pfad, QWidget *parent = nullptr);

// The same, and when no program could be started for the file or the one
// set up for it failed, says so and where the file is, also when that is
// known only after a while (on parent while it is shown, else on no window).
bool OeffneDateiOderMelde(const QString &pfad, QWidget *parent = nullptr);
// "No program is set up to open ^1. ..."; "^1" the file, "^2" its folder.
QString ResKeinProgramm();
// "The program set up to open ^1 could not open it. ...", the same places.
QString ResProgrammGescheitert();

using DateiOeffner = std::function<bool(const QString &pfad)>;
// Empty: xdg-open, whose exit code tells whether a program took the file;
// it may give it long after the call.
void SetzeDateiOeffner(DateiOeffner opener);

} // namespace LinkOeffner
