// The clipboard export: the chosen rows of a list as tab-separated text, a
// heading line first when the preferences ask for it.
#pragma once

#include "exchange/ExportFormat.h"

class ClipboardExport : public ExportFormat
{
public:
    QString name() const override;
    bool run(const ExportQuelle &quelle, const QString &ziel, Arbeitsanzeige &anzeige) override;

    // The text that goes onto the clipboard.
    static QString Text(const ExportQuelle &quelle);
};
