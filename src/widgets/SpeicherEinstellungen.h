// Settings kept in memory, with the defaults of the preferences store: the
// stand-in for tests and for a program run without a database.
#pragma once

#include "widgets/WidgetEinstellungen.h"

#include <QHash>
#include <QPair>

class SpeicherEinstellungen : public WidgetEinstellungen
{
public:
    bool GetFensterInfo(const QString &key, int &left, int &top, int &width, int &height) override;
    void SetFensterInfo(const QString &key, int left, int top, int width, int height) override;
    void SetOffen(const QString &key) override;
    void ResetOffen(const QString &key) override;
    bool IstOffen(const QString &key) override;
    bool GetFensterWert(const QString &key, int index, QString &text) override;
    void SetFensterWert(const QString &key, int index, const QString &text) override;
    void GetHilfePositionen(int &width, int &height, int &top, int &left) override;
    void SetHilfePositionen(int width, int height, int top, int left) override;
    bool GetListHintergrund() override;
    QColor GetListFarbe() override;
    QString GetExportTrennZeichen() override;

    // Raw access to one row of the settings (key, index).
    bool Lese(const QString &feld, int nummer, QString &wert) const;
    void Schreibe(const QString &feld, int nummer, const QString &wert);

private:
    QHash<QPair<QString, int>, QString> m_werte;
};
