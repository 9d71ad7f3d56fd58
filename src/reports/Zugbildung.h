// The train evaluation: one folder row per train; a train opens to the models
// placed in it that pass the railway, era and category filters, with the car
// number each entry gives its model.
#pragma once

#include "FilterAuswertung.h"

#include "OrdnerListenModell.h"

class OrdnerListe;
class QToolButton;

class Zugbildung : public FilterAuswertung
{
    Q_OBJECT
public:
    static Zugbildung *Instanz();
    static Zugbildung *Offen();
    ~Zugbildung() override;

    OrdnerListenModell *ListenModell() const;
    QToolButton *AufKlappen() const { return m_aufKlappen; }
    QToolButton *ZuKlappen() const { return m_zuKlappen; }
    void AufKlappen_Action();
    void ZuKlappen_Action();

    static QString ResFensterTitel();
    static QString ResHauptliste();
    static QString ResErweitere();

protected:
    void ErstelleListe() override;
    void VorDemBauen() override;

private:
    friend class AuswertungsFenster;
    Zugbildung();
    std::vector<OrdnerListenModell::Zeile> ErweitereListe(const OrdnerListenModell::Zeile &zug);

    OrdnerListe *m_liste = nullptr;
    QToolButton *m_aufKlappen = nullptr;
    QToolButton *m_zuKlappen = nullptr;
};
