// The way into the four import windows from the model list's File > Import
// menu: a new window each time, shown modally; and what their lists and
// their end share.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QTableView;
class QWidget;
struct ImportBericht;

namespace ImportFenster {

// "Datei", "Excel", "Clipboard" or "XML"; nachImport runs after a completed
// import (the model list refreshes).
void Zeige(const QString &art, const std::function<void()> &nachImport, QWidget *parent = nullptr);

// The end of a completed import: the rows or elements that were refused (or
// that nothing could be saved) in a message, then nachImport, then the
// window closes.
void Beende(QDialog *fenster, const ImportBericht &bericht, const std::function<void()> &nachImport);

// "^1 more were not imported." below the first refusals of a long list.
QString ResWeitereFehler();
// The message of refused rows or elements: the first fifty reasons, then
// how many more there are, so a long list stays a readable message.
QString FehlerMeldung(const QStringList &fehler);

// The preferences' list font and size on screen for a list of an import
// window, with rows as high as the font asks; set at every fill.
void SetzeListenSchrift(QTableView *liste);

} // namespace ImportFenster
