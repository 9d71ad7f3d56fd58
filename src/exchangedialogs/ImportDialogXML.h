// Import of complete models from an XML file of the XML export: the file,
// the list of every fault the test pass found, and OK once it found none.
#pragma once

#include "ImportMenue.h"

#include "exchange/XmlImport.h"

#include <QDialog>

#include <functional>
#include <memory>

class ListenModell;
class QCheckBox;
class QPushButton;
class QTableView;

class ImportDialogXML : public QDialog, public ImportMenue
{
    Q_OBJECT
public:
    explicit ImportDialogXML(QWidget *parent = nullptr);

    static QString ResFensterTitel();
    static QString ResHauptliste();
    static QString ResListenTitelDP();
    // The last row of a fault list cut after its first rows: "^1 more faults".
    static QString ResWeitereFehler();

    void Oeffne();
    void SetzeNachImport(std::function<void()> nachImport) { m_nachImport = std::move(nachImport); }

    // Asks for the file (the file button) and tests it.
    void WaehleDatei();
    // Takes the file as chosen (empty: none) and tests it; stopped while it
    // is read, the file chosen and tested before stays.
    void SetzeDatei(const QString &pfad);
    // Reads the file again and tests it (Update).
    void TesteDatei();
    // Imports the tested document.
    void ImportiereDatei();

    bool DateiOK() const { return m_dateiOK; }
    ListenModell *Fehlerliste() const { return m_fehler; }
    QTableView *Hauptliste() const { return m_hauptliste; }
    QCheckBox *Ueberschreiben() const { return m_ueberschreiben; }
    QCheckBox *Ergaenzen() const { return m_ergaenzen; }
    QPushButton *DateiKnopf() const { return m_dateiKnopf; }
    QPushButton *OK() const { return m_ok; }
    QPushButton *AktualisierenKnopf() const { return m_aktualisieren; }
    const ImportBericht &Bericht() const { return m_bericht; }

protected:
    void done(int r) override;

private:
    // Reads the chosen file into a new import and tests it; false when the
    // user stopped it, and then the window and its loaded file stay as they were.
    bool LadeUndTeste();

    std::unique_ptr<XmlImport> m_import;
    QString m_datei;
    bool m_dateiOK = false;
    bool m_laeuft = false;
    QPushButton *m_dateiKnopf;
    QCheckBox *m_ueberschreiben;
    QCheckBox *m_ergaenzen;
    ListenModell *m_fehler;
    QTableView *m_hauptliste;
    QPushButton *m_aktualisieren;
    QPushButton *m_abbrechen;
    QPushButton *m_ok;
    ImportBericht m_bericht;
    std::function<void()> m_nachImport;
};
