// The three spreadsheet calls of the list export and the spreadsheet import,
// over one current sheet: ErstelleExcelTabelle starts a new one that
// SetzeExcelWert fills and finishExport writes and opens; openForImport
// loads the file the user chose, which LeseExcelWert then reads cell by cell.
#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

namespace SpreadsheetBridge {

// No parameters: a new, empty sheet receives the following cells.
void ErstelleExcelTabelle(const QVariantList &parameter);
// Parameter 1 the cell reference ("A1"), 2 the text, empty texts included.
void SetzeExcelWert(const QVariantList &parameter);
// Parameter 1 the cell reference; the cell's text, the empty text for an
// empty cell (and for a reference that names no cell).
QString LeseExcelWert(const QVariantList &parameter);

// Writes the sheet filled since ErstelleExcelTabelle as a new .xlsx file in
// the export folder and opens it with the desktop's spreadsheet program.
// Answers the file's path, or the empty text with error set.
QString finishExport(QString *error);
// Loads the first sheet of an .xlsx or .ods file for LeseExcelWert.
bool openForImport(const QString &path, QString *error);
// The last row of the loaded sheet that holds a cell; 0 for an empty sheet.
int LetzteZeile();

// The folder of exported sheets; by default "spreadsheets" in the user's
// cache folder, made readable by the user only.
void setExportFolder(const QString &folder);
// How an exported file is opened; by default QDesktopServices.
void setOpener(std::function<bool(const QString &path)> opener);

} // namespace SpreadsheetBridge
