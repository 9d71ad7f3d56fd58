// Formulas of any text and format: no crash, no hang, no undefined behaviour,
// and an error always comes with an empty result.
#include "FuzzFormate.h"
#include "core/FormelParser.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StandardFormate formate;
    const QString text = FuzzText(data, size, formate);
    FormelParser::IsFormel(text);
    QString fehler;
    const QString betrag = FormelParser::ParseFormelBetrag(text, fehler);
    if (!fehler.isEmpty() && !betrag.isEmpty())
        std::abort();
    fehler.clear();
    const QString zahl = FormelParser::ParseFormelDouble(text, fehler);
    if (!fehler.isEmpty() && !zahl.isEmpty())
        std::abort();
    SetzeFormatEinstellungen(nullptr);
    return 0;
}
