// The help package unpacked, its contents and index read and searched, and
// its links resolved: nothing may land or point outside the help folder.
#include "FuzzDatei.h"

#include "menus/HilfeOrdner.h"

#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto ordner = HilfeOrdner::Entpacke(FuzzDatei(data, size));
    if (!ordner || !ordner->LeseVerzeichnisse())
        return 0;
    ordner->Suche(QStringLiteral("a"));
    for (const HilfeOrdner::Thema &thema : ordner->Index()) {
        const HilfeOrdner::Verweis verweis = ordner->Aufloesen(thema.source);
        if (verweis.ziel == HilfeOrdner::Ziel::Seite && !verweis.datei.startsWith(QFileInfo(ordner->Pfad()).canonicalFilePath() + u'/'))
            std::abort();
    }
    return 0;
}
