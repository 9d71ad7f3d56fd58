// Runs the menu commands: a chosen item (or its shortcut) goes to the focused
// widget, then to its window (with no window active: the window whose menu
// bar was used or that was active last), then to the application's
// handlers, by item name. Text fields answer Cut, Copy, Paste and Select All themselves. The
// enabling rules run before a menu opens, before a shortcut fires, when a
// window activates and whenever a window asks.
#pragma once

#include "widgets/FensterMenue.h"

#include <QObject>
#include <QPointer>

#include <functional>

class HauptMenue;
class MenuHandlers;
class QWidget;

class MenuRouter : public QObject, public FensterMenue
{
    Q_OBJECT
public:
    explicit MenuRouter(HauptMenue &menu, QObject *parent = nullptr);
    ~MenuRouter() override;

    // The application's handlers, asked last.
    void SetzeAppHandler(MenuHandlers *handlers) { m_app = handlers; }
    // The application's own enabling rules (Menue::AdjustMenu once the
    // preferences exist).
    void SetzeAppRegeln(std::function<void(HauptMenue &)> rules) { m_appRegeln = std::move(rules); }
    // Carried out when no receiver handled the quit item.
    void SetzeBeenden(std::function<void()> quit) { m_beenden = std::move(quit); }

    // Dispatches one command; true when a receiver handled it.
    bool Ausfuehren(const QString &name, int index = 0);
    // The enabling pass: every auto-enabled item on, then the rules of the
    // active window, then the application's.
    void AktualisiereMenues() override;

    // A menu bar of the shared menus for a window of the shared libraries.
    QMenuBar *MenueLeiste(QWidget *window) override;
    // The Window menu.
    void FensterMenueAdd(const QString &title) override;
    void FensterMenueDelete(const QString &title) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool TextBefehl(QWidget *focus, const QString &name);
    QWidget *AktivesFenster() const;

    HauptMenue &m_menu;
    MenuHandlers *m_app = nullptr;
    std::function<void(HauptMenue &)> m_appRegeln;
    std::function<void()> m_beenden;
    bool m_imDurchlauf = false;
    // The window last active, or whose menu bar was clicked last.
    QPointer<QWidget> m_zuletzt;
};
