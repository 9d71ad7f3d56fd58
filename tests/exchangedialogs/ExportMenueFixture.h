// The main window on the small collection with the exports bound as the
// application binds them, for tests that reach an export through File > Export.
#pragma once

#include "ModellListeFixture.h"

#include "core/MenuHandlers.h"
#include "exchangedialogs/ExportDialoge.h"
#include "menus/HauptMenue.h"
#include "menus/MenuRouter.h"
#include "modellist/ModellListeDienste.h"
#include "modellist/Modelle.h"
#include "widgets/Fortschritt.h"

#include <QApplication>
#include <QFile>
#include <QTest>

// Answers every question with Yes ("Open it now?").
struct JaDialoge : DialogAttrappe {
    QMessageBox::StandardButton Meldung(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons) override
    {
        DialogAttrappe::Meldung(parent, icon, title, text, buttons);
        return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    }
};

class ExportMenueTest : public ModellListeFixture
{
protected:
    void SetUp() override
    {
        ModellListeFixture::SetUp();
        // As the application binds it.
        ModellListe::Dienste().Exportiere = [](const QString &art, QAbstractItemView *liste, bool alle) {
            ExportDialoge::Exportiere(art, liste, alle);
        };
        router.SetzeAppHandler(&app);
        WidgetDienste::SetzeMenue(&router);
        f = Fenster();
        f->show();
        Aktiviere();
    }
    // The window in front again, as after a modal dialog closed: the menu
    // command goes to the window in front.
    void Aktiviere()
    {
        f->activateWindow();
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }
    static bool FortschrittOffen()
    {
        for (QWidget *fenster : QApplication::topLevelWidgets())
            if (qobject_cast<Fortschritt *>(fenster) && fenster->isVisible())
                return true;
        return false;
    }
    QByteArray Lies(const QString &pfad)
    {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }

    MenuHandlers app;
    MenuRouter router{HauptMenue::Instanz()};
    Modelle *f = nullptr;
};
