// The frame of the three tabular import windows (text file, spreadsheet,
// clipboard): the mapping of model fields to source columns, the preview
// with the marks of the test pass, Update, Delete, Cancel and OK. The
// windows differ only in their source.
#pragma once

#include "exchange/TabellenImport.h"

#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QVBoxLayout;
class VorschauModell;

class ImportTabellenFenster : public QDialog
{
    Q_OBJECT
public:
    ImportTabellenFenster(const QString &fensterKey, const QString &titel, QWidget *parent = nullptr);
    ~ImportTabellenFenster() override;

    static QString ResSpalte();

    // Restores the settings and reads the source: call once after construction.
    void Oeffne();

    // Asked after a completed import, to refresh the model list.
    void SetzeNachImport(std::function<void()> nachImport) { m_nachImport = std::move(nachImport); }

    // Source column of field n (1 to 70), 0 for none.
    int Zuordnung(int feld) const;
    void SetzeZuordnung(int feld, int spalte);

    // Rebuilds the preview from the source (Update).
    void Aktualisiere();
    // Deletes the selected preview rows.
    void LoescheAuswahl();
    // The import of the preview as shown.
    void Importiere();

    QTableView *SpaltenListe() const { return m_spaltenListe; }
    QTableView *Hauptliste() const { return m_hauptliste; }
    VorschauModell *Vorschau() const { return m_vorschau; }
    QCheckBox *Ueberschreiben() const { return m_ueberschreiben; }
    QCheckBox *Ergaenzen() const { return m_ergaenzen; }
    QLabel *Hinweis() const { return m_hinweis; }
    QPushButton *OK() const { return m_ok; }
    QPushButton *Loeschen() const { return m_loeschen; }
    QPushButton *AktualisierenKnopf() const { return m_aktualisieren; }
    // The report of the last import (rows refused, models written).
    const ImportBericht &Bericht() const { return m_bericht; }

protected:
    // The source's records with their line numbers; false without a source.
    virtual bool LeseQuelle(const QList<int> &spaltenZuordnung, QList<std::pair<int, QStringList>> &saetze) = 0;
    // Whether there is a source to test.
    virtual bool HatQuelle() const { return true; }
    // Picture names resolve inside this folder; none by default.
    virtual QString BasisOrdner() const { return {}; }
    // Turns the read cells into the forms the checks take.
    virtual void NachLesen(::Vorschau &) {}
    // Fewer mapped fields than this give an empty preview.
    virtual int MindestSpalten() const { return 1; }
    // The window's own controls above the check boxes.
    QVBoxLayout *Kopf() const { return m_kopf; }
    virtual void LadeEigenes() {}
    virtual void SpeichereEigenes() {}

    void ErstelleVorschau();
    void DimButtons();
    QString Key() const { return m_key; }

    void done(int r) override;

    bool m_buttonAenderung = false;

private:
    void BaueFenster(const QString &titel);
    void ErstelleSpaltenListe();
    void SpeichereSpaltenListe();
    void ZeigeSpaltenMenue(const QModelIndex &index);
    void Teste();

    QString m_key;
    QStandardItemModel *m_spalten;
    QTableView *m_spaltenListe;
    QTableView *m_hauptliste;
    VorschauModell *m_vorschau;
    QCheckBox *m_ueberschreiben;
    QCheckBox *m_ergaenzen;
    QLabel *m_hinweis;
    QPushButton *m_aktualisieren;
    QPushButton *m_loeschen;
    QPushButton *m_abbrechen;
    QPushButton *m_ok;
    QVBoxLayout *m_kopf;
    bool m_testOk = false;
    bool m_laeuft = false;
    ImportBericht m_bericht;
    std::function<void()> m_nachImport;
};
