// Import of models from a delimited text file: the file, the separator and
// the frame of the tabular import windows.
#pragma once

#include "ImportTabellenFenster.h"

class QComboBox;

class ImportDialogDatei : public ImportTabellenFenster
{
    Q_OBJECT
public:
    explicit ImportDialogDatei(QWidget *parent = nullptr);

    static QString ResFensterTitel();
    static QString ResTrennZeichen();
    static QString ResTrenn();

    QComboBox *ImportTrenn() const { return m_trenn; }

protected:
    bool LeseQuelle(const QList<int> &spaltenZuordnung, QList<std::pair<int, QStringList>> &saetze) override;
    QString BasisOrdner() const override;
    int MindestSpalten() const override { return 2; }
    void LadeEigenes() override;
    void SpeichereEigenes() override;

private:
    QComboBox *m_trenn;
};
