// Reads the first worksheet of an .xlsx file (Office Open XML) into a sheet.
#pragma once

#include <QByteArray>
#include <QString>

class SpreadsheetFile;
class ZipPackage;

class XlsxSheetReader
{
public:
    // True when the package looks like a workbook.
    static bool recognizes(const ZipPackage &zip);
    static bool read(const ZipPackage &zip, SpreadsheetFile &sheet, QString *error);

    // The parts of a workbook the reader uses, unpacked.
    struct Parts {
        QByteArray workbook;
        QByteArray relations;
        QByteArray sharedStrings;
        QByteArray styles;
        QByteArray sheet; // the first worksheet
    };
    static bool readParts(const Parts &parts, SpreadsheetFile &sheet, QString *error);
};
