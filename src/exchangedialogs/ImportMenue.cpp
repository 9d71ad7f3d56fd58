#include "ImportMenue.h"

#include "menus/HauptMenue.h"

#include <QAction>
#include <QDialog>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::Literals::StringLiterals;

void ImportMenue::BaueMenueLeiste()
{
    QMenuBar *leiste = HauptMenue::Instanz().NeueMenueLeiste(m_fenster);
    m_fenster->layout()->setMenuBar(leiste);
    // The laid-out size is that of the controls below the bar.
    const int hoehe = leiste->sizeHint().height();
    m_fenster->setMinimumHeight(m_fenster->minimumHeight() + hoehe);
    m_fenster->resize(m_fenster->width(), m_fenster->height() + hoehe);
}

bool ImportMenue::MenueBefehl(const QString &name, int)
{
    if (name != "AblageSchliessen"_L1)
        return false;
    m_fenster->reject();
    return true;
}

void ImportMenue::MenueAktivieren(HauptMenue &menu)
{
    // The window is modal: every other command would work on the collection
    // under the running import, or open a window the import window blocks.
    // Help, the web pages and About only show something.
    const QList<QAction *> hilfe = menu.Menu(u"Help"_s)->actions();
    for (QAction *punkt : menu.Aktionen()) {
        const QString name = punkt->objectName();
        if (menu.AutoEnable(punkt) && name != "AblageSchliessen"_L1 && name != "AblageBeenden"_L1
            && !hilfe.contains(punkt))
            punkt->setEnabled(false);
    }
}
