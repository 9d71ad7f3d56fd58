// The history evaluation: every history entry with its model, narrowed by
// the action, the model's maker and its categories.
#pragma once

#include "FlacheAuswertung.h"

class Historie : public FlacheAuswertung
{
    Q_OBJECT
public:
    // The window: the open one, else a new one, shown and opened (which builds the list).
    static Historie *Instanz();
    // The open window, or nullptr.
    static Historie *Offen();
    ~Historie() override;

    static QString ResFensterTitel();
    static QString ResHauptliste();
    // What makes the list: columns, pop-ups and statement.
    static const Art &Liste();

private:
    friend class AuswertungsFenster;
    Historie();
};
