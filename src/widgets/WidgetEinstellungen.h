// The settings the shared widgets read and write: window memory, list
// colours and the export separator. The preferences store
// implements this (an adapter in the application forwards to it); tests use
// SpeicherEinstellungen.
#pragma once

#include <QColor>
#include <QString>

class WidgetEinstellungen
{
public:
    virtual ~WidgetEinstellungen();

    // "Win" + key: left, top, width, height. False when nothing is stored
    // (the outputs untouched); a missing or non-numeric field reads as 0.
    virtual bool GetFensterInfo(const QString &key, int &left, int &top, int &width, int &height) = 0;
    virtual void SetFensterInfo(const QString &key, int left, int top, int width, int height) = 0;

    // "Offen" + key: "1" open, "0" closed.
    virtual void SetOffen(const QString &key) = 0;
    virtual void ResetOffen(const QString &key) = 0;
    virtual bool IstOffen(const QString &key) = 0;

    // "Wert" + key with an index: a window's numbered values.
    virtual bool GetFensterWert(const QString &key, int index, QString &text) = 0;
    virtual void SetFensterWert(const QString &key, int index, const QString &text) = 0;

    // "UHelpFenster" 1..4; absent values read as 600, 350, 80, 50.
    virtual void GetHilfePositionen(int &width, int &height, int &top, int &left) = 0;
    virtual void SetHilfePositionen(int width, int height, int top, int left) = 0;

    // Alternating list rows: the switch (on when absent) and the colour
    // (237, 243, 254 when absent).
    virtual bool GetListHintergrund() = 0;
    virtual QColor GetListFarbe() = 0;

    // Separator between the cells of copied or exported rows.
    virtual QString GetExportTrennZeichen() = 0;
};

namespace WidgetDienste {

// The settings store of the running program; none until start-up sets it.
WidgetEinstellungen *Einstellungen();
void SetzeEinstellungen(WidgetEinstellungen *settings);

} // namespace WidgetDienste
