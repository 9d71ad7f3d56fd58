// An open collection of either kind for the evaluation windows: in-memory
// window memory, fixed formats, dialogs that never block, and a few models
// with history entries and spare parts of known makers, kinds and dates.
#pragma once

#include "OffeneSammlung.h"
#include "WidgetTestHilfen.h"

#include "widgets/DBVorgabeQuelle.h"

class QComboBox;
class QAbstractItemModel;

class AuswertungsTest : public OffeneSammlung
{
protected:
    void SetUp() override;
    void TearDown() override;

    void Fuege(const QString &tabelle, const QList<QPair<QString, QVariant>> &spalten);
    // The default values, categories, models, history entries and spare parts.
    void FuelleSammlung();
    // Chooses the pop-up's row of that text.
    static void Waehle(QComboBox *pop, const QString &text);
    // The texts of one column, top to bottom.
    static QStringList Spalte(const QAbstractItemModel *modell, int spalte);

    StandardFormate formate;
    SpeicherEinstellungen einstellungen;
    MenueProtokoll menue;
    DialogAttrappe dialoge;
    DBVorgabeQuelle vorgaben;
};
