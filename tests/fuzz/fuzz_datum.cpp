// Date parsing of any text in any format: no crash, no undefined behaviour,
// and an accepted date shows and parses again as the same date.
#include "FuzzFormate.h"
#include "core/StringUtils.h"
#include "core/ZeitUtils.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    StandardFormate formate;
    const QString text = FuzzText(data, size, formate);
    QDate datum;
    if (ZeitUtils::ParseDatum(text, datum)) {
        const QString gezeigt = StringUtils::Date2Text(datum);
        QDate wieder;
        if (!gezeigt.isEmpty() && (!ZeitUtils::ParseDatum(gezeigt, wieder) || wieder != datum))
            std::abort();
    }
    StringUtils::Text2Date(text);
    StringUtils::DatumTrennKorrekt(text);
    ZeitUtils::Date2Seconds(text);
    if (size >= 1 + sizeof(double)) {
        double sekunden;
        std::memcpy(&sekunden, data + 1, sizeof sekunden);
        ZeitUtils::Seconds2Date(sekunden);
    }
    SetzeFormatEinstellungen(nullptr);
    return 0;
}
