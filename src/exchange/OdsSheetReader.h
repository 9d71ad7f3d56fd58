// Reads the first table of an .ods file (OpenDocument spreadsheet) into a sheet.
#pragma once

#include <QString>

class SpreadsheetFile;
class ZipPackage;

class OdsSheetReader
{
public:
    // True when the package looks like an OpenDocument spreadsheet.
    static bool recognizes(const ZipPackage &zip);
    static bool read(const ZipPackage &zip, SpreadsheetFile &sheet, QString *error);
};
