// The life-cycle editor: one event of the prototype's life (period, home
// depot, usage, paint, conversions, styled text) with its picture. A new
// event proposes its start from the end of the model's last one.
#pragma once

#include "subeditors/DatensatzEditor.h"

#include <QImage>

#include <memory>

class DatumFeld;
class LebenBild;
class QLineEdit;
class StilText;
class VorgabeWahl;

class LebenBearbeiten : public DatensatzEditor
{
    Q_OBJECT
public:
    static LebenBearbeiten *Instanz();
    static LebenBearbeiten *Offen();
    ~LebenBearbeiten() override;

    // The day after the end of the model's last event (by start, then end);
    // empty when it has none or the last one has no end.
    QString GetLetztDatum() const;

    // The picture operations of the canvas's menu and the menu bar.
    void BildKopieren();
    void BildAusschneiden();
    void BildEinfuegen();
    void BildImportiere();
    void BildExportiere();
    void BildLoesche();
    void ZeigeVollBild();
    void NimmBild(const QImage &bild, const QString &pfad);

    bool MenueBefehl(const QString &name, int index) override;
    void MenueAktivieren(HauptMenue &menu) override;

    QLineEdit *Dienststelle() const { return m_dienststelle; }
    DatumFeld *Von() const { return m_von; }
    DatumFeld *Bis() const { return m_bis; }
    VorgabeWahl *Lackierung() const { return m_lackierung.get(); }
    QLineEdit *Einsatz() const { return m_einsatz; }
    QLineEdit *Umbauten() const { return m_umbauten; }
    StilText *Text() const { return m_text; }
    LebenBild *Bild() const { return m_bild; }
    const QString &BildPfad() const { return m_bildPfad; }
    bool BildDirty() const { return m_bildDirty; }

    static QString ResFensterTitel();
    static QString ResAendernTitel();
    static QString ResVonDP();
    static QString ResBisDP();
    static QString ResEinsatzDP();
    static QString ResUmbautenDP();
    static QString ResKeinBild();
    static const EditorArt Beschreibung;

protected:
    DBInterface::Auswahl Lese(const QString &id) override;
    DBInterface::Auswahl LeseOhneBild(const QString &id) override;
    void Fuelle(const RecordSet &zeile) override;
    bool Unterschied(const RecordSet &zeile) override;
    bool Zusatzgeaendert() const override { return m_bildDirty; }
    void Spalten(const SetzeSpalte &setze) override;
    bool NachSchreiben(RecordSet &zeile, bool einfuegen) override;
    bool Gueltig() const override;
    void FaerbeFelder() override;
    void BeimOeffnen() override;
    void VorEinfuegen() override;

private:
    friend class DatensatzEditor;
    LebenBearbeiten();

    void BildKontext(int tag);

    QLineEdit *m_dienststelle = nullptr;
    DatumFeld *m_von = nullptr;
    DatumFeld *m_bis = nullptr;
    std::unique_ptr<VorgabeWahl> m_lackierung;
    QLineEdit *m_einsatz = nullptr;
    QLineEdit *m_umbauten = nullptr;
    StilText *m_text = nullptr;
    LebenBild *m_bild = nullptr;
    QString m_bildPfad;
    bool m_bildDirty = false;
};
