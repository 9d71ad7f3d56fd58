// The filter bar of the main window: the search field, the seven pop-ups over
// default values, the five-level category cascade, and the comparison with
// the filters the list was last built with.
#include "Modelle.h"

#include "core/FormatEinstellungen.h"
#include "core/Resourcen.h"
#include "sql/RecordSet.h"
#include "modellist/ModellListenModell.h"
#include "widgets/CopyListe.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/KategorienKaskade.h"
#include "widgets/PopMenues.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace Qt::Literals::StringLiterals;

namespace {

// The search field takes at most 250 characters; a validator, so that a
// stored text set by code is never cut.
constexpr int MaxBaureihe = 250;

} // namespace

void Modelle::ErstelleFilter()
{
    QWidget *inhalt = centralWidget();
    // Unlike the controls in Platziere, these rectangles are never adjusted, so the filter bar
    // keeps its design place when the window is resized.
    DialogHilfsroutinen::NeuesEtikett(inhalt, u"BaureiheText"_s, Resourcen::ResBaureiheDP(), {20, 20, 63, 18});
    m_baureihe = new QLineEdit(inhalt);
    m_baureihe->setObjectName(u"Baureihe"_s);
    m_baureihe->setGeometry(87, 19, 100, 22);
    m_baureihe->setAccessibleName(Resourcen::ResBaureiheDP());
    // The pattern ^.{0,250}$ rejects typed input past 250 characters.
    m_baureihe->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"^.{0,%1}$"_s.arg(MaxBaureihe)), m_baureihe));
    DialogHilfsroutinen::NeuesEtikett(inhalt, u"HaendlerText"_s, Resourcen::ResHaendlerDP(), {207, 20, 55, 18});
    m_haendler = DialogHilfsroutinen::NeuesPopup(inhalt, u"Haendler"_s, {267, 19, 218, 20}, Resourcen::ResHaendlerDP());
    DialogHilfsroutinen::NeuesEtikett(inhalt, u"EpocheText"_s, Resourcen::ResEpocheDP(), {506, 20, 52, 18});
    m_epoche = DialogHilfsroutinen::NeuesPopup(inhalt, u"Epoche"_s, {562, 19, 60, 20}, Resourcen::ResEpocheDP());
    DialogHilfsroutinen::NeuesEtikett(inhalt, u"GesellschaftText"_s, Resourcen::ResGesellschaftDP(), {20, 50, 84, 18});
    m_gesellschaft = DialogHilfsroutinen::NeuesPopup(inhalt, u"Gesellschaft"_s, {107, 49, 305, 20}, Resourcen::ResGesellschaftDP());
    DialogHilfsroutinen::NeuesEtikett(inhalt, u"ZugText"_s, Resourcen::ResZugDP(), {432, 50, 34, 18});
    m_zug = DialogHilfsroutinen::NeuesPopup(inhalt, u"Zug"_s, {470, 48, 305, 20}, Resourcen::ResZugDP());
    DialogHilfsroutinen::NeuesEtikett(inhalt, u"HerstellerText"_s, Resourcen::ResHerstellerDP(), {20, 80, 67, 18});
    m_hersteller = DialogHilfsroutinen::NeuesPopup(inhalt, u"Hersteller"_s, {92, 79, 170, 20}, Resourcen::ResHerstellerDP());
    DialogHilfsroutinen::NeuesEtikett(inhalt, u"OrtText"_s, Resourcen::ResOrtDP(), {295, 80, 35, 18});
    m_ort = DialogHilfsroutinen::NeuesPopup(inhalt, u"Ort"_s, {335, 79, 167, 20}, Resourcen::ResOrtDP());
    DialogHilfsroutinen::NeuesEtikett(inhalt, u"BewertungText"_s, Resourcen::ResBewertungDP(), {526, 80, 72, 18});
    m_bewertung = DialogHilfsroutinen::NeuesPopup(inhalt, u"Bewertung"_s, {603, 79, 172, 20}, Resourcen::ResBewertungDP());
    DialogHilfsroutinen::NeuesEtikett(inhalt, u"KategorieText"_s, Resourcen::ResKategorieDP(), {20, 110, 69, 18});
    // Level n sits at links[n − 1], 138 pixels apart and 130 pixels wide, and is named Kategorie1
    // to Kategorie5.
    const int links[] = {93, 231, 369, 507, 645};
    for (int ebene = 1; ebene <= 5; ++ebene) {
        m_kategorie[size_t(ebene - 1)] = DialogHilfsroutinen::NeuesPopup(inhalt, u"Kategorie%1"_s.arg(ebene), {links[ebene - 1], 110, 130, 20},
                                                    Resourcen::ResKategorieDP() + u' ' + QString::number(ebene));
    }

    // The pop-ups are filled before the connections below exist; in any case, DimAktualisiere
    // returns early here, since ErstelleListe runs after this method.
    FuelleVorgabeFilter();
    // The cascade receives the five boxes, and level 1 is built from the top.
    m_kaskade = new KategorienKaskade(m_kategorie, {}, this);
    m_kaskade->ErstelleKategorienListe(1);
    connect(m_baureihe, &QLineEdit::textChanged, this, &Modelle::DimAktualisiere);
    for (QComboBox *pop : VorgabePopups())
        connect(pop, &QComboBox::currentIndexChanged, this, &Modelle::DimAktualisiere);
    connect(m_kaskade, &KategorienKaskade::KategorieGeaendert, this, &Modelle::DimAktualisiere);
}

std::array<QComboBox *, 7> Modelle::VorgabePopups() const
{
    // The seven default-value pop-ups, without the category levels; FilterGesetzt and
    // ErstelleFilter iterate over this set.
    return {m_haendler, m_epoche, m_gesellschaft, m_zug, m_hersteller, m_ort, m_bewertung};
}

void Modelle::FuelleVorgabeFilter()
{
    PopMenues::ErstellePopBewertung(m_bewertung, true, false);
    PopMenues::ErstellePopEpoche(m_epoche, true, false);
    PopMenues::ErstellePopGesellschaften(m_gesellschaft, true, false);
    PopMenues::ErstellePopHaendler(m_haendler, true, false);
    PopMenues::ErstellePopHersteller(m_hersteller, true, false);
    PopMenues::ErstellePopOrt(m_ort, true, false);
    PopMenues::ErstellePopZugbildung(m_zug, true, false);
}

void Modelle::DimAktualisiere()
{
    if (!m_liste)
        return; // still building the controls
    // The text is compared without regard to case: "br 01" against a last fill with "BR 01" counts
    // as unchanged.
    bool veraltet = m_baureihe->text().compare(m_letztBaureihe, Qt::CaseInsensitive) != 0;
    const std::pair<const QComboBox *, int> positionen[] = {
        {m_bewertung, m_letztBewertung}, {m_epoche, m_letztEpoche},       {m_zug, m_letztZug},
        {m_gesellschaft, m_letztGesellschaft}, {m_haendler, m_letztHaendler}, {m_hersteller, m_letztHersteller},
        {m_ort, m_letztOrt}};
    for (const auto &[pop, letzt] : positionen)
        veraltet = veraltet || pop->currentIndex() != letzt;
    // m_letztKategorie holds six entries; the levels are compared at indexes 1 to 5, while the
    // boxes sit at 0 to 4.
    for (int ebene = 1; ebene <= 5; ++ebene)
        veraltet = veraltet || m_kategorie[size_t(ebene - 1)]->currentIndex() != m_letztKategorie[size_t(ebene)];
    // Only transitions act: repeated calls with the same result change nothing. Stale filters
    // enable update, disable the list and show the hint; matching filters reverse all three.
    if (veraltet && !m_aktualisieren->isEnabled()) {
        m_aktualisieren->setEnabled(true);
        m_liste->setEnabled(false);
        m_hinweis->show();
        update();
    } else if (!veraltet && m_aktualisieren->isEnabled()) {
        m_aktualisieren->setEnabled(false);
        m_liste->setEnabled(true);
        m_hinweis->hide();
    }
}

// Records the current positions and search text as the state that DimAktualisiere compares
// against.
void Modelle::SetzeLetztWerte()
{
    m_letztBaureihe = m_baureihe->text();
    m_letztBewertung = m_bewertung->currentIndex();
    m_letztEpoche = m_epoche->currentIndex();
    m_letztZug = m_zug->currentIndex();
    m_letztGesellschaft = m_gesellschaft->currentIndex();
    m_letztHaendler = m_haendler->currentIndex();
    m_letztHersteller = m_hersteller->currentIndex();
    m_letztOrt = m_ort->currentIndex();
    DialogHilfsroutinen::SetzeLetztKategorie(m_kategorie, m_letztKategorie);
}

void Modelle::SetzeKategorienTitel()
{
    // A column whose stored name is "Kategorie N" in any case gets the level name from the format
    // settings; m_titelNamen itself keeps the stored name, so the renaming can run again.
    for (int c = 0; c < m_titelNamen.size(); ++c) {
        for (int ebene = 1; ebene <= 5; ++ebene) {
            if (m_titelNamen[c].compare(u"Kategorie %1"_s.arg(ebene), Qt::CaseInsensitive) == 0)
                m_modell->setHeaderData(c, Qt::Horizontal, Formate().GetKategorienName(ebene));
        }
    }
}

DBInterface::ModellListenFilter Modelle::Filter() const
{
    // Each choice carries both the position and the item data of its pop-up.
    auto wahl = [](const QComboBox *pop) { return DBInterface::PopupWahl{pop->currentIndex(), pop->currentData()}; };
    DBInterface::ModellListenFilter filter;
    filter.baureihe = m_baureihe->text();
    filter.haendler = wahl(m_haendler);
    filter.epoche = wahl(m_epoche);
    filter.gesellschaft = wahl(m_gesellschaft);
    filter.hersteller = wahl(m_hersteller);
    filter.ort = wahl(m_ort);
    filter.bewertung = wahl(m_bewertung);
    for (size_t i = 0; i < 5; ++i)
        filter.kategorie[i] = wahl(m_kategorie[i]);
    return filter;
}
