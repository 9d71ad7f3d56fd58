// Import of models from the first sheet of an .xlsx or .ods file: the file
// control and the frame of the tabular import windows.
#pragma once

#include "ImportTabellenFenster.h"

class ImportDialogExcel : public ImportTabellenFenster
{
    Q_OBJECT
public:
    explicit ImportDialogExcel(QWidget *parent = nullptr);
    static QString ResFensterTitel();

protected:
    bool LeseQuelle(const QList<int> &spaltenZuordnung, QList<std::pair<int, QStringList>> &saetze) override;
    void NachLesen(::Vorschau &vorschau) override;
};
