// The application object `app`, reached through App(): runs the event loop,
// receives the application-wide events (Open, Close, EnableMenuItems,
// OpenDocument, UnhandledException) and holds the menu handlers that act
// without a window. It keeps no data of its own; the state is in GlobaleDaten.
#pragma once

#include "EinstellungsAdapter.h"

#include "core/MenuHandlers.h"

#include "core/PrefOrdnerWahl.h"

#include <QApplication>
#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>

class MenuRouter;
struct AppDienste;

class app : public QApplication
{
    Q_OBJECT
public:
    app(int &argc, char **argv);
    ~app() override;

    // Delivers Open once the loop runs, runs the loop until the quit, then
    // closes the windows (each runs its own Close event) and delivers Close.
    // Returns the exit code of the process.
    int run();

    // Every event reaches our code through the event wrapper.
    bool notify(QObject *receiver, QEvent *event) override;

    // The application's events; each runs inside the event wrapper.
    virtual void Event_Open();
    virtual void Event_Close();
    virtual void Event_EnableMenuItems();
    virtual void Event_OpenDocument(const QString &path);
    // Always gives false: the message is shown and the program quits.
    virtual bool Event_UnhandledException(const QString &message);

    // Does nothing; kept for the creation order of the application object.
    void Constructor() {}

    // Start-up: preferences folder, debug log, flags, the stored database
    // (or the database choice), the record-ID counter, the main window.
    void Initialise();
    // Chooses GlobaleDaten::PrefOrdner and DebugAusgeben, or says why it
    // cannot and quits (ForceQuit).
    void GetPrefOrdner();
    // Clears the window-open flags of the editors, charts and evaluation lists.
    void ResetFensterOffen();
    // The last step of start-up: the automatic version check, when it is on.
    void StarteUpdatePruefung();
    // The address of the update server: the setting, else the build's.
    static QString UpdateServer();
    // Closes the open windows before a database switch; the program goes on.
    void FensterSchliessen();
    void LoescheHilfeDateien();
    // Writes the connection file from the connection values; a value that does
    // not fit is refused with a message.
    void SpeichereVerbindung();

    // Windows reachable by their window key, for FensterSchliessen.
    void RegistriereFenster(const QString &key, std::function<QWidget *()> fenster);
    // The folder the help was unpacked into; deleted at quit.
    void SetzeHilfeOrdner(const QString &ordner) { m_hilfeOrdner = ordner; }

    // The yield of long loops (see core/DoEvents.h).
    void DoEvents();

    MenuHandlers &menuHandlers() { return m_menuHandlers; }
    MenuRouter &menuRouter() { return *m_menuRouter; }

    // Texts of the application object.
    static QString ResFehlerPrefSchreibgeschuetzt();
    static QString ResInitialisiereHilfe();
    static QString ResOpenByEvent();
    static QString ResUnhandled1();
    static QString ResUnhandled2();
    static QString ResUnhandled3();

    // The fatal-error message for an exception's message (empty: unknown error).
    static QString UnhandledMeldung(const QString &exceptionMessage);

protected:
    bool event(QEvent *event) override;
    // Shows a message box; "\r" in our texts breaks the line.
    virtual void ZeigeMeldung(const QString &text);
    // The same without waiting for the user: the program goes on meanwhile.
    virtual void ZeigeHinweis(const QString &text);
    // Where the preferences folder may be (tests use their own folders).
    virtual PrefOrdnerWahl::Orte PrefOrte() const;
    // Shows the database choice modally; true when the user quit there.
    virtual bool WaehleDatenbank();
    virtual void ZeigeHauptfenster();
    // The About window as the splash, until the main window is up.
    void ZeigeStartbild();

private:
    // The menu bar's dispatch, the application's menu commands and the
    // editors the shared pop-ups open (App_Menues.cpp).
    void BaueMenues();
    void BindeSync();
    void BindeAuswertungen(AppDienste &dienste);
    // Printing, PDF and fact sheets of the model list.
    void BindeDrucken();
    // File > Export of the model list.
    void BindeExport();
    void oeffneDokumenteDerBefehlszeile();
    void oeffneDatenbank();
    void ladeUniqueID();
    void speichereUniqueID();

    MenuHandlers m_menuHandlers;
    // The shared widgets' window memory in the open collection's settings.
    EinstellungsAdapter m_einstellungen;
    std::unique_ptr<MenuRouter> m_menuRouter;
    QStringList m_dokumente;
    QHash<QString, std::function<QWidget *()>> m_fenster;
    QString m_hilfeOrdner;
    // Another program holds the database, or it was found damaged after it
    // was opened: the quit writes nothing to it.
    bool m_datenbankBelegt = false;
};

// The one application object; only valid while it exists.
app &App();
