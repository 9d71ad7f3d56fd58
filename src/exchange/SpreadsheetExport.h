// The spreadsheet export: the column headings in row 1, then the chosen rows
// of a list, written as an .xlsx file where the user chose. Numbers, amounts
// and dates of columns of those kinds become values with their number
// formats; every other cell stays the text the list shows.
#pragma once

#include "exchange/ExportFormat.h"

class XlsxSheetWriter;
struct CellPosition;

class SpreadsheetExport : public ExportFormat
{
public:
    QString name() const override;
    QString dateiTyp() const override;
    QString vorschlag() const override;
    bool oeffnenAnbieten() const override { return true; }
    bool run(const ExportQuelle &quelle, const QString &ziel, Arbeitsanzeige &anzeige) override;

    // One cell of a column of that kind: a value when the text reads back
    // exactly as one, else the text.
    static void SchreibeZelle(XlsxSheetWriter &blatt, CellPosition position, const QString &text,
                              ExportSpaltenArt art);
};
