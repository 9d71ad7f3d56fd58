/*
 * Builds the shared menus once from the item table. Each entry becomes a QMenu (for a title or
 * submenu holder) or a QAction or separator appended to its parent menu, in table order. Lookup
 * tables keep actions by name (with "#n" for the indexed web entries), menus by name, and each
 * action's auto-enable flag. Choosing an item emits Gewaehlt with its name and index, and opening
 * any menu emits VorDemOeffnen. Each window then gets a bar of its own over the same title menus,
 * and a bar removes the accessibility interfaces made for it when it goes.
 */
#include "HauptMenue.h"

#include "MenueTexte.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

using enum PunktArt;
using namespace Menue;

// An item with a localized text function, auto-enable on and index 0; the text function is called
// only when Baue builds the item.
#define T(name, eltern, text, kuerzel, art) {name, eltern, &text, nullptr, kuerzel, art, true, 0}
#define L(name, eltern, literal, art) {name, eltern, nullptr, literal, nullptr, art, true, 0}
// One of the nine web picture sources: all share the name "WebFetch" and the literal "Untitled"
// and differ only by n, so WEB(3) is stored and found as "WebFetch#3".
#define WEB(n) {"WebFetch", "AblageWebFetch", nullptr, "Untitled", nullptr, Befehl, true, n}

// The bar in building order: each title before its items, each submenu
// holder before its children. Separator names mean nothing.
const MenuePunkt PunkteDerLeiste[] = {
    // File
    {"AblageMenu", nullptr, &MenAblage, nullptr, nullptr, Titel, false, 0},
    T("AblageDatenbank", "AblageMenu", MenDatenbank, nullptr, Untermenue),
    T("AblageDatei", "AblageDatenbank", MenLokal, nullptr, Untermenue),
    T("LokalNeu", "AblageDatei", MenNeu, nullptr, Befehl),
    T("LokalOeffnen", "AblageDatei", MenOeffnen, nullptr, Befehl),
    T("AblageRealServer", "AblageDatenbank", MenRealServer, nullptr, Untermenue),
    T("RealServerNeu", "AblageRealServer", MenNeu, nullptr, Befehl),
    T("RealServerOeffnen", "AblageRealServer", MenOeffnen, nullptr, Befehl),
    T("PostgreSQL", "AblageDatenbank", MenPostgreSQL, nullptr, Untermenue),
    T("PostgreSQLNeu", "PostgreSQL", MenNeu, nullptr, Befehl),
    T("PostgreSQLOeffnen", "PostgreSQL", MenOeffnen, nullptr, Befehl),
    L("UntitledMenu11", "AblageMenu", "-", Trenner),
    T("AblageSchliessen", "AblageMenu", MenSchliessen, "Cmd+W", Befehl),
    L("UntitledMenu10", "AblageMenu", "-", Trenner),
    T("AblagePapierformat", "AblageMenu", MenPapierformat, nullptr, Befehl),
    T("AblageDrucken", "AblageMenu", MenDrucken, "Cmd+P", Befehl),
    T("AblageSteckbrief", "AblageMenu", MenSteckbriefDrucken, "Cmd+Shift+P", Befehl),
    L("UntitledMenu9", "AblageMenu", "-", Trenner),
    T("AblageReduzieren", "AblageMenu", MenBildGroesse, nullptr, Befehl),
    T("AblageReorg", "AblageMenu", MenReorg, nullptr, Befehl),
    L("UntitledItem", "AblageMenu", "-", Trenner),
    T("AblageExportieren", "AblageMenu", MenExportieren, nullptr, Untermenue),
    T("ExportierenDatei", "AblageExportieren", MenDatei, nullptr, Befehl),
    T("ExportierenXML", "AblageExportieren", MenXML, nullptr, Befehl),
    L("ExportierenExcel", "AblageExportieren", "Excel...", Befehl),
    T("ExportierenClipboard", "AblageExportieren", MenClipboard, nullptr, Befehl),
    T("ExportierenBild", "AblageExportieren", MenBild, nullptr, Befehl),
    T("ExportierenHTML", "AblageExportieren", MenHTML, nullptr, Befehl),
    T("ExportierenPDF", "AblageExportieren", MenPDF, nullptr, Befehl),
    T("AblageImportieren", "AblageMenu", MenImportieren, nullptr, Untermenue),
    T("ImportierenDatei", "AblageImportieren", MenDatei, nullptr, Befehl),
    T("ImportierenXML", "AblageImportieren", MenXML, nullptr, Befehl),
    L("ImportierenExcel", "AblageImportieren", "Excel...", Befehl),
    T("ImportierenClipboard", "AblageImportieren", MenClipboard, nullptr, Befehl),
    T("ImportierenBild", "AblageImportieren", MenBild, nullptr, Befehl),
    T("AblageWebFetch", "AblageMenu", MenWebFetch, nullptr, Untermenue),
    WEB(1), WEB(2), WEB(3), WEB(4), WEB(5), WEB(6), WEB(7), WEB(8), WEB(9),
    L("WebFetchSeparator", "AblageWebFetch", "-", Trenner),
    T("WebFetchKonfig", "AblageWebFetch", MenKonfigurieren, nullptr, Befehl),
    T("AblageDatensicherung", "AblageMenu", MenBackup, nullptr, Befehl),
    L("UntitledMenu8", "AblageMenu", "-", Trenner),
    T("AblageBeenden", "AblageMenu", MenBeenden, "Cmd+Q", Beenden),
    // Edit
    {"BearbeitenMenu", nullptr, &MenBearbeiten, nullptr, nullptr, Titel, false, 0},
    T("EditCut", "BearbeitenMenu", MenAusschneiden, "Cmd+X", Befehl),
    T("EditCopy", "BearbeitenMenu", MenKopieren, "Cmd+C", Befehl),
    T("EditPaste", "BearbeitenMenu", MenEinsetzen, "Cmd+V", Befehl),
    T("EditLoeschen", "BearbeitenMenu", MenLoeschen, "Cmd+;", Befehl),
    L("UntitledMenu5", "BearbeitenMenu", "-", Trenner),
    T("EditAlles", "BearbeitenMenu", MenAlles, "Cmd+A", Befehl),
    L("UntitledSeparator0", "BearbeitenMenu", "-", Trenner),
    T("BearbeitenFinden", "BearbeitenMenu", MenFinden, "Cmd+F", Befehl),
    T("BearbeitenErneutfinden", "BearbeitenMenu", MenErneutFinden, "Cmd+G", Befehl),
    L("UntitledMenu4", "BearbeitenMenu", "-", Trenner),
    T("BearbeitenVollbild", "BearbeitenMenu", MenVollbild, nullptr, Befehl),
    L("UntitledSeparator", "BearbeitenMenu", "-", Trenner),
    T("BearbeitenVoreinstellungen", "BearbeitenMenu", MenVorEinstellungen, nullptr, Einstellungen),
    // Reports
    {"Auswertung", nullptr, &MenAuswertung, nullptr, nullptr, Titel, true, 0},
    T("BalkenAusgaben", "Auswertung", MenAusgaben, "Cmd+Shift+A", Befehl),
    T("BalkenEinnahmen", "Auswertung", MenEinnahmen, "Cmd+Shift+E", Befehl),
    L("ResGrafik", "Auswertung", "-", Trenner),
    T("BalkenAktuellerWert", "Auswertung", MenAktWert, "Cmd+Shift+L", Befehl),
    T("BalkenKatalogpreis", "Auswertung", MenKatalogPreis, "Cmd+Shift+K", Befehl),
    T("BalkenKaufpreis", "Auswertung", MenKaufpreis, "Cmd+Shift+U", Befehl),
    L("ResAuswertung", "Auswertung", "-", Trenner),
    T("AuswertungHistorie", "Auswertung", MenHistorie, "Cmd+Shift+H", Befehl),
    T("AuswertungErsatzteile", "Auswertung", MenErsatzteile, "Cmd+Shift+T", Befehl),
    T("AuswertungKategorien", "Auswertung", MenKategorienVerteilung, "Cmd+Shift+C", Befehl),
    T("AuswertungZugbildung", "Auswertung", MenZugbildung, "Cmd+Shift+Z", Befehl),
    L("UntitledSeparator1", "Auswertung", "-", Trenner),
    T("AuswertungTacho", "Auswertung", MenTacho, "Cmd+Shift+G", Befehl),
    // Window: entries come and go with the windows
    {"FensterListe", nullptr, &MenFenster, nullptr, nullptr, Titel, false, 0},
    // Help
    {"Help", nullptr, &MenHelpMenue, nullptr, nullptr, Titel, false, 0},
    T("HelpMenueMacQuilHilfe", "Help", MenMacQuilHilfe, "Cmd+?", Befehl),
    T("UpdateTesten", "Help", MenUpdateTesten, nullptr, Befehl),
    L("UntitledMenu2", "Help", "-", Trenner),
    T("ZandevoWeb", "Help", MenInternet, nullptr, Befehl),
    T("ZandevoMail", "Help", MenMail, nullptr, Befehl),
    L("UntitledMenu1", "Help", "-", Trenner),
    T("MacDovrelWeb", "Help", MenMacQuilURLText, nullptr, Befehl),
    T("ZandevoForum", "Help", MenZandevoForum, nullptr, Befehl),
    T("AppleAbout", "Help", MenUeberMacQuil, nullptr, Programm),
    {"SeparatorX1", "Help", nullptr, "-", nullptr, Programm, false, 0},
};

#undef T
#undef L
#undef WEB

// The plain name for index 0, otherwise name, '#' and the index: ("WebFetch", 3) gives
// "WebFetch#3".
QString Schluessel(const QString &name, int index)
{
    return index > 0 ? name + u'#' + QString::number(index) : name;
}

// Calls the text function when there is one, so localized texts are read at build time; otherwise
// the literal is read as Latin-1.
QString Text(const MenuePunkt &punkt)
{
    return punkt.text ? punkt.text() : QString::fromLatin1(punkt.literal);
}

// A window's bar over the shared menus. Accessibility makes one interface
// per title item, for the bar that asked first, and keeps it while the item
// lives: once that bar is gone the interface is invalid, and every other
// bar (and every bar built later) would show its menus as empty children
// to a screen reader. So a bar takes the interfaces made for it along, and
// the next bar that asks gets interfaces of its own.
class MenueLeiste : public QMenuBar
{
public:
    using QMenuBar::QMenuBar;
    // Only this bar's own actions are checked, which are the title menus' actions. An interface is
    // deleted only when its parent is this bar, so interfaces that another bar asked for stay.
    ~MenueLeiste() override
    {
        const auto titel = actions();
        for (QAction *punkt : titel) {
            QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(punkt);
            const QAccessibleInterface *leiste = zugang ? zugang->parent() : nullptr;
            if (leiste && leiste->object() == this)
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(zugang));
        }
    }
};

} // namespace

HauptMenue &HauptMenue::Instanz()
{
    // Lives for the whole run, like the menus it owns.
    static HauptMenue *instanz = new HauptMenue;
    return *instanz;
}

std::span<const MenuePunkt> HauptMenue::Punkte()
{
    return PunkteDerLeiste;
}

// "Cmd+" is turned into "Ctrl+" before parsing in portable form, so "Cmd+Shift+P" becomes
// Ctrl+Shift+P, which Qt maps to the Command key on macOS. An item without a shortcut gets an
// empty list.
QList<QKeySequence> HauptMenue::Tastenkuerzel(const MenuePunkt &punkt)
{
    QList<QKeySequence> folgen;
    if (punkt.kuerzel) {
        QString text = QString::fromLatin1(punkt.kuerzel);
        text.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
        folgen.append(QKeySequence::fromString(text, QKeySequence::PortableText));
    }
    // The help item is matched by its table name and gets F1 as a second sequence after its own.
    if (qstrcmp(punkt.name, "HelpMenueMacQuilHilfe") == 0)
        folgen.append(QKeySequence(Qt::Key_F1));
    return folgen;
}

HauptMenue::HauptMenue()
{
    // Baue looks up each parent by name, so a child listed before its parent would find no menu.
    for (const MenuePunkt &punkt : PunkteDerLeiste)
        Baue(punkt);
}

void HauptMenue::Baue(const MenuePunkt &punkt)
{
    const QString name = QString::fromLatin1(punkt.name);
    // Titles and submenu holders become parentless menus. Each one re-emits its aboutToShow as
    // VorDemOeffnen, so the enabling rules run before any menu or submenu opens.
    if (punkt.art == Titel || punkt.art == Untermenue) {
        auto *menu = new QMenu(Text(punkt));
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        m_menues.insert(name, menu);
        m_autoEnable.insert(menu->menuAction(), punkt.autoEnable);
        connect(menu, &QMenu::aboutToShow, this, &HauptMenue::VorDemOeffnen);
        // Titles go only into m_titel, whose order is the bars' order. They cannot be found
        // through Punkt and are not in Aktionen.
        if (punkt.art == Titel) {
            m_titel.append(menu);
            return;
        }
        // The holder's menu action is registered by name, so Punkt("AblageExportieren") returns
        // the action that opens that submenu.
        m_menues.value(QString::fromLatin1(punkt.eltern))->addMenu(menu);
        m_punkte.insert(name, menu->menuAction());
        m_aktionen.append(menu->menuAction());
        return;
    }
    QMenu *eltern = m_menues.value(QString::fromLatin1(punkt.eltern));
    // Either the Trenner kind or the literal "-" makes a separator, so the last Help entry, of
    // kind Programm with "-", also becomes one.
    QAction *action = punkt.art == Trenner || qstrcmp(punkt.literal, "-") == 0 ? eltern->addSeparator()
                                                                               : eltern->addAction(Text(punkt));
    action->setObjectName(name);
    action->setShortcuts(Tastenkuerzel(punkt));
    // The roles tell Qt which items move to the application menu on macOS. Only a Programm item
    // that is not a separator gets the About role. Every other item gets NoRole, so Qt does not
    // guess a role from its text.
    if (punkt.art == Beenden)
        action->setMenuRole(QAction::QuitRole);
    else if (punkt.art == Einstellungen)
        action->setMenuRole(QAction::PreferencesRole);
    else if (punkt.art == Programm && !action->isSeparator())
        action->setMenuRole(QAction::AboutRole);
    else
        action->setMenuRole(QAction::NoRole);
    // Separators are registered for auto-enable and in Aktionen, but not by name, and get no
    // trigger connection.
    m_autoEnable.insert(action, punkt.autoEnable);
    m_aktionen.append(action);
    if (action->isSeparator())
        return;
    // Each trigger, from the menu or from a shortcut, emits Gewaehlt with the table name and index
    // captured by value, e.g. ("WebFetch", 3).
    m_punkte.insert(Schluessel(name, punkt.index), action);
    const int index = punkt.index;
    connect(action, &QAction::triggered, this, [this, name, index] { Q_EMIT Gewaehlt(name, index); });
}

// Uses the key that Baue stored: Punkt("WebFetch") with index 0 finds nothing, because every web
// source has an index from 1 to 9.
QAction *HauptMenue::Punkt(const QString &name, int index) const
{
    return m_punkte.value(Schluessel(name, index));
}

QMenu *HauptMenue::Menu(const QString &name) const
{
    return m_menues.value(name);
}

bool HauptMenue::AutoEnable(const QAction *action) const
{
    return m_autoEnable.value(action, false);
}

// Native bars are off, so each window draws its own bar. Adding each title menu puts the same
// QMenu objects in every bar. The bar is a child of the window, so it is deleted with it, which
// runs the accessibility cleanup.
QMenuBar *HauptMenue::NeueMenueLeiste(QWidget *window)
{
    auto *leiste = new MenueLeiste(window);
    leiste->setNativeMenuBar(false);
    for (QMenu *menu : std::as_const(m_titel))
        leiste->addMenu(menu);
    return leiste;
}
