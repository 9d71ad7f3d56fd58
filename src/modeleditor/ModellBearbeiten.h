// The model editor: the window in which one model is inserted or changed,
// with a header above six pages (model, functions, original, marshaling,
// notice, documents). There is at most one; it is built hidden with all its
// controls, shown by the caller once prepared, and built anew after each close.
// The window builds its controls, loads and saves the model, steps through
// the list and answers the menu. Its parts are classes of their own that it
// builds and that reach it only through what they declare: the register of
// the controls and their events (SteuerRegister), the input checks and change
// marks (EingabePruefung), the category levels (ModellKategorien), the
// pictures (ModellBilder), the documents (ModellDokumente) and the dependent
// lists (AbhaengigeListen).
#pragma once

#include "menus/MenuZiel.h"
#include "modeleditor/AbhaengigeListen.h"
#include "modeleditor/EingabePruefung.h"
#include "modeleditor/EditorZugang.h"
#include "modeleditor/ModellBearbeitenTexte.h"
#include "modeleditor/ModellDatensatz.h"
#include "modeleditor/ModellEditorDienste.h"
#include "modeleditor/ModellBearbeitenZustand.h"
#include "modeleditor/ModellBilder.h"
#include "modeleditor/ModellDokumente.h"
#include "modeleditor/ModellKategorien.h"
#include "modeleditor/SteuerRegister.h"
#include "modeleditor/SteuerTabelle.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class Connection;
class QAbstractButton;
class ModellBearbeiten;
class QEvent;
class QKeyEvent;
class QPushButton;
class QTabWidget;

// Building the window in two steps: the layout, then the Open events. The
// accessor does both; the steps apart show the window as laid out.
struct ModellBearbeitenBau {
    static ModellBearbeiten *Neu(bool oeffnen);
    static void Oeffne(ModellBearbeiten *fenster);
};

class ModellBearbeiten : public QMainWindow, public MenuZiel
{
    Q_OBJECT
public:
    // The window: the existing one, else a new one, built hidden and opened.
    static ModellBearbeiten *Instanz();
    // The existing window, or nullptr.
    static ModellBearbeiten *Offen();

    ~ModellBearbeiten() override;

    // The controls, their events and the handlers bound to them.
    SteuerRegister &Register() const { return *m_register; }

    ModellBearbeitenZustand &Zustand() { return m_z; }

    // Prepares the window for a new model (the class text and the positions
    // of dealer, railway, era, maker, place, rating and categories 1 to 5)
    // or for changing the model of a list row, then the caller shows it.
    void SetzeEinfuegen(const QString &baureihe, const std::array<int, 11> &positionen);
    void SetzeAendern(const QString &modellId, int zeile);
    // "ModelleAendern" while a model is changed, else "ModelleEinfuegen".
    QString FensterSchluessel() const;

    // Loading, saving and inserting the model (ModellBearbeiten_Datenbank.cpp).
    // Shows the stored model; false (nothing changed) when it cannot be read.
    bool WerteEintragen(const QString &modellId);
    // Whether the model has unsaved changes (the documents list aside).
    bool IsGeaendert() const;
    // Writes the changed groups of the shown model, or inserts the new model,
    // as one transaction, then refreshes the other windows. False, with the
    // input and the changed groups kept, when it failed.
    bool DBAenderung();
    bool DBEinfuegen();
    // Re-tests the fields and rebuilds the dependent lists after another
    // window wrote; typed input stays.
    void Aktualisiere();
    // The model in the controls' form, and back into the controls.
    ModellEditor::ModellWerte LeseWerte();
    void ZeigeWerte(const ModellEditor::ModellWerte &werte);

    // Stepping to the neighbouring model of the list (ModellBearbeiten_Blaettern.cpp).
    bool WechselVor();
    bool WechselZurueck();
    void DimVorZurueck();
    // Page Up/Down step; Backspace or Delete in the shown page's list runs
    // its delete button. True when the key was taken.
    bool DialogBlaettern(int taste);
    // The parts the window is made of.
    EingabePruefung &Pruefung() const { return *m_pruefung; }
    ModellKategorien &Kategorien() const { return *m_kategorien; }
    ModellBilder &Bilder() { return *m_bilder; }
    ModellDokumente &Dokumente() { return *m_dokumente; }
    AbhaengigeListen &Listen() { return *m_listen; }
    // The buttons of the dependent lists and of the documents follow the
    // selections and the open record editors.
    void DimButtons();

    bool MenueBefehl(const QString &name, int index) override;
    void MenueAktivieren(HauptMenue &menu) override;

    // Frequently used controls.
    QTabWidget *Auswahl() const { return m_auswahl; }
    QPushButton *OK() const { return m_ok; }
    QPushButton *Abbrechen() const { return m_abbrechen; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    friend struct ModellBearbeitenBau;
    ModellBearbeiten();

    // Construction (ModellBearbeiten.cpp): the frame.
    void Layout();
    void Abmelden();

    // The controls in seven steps, each from its row (ModellBearbeiten_Steuerelemente.cpp).
    void CreateControls();
    // Controls keep their distance to the edges they are anchored to.
    void Platziere();

    // The Open events, the controls' and then the window's.
    void Oeffne();
    void Event_Open();

    // The Open handlers of the unit buttons, currency labels and serial number.
    void RegistriereOeffnen();
    // OK, Cancel, the step buttons, and the keys the text fields hand on
    // (ModellBearbeiten_Blaettern.cpp).
    void RegistriereKnoepfe();
    bool SchreibeAenderung(Connection &db, QString &fehler);
    bool SchreibeNeu(Connection &db, QString &fehler);
    bool SchreibeTransaktion(const std::function<bool(Connection &, QString &)> &schreibe);
    // Orphaned dependent rows of a model that has no row (the close).
    void LoescheVerwaiste();
    bool Schritt(int richtung);
    bool FrageSpeichern(bool *abgelehnt = nullptr);
    QAbstractButton *SeitenLoeschKnopf() const;

    // Menu commands (ModellBearbeiten_Menue.cpp).
    void AddMenuHandlers();

    ModellBearbeitenZustand m_z;
    QTabWidget *m_auswahl = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_abbrechen = nullptr;
    std::unique_ptr<EingabePruefung> m_pruefung;
    std::unique_ptr<ModellKategorien> m_kategorien;
    std::unique_ptr<ModellBilder> m_bilder;
    std::unique_ptr<ModellDokumente> m_dokumente;
    std::unique_ptr<AbhaengigeListen> m_listen;
    // Last, so that its handlers and connections go before the parts they call.
    std::unique_ptr<SteuerRegister> m_register;
};
