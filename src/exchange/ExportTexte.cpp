/*
 * Generates the body of each function MQ_EXPORT_TEXTE lists, passing its "Export."-qualified name
 * and default text to Lokalisiert.
 */
#include "ExportTexte.h"

#include "core/Lokalisierung.h"

namespace Export {

#define MQ_EXPORT_DEFINITION(name, text) \
    QString name() \
    { \
        return Lokalisiert("Export." #name, QStringLiteral(text)); \
    }
MQ_EXPORT_TEXTE(MQ_EXPORT_DEFINITION)
#undef MQ_EXPORT_DEFINITION

} // namespace Export
