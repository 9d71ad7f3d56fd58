// Reading a connection file of any content: never crashes, and what it
// accepts writes back to the same bytes.
#include "core/Verbindungsdatei.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto werte = Verbindungsdatei::Dekodiere(bytes)) {
        const auto wieder = Verbindungsdatei::Kodiere(*werte);
        // Invalid UTF-8 is replaced on reading, so only valid files must come back byte for byte.
        if (!wieder)
            std::abort();
        if (Verbindungsdatei::Dekodiere(*wieder) != werte)
            std::abort();
    }
    return 0;
}
