// The frame the four evaluation lists share: the list under the filters, the
// update button with its busy bar, the red notice "Please update" over a list
// whose filters changed, the close button, the window memory under the
// window key, the build guard, the keys, the context menu and the nine menu
// commands (close, print, PDF, find, find next and the four exports).
#pragma once

#include "menus/MenuZiel.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

class AuswertungsFenster : public QMainWindow, public MenuZiel
{
    Q_OBJECT
public:
    ~AuswertungsFenster() override;

    // Rebuilds the list from the filters on screen. Asked for while a build
    // runs, it runs once more after it.
    void Aktualisiere();

    bool MenueBefehl(const QString &name, int index) override;
    void MenueAktivieren(HauptMenue &menu) override;
    // A menu item by name, as the menu bar dispatches it; false when this
    // window does not answer it or it is off now.
    bool MenueAktion(const QString &item);
    bool MenueAktiviert(const QString &item) const;

    const QString &Schluessel() const { return m_schluessel; }
    QString FindeInfo() const { return m_findeInfo; }
    bool FuelltGerade() const { return m_fuellt; }
    // Whether the window shows the stale look (the update button is on).
    bool Veraltet() const;

    QTableView *Hauptliste() const { return m_liste; }
    QPushButton *Aktualisieren() const { return m_aktualisieren; }
    QPushButton *Schliessen() const { return m_schliessen; }
    QLabel *Hinweis() const { return m_hinweis; }
    QProgressBar *InArbeit() const { return m_inArbeit; }

protected:
    // Where a control stands in the designed content and which edges it keeps.
    enum Kante { Links = 1, Oben = 2, Rechts = 4, Unten = 8 };
    struct Platz {
        QWidget *steuer;
        QRect design;
        int kanten;
    };

    // key: window key; titel: the window's and the printed list's title.
    AuswertungsFenster(const QString &schluessel, const QString &titel, QSize design, QSize minimum);

    // The designed places of the frame's controls.
    struct RahmenPlaetze {
        QRect liste, hinweis, aktualisieren, inArbeit, schliessen;
        int aktualisierenKanten = Rechts | Oben;
        int inArbeitKanten = Rechts | Oben;
    };
    // The single window of class F: the open one, else a new one, shown and
    // opened (bauen: the open sequence builds the list). F befriends this class.
    template <class F>
    static F *Einzeln(bool bauen)
    {
        QPointer<F> &fenster = Zeiger<F>();
        if (!fenster) {
            fenster = new F;
            fenster->show();
            static_cast<AuswertungsFenster *>(fenster.data())->Oeffne(bauen);
        }
        return fenster;
    }
    // The open window of class F, or nullptr.
    template <class F>
    static QPointer<F> &Zeiger()
    {
        static QPointer<F> fenster;
        return fenster;
    }

    // Builds the frame's controls around the list the window made; call in
    // the constructor after the window's own controls.
    void ErstelleRahmen(QTableView *liste, const RahmenPlaetze &plaetze);
    // The positions of the window's own controls (the frame places its own).
    void SetzePlaetze(const QList<Platz> &plaetze) { m_plaetze += plaetze; }

    // The open sequence: window memory, column widths, the window's values,
    // the last-build values reset, then the build when bauen is set.
    void Oeffne(bool bauen);

    // The window's part: whether the filters on screen differ from those of
    // the shown list; taking them as those of the list; the list build itself;
    // its numbered window values.
    virtual bool FilterVeraendert() const = 0;
    virtual void SetzeLetztWerte() = 0;
    virtual void SetzeLetztWerteZurueck() = 0;
    virtual void ErstelleListe() = 0;
    virtual void LeseFensterWerte() = 0;
    virtual void SpeichereFensterWerte() = 0;
    // Run before a build, outside the guard (the category headings).
    virtual void VorDemBauen() {}

    // Switches between the fresh and the stale look.
    void DimAktualisiere();
    // The list's font from the preferences, before the rows of a build.
    void SetzeListenSchrift();
    // The title given to printing and PDF.
    virtual QString DruckTitel() const { return windowTitle(); }

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

    // Binds a further menu item to this window (the train list's own).
    void BindeMenue(const QString &item, std::function<bool()> befehl) { m_menue[item] = std::move(befehl); }

private:
    void Platziere();
    void BindeMenues();

    QString m_schluessel;
    QSize m_design;
    QTableView *m_liste = nullptr;
    QPushButton *m_aktualisieren = nullptr;
    QPushButton *m_schliessen = nullptr;
    QLabel *m_hinweis = nullptr;
    QProgressBar *m_inArbeit = nullptr;
    QTimer m_warteCursorTimer;
    QList<Platz> m_plaetze;
    QString m_findeInfo;
    bool m_fuellt = false;
    bool m_nochmalFuellen = false;
    std::map<QString, std::function<bool()>> m_menue;
};
