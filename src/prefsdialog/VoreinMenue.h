// The preferences window: six pages on one tab panel (general formats,
// backup and switches; list and dialog fonts and printing; fact sheets and
// export; the category tree; the eighteen default-value lists; the output
// field catalogue), each with Cancel and OK at the same place. It is built
// anew for every opening and shown modally. OK writes the changed pages,
// the shown default-value kind, the catalogue and the level names as one
// transaction; Cancel and every other way of closing write nothing.
#pragma once

#include "menus/MenuZiel.h"
#include "prefsdialog/VoreinTexte.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QSet>

#include <array>
#include <memory>

class AusgabeListenModell;
class KategorienContainer;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class SammlungsHinweis;
class TransactionScope;
class WertListe;

class VoreinMenue : public QMainWindow, public MenuZiel
{
    Q_OBJECT
public:
    // The open window, else a new one built and loaded (not yet shown).
    static VoreinMenue *Instanz();
    // The open window, or nullptr.
    static VoreinMenue *Offen();
    // Shows the window modally and returns once it has closed.
    static void ZeigeModal();

    ~VoreinMenue() override;

#define MQ_VOREIN_DEKLARATION(name, text) static QString name();
    MQ_VOREIN_TEXTE(MQ_VOREIN_DEKLARATION)
#undef MQ_VOREIN_DEKLARATION

    static constexpr QSize DesignGroesse{620, 520};
    static constexpr int Seiten = 6;
    static constexpr int VorgabeArten = 18;

    // The controls by their designed names ("Vorkomma", "DruckPDF", ...).
    QWidget *Element(const QString &name) const { return m_elemente.value(name); }
    QLineEdit *Feld(const QString &name) const;
    QComboBox *Pop(const QString &name) const;
    QCheckBox *Check(const QString &name) const;
    QLabel *Text(const QString &name) const;
    QTabWidget *VoreinTab() const { return m_tab; }
    QWidget *SeitenFlaeche(int seite) const { return m_seiten[size_t(seite)]; } // 0..5
    QPushButton *OK(int i) const { return m_ok[size_t(i)]; }
    QPushButton *Abbrechen(int i) const { return m_abbrechen[size_t(i)]; }
    QToolButton *VorgabeButton(int i) const { return m_vorgabeButton[size_t(i)]; }
    WertListe *Vorgabeliste() const { return m_vorgabeliste; }
    QPushButton *VorgabeEinfuegen() const { return m_vorgabeEinfuegen; }
    QPushButton *VorgabeLoeschen() const { return m_vorgabeLoeschen; }
    KategorienContainer *KatContainer() const { return m_katContainer; }
    QTableView *AusgabeListe() const { return m_ausgabeListe; }
    AusgabeListenModell *AusgabeModell() const { return m_ausgabeModell; }
    QToolButton *HochButton() const { return m_hoch; }
    QToolButton *TiefButton() const { return m_tief; }
    QColor ListenFarbe() const { return m_listenFarbe; }
    QString BackupOrdnerPfad() const { return m_backupOrdnerPfad; }

    // The change flags of the pages and lists.
    struct Flags {
        bool allgemein = false;
        bool ausgabe = false;
        bool export_ = false;
        bool vorgabe = false;
        bool ausListe = false;
    };
    const Flags &Dirty() const { return m_dirty; }
    int LetztVorgabeAktiv() const { return m_letztVorgabeAktiv; }

    // The page buttons (every member alike) and the default-value kinds.
    void OK_Action();
    void Abbrechen_Action();
    void SetVorgabeTab(int n);
    // The stored kind name of kind number 1..18; empty for any other.
    static QString VorgabeNr2Name(int n);
    // The text OK stores for a unit pop-up: the selected row, else the first, else empty.
    static QString GetPopWert(const QComboBox *pop);

    bool MenueBefehl(const QString &name, int index) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    VoreinMenue();

    // Frame, tab panel, page buttons (VoreinMenue.cpp)
    void ErstelleSteuerelemente();
    void ErstelleSeitenKnoepfe();
    void VoreinTab_Change(int index);
    void SetzeStandardKnopf(int index);
    void Event_Open();
    bool Speichere();
    void SyncRestart(bool starten);

    // Controls from the layout tables (VoreinMenue_Layout.cpp)
    void ErstelleTabellenElemente();
    void ErstelleKategorienSeite();
    void ErstelleVorgabeSeite();
    void ErstelleListenSeite();
    void SetzeTabReihen();
    QWidget *Eltern(const char *gruppe, int seite) const;
    void Platziere(QWidget *element, const QRect &fensterOrt) const;

    // Page 1 (VoreinMenue_Allgemein.cpp)
    void VerbindeAllgemein();
    void LadeAllgemein();
    void TesteTausenderTrenn();
    void TesteNachkommaStellen();
    void DimBackup();
    void LadeBackupOrdner();
    void BackupOrdnerButton_Action();
    void EnableIPAdresse(bool an);
    void PruefeEingaben();

    // Pages 2 and 3 (VoreinMenue_Ausgabe.cpp)
    void VerbindeAusgabeUndExport();
    void LadeAusgabe();
    void LadeExport();
    void DimFarbAuswahl();
    void DimDruckAusgabe();
    void DimSteckbriefTrenn();
    void ListFarbe_MouseDown();

    // Writing the three settings groups (VoreinMenue_Schreiben.cpp)
    bool SchreibeGruppen(TransactionScope &scope);

    // The user's own switches and the collection's values beside them
    // (VoreinMenue_Benutzer.cpp)
    void ErstelleBenutzerHinweise();
    void LadeBenutzer();
    // The user changed the switch or took the collection's value for it.
    bool BenutzerGewaehlt(const QString &check) const;
    void DimBenutzerHinweis(const QString &check);
    void DimUpdateOhneSchluessel();

    // Page 5 (VoreinMenue_Vorgabe.cpp)
    bool ErstelleVorgabeListe(int n);
    bool SpeichereVorgabeListe();
    void DimVorgabeWerte();
    void EinfuegeVorgabe();
    void LoescheVorgabe();
    void Meldung(const QString &text);

    // Page 6 (VoreinMenue_Liste.cpp)
    void DimListAus();
    void Verschiebe(int richtung);

    QHash<QString, QWidget *> m_elemente;
    QTabWidget *m_tab = nullptr;
    std::array<QWidget *, Seiten> m_seiten{};
    std::array<QPushButton *, Seiten> m_ok{};
    std::array<QPushButton *, Seiten> m_abbrechen{};
    std::array<QToolButton *, VorgabeArten> m_vorgabeButton{};
    WertListe *m_vorgabeliste = nullptr;
    QPushButton *m_vorgabeEinfuegen = nullptr;
    QPushButton *m_vorgabeLoeschen = nullptr;
    KategorienContainer *m_katContainer = nullptr;
    QTableView *m_ausgabeListe = nullptr;
    AusgabeListenModell *m_ausgabeModell = nullptr;
    QToolButton *m_hoch = nullptr;
    QToolButton *m_tief = nullptr;

    Flags m_dirty;
    QHash<QString, std::shared_ptr<SammlungsHinweis>> m_hinweise; // by the switch's name
    QHash<QString, bool> m_benutzerGeladen;
    QSet<QString> m_benutzerUebernommen;
    int m_letztVorgabeAktiv = 0;
    bool m_vorgabeLesbar = false; // a kind whose rows could not be read is never saved
    QColor m_listenFarbe;
    QString m_backupOrdnerPfad;
    bool m_standardKnopf = false; // Return presses the OK of the page shown
    bool m_durchOK = false;       // closed by a successful OK
};
