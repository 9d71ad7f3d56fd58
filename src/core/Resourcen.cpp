#include "Resourcen.h"

#include "Lokalisierung.h"

#include <array>

namespace Resourcen {

// No cache: every use asks the lookup again, so a language loaded later shows at once.
#define MQ_RESOURCEN_DEFINITION(name, text) \
    QString name() { return Lokalisiert("Resourcen." #name, QStringLiteral(text)); }
MQ_RESOURCEN_TEXTE(MQ_RESOURCEN_DEFINITION)
#undef MQ_RESOURCEN_DEFINITION

namespace {
#define MQ_RESOURCEN_EINTRAG(name, text) Eintrag{"Resourcen." #name, u"" text},
constexpr std::array eintraege{MQ_RESOURCEN_TEXTE(MQ_RESOURCEN_EINTRAG)};
#undef MQ_RESOURCEN_EINTRAG
} // namespace

std::span<const Eintrag> Eintraege()
{
    return eintraege;
}

} // namespace Resourcen
