// The .xlsx reader on any workbook XML, fed without the zip around it so the
// search reaches the XML: the input's parts, split at NUL bytes, are the
// shared texts, the styles, the worksheet and the workbook. It must end
// without a crash, a hang or a sanitizer report, within the sheet's limits.
#include "exchange/SpreadsheetFile.h"
#include "exchange/XlsxSheetReader.h"

#include <QByteArrayList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayList parts = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
    XlsxSheetReader::Parts workbook;
    workbook.sharedStrings = parts.value(0);
    workbook.styles = parts.value(1);
    workbook.sheet = parts.value(2);
    workbook.workbook = parts.value(3);
    SpreadsheetFile sheet;
    QString error;
    XlsxSheetReader::readParts(workbook, sheet, &error);
    sheet.forEachCell([](CellPosition p, const QString &text) {
        if (p.row < 1 || p.row > SpreadsheetFile::MaxRows || p.column < 1 || p.column > SpreadsheetFile::MaxColumns
            || text.size() > SpreadsheetFile::MaxCellLength)
            std::abort();
    });
    return 0;
}
