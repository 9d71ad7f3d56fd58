// The spare-parts evaluation: every spare part of every history entry with
// its entry and model, narrowed by the part's kind, the model's maker and its
// categories.
#pragma once

#include "FlacheAuswertung.h"

class Ersatzteile : public FlacheAuswertung
{
    Q_OBJECT
public:
    // The window: the open one, else a new one, shown and opened (which builds the list).
    static Ersatzteile *Instanz();
    // The open window, or nullptr.
    static Ersatzteile *Offen();
    ~Ersatzteile() override;

    static QString ResFensterTitel();
    static QString ResHauptliste();
    // What makes the list: columns, pop-ups and statement.
    static const Art &Liste();

private:
    friend class AuswertungsFenster;
    Ersatzteile();
};
