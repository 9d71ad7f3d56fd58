// The delimited text reader of the text-file and clipboard imports on any
// bytes: decoding, line ends, quoted fields and the caps must end without a
// crash or a hang, and no field may keep a control character.
#include "exchange/TextQuelle.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Pruefe(const TextQuelle::Saetze &saetze)
{
    for (const auto &[zeile, felder] : saetze) {
        if (zeile < 1 || felder.isEmpty() || felder.size() > TextQuelle::MaxFelder)
            std::abort();
        for (const QString &feld : felder)
            for (const QChar c : feld)
                if (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n')
                    std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto text = TextQuelle::Dekodiere(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!text)
        return 0;
    for (int wahl = 0; wahl < 4; ++wahl) {
        QString fehler;
        const TextQuelle::Saetze saetze = TextQuelle::Zerlege(*text, TextQuelle::Trennzeichen(wahl), &fehler);
        if (!fehler.isEmpty() && !saetze.isEmpty())
            std::abort();
        Pruefe(saetze);
    }
    Pruefe(TextQuelle::ZerlegeClipboard(*text));
    return 0;
}
