// What long database operations tell the user, shown in windows: the
// progress window, message boxes and the file and folder dialogs.
#pragma once

#include "db/Arbeitsanzeige.h"

class QWidget;

class FensterAnzeige : public Arbeitsanzeige
{
public:
    explicit FensterAnzeige(QWidget *parent = nullptr)
        : m_parent(parent)
    {
    }

    void Start(const QString &hinweis, int maximum) override;
    void Weiter() override;
    void Ende() override;
    void Meldung(const QString &text) override;
    QString WaehleDatenbankDatei() override;
    QString WaehleOrdner(const QString &titel, const QString &prompt) override;

private:
    QWidget *m_parent;
    bool m_offen = false;
};
