// The history editor: one history entry of a model (action, date, title and
// styled text) with the list of the spare parts used in it. Spare parts are
// written at once, also while a new entry is not stored yet; closing a new
// entry that was never stored deletes them again.
#pragma once

#include "subeditors/DatensatzEditor.h"

#include <QTimer>

#include <memory>

class CopyListe;
class DatumFeld;
class QLabel;
class QLineEdit;
class QProgressBar;
class StilText;
class VorgabeWahl;

class HistorieBearbeiten : public DatensatzEditor
{
    Q_OBJECT
public:
    static HistorieBearbeiten *Instanz();
    static HistorieBearbeiten *Offen();
    ~HistorieBearbeiten() override;

    // Rebuilds the spare-part list; the typed fields stay as they are.
    void Aktualisiere();
    // The spare part's ID in a row of the list, and the number of rows.
    QString GetID(int zeile) const;
    int GetListAnzahl() const;
    // Copies spare parts into this entry, in one transaction, then refreshes.
    bool Kopiere(const QStringList &ids);

    // The spare-part commands of the buttons, the context menu and the keys.
    void Einfuege();
    void Aendere();
    void Loesche();
    void Kopiere();
    void DimButtons();

    bool MenueBefehl(const QString &name, int index) override;
    void MenueAktivieren(HauptMenue &menu) override;

    VorgabeWahl *Aktion() const { return m_aktion.get(); }
    DatumFeld *Datum() const { return m_datum; }
    QLineEdit *Titel() const { return m_titel; }
    StilText *Text() const { return m_text; }
    CopyListe *Hauptliste() const { return m_liste; }
    QPushButton *ErsatzEinfuegen() const { return m_ersatz[0]; }
    QPushButton *ErsatzAendern() const { return m_ersatz[1]; }
    QPushButton *ErsatzLoeschen() const { return m_ersatz[2]; }
    QPushButton *ErsatzKopieren() const { return m_ersatz[3]; }

    static QString ResFensterTitel();
    static QString ResAendernTitel();
    static QString ResDatumDP();
    static QString HlpHauptListe();
    static const EditorArt Beschreibung;

protected:
    DBInterface::Auswahl Lese(const QString &id) override;
    void Fuelle(const RecordSet &zeile) override;
    bool Unterschied(const RecordSet &zeile) override;
    void Spalten(const SetzeSpalte &setze) override;
    bool Gueltig() const override;
    void FaerbeFelder() override;
    void BeimOeffnen() override;
    void VorEinfuegen() override;
    void NachLaden() override;
    void VorVerlassen() override;
    void VerwerfeEinfuegen() override;
    void BeimSchliessen() override;
    void changeEvent(QEvent *event) override;
    bool FeldTaste(QObject *feld, QKeyEvent *event) override;

private:
    friend class DatensatzEditor;
    HistorieBearbeiten();

    void ErstelleListe();
    void ZeigeKontextMenue(const QPoint &ort);
    bool ListenTaste(QKeyEvent *event);
    // Closes the spare-part editor.
    void SchliesseUnterfenster();
    bool ErsatzteilEditorOffen() const;
    QList<int> MarkierteZeilen() const;

    std::unique_ptr<VorgabeWahl> m_aktion;
    DatumFeld *m_datum = nullptr;
    QLineEdit *m_titel = nullptr;
    StilText *m_text = nullptr;
    CopyListe *m_liste = nullptr;
    QPushButton *m_ersatz[4] = {};
    QProgressBar *m_inArbeit = nullptr;
    QTimer m_warteCursorTimer;
};
