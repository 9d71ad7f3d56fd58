// The default values of the open collection for the pop-ups: one select per
// kind, ordered by their text.
#pragma once

#include "widgets/VorgabeQuelle.h"

class DBVorgabeQuelle : public VorgabeQuelle
{
public:
    std::optional<QList<VorgabeWert>> WerteDerArt(const QString &art) override;
    QString WertZurId(const QString &id) override;
};
