// Money and number texts of any content in any format: no crash, no
// undefined behaviour, and an accepted money text survives a round trip.
#include "FuzzFormate.h"
#include "core/StringUtils.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StandardFormate formate;
    const QString text = FuzzText(data, size, formate);
    const qint64 betrag = StringUtils::Text2Betrag(text);
    for (const bool gruppieren : {false, true}) {
        const QString geschrieben = StringUtils::Betrag2Text(betrag, true, gruppieren);
        // Our own texts read back as the same amount whenever the format
        // can be told apart (a decimal separator, unlike the thousands one).
        const bool formatBrauchbar = !formate.trenn.isEmpty() && formate.trenn != formate.tausender;
        if (formatBrauchbar && StringUtils::Text2Betrag(geschrieben) != betrag)
            std::abort();
    }
    StringUtils::IstBetrag(text, true, true);
    StringUtils::Double2Text(StringUtils::Text2Double(text), true);
    StringUtils::Jahr2Text(StringUtils::Text2Jahr(text));
    SetzeFormatEinstellungen(nullptr);
    return 0;
}
