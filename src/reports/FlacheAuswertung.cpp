/*
 * Turns an Art record into a list window. The constructor sizes the window, places the table and
 * frame controls, and chains the tab order. ErstelleListe runs the record's statement with the
 * current pop-up and category choices and hands the rows to the model. Fuelle is static, so the
 * same column setup and lookups can fill data outside a window.
 */
#include "FlacheAuswertung.h"

#include "core/Debug.h"
#include "core/DoEvents.h"
#include "modellist/ModellListeFuellen.h"
#include "modellist/ModellListenDaten.h"
#include "modellist/ModellListenModell.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

FlacheAuswertung::FlacheAuswertung(const Art &art)
    : FilterAuswertung(QString::fromLatin1(art.schluessel), art.titel(), {731, 370}, {731, 240}, art.filter,
                       art.kategorieText),
      m_art(art)
{
    auto *liste = new QTableView(centralWidget());
    m_modell = new ModellListenModell(liste);
    m_modell->SetzeTitel(art.ueberschriften().split(u'\t'));
    liste->setModel(m_modell);
    liste->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // no sort column yet
    liste->setSortingEnabled(true);
    ErstelleRahmen(liste, {.liste = {20, 90, 691, 220},
                           .hinweis = {19, 114, 693, 196},
                           .aktualisieren = {606, 20, 105, 20},
                           .inArbeit = {576, 22, 16, 16},
                           .schliessen = {626, 330, 85, 20}});
    // Tab moves through this array in its order, each widget chained to the one before.
    QWidget *reihe[] = {Vorgabe(1), Vorgabe(0), Aktualisieren(), Kategorie(1), Kategorie(2),
                        Kategorie(3), Kategorie(4), Kategorie(5)};
    for (size_t i = 1; i < std::size(reihe); ++i)
        setTabOrder(reihe[i - 1], reihe[i]);
}

void FlacheAuswertung::ErstelleListe()
{
    const QString schluessel = Schluessel();
    Debug::SchreibeDebug(schluessel);
    QHeaderView *kopf = Hauptliste()->horizontalHeader();
    // The sort column and direction are saved before the model is cleared and applied again after
    // the new data, so a rebuild keeps the user's sort; the column is checked against the new
    // column count.
    const int sortSpalte = kopf->sortIndicatorSection();
    const Qt::SortOrder richtung = kopf->sortIndicatorOrder();
    m_modell->Leeren();
    ModellListenDaten daten;
    // The pop-up of window value 2 goes in as wert2 and that of value 3 as wert3; on a false
    // result the list font is not set, but the model still receives the empty, column-only data.
    if (Fuelle(m_art, m_art.abfrage(Wahl(Vorgabe(0)), Wahl(Vorgabe(1)), KategorieWahl()), daten))
        SetzeListenSchrift();
    m_modell->SetzeDaten(std::move(daten));
    if (sortSpalte >= 0 && sortSpalte < m_modell->columnCount())
        m_modell->sort(sortSpalte, richtung);
    Debug::SchreibeDebug(schluessel + u" Ende"_s);
}

bool FlacheAuswertung::Fuelle(const Art &art, DBInterface::Auswahl auswahl, ModellListenDaten &daten)
{
    std::vector<const ModellSpalten::Spalte *> spalten;
    for (const ModellSpalten::Spalte &s : art.spalten)
        spalten.push_back(&s);
    // The columns are set before the result is checked, so even a failed statement leaves a list
    // with its columns and no rows.
    daten.Beginne(std::move(spalten));
    if (!auswahl)
        return false;
    // Pending events run before the lookups are read.
    DoEvents();
    ModellListenDaten::Nachschlagen namen = ModellListeFuellen::LeseNachschlagen(daten);
    daten.SetzeAuswahl(std::move(auswahl), std::move(namen));
    return true;
}
