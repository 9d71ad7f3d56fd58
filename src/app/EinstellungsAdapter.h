// Window memory, list colours and the export separator of the shared widgets,
// kept in the settings of the open collection; before start-up has opened it
// (the database choice), or while the database is held by another program,
// they live in memory for this run only.
#pragma once

#include "widgets/SpeicherEinstellungen.h"

class Voreinstellungen;

class EinstellungsAdapter : public WidgetEinstellungen
{
public:
    // While another program holds the database nothing more goes to it: the
    // windows closing at the quit keep their settings in memory.
    void NurImSpeicher(bool an) { m_nurImSpeicher = an; }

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

private:
    // Runs the call on the store of the open collection, or on the memory
    // while there is none (both offer the same calls).
    template<typename Aufruf>
    auto Weiter(Aufruf &&aufruf);

    SpeicherEinstellungen m_ohneSammlung;
    bool m_nurImSpeicher = false;
};
