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

    // Asks for the file and reads it (the file button).
    void WaehleDatei();
    // Takes the file as chosen and reads it.
    void SetzeDatei(const QString &pfad);
    QString Datei() const { return m_datei; }
    QComboBox *ImportTrenn() const { return m_trenn; }
    QPushButton *DateiKnopf() const { return m_dateiKnopf; }

protected:
    bool LeseQuelle(const QList<int> &spaltenZuordnung, QList<std::pair<int, QStringList>> &saetze) override;
    bool HatQuelle() const override { return !m_datei.isEmpty(); }
    QString BasisOrdner() const override;
    int MindestSpalten() const override { return 2; }
    void LadeEigenes() override;
    void SpeichereEigenes() override;

private:
    QString m_datei;
    QPushButton *m_dateiKnopf;
    QComboBox *m_trenn;
};
