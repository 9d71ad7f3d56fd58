// Reading a connection file of any content: never crashes, and what it
// accepts can be written again and reads back the same.
#include "core/Verbindungsdatei.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto werte = Verbindungsdatei::Dekodiere(bytes)) {
        const auto wieder = Verbindungsdatei::Kodiere(*werte);
        if (!wieder || Verbindungsdatei::Dekodiere(*wieder) != werte)
            std::abort();
    }
    return 0;
}
