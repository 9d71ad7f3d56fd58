// The category distribution: per category of every level the pieces the
// collection holds in it and what they are worth (catalogue, current,
// purchase and sales price), optionally only for models bought within a
// range of purchase dates; each category opens to its sub-categories, and a
// Total row closes the list.
#pragma once

#include "AuswertungsFenster.h"

#include "OrdnerListenModell.h"
#include "db/KategorienVerteilung.h"

#include <QHash>

#include <optional>
#include <vector>

class OrdnerListe;
class QLineEdit;
class QToolButton;

class Kategorienverteilung : public AuswertungsFenster
{
    Q_OBJECT
public:
    // The window: the open one, else a new one, shown and opened (which
    // builds nothing: the caller builds after showing it).
    static Kategorienverteilung *Instanz();
    static Kategorienverteilung *Offen();
    ~Kategorienverteilung() override;

    OrdnerListenModell *ListenModell() const;
    QLineEdit *DatumVon() const { return m_datumVon; }
    QLineEdit *DatumBis() const { return m_datumBis; }
    QToolButton *AufKlappen() const { return m_aufKlappen; }
    QToolButton *ZuKlappen() const { return m_zuKlappen; }

    // Opens or closes every row.
    void AufKlappen_Action();
    void ZuKlappen_Action();

    // "Categories" followed by a carriage return, as stored; shown without it.
    static QString ResFensterTitel();
    static QString ResHauptliste();
    static QString ResGesamt();
    static QString ResErweitere();

protected:
    bool FilterVeraendert() const override;
    void SetzeLetztWerte() override;
    void SetzeLetztWerteZurueck() override;
    void ErstelleListe() override;
    void LeseFensterWerte() override;
    void SpeichereFensterWerte() override;
    void VorDemBauen() override;

private:
    friend class AuswertungsFenster;
    Kategorienverteilung();
    void ErstelleSteuerelemente();
    void DatumGeaendert();
    void Kalender(QLineEdit *feld, QToolButton *knopf);
    std::vector<OrdnerListenModell::Zeile> ErweitereListe(const OrdnerListenModell::Zeile &ordner);
    // A sub-category: its number and title.
    struct Kind {
        QString nummer;
        QString wert;
    };
    // The sub-categories by level and mother number.
    using KategorienBaum = QHash<QPair<int, QString>, std::vector<Kind>>;
    static KategorienBaum LeseBaum();
    // Makes the sum columns readable in the window after a build.
    void ZeigeSummen();

    OrdnerListe *m_liste = nullptr;
    QLineEdit *m_datumVon = nullptr;
    QLineEdit *m_datumBis = nullptr;
    QToolButton *m_aufKlappen = nullptr;
    QToolButton *m_zuKlappen = nullptr;
    bool m_datumVonOK = true;
    bool m_datumBisOK = true;
    QString m_letztDatumVon;
    QString m_letztDatumBis;
    // While "+" opens every row: the categories and figures read once for all.
    struct Aufklappen {
        KategorienBaum baum;
        std::optional<KategorienVerteilung::Tabelle> tabelle;
    };
    std::optional<Aufklappen> m_aufklappen;
};
