// What long database operations tell the user, shown in windows: the
// progress window, message boxes and the file and folder dialogs.
#pragma once

#include "db/Arbeitsanzeige.h"

#include <memory>

class AbbrechbarerLauf;
class QWidget;

class FensterAnzeige : public Arbeitsanzeige
{
public:
    explicit FensterAnzeige(QWidget *parent = nullptr);
    ~FensterAnzeige() override;

    void Start(const QString &hinweis, int maximum) override;
    void Weiter() override;
    // The progress window with its Cancel button; while the run lasts only
    // that button and the stop keys (Escape, Ctrl+.) reach the program.
    void StartAbbrechbar(const QString &hinweis, int maximum) override;
    bool Gestoppt() override;
    void Ende() override;
    void Meldung(const QString &text) override;
    QString WaehleDatenbankDatei() override;
    QString WaehleOrdner(const QString &titel, const QString &prompt) override;

private:
    QWidget *m_parent;
    std::unique_ptr<AbbrechbarerLauf> m_lauf;
    bool m_offen = false;
};
