// The spare-part editor: one spare part of a history entry with its kind,
// maker, article number, unit price, quantity, line total and styled text.
// Its parent is the history editor's spare-part list; each save is committed
// at once and refreshes that list.
#pragma once

#include "subeditors/DatensatzEditor.h"

#include <memory>

class PfeilKnoepfe;
class QLabel;
class QLineEdit;
class StilText;
class VorgabeWahl;

class ErsatzteilBearbeiten : public DatensatzEditor
{
    Q_OBJECT
public:
    static ErsatzteilBearbeiten *Instanz();
    static ErsatzteilBearbeiten *Offen();
    ~ErsatzteilBearbeiten() override;

    // Takes over a spare part from the picker; false when none was taken.
    bool UebernimmAusListe();
    // Fills the fields with a row the picker gave.
    void Uebernimm(const QStringList &werte);

    // Total from unit price and quantity, unit price from total and quantity.
    void SetzePreisGesamt();
    void SetzePreisEinzel();
    // Quantity arrows: the leading number plus or minus one.
    void AnzahlSchritt(int schritt);

    VorgabeWahl *ArtWahl() const { return m_artWahl.get(); }
    VorgabeWahl *HerstellerWahl() const { return m_hersteller.get(); }
    QLineEdit *ArtikelNr() const { return m_artikelNr; }
    QLineEdit *Einzel() const { return m_einzel; }
    QLineEdit *Anzahl() const { return m_anzahl; }
    QLineEdit *Gesamt() const { return m_gesamt; }
    StilText *Text() const { return m_text; }
    bool EinzelOK() const { return m_einzelOK; }
    bool AnzahlOK() const { return m_anzahlOK; }
    bool GesamtOK() const { return m_gesamtOK; }

    static QString ResFenstertitel();
    static QString ResAendernTitel();
    static QString HlpErsatzteilListe();
    static const EditorArt Beschreibung;

protected:
    DBInterface::Auswahl Lese(const QString &id) override;
    void Fuelle(const RecordSet &zeile) override;
    bool Unterschied(const RecordSet &zeile) override;
    void Spalten(const SetzeSpalte &setze) override;
    bool Gueltig() const override;
    void FaerbeFelder() override;
    void BeimOeffnen() override;
    bool NeueIdBeimOeffnen() const override { return false; }
    void BeimSchliessen() override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    friend class DatensatzEditor;
    ErsatzteilBearbeiten();

    void ErstelleFelder();
    void PreisGeaendert(QLineEdit *feld);
    void AnzahlGeaendert();
    // Leaving a price field evaluates its formula; entering shows it again.
    void FeldVerlassen(QLineEdit *feld);
    void FeldBetreten(QLineEdit *feld);
    // A value the program works out or takes over; the field's formula is forgotten.
    void SchreibePreis(QLineEdit *feld, const QString &text);
    QString &Formel(const QLineEdit *feld) { return feld == m_einzel ? m_einzelFormel : m_gesamtFormel; }
    bool &Flag(const QLineEdit *feld) { return feld == m_einzel ? m_einzelOK : m_gesamtOK; }

    std::unique_ptr<VorgabeWahl> m_artWahl;
    std::unique_ptr<VorgabeWahl> m_hersteller;
    QLineEdit *m_artikelNr = nullptr;
    QLineEdit *m_einzel = nullptr;
    QLineEdit *m_anzahl = nullptr;
    QLineEdit *m_gesamt = nullptr;
    PfeilKnoepfe *m_pfeile = nullptr;
    StilText *m_text = nullptr;
    bool m_einzelOK = true;
    bool m_anzahlOK = true;
    bool m_gesamtOK = true;
    QString m_einzelFormel;
    QString m_gesamtFormel;
};
