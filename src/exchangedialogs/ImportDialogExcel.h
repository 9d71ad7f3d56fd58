// Import of models from the first sheet of an .xlsx or .ods file.
#pragma once

#include "ImportTabellenFenster.h"

class ImportDialogExcel : public ImportTabellenFenster
{
    Q_OBJECT
public:
    explicit ImportDialogExcel(QWidget *parent = nullptr);
    static QString ResFensterTitel();

    // The spreadsheet file read; asked for at the first reading.
    void SetzeDatei(const QString &pfad) { m_datei = pfad; }
    QString Datei() const { return m_datei; }

protected:
    bool LeseQuelle(const QList<int> &spaltenZuordnung, QList<std::pair<int, QStringList>> &saetze) override;
    void NachLesen(::Vorschau &vorschau) override;

private:
    QString m_datei;
};
