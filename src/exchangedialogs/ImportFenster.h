// The way into the four import windows from the model list's File > Import
// menu: a new window each time, shown modally.
#pragma once

#include <QString>

#include <functional>

class QDialog;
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

} // namespace ImportFenster
