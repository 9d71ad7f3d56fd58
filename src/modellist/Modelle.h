// The main window: the list of the collection's models under a filter bar,
// the count line, and the buttons that insert, change, delete and copy
// models. There is at most one; closing it ends the program, except during a
// switch of database, after which the next access builds it anew.
#pragma once

#include "db/DBInterface.h"
#include "menus/MenuZiel.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <map>

class CopyListe;
class KategorienKaskade;
class ModellListenModell;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class Modelle : public QMainWindow, public MenuZiel
{
    Q_OBJECT
public:
    // The window: the open one, else a new one, opened and shown.
    static Modelle *Instanz();
    // The open window, or nullptr.
    static Modelle *Offen();

    ~Modelle() override;

    // Full refresh after reference data, preferences or the collection changed:
    // filter pop-ups, category levels and columns anew, then the list.
    void GesamtAktualisiere();
    // Refills the list from the filters as they stand.
    void Aktualisiere();
    // The model ID of a list row; empty outside the list.
    QString GetID(int zeile) const;
    int GetListAnzahl() const;
    // Copies the model with all its dependent records, then refreshes.
    void KopiereModell(const QString &id);

    // The commands of the list and its buttons.
    void Loesche();
    void Aendere();
    void Einfuege();
    void KopiereModell();
    // The model editor has closed: its commands are allowed again.
    void EditorGeschlossen() { DimButtons(); }

    // Menu items by name: the command, and whether it is enabled now.
    bool MenueAktion(const QString &item);
    bool MenueAktiviert(const QString &item) const;
    // The menu bar's dispatch and enabling pass while this window is in front;
    // Copy and Paste go to the list while it has the focus.
    bool MenueBefehl(const QString &name, int index) override;
    void MenueAktivieren(HauptMenue &menu) override;

    // The entries of the list's context menu now (201 insert, 202 change,
    // 203 delete, 204 copy), and running one of them.
    QList<int> KontextEintraege() const;
    void KontextBefehl(int eintrag);

    QString FindeInfo() const { return m_findeInfo; }
    const QStringList &TitelNamen() const { return m_titelNamen; }
    bool FuelltGerade() const { return m_fuellt; }

    // The controls, by their designed names.
    CopyListe *Hauptliste() const { return m_liste; }
    ModellListenModell *ListenModell() const { return m_modell; }
    QLineEdit *Baureihe() const { return m_baureihe; }
    QComboBox *Haendler() const { return m_haendler; }
    QComboBox *Epoche() const { return m_epoche; }
    QComboBox *Gesellschaft() const { return m_gesellschaft; }
    QComboBox *Zug() const { return m_zug; }
    QComboBox *Hersteller() const { return m_hersteller; }
    QComboBox *Ort() const { return m_ort; }
    QComboBox *Bewertung() const { return m_bewertung; }
    QComboBox *Kategorie(int ebene) const { return m_kategorie[size_t(ebene - 1)]; } // 1 to 5
    QPushButton *Aktualisieren() const { return m_aktualisieren; }
    QPushButton *EinfuegenKnopf() const { return m_einfuegen; }
    QPushButton *AendernKnopf() const { return m_aendern; }
    QPushButton *LoeschenKnopf() const { return m_loeschen; }
    QPushButton *KopierenKnopf() const { return m_kopieren; }
    QLabel *Hinweis() const { return m_hinweis; }
    QLabel *AnzahlAus() const { return m_anzahlAus; }
    QProgressBar *InArbeit() const { return m_inArbeit; }

    static QString ResFensterTitel();
    static QString ResEintraege();
    static QString ResEintrag();
    static QString ResKeinModellWarnung();
    static QString ResLoeschFehler();
    static QString ResKopierFehler();

    // Designed size of the content area and its minimum.
    static constexpr QSize DesignGroesse{795, 360};
    static constexpr QSize MinGroesse{795, 240};

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    Modelle();

    // Controls and layout (Modelle.cpp)
    void ErstelleSteuerelemente();
    void ErstelleFilter();
    void ErstelleListe();
    void ErstelleKnoepfe();
    void Platziere();
    void Oeffne();
    void Abmelden();
    void LeseFensterWerte();
    void SpeichereFensterWerte();
    void AnzahlAusgabe();
    bool FilterGesetzt() const;

    // Filter bar (Modelle_Filter.cpp)
    void FuelleVorgabeFilter();
    void DimAktualisiere();
    void SetzeLetztWerte();
    void SetzeKategorienTitel();
    DBInterface::ModellListenFilter Filter() const;
    std::array<QComboBox *, 7> VorgabePopups() const;

    // Columns, fill and list interaction (Modelle_Liste.cpp)
    void ErstelleModellTitel();
    void FuelleListe();
    void DimButtons();
    bool EditorOffen() const;
    int AktuelleZeile() const;
    bool ListenTaste(QKeyEvent *event);
    void KopiereEingefuegt(const QStringList &ids);
    bool KopiereOhneAktualisieren(const QString &id);
    void ZeigeKontextMenue(const QPoint &ort);

    // Menu commands (Modelle_Menue.cpp)
    void AddMenuHandlers();
    void Finde();
    void FindeErneut();

    CopyListe *m_liste = nullptr;
    ModellListenModell *m_modell = nullptr;
    QLineEdit *m_baureihe = nullptr;
    QComboBox *m_haendler = nullptr;
    QComboBox *m_epoche = nullptr;
    QComboBox *m_gesellschaft = nullptr;
    QComboBox *m_zug = nullptr;
    QComboBox *m_hersteller = nullptr;
    QComboBox *m_ort = nullptr;
    QComboBox *m_bewertung = nullptr;
    std::array<QComboBox *, 5> m_kategorie{};
    KategorienKaskade *m_kaskade = nullptr;
    QPushButton *m_aktualisieren = nullptr;
    QPushButton *m_einfuegen = nullptr;
    QPushButton *m_aendern = nullptr;
    QPushButton *m_loeschen = nullptr;
    QPushButton *m_kopieren = nullptr;
    QLabel *m_hinweis = nullptr;
    QLabel *m_anzahlAus = nullptr;
    QProgressBar *m_inArbeit = nullptr;
    QTimer m_warteCursorTimer;

    // The filter state the list was last built with (positions, not values).
    QString m_findeInfo;
    QString m_letztBaureihe;
    int m_letztHaendler = 0;
    int m_letztGesellschaft = 0;
    int m_letztEpoche = 0;
    int m_letztHersteller = 0;
    int m_letztOrt = 0;
    int m_letztBewertung = 0;
    std::array<int, 6> m_letztKategorie{};
    QStringList m_titelNamen;
    int m_letztZug = 0;

    // A refresh asked for while the list fills runs once afterwards.
    bool m_fuellt = false;
    bool m_nochmalFuellen = false;

    std::map<QString, std::function<bool()>> m_menue;
};
