// The spare-part picker: every spare part recorded so far, equal runs shown
// once, from which the user takes one as the template of a new one. A new
// modal dialog for every use; it only reads the collection.
#pragma once

#include "widgets/ListenModell.h"

#include <QDialog>
#include <QTimer>

class QPushButton;
class QTableView;
class RecordSet;

class ErsatzteilListe : public QDialog
{
    Q_OBJECT
public:
    explicit ErsatzteilListe(QWidget *parent = nullptr);

    // Fills the list from one select of every spare part.
    void ErstelleListe();
    // The seven texts of the row taken (kind, maker, article number,
    // quantity, total price, plain text, styled text); false when none was.
    bool GetWerte(QString &art, QString &hersteller, QString &artikelNummer, QString &anzahl, QString &preis,
                  QString &textfeld, QString &textStyled) const;
    // Takes the selected row and closes.
    void SetzeWerte();
    void DimOK();

    QTableView *Hauptliste() const { return m_liste; }
    ListenModell *Modell() const { return m_modell; }
    QPushButton *OK() const { return m_ok; }

    // The rows of the selection in its order, a run of records with the same
    // six texts (ignoring case) as one row with the styled text of its first
    // record in the hidden cell.
    static std::vector<ListenZeile> Zeilen(RecordSet &teile);

    static QString ResFensterTitel();

protected:
    void done(int result) override;

private:
    QTableView *m_liste;
    ListenModell *m_modell;
    QPushButton *m_ok;
    QPushButton *m_abbrechen;
    QTimer m_warteCursorTimer;
    QStringList m_werte;
    bool m_okGedrueckt = false;
};
