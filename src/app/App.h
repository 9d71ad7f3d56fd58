// The application object `app`, reached through App(): runs the event loop,
// receives the application-wide events (Open, Close, EnableMenuItems,
// OpenDocument, UnhandledException) and holds the menu handlers that act
// without a window. It keeps no data of its own; the state is in GlobaleDaten.
#pragma once

#include "MenuHandlers.h"

#include <QApplication>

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

    // The yield of long loops (see core/DoEvents.h).
    void DoEvents();

    MenuHandlers &menuHandlers() { return m_menuHandlers; }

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

private:
    void oeffneDokumenteDerBefehlszeile();

    MenuHandlers m_menuHandlers;
    QStringList m_dokumente;
};

// The one application object; only valid while it exists.
app &App();
