// The text export: the chosen rows of a list as they are shown, one line per
// row, the cells joined by the separator of the preferences, in UTF-8; with
// comma or semicolon a cell the text import would split is quoted as in CSV.
// A heading line first when the preferences ask for it.
#pragma once

#include "exchange/ExportFormat.h"

class TextExport : public ExportFormat
{
public:
    QString name() const override;
    QString dateiTyp() const override;
    QString vorschlag() const override;
    bool run(const ExportQuelle &quelle, const QString &ziel, Arbeitsanzeige &anzeige) override;
};
