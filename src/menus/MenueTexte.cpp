/*
 * Defines each listed menu text as a function returning Lokalisiert of the key "Menue.<name>" and
 * the listed text.
 */
#include "MenueTexte.h"

#include "core/Lokalisierung.h"

namespace Menue {

#define MQ_MENUE_DEFINITION(name, text) \
    QString name() { return Lokalisiert("Menue." #name, QStringLiteral(text)); }
MQ_MENUE_TEXTE(MQ_MENUE_DEFINITION)
#undef MQ_MENUE_DEFINITION

} // namespace Menue
