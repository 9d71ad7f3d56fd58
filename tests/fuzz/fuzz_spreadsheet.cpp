// A spreadsheet file as the import opens it: the zip package, the choice of
// format and its reader. A refused file leaves an empty sheet and a reason.
#include "FuzzDatei.h"

#include "exchange/SpreadsheetFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SpreadsheetFile sheet;
    QString error;
    if (!sheet.load(FuzzDatei(data, size), &error) && (!sheet.isEmpty() || error.isEmpty()))
        std::abort();
    return 0;
}
