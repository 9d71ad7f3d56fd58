// The window's texts, each asked for anew so that a language loaded later shows.
#include "VoreinMenue.h"

#include "core/Lokalisierung.h"

#include <array>

#define MQ_VOREIN_DEFINITION(name, text) \
    QString VoreinMenue::name() { return Lokalisiert("VoreinMenue." #name, QStringLiteral(text)); }
MQ_VOREIN_TEXTE(MQ_VOREIN_DEFINITION)
#undef MQ_VOREIN_DEFINITION

namespace VoreinTexte {

namespace {
#define MQ_VOREIN_EINTRAG(name, text) Eintrag{"VoreinMenue." #name, u"" text},
constexpr std::array eintraege{MQ_VOREIN_TEXTE(MQ_VOREIN_EINTRAG)};
#undef MQ_VOREIN_EINTRAG
} // namespace

std::span<const Eintrag> Eintraege()
{
    return eintraege;
}

} // namespace VoreinTexte
