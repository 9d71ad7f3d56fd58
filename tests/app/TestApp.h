// The application object of the app tests: records its events and messages,
// runs a scenario as its Open event or the real start-up, and answers the
// database choice and the folder choice as the test says.
#pragma once

#include "app/App.h"
#include "app/WaehleDB.h"

#include <functional>
#include <optional>

// The application of this test executable: records its events and messages,
// and runs a scenario as its Open event.
class TestApp : public app
{
public:
    using app::app;

    std::function<void()> szenario;
    QStringList schritte;
    QStringList unhandled;
    QStringList meldungen;
    QStringList hinweise; // told without waiting for the user

    // Runs app::Initialise() as the Open event instead of the scenario.
    bool echterStart = false;
    std::optional<PrefOrdnerWahl::Orte> orte;
    std::function<void(WaehleDB &)> waehle;
    int waehleAufrufe = 0;

    void Event_Open() override
    {
        schritte << QStringLiteral("open");
        if (echterStart)
            app::Event_Open();
        else if (szenario)
            szenario();
    }
    void Event_Close() override
    {
        schritte << QStringLiteral("close");
        app::Event_Close();
    }
    bool Event_UnhandledException(const QString &message) override
    {
        unhandled << message;
        return app::Event_UnhandledException(message);
    }

protected:
    void ZeigeMeldung(const QString &text) override { meldungen << text; }
    void ZeigeHinweis(const QString &text) override { hinweise << text; }
    PrefOrdnerWahl::Orte PrefOrte() const override { return orte ? *orte : app::PrefOrte(); }
    bool WaehleDatenbank() override
    {
        ++waehleAufrufe;
        WaehleDB dialog;
        dialog.zeigeMeldung = [this](QWidget *, const QString &text) { meldungen << text; };
        if (waehle)
            waehle(dialog);
        else
            dialog.Beenden_Action();
        return dialog.ProgBeenden();
    }
};

