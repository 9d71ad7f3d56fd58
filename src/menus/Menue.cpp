/*
 * Applies the application's menu rules and builds the Window menu on the shared HauptMenue,
 * finding items by name through Punkt or Menu. AdjustMenu runs in the enabling pass after every
 * auto-enabled item was switched on, so its rules switch items off, except for the help item,
 * which it sets either way.
 */
#include "Menue.h"

#include "HauptMenue.h"

#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Menue {

namespace {

// Items missing from the menu are skipped.
void Aus(HauptMenue &menu, const QString &name)
{
    if (QAction *action = menu.Punkt(name))
        action->setEnabled(false);
}

// Counts visible top-level windows but leaves out menus, tooltips and popups, because these are
// top-level widgets too.
int OffeneFenster()
{
    int anzahl = 0;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && !qobject_cast<const QMenu *>(w) && w->windowType() != Qt::ToolTip
            && w->windowType() != Qt::Popup)
            ++anzahl;
    return anzahl;
}

} // namespace

void EnableAll() {}
void SetGlobalItems() {}
void SetPasswortMenu() {}

void AdjustMenu(HauptMenue &menu)
{
    EnableAll();
    SetGlobalItems();
    if (OffeneFenster() <= 1)
        Aus(menu, u"AblageSchliessen"_s);
    DialogHilfsroutinen::SetzeAppCursor(std::nullopt);
    if (QAction *hilfe = menu.Punkt(u"HelpMenueMacQuilHilfe"_s))
        hilfe->setEnabled(GlobaleDaten::HelpAvailable || GlobaleDaten::DokuAvailable);
    DisableServer(menu);
}

void DisableServer(HauptMenue &menu)
{
    // A DatenbankTyp above 3 switches Backup off.
    if (GlobaleDaten::DatenbankTyp > 3)
        Aus(menu, u"AblageDatensicherung"_s);
}

void DisableUnterFenster(HauptMenue &menu)
{
    for (const QString &name : {u"AblageDatenbank"_s, u"AblageReorg"_s, u"AblageDatensicherung"_s,
                                u"BearbeitenVoreinstellungen"_s})
        Aus(menu, name);
}

void SetzeFetchMenu(HauptMenue &menu)
{
    // Without preferences the items keep their texts. Otherwise items WebFetch 1 to 9 each take
    // GetWebFetchName of the same number, and a missing item is skipped.
    if (!GlobaleDaten::VorEin)
        return;
    for (int i = 1; i <= 9; ++i)
        if (QAction *action = menu.Punkt(u"WebFetch"_s, i))
            action->setText(GlobaleDaten::VorEin->GetWebFetchName(i));
}

void FensterMenueAdd(HauptMenue &menu, const QString &title)
{
    QMenu *liste = menu.Menu(u"FensterListe"_s);
    QString text = title;
    // Doubled ampersands show as one instead of marking a shortcut letter. The object name and the
    // click handler keep the unchanged title, which FensterMenueDelete and FensterZeigen compare
    // against.
    auto *eintrag = liste->addAction(text.replace(u'&', u"&&"_s));
    eintrag->setObjectName(title);
    QObject::connect(eintrag, &QAction::triggered, eintrag, [title] { FensterZeigen(title); });
    const QList<QAction *> eintraege = liste->actions();
    // Shortcuts follow position and are set again on each add: the third entry gets Ctrl+2, and
    // entries past the tenth get none.
    for (int p = 0; p < std::min<qsizetype>(10, eintraege.size()); ++p)
        eintraege[p]->setShortcut(QKeySequence(u"Ctrl+"_s + QString::number(p)));
}

void FensterMenueDelete(HauptMenue &menu, const QString &title)
{
    QMenu *liste = menu.Menu(u"FensterListe"_s);
    for (QAction *eintrag : liste->actions())
        if (eintrag->objectName().compare(title, Qt::CaseInsensitive) == 0) {
            liste->removeAction(eintrag);
            delete eintrag;
            return;
        }
}

void FensterZeigen(const QString &title)
{
    // Every matching window is raised, not just the first.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu *>(w) && w->windowTitle().compare(title, Qt::CaseInsensitive) == 0) {
            w->show();
            w->raise();
            w->activateWindow();
        }
}

} // namespace Menue
