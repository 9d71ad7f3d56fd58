// Reads the first table of an .ods file (OpenDocument spreadsheet) into a sheet.
#pragma once

#include <QByteArray>
#include <QString>

class SpreadsheetFile;
class ZipPackage;

class OdsSheetReader
{
public:
    // True when the package looks like an OpenDocument spreadsheet.
    static bool recognizes(const ZipPackage &zip);
    static bool read(const ZipPackage &zip, SpreadsheetFile &sheet, QString *error);
    // Reads the first table of the document's unpacked content.xml.
    static bool readContent(const QByteArray &content, SpreadsheetFile &sheet, QString *error);
};
