// The frame of the three tabular import windows (text file, spreadsheet,
// clipboard): the mapping of model fields to source columns, the preview
// with the marks of the test pass and a status line that says why the chosen
// cell was refused, Update, Delete, Cancel and OK; for the windows that read
// a file, the file control. The windows differ only in their source.
#pragma once

#include "ImportMenue.h"

#include "exchange/TabellenImport.h"

#include <QDialog>
#include <QList>

#include <functional>

class ListenModell;
class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;
class QVBoxLayout;
class VorschauModell;

class ImportTabellenFenster : public QDialog, public ImportMenue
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

    // Source column of field n (1 to 70), 0 for none. A changed mapping
    // leaves the preview out of date until Update.
    int Zuordnung(int feld) const;
    void SetzeZuordnung(int feld, int spalte);

    // Asks for the file and reads it (the file button).
    void WaehleDatei();
    // Takes the file as chosen (empty: none) and reads it.
    void SetzeDatei(const QString &pfad);
    QString Datei() const { return m_datei; }

    // Rebuilds the preview from the source (Update).
    void Aktualisiere();
    // Deletes the selected preview rows.
    void LoescheAuswahl();
    // The import of the preview as shown.
    void Importiere();

    QTableView *SpaltenListe() const { return m_spaltenListe; }
    ListenModell *Spalten() const { return m_spalten; }
    QTableView *Hauptliste() const { return m_hauptliste; }
    VorschauModell *Vorschau() const { return m_vorschau; }
    QCheckBox *Ueberschreiben() const { return m_ueberschreiben; }
    QCheckBox *Ergaenzen() const { return m_ergaenzen; }
    QLabel *Hinweis() const { return m_hinweis; }
    QStatusBar *StatusZeile() const { return m_status; }
    QPushButton *OK() const { return m_ok; }
    QPushButton *Loeschen() const { return m_loeschen; }
    QPushButton *AktualisierenKnopf() const { return m_aktualisieren; }
    // The file button of a window that reads a file; none for the clipboard.
    QPushButton *DateiKnopf() const { return m_dateiKnopf; }
    // The report of the last import (rows refused, models written).
    const ImportBericht &Bericht() const { return m_bericht; }

protected:
    // The source's records with their line numbers; false without a source.
    virtual bool LeseQuelle(const QList<int> &spaltenZuordnung, QList<std::pair<int, QStringList>> &saetze) = 0;
    // Whether there is a source to test: a chosen file where the window has
    // the file control, else always.
    bool HatQuelle() const { return !m_dateiKnopf || !m_datei.isEmpty(); }
    // Picture names resolve inside this folder; none by default.
    virtual QString BasisOrdner() const { return {}; }
    // Turns the read cells into the forms the checks take.
    virtual void NachLesen(::Vorschau &) {}
    // Fewer mapped fields than this give an empty preview.
    virtual int MindestSpalten() const { return 1; }
    // The window's own controls above the check boxes.
    QVBoxLayout *Kopf() const { return m_kopf; }
    // Puts the file label and button into the window's own controls: the
    // button shows the file's name ("..." for none) and asks for another
    // file with these name filters. Update waits for a file.
    void BaueDateiZeile(const QString &filter);
    virtual void LadeEigenes() {}
    virtual void SpeichereEigenes() {}

    void ErstelleVorschau();
    void DimButtons();
    // "Please update" over the preview: it was read with settings changed
    // since, so OK stays off until the preview is built again.
    void ZeigeVeraltet();
    QString Key() const { return m_key; }

    void done(int r) override;

    bool m_buttonAenderung = false;

private:
    void BaueFenster(const QString &titel);
    void BaueListen();
    void ErstelleSpaltenListe();
    void SpeichereSpaltenListe();
    void ZeigeSpaltenMenue(const QModelIndex &index);
    // The check's message of the preview's current cell in the status line.
    void ZeigeMeldung();
    void Teste();

    QString m_key;
    QString m_datei;
    QString m_dateiFilter;
    QList<int> m_zuordnung; // source column of each field, 0 for none
    ListenModell *m_spalten;
    QTableView *m_spaltenListe;
    QTableView *m_hauptliste;
    VorschauModell *m_vorschau;
    QPushButton *m_dateiKnopf = nullptr;
    QCheckBox *m_ueberschreiben;
    QCheckBox *m_ergaenzen;
    QLabel *m_hinweis;
    QStatusBar *m_status;
    QPushButton *m_aktualisieren;
    QPushButton *m_loeschen;
    QPushButton *m_abbrechen;
    QPushButton *m_ok;
    QVBoxLayout *m_kopf;
    bool m_testOk = false;
    bool m_veraltet = false;
    bool m_laeuft = false;
    ImportBericht m_bericht;
    std::function<void()> m_nachImport;
};
