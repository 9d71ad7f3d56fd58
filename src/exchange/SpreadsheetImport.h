// The spreadsheet side of the tabular import: the rows of the loaded sheet
// that hold a mapped cell, and the neutral cell forms turned into what the
// checks accept.
#pragma once

#include "exchange/ImportFelder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

struct Vorschau;

namespace SpreadsheetImport {

// A cell's text as a field of that kind reads it: numbers with the
// preferences' decimal separator and no grouping for money, "yyyy-MM-dd"
// dates in the preferences' date format, "TRUE"/"FALSE" as "1"/"0". Any
// other text stays as it is.
QString ImportText(const QString &zelle, ImportFelder::Art art);

// Rows 1 to letzteZeile through the cell reader (a reference such as "C12"
// gives the cell's text); a row whose mapped cells are all empty gives no
// record. Each record holds the source columns up to the largest mapped one.
QList<std::pair<int, QStringList>> LeseZeilen(int letzteZeile, const QList<int> &spaltenZuordnung,
                                              const std::function<QString(const QString &)> &zelle);

// Turns every cell of the preview into its field's form.
void WandleUm(Vorschau &vorschau);

} // namespace SpreadsheetImport
