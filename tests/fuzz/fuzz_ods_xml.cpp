// The .ods reader on any content.xml, fed without the zip around it so the
// search reaches the XML. It must end without a crash, a hang or a
// sanitizer report, within the sheet's limits.
#include "exchange/OdsSheetReader.h"
#include "exchange/SpreadsheetFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SpreadsheetFile sheet;
    QString error;
    OdsSheetReader::readContent(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), sheet,
                                &error);
    sheet.forEachCell([](CellPosition p, const QString &text) {
        if (p.row < 1 || p.row > SpreadsheetFile::MaxRows || p.column < 1 || p.column > SpreadsheetFile::MaxColumns
            || text.size() > SpreadsheetFile::MaxCellLength)
            std::abort();
    });
    return 0;
}
