// Writes a sheet as an .xlsx file (libxlsxwriter), every cell as a text.
#pragma once

#include <QString>

class SpreadsheetFile;

class XlsxSheetWriter
{
public:
    // The file appears whole or not at all; error says why it did not.
    static bool write(const SpreadsheetFile &sheet, const QString &path, QString *error);
};
