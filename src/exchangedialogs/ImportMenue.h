// The menu bar of an import window: File > Close (and Ctrl+W) close it as
// Cancel does; while it is in front only Close, Quit and the Help menu act.
#pragma once

#include "menus/MenuZiel.h"

class QDialog;

class ImportMenue : public MenuZiel
{
public:
    bool MenueBefehl(const QString &name, int index) override;
    void MenueAktivieren(HauptMenue &menu) override;

protected:
    explicit ImportMenue(QDialog *fenster) : m_fenster(fenster) {}
    // Puts the menu bar above the window's controls: call once its layout is set.
    void BaueMenueLeiste();

private:
    QDialog *m_fenster;
};
