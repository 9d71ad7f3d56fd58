// The chart windows: expenses, income, current value, catalogue price and
// purchase price over 48 months or years. One class, configured by its row
// of the chart table; each chart exists at most once. A chart is computed
// only on request (Update, the menu command that opens it, a saved model);
// a filter change only marks it outdated.
#pragma once

#include "GraphikTyp.h"
#include "menus/AppBefehle.h"
#include "menus/MenuZiel.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <map>

class KategorienKaskade;
class QCheckBox;
class QComboBox;
class QLabel;
class QPainter;
class QPrinter;
class QProgressBar;
class QPushButton;
class QScrollBar;

class Graphiken : public QMainWindow, public MenuZiel
{
    Q_OBJECT
public:
    // The chart's window: the open one, else a new one, built and restored
    // (not shown, not computed).
    static Graphiken *Instanz(Graphik::Art art);
    // The open window, or nullptr.
    static Graphiken *Offen(Graphik::Art art);
    // The chart for the menu command and the refresh after a saved model:
    // its live window, built on demand, refreshed only while it lives.
    static EinzelFensterZugang Zugang(Graphik::Art art);
    ~Graphiken() override;

    const Graphik::GraphikTyp &Typ() const { return m_typ; }

    // Computes the chart with the filters as they stand and draws it; asked
    // again while it computes, it computes once more afterwards.
    void Aktualisiere();
    bool Rechnet() const { return m_rechnet; }
    // The filters differ from those of the shown chart, or it has none.
    bool Veraltet() const;

    // The bars of the last computation and the chart's width at scale 1.
    const Graphik::GraphikDaten &Daten() const { return m_daten; }
    int GraphikBreite() const { return Graphik::GetGraphikBreite(m_daten.anzahl); }
    QColor ZeichenFarbe() const { return QColor::fromRgb(m_typ.farbe); }

    // File > Print, File > Export > PDF and File > Export > File.
    void Drucken();
    void DruckePDF();
    void ExportiereBild();
    // The chart on a set-up printer's page; the scale it was drawn at (0:
    // the frame alone).
    double DruckeSeite(QPrinter &drucker);
    // The chart on a spooler page picture at that many pixels per point;
    // the scale it was drawn at.
    double ZeichneSpoolerSeite(QImage &bild, int faktor);
    // The chart at scale 1 as exported.
    QImage Bild() const;
    // Pixels per chart unit on a page of w x h with that text height and
    // that many text lines kept free; 0 or less draws no chart.
    static double DruckSkala(int w, int h, int textHoehe, int graphikBreite, int zeilen);

    bool MenueBefehl(const QString &name, int index) override;
    void MenueAktivieren(HauptMenue &menu) override;

    // The controls, by their designed names.
    QComboBox *Ansicht() const { return m_ansicht; }
    QComboBox *Hersteller() const { return m_hersteller; }
    QComboBox *Ort() const { return m_ort; }
    QComboBox *Haendler() const { return m_haendler; }
    QComboBox *Epoche() const { return m_epoche; }
    QCheckBox *Ersatzteile() const { return m_ersatzteile; }
    QComboBox *Kategorie(int ebene) const { return m_kategorie[size_t(ebene - 1)]; } // 1 to 5
    QPushButton *Aktualisieren() const { return m_aktualisieren; }
    QPushButton *Schliessen() const { return m_schliessen; }
    QLabel *Hinweis() const { return m_hinweis; }
    QProgressBar *InArbeit() const { return m_inArbeit; }
    QWidget *Anzeige() const { return m_anzeige; }
    QScrollBar *ScrollHori() const { return m_scrollHori; }
    QScrollBar *ScrollVert() const { return m_scrollVert; }

    // Paints the canvas: white, then the chart at the scroll position
    // unless a computation runs.
    void MaleAnzeige(QPainter &p);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit Graphiken(const Graphik::GraphikTyp &typ);

    // Controls and layout (Graphiken.cpp)
    void ErstelleSteuerelemente();
    void ErstelleFilter();
    void ErstelleAnzeige();
    void Platziere();
    void Zeichnen(bool scrollAnpassen, bool auffrischen);
    // A chart was computed once at least (a failed refresh keeps the last one).
    bool HatGraphik() const { return m_berechnet || m_daten.anzahl > 0; }

    // Filters, refresh and lifecycle (Graphiken_Ablauf.cpp)
    void Oeffne();
    void LeseFensterWerte();
    void SpeichereFensterWerte();
    void SetzeLetztWerte();
    void DimAktualisiere();
    void BerechneGraphik();
    Graphik::Filter Filter() const;
    std::array<QComboBox *, 5> Popups() const;

    // Menu commands (Graphiken_Ausgabe.cpp)
    void AddMenuHandlers();
    void DruckeSpooler();
    void DruckeDrucker();

    const Graphik::GraphikTyp &m_typ;
    Graphik::GraphikDaten m_daten;
    bool m_berechnet = false; // the shown chart comes from a computation that succeeded

    QComboBox *m_ansicht = nullptr;
    QComboBox *m_hersteller = nullptr;
    QComboBox *m_ort = nullptr;
    QComboBox *m_haendler = nullptr;
    QComboBox *m_epoche = nullptr;
    QCheckBox *m_ersatzteile = nullptr;
    std::array<QComboBox *, 5> m_kategorie{};
    KategorienKaskade *m_kaskade = nullptr;
    QProgressBar *m_inArbeit = nullptr;
    QPushButton *m_aktualisieren = nullptr;
    QPushButton *m_schliessen = nullptr;
    QWidget *m_anzeige = nullptr;
    QLabel *m_hinweis = nullptr;
    QScrollBar *m_scrollHori = nullptr;
    QScrollBar *m_scrollVert = nullptr;
    QTimer m_warteCursorTimer;
    std::map<QString, QWidget *> m_steuer; // every placed control by its name

    // The filter state of the shown chart (row positions, not values).
    int m_letztAnsicht = 0;
    int m_letztHersteller = 0;
    int m_letztOrt = 0;
    std::array<int, 6> m_letztKategorie{};
    bool m_letztErsatzteile = false;
    int m_letztHaendler = 0;
    int m_letztEpoche = 0;

    // A refresh asked for while one runs runs once afterwards; a close asked
    // for meanwhile waits for its end.
    bool m_rechnet = false;
    bool m_nochmalRechnen = false;
    bool m_schliessenDanach = false;

    std::map<QString, std::function<bool()>> m_menue;
};
