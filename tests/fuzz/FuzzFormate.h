// Shared by the fuzz targets: the first input byte picks the formats, the
// rest is the text, so every format meets every text.
#pragma once

#include "core/FormatEinstellungen.h"

#include <QString>

#include <cstddef>
#include <cstdint>

inline QString FuzzText(const uint8_t *data, size_t size, StandardFormate &formate)
{
    static const char16_t *trenner[] = {u",", u".", u"'", u"", u"ab"};
    const uint8_t wahl = size > 0 ? data[0] : 0;
    formate.nachstellen = (wahl & 0x07) == 7 ? 40 : (wahl & 0x07) - 1; // -1 .. 5, and far too many
    formate.trenn = QString::fromUtf16(trenner[(wahl >> 3) % 5]);
    formate.tausender = QString::fromUtf16(trenner[(wahl >> 5) % 5]);
    formate.datumFormat = (wahl >> 3) % 6 - 1; // -1 .. 4
    SetzeFormatEinstellungen(&formate);
    if (size == 0)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
}
