// The spreadsheet export: the chosen rows of a list cell by cell into a new
// sheet (the first chosen row in row 1, no headings), written as an .xlsx
// file and opened with the desktop's spreadsheet program.
#pragma once

#include "exchange/ExportFormat.h"

class SpreadsheetExport : public ExportFormat
{
public:
    QString name() const override;
    bool run(const ExportQuelle &quelle, const QString &ziel, Arbeitsanzeige &anzeige) override;

    // Fills the bridge's new sheet; the file is not written yet.
    static void FuelleTabelle(const ExportQuelle &quelle);
};
