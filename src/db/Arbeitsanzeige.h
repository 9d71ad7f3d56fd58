// What a long database operation tells the user, without knowing windows:
// the window layer passes an implementation over the progress window and
// the message boxes; tests pass one that records.
#pragma once

#include <QString>

class Arbeitsanzeige
{
public:
    virtual ~Arbeitsanzeige() = default;

    // Shows the progress window with a hint; maximum 0 gives a busy bar.
    virtual void Start(const QString &hinweis, int maximum) { (void)hinweis; (void)maximum; }
    // One step of a counted phase.
    virtual void Weiter() {}
    // Starts a run the user may stop: the progress window shows Cancel too,
    // and the run asks Gestoppt() between its steps.
    virtual void StartAbbrechbar(const QString &hinweis, int maximum) { Start(hinweis, maximum); }
    // Lets the windows answer (on a time budget, so a call per step is
    // cheap) and says whether the user stopped the run.
    virtual bool Gestoppt() { return false; }
    // Closes the progress window.
    virtual void Ende() {}
    // A plain message the user confirms.
    virtual void Meldung(const QString &text) { (void)text; }
    // Asks for a file (open dialog for a collection database); empty when cancelled.
    virtual QString WaehleDatenbankDatei() { return {}; }
    // Asks for a folder with a title and a prompt; empty when cancelled.
    virtual QString WaehleOrdner(const QString &titel, const QString &prompt)
    {
        (void)titel;
        (void)prompt;
        return {};
    }
};

// Shows nothing and chooses nothing.
inline Arbeitsanzeige &KeineAnzeige()
{
    static Arbeitsanzeige keine;
    return keine;
}
