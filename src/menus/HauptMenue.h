// The menu bar: five menus (File, Edit, Reports, Window, Help) with every
// item's name, text, shortcut and kind as data. One set of QActions exists,
// one per item name (the nine web picture sources by name and index); every
// document window gets a QMenuBar of its own over the same menus, so a text,
// enabled state or Window-menu entry changed here shows in every window.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QString>

#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

enum class PunktArt {
    Titel,         // a menu of the bar
    Untermenue,    // holder of a submenu
    Befehl,        // an ordinary item
    Trenner,       // "-"
    Beenden,       // the quit item
    Einstellungen, // the preferences item
    Programm,      // the About item and its separator
};

struct MenuePunkt {
    const char *name;
    const char *eltern;   // the menu or submenu holder it is appended to; nullptr for a title
    QString (*text)();    // the localized text; nullptr for a literal
    const char *literal;  // "-", "Excel...", "Untitled"
    const char *kuerzel;  // "Cmd+Shift+P"; nullptr for none
    PunktArt art;
    bool autoEnable;
    int index;            // 1..9 for the web picture sources, else 0
};

class HauptMenue : public QObject
{
    Q_OBJECT
public:
    // The shared menu bar; built on first use.
    static HauptMenue &Instanz();

    // Every item of the bar in building order (titles, submenu holders,
    // items, separators).
    static std::span<const MenuePunkt> Punkte();
    // "Cmd" becomes Ctrl; the help item also answers to F1.
    static QList<QKeySequence> Tastenkuerzel(const MenuePunkt &punkt);

    // The item of that name (and index for "WebFetch"); nullptr when the bar has none.
    QAction *Punkt(const QString &name, int index = 0) const;
    // The menu of a title or submenu holder.
    QMenu *Menu(const QString &name) const;
    // The five menus in bar order.
    QList<QMenu *> Menues() const { return m_titel; }
    // Whether the item's enabled state is reset to on at each enabling pass.
    bool AutoEnable(const QAction *action) const;
    const QList<QAction *> &Aktionen() const { return m_aktionen; }

    // A menu bar over the shared menus for a document window.
    QMenuBar *NeueMenueLeiste(QWidget *window);

Q_SIGNALS:
    // An item was chosen (or its shortcut pressed).
    void Gewaehlt(const QString &name, int index);
    // A menu is about to open: the enabling rules run.
    void VorDemOeffnen();

private:
    HauptMenue();
    void Baue(const MenuePunkt &punkt);

    QHash<QString, QAction *> m_punkte; // name, or "WebFetch#n"
    QHash<QString, QMenu *> m_menues;
    QHash<const QAction *, bool> m_autoEnable;
    QList<QMenu *> m_titel;
    QList<QAction *> m_aktionen;
};
