// The frame that the five record editors share: insert and change mode under
// two window keys, stepping through the parent's list with the save question,
// OK and Cancel, each write in one transaction followed by the parent's
// refresh, and the log lines. Each editor adds its controls and columns.
#pragma once

#include "db/DBInterface.h"
#include "menus/MenuZiel.h"

#include <QMainWindow>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class RecordSet;

// What sets one editor apart from the others: its names, keys and log texts.
struct EditorArt {
    const char16_t *name;             // window key stem: "Historie" -> "HistorieEinfuegen"
    const char16_t *tabelle;          // the table written
    const char16_t *elternSpalte;     // "ModellID", "HistorieID"
    const char *titelName;            // localized window title, as laid out
    const char16_t *titel;
    const char *aendernTitelName;     // localized title in change mode
    const char16_t *aendernTitel;
    const char16_t *logEinfuegen;
    const char16_t *logAendern;
    const char16_t *logAktualisiere;
    bool aenderungsMarken;            // the table has Eingearbeitet and Geaendert
    bool groesseLaden;                // restores size as well as position
    bool schritteFolgenOK;            // the step buttons follow the OK button
    bool okStandard;                  // Return presses OK
    bool unterFenster;                // database, backup and preferences items off while in front
    QSize groesse;                    // laid-out content size
    int minHoehe;
};

// The parent's list an editor steps through, and the parent's refresh.
struct ElternListe {
    std::function<QString(int zeile)> id;
    std::function<int()> anzahl;
    std::function<void()> aktualisiere;
    // Called once the editor has closed and its open mark is cleared.
    std::function<void()> geschlossen;
};

class DatensatzEditor : public QMainWindow, public MenuZiel
{
    Q_OBJECT
public:
    ~DatensatzEditor() override;

    // The single instance of an editor kind: the open one, else a new one,
    // built hidden and opened.
    static DatensatzEditor *Offen(const EditorArt &art);
    template <class T>
    static T *Instanz(const EditorArt &art)
    {
        if (auto *offen = Offen(art))
            return static_cast<T *>(offen);
        auto *neu = new T;
        Registriere(art, neu);
        neu->Oeffne();
        return neu;
    }

    // Prepares a new record under the parent, or loads a record of the
    // parent's list for changing. Called on an editor that already shows a
    // record, the record is left first as a step would leave it.
    void SetzeEinfuegen(const QString &elternId);
    void SetzeAendern(const QString &id, int zeile);

    bool Aendern() const { return m_aendern; }
    QString DatensatzID() const { return m_id; }
    QString ElternID() const { return m_elternId; }
    int ListIndex() const { return m_listIndex; }
    bool EingabeTesten() const { return m_eingabeTesten; }
    // The key of the current mode; empty before either Setze call.
    QString FensterSchluessel() const { return m_schluessel; }
    QString EinfuegenSchluessel() const;
    QString AendernSchluessel() const;
    const EditorArt &Typ() const { return m_art; }

    QPushButton *OK() const { return m_ok; }
    QPushButton *Abbrechen() const { return m_abbrechen; }
    QToolButton *RueckButton() const { return m_rueck; }
    QToolButton *VorButton() const { return m_vor; }
    // The hint line beside the buttons: why a refused field is refused.
    QLabel *Hinweis() const { return m_hinweis; }

    // Whether the shown record differs from its stored row.
    bool IsGeaendert();
    void WechselZurueck();
    void WechselVor();
    // Page up steps back, page down forward; both are always taken.
    bool DialogBlaettern(int taste);
    // The writes: true when committed; a failure rolls back, tells the user
    // and keeps the window with its input.
    bool DBAenderung();
    bool DBEinfuegen();
    // Enables OK by the validity flags and colours the fields.
    void DimOK();

    bool MenueBefehl(const QString &name, int index) override;
    void MenueAktivieren(HauptMenue &menu) override;

    static QString ResSchreibFehler();

protected:
    DatensatzEditor(const EditorArt &art, ElternListe eltern);

    // The selection of the record by its ID.
    virtual DBInterface::Auswahl Lese(const QString &id) = 0;
    // The same row for the change test and for a write that leaves the
    // picture alone: an editor with a picture leaves its bytes out.
    virtual DBInterface::Auswahl LeseOhneBild(const QString &id) { return Lese(id); }
    // Fills the controls from the row (input checks are off meanwhile).
    virtual void Fuelle(const RecordSet &zeile) = 0;
    // Whether a control differs from the stored row.
    virtual bool Unterschied(const RecordSet &zeile) = 0;
    // Hands every edited column with the control's value to setze.
    using SetzeSpalte = std::function<void(const QString &spalte, const QVariant &wert)>;
    virtual void Spalten(const SetzeSpalte &setze) = 0;
    // The validity flags all true; colours the fields by them.
    virtual bool Gueltig() const { return true; }
    virtual void FaerbeFelder() {}
    // Hooks of the protocol's steps.
    virtual void BeimOeffnen() {}                // the window's open handler
    virtual void VorEinfuegen() {}               // presets of a new record
    virtual void NachLaden() {}                  // after a load (lists)
    virtual bool Zusatzgeaendert() const { return false; } // changes outside the columns (picture)
    virtual bool NachSchreiben(RecordSet &, bool) { return true; } // in the transaction (picture)
    virtual void VorVerlassen() {}               // before a step or a new record (sub-editor)
    virtual void VerwerfeEinfuegen() {}          // a new record given up (spare parts)
    virtual void BeimSchliessen() {}             // close: after the geometry was stored
    virtual bool NeueIdBeimOeffnen() const { return true; }
    // A key in one of the fields, before page up and down; true takes it.
    virtual bool FeldTaste(QObject *, QKeyEvent *) { return false; }

    // Builds the window once the subclass has its controls; the Instanz
    // functions call it right after construction.
    void Oeffne();
    QWidget *Inhalt() const;
    // A control that keeps its distance to the edges given.
    enum Kante { Links = 1, Oben = 2, Rechts = 4, Unten = 8 };
    void Platz(QWidget *steuer, const QRect &design, int kanten = Links | Oben);
    // A field whose keys go through FeldTaste and the page keys.
    void Blaettern(QWidget *feld);
    // A field in which page up and down never step: they stay in the field
    // instead of going on to the window.
    void BlaetternNie(QWidget *feld);
    void SetzeEingabeTesten(bool an) { m_eingabeTesten = an; }
    // FaerbeFelder tells the hint line why a field is refused; empty clears it.
    void SetzeHinweis(const QString &text);
    void SetzeID(const QString &id) { m_id = id; }
    void SetzeElternID(const QString &id) { m_elternId = id; }

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    static void Registriere(const EditorArt &art, DatensatzEditor *editor);
    void WerteEintragen(const QString &id);
    // Saves a changed record after the question, or at once with automatic
    // saving; false when the save failed.
    bool SpeichereGeaendert();
    void DimVorZurueck();
    // Leaves the shown record: saves it after the question or at once,
    // gives up a new one and clears the old key. False when a save failed.
    bool Verlasse();
    bool Wechsel(int richtung);
    void SchliesseSchluessel();
    void Platziere();
    bool Schreibfehler();
    // After a committed write: the refresh line and the parent's refresh.
    bool Geschrieben();

    const EditorArt &m_art;
    ElternListe m_eltern;
    bool m_aendern = false;
    QString m_id;
    QString m_elternId;
    int m_listIndex = 0;
    bool m_eingabeTesten = false;
    QString m_schluessel;
    QPushButton *m_ok = nullptr;
    QPushButton *m_abbrechen = nullptr;
    QToolButton *m_rueck = nullptr;
    QToolButton *m_vor = nullptr;
    QLabel *m_hinweis = nullptr;
    struct Ort {
        QWidget *steuer;
        QRect design;
        int kanten;
    };
    std::vector<Ort> m_orte;
    QList<const QObject *> m_ohneBlaettern;
};
