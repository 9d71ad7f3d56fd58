#include "MenuRouter.h"

#include "HauptMenue.h"
#include "Menue.h"
#include "MenuZiel.h"

#include "core/MenuHandlers.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>

MenuZiel::~MenuZiel() = default;

MenuRouter::MenuRouter(HauptMenue &menu, QObject *parent)
    : QObject(parent)
    , m_menu(menu)
{
    connect(&m_menu, &HauptMenue::Gewaehlt, this, [this](const QString &name, int index) { Ausfuehren(name, index); });
    connect(&m_menu, &HauptMenue::VorDemOeffnen, this, &MenuRouter::AktualisiereMenues);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (QWidget *aktiv = QApplication::activeWindow())
            m_zuletzt = aktiv;
        AktualisiereMenues();
    });
    // Before a shortcut is looked up the application sees ShortcutOverride.
    qApp->installEventFilter(this);
}

MenuRouter::~MenuRouter()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QWidget *MenuRouter::AktivesFenster() const
{
    if (QWidget *focus = QApplication::focusWidget())
        return focus->window();
    if (QWidget *aktiv = QApplication::activeWindow())
        return aktiv;
    // No window is active: an assistive tool triggers items without
    // activating their window, and some window managers leave the focus
    // elsewhere. Every window carries its own menu bar, so the command is
    // meant for the window whose bar was used or that was active last, or
    // for the only window that has a bar.
    if (m_zuletzt && m_zuletzt->isVisible())
        return m_zuletzt;
    QWidget *einziges = nullptr;
    for (QWidget *fenster : QApplication::topLevelWidgets()) {
        if (!fenster->isVisible() || !fenster->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly))
            continue;
        if (einziges)
            return nullptr;
        einziges = fenster;
    }
    return einziges;
}

bool MenuRouter::TextBefehl(QWidget *focus, const QString &name)
{
    // Text fields do their own editing; everything else goes on to the window.
    const auto fuehre = [&name](auto *feld) {
        if (name == u"EditCut")
            feld->cut();
        else if (name == u"EditCopy")
            feld->copy();
        else if (name == u"EditPaste")
            feld->paste();
        else if (name == u"EditAlles")
            feld->selectAll();
        else
            return false;
        return true;
    };
    if (auto *feld = qobject_cast<QLineEdit *>(focus))
        return fuehre(feld);
    if (auto *feld = qobject_cast<QTextEdit *>(focus))
        return fuehre(feld);
    if (auto *feld = qobject_cast<QPlainTextEdit *>(focus))
        return fuehre(feld);
    return false;
}

bool MenuRouter::Ausfuehren(const QString &name, int index)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && TextBefehl(focus, name))
        return true;
    if (auto *ziel = dynamic_cast<MenuZiel *>(focus); ziel && ziel->MenueBefehl(name, index))
        return true;
    QWidget *fenster = AktivesFenster();
    if (auto *ziel = dynamic_cast<MenuZiel *>(fenster); ziel && ziel != dynamic_cast<MenuZiel *>(focus)
                                                      && ziel->MenueBefehl(name, index))
        return true;
    if (auto *befehle = dynamic_cast<FensterBefehle *>(fenster); befehle && befehle->FensterBefehl(name))
        return true;
    if (m_app && m_app->Ausfuehren(name))
        return true;
    // The quit item's command is carried out when nobody took it over.
    if (name == u"AblageBeenden" && m_beenden)
        m_beenden();
    return false;
}

void MenuRouter::AktualisiereMenues()
{
    if (m_imDurchlauf)
        return;
    m_imDurchlauf = true;
    for (QAction *action : m_menu.Aktionen())
        if (m_menu.AutoEnable(action))
            action->setEnabled(true);
    if (auto *ziel = dynamic_cast<MenuZiel *>(AktivesFenster()))
        ziel->MenueAktivieren(m_menu);
    if (m_appRegeln)
        m_appRegeln(m_menu);
    if (auto *befehle = dynamic_cast<FensterBefehle *>(AktivesFenster()); befehle && befehle->UnterFenster())
        Menue::DisableUnterFenster(m_menu);
    m_imDurchlauf = false;
}

QMenuBar *MenuRouter::MenueLeiste(QWidget *window)
{
    return m_menu.NeueMenueLeiste(window);
}

void MenuRouter::FensterMenueAdd(const QString &title)
{
    Menue::FensterMenueAdd(m_menu, title);
}

void MenuRouter::FensterMenueDelete(const QString &title)
{
    Menue::FensterMenueDelete(m_menu, title);
}

bool MenuRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && watched == QApplication::focusWidget())
        AktualisiereMenues();
    // A click on a window's menu bar names the window its commands are for,
    // even where the click leaves that window inactive.
    if (event->type() == QEvent::MouseButtonPress)
        if (auto *leiste = qobject_cast<QMenuBar *>(watched)) {
            m_zuletzt = leiste->window();
            AktualisiereMenues();
        }
    return QObject::eventFilter(watched, event);
}
