// The delimited text reader of the text-file and clipboard imports on any
// bytes: decoding, line ends and fields must end without a crash or a hang.
#include "exchange/TextQuelle.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = TextQuelle::Dekodiere(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (int wahl = 0; wahl < 4; ++wahl)
        for (const auto &[zeile, felder] : TextQuelle::Zerlege(text, TextQuelle::Trennzeichen(wahl)))
            if (zeile < 1 || felder.isEmpty())
                std::abort();
    TextQuelle::ZerlegeClipboard(text);
    return 0;
}
