// The RTF reader on any input: it must end without a crash, a hang or a
// sanitizer report, and what it read must write and read again.
#include "core/RtfCodec.h"

#include <QString>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0; // notes are small; longer inputs only slow the search down
    const QString rtf = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    RtfCodec::fromRtf(rtf, &document);
    QTextDocument again;
    RtfCodec::fromRtf(RtfCodec::toRtf(document), &again);
    return 0;
}
