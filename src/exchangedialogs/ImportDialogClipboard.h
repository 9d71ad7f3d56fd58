// Import of models from tab-separated text on the clipboard.
#pragma once

#include "ImportTabellenFenster.h"

class ImportDialogClipboard : public ImportTabellenFenster
{
    Q_OBJECT
public:
    explicit ImportDialogClipboard(QWidget *parent = nullptr);
    static QString ResFensterTitel();

protected:
    bool LeseQuelle(const QList<int> &spaltenZuordnung, QList<std::pair<int, QStringList>> &saetze) override;
};
