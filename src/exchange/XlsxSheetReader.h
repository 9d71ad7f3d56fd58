// Reads the first worksheet of an .xlsx file (Office Open XML) into a sheet.
#pragma once

#include <QString>

class SpreadsheetFile;
class ZipPackage;

class XlsxSheetReader
{
public:
    // True when the package looks like a workbook.
    static bool recognizes(const ZipPackage &zip);
    static bool read(const ZipPackage &zip, SpreadsheetFile &sheet, QString *error);
};
