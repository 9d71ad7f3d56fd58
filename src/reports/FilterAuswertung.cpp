/*
 * Builds and tracks the filter row shared by the filtered evaluation windows: two default-value
 * pop-ups from a VorgabeFilter pair, and five category pop-ups chained through a
 * KategorienKaskade. Every change in them calls DimAktualisiere. After a build, SetzeLetztWerte
 * records the positions, and FilterVeraendert compares the current positions with them, or reports
 * a change outright after FuelleFilterNeu has refilled the pop-ups. The positions persist as
 * window values 2 to 8, in the order default pop-up 0, default pop-up 1, then category levels 1 to
 * 5.
 */
#include "FilterAuswertung.h"

#include "core/FormatEinstellungen.h"
#include "core/Resourcen.h"
#include "db/Voreinstellungen.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/KategorienKaskade.h"
#include "widgets/WidgetEinstellungen.h"

#include <QComboBox>
#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

namespace {

// Left edges of the category pop-ups for levels 1 to 5; each is 125 pixels further right except
// the last, which is 124.
constexpr int KategorieLinks[] = {92, 217, 342, 467, 591};

} // namespace

FilterAuswertung::FilterAuswertung(const QString &schluessel, const QString &titel, QSize design, QSize minimum,
                                   const std::array<VorgabeFilter, 2> &filter, const QRect &kategorieText)
    : AuswertungsFenster(schluessel, titel, design, minimum)
{
    QWidget *inhalt = centralWidget();
    for (size_t i = 0; i < filter.size(); ++i) {
        const VorgabeFilter &f = filter[i];
        DialogHilfsroutinen::NeuesEtikett(inhalt, QString::fromLatin1(f.etikettName), f.etikett(), f.etikettOrt);
        m_vorgabe[i] = DialogHilfsroutinen::NeuesPopup(inhalt, QString::fromLatin1(f.name), f.ort, f.etikett());
        m_arten[i] = f.art;
        PopMenues::ErstellePop(m_vorgabe[i], f.art, true, false);
        connect(m_vorgabe[i], &QComboBox::currentIndexChanged, this, &FilterAuswertung::DimAktualisiere);
    }
    DialogHilfsroutinen::NeuesEtikett(inhalt, u"KategorieText"_s, Resourcen::ResKategorieDP(), kategorieText);
    for (int ebene = 1; ebene <= 5; ++ebene) {
        // The pop-ups sit one pixel above their caption, so a caption at y 50 puts them at y 49.
        const QRect ort(KategorieLinks[ebene - 1], kategorieText.y() - 1, 120, 20);
        m_kategorie[size_t(ebene - 1)] = DialogHilfsroutinen::NeuesPopup(
            inhalt, u"Kategorie%1"_s.arg(ebene), ort, Resourcen::ResKategorieDP() + u' ' + QString::number(ebene));
    }
    m_kaskade = new KategorienKaskade(m_kategorie, {}, this);
    // Only level 1 is filled here; the cascade fills the lower levels from the choice above them.
    m_kaskade->ErstelleKategorienListe(1);
    connect(m_kaskade, &KategorienKaskade::KategorieGeaendert, this, &FilterAuswertung::DimAktualisiere);
}

DBInterface::PopupWahl FilterAuswertung::Wahl(const QComboBox *pop)
{
    // An empty PopupWahl leaves that filter out of the statement.
    if (!pop->isEnabled())
        return {};
    return {pop->currentIndex(), pop->currentData()};
}

std::array<DBInterface::PopupWahl, 5> FilterAuswertung::KategorieWahl() const
{
    std::array<DBInterface::PopupWahl, 5> wahl;
    for (size_t i = 0; i < 5; ++i)
        wahl[i] = Wahl(m_kategorie[i]);
    return wahl;
}

bool FilterAuswertung::FilterVeraendert() const
{
    if (m_neuGefuellt)
        return true;
    for (size_t i = 0; i < m_vorgabe.size(); ++i)
        if (m_vorgabe[i]->currentIndex() != m_letztVorgabe[i])
            return true;
    // m_letztKategorie is indexed by level (1 to 5), while m_kategorie starts at 0, so level 1
    // compares m_kategorie[0] with m_letztKategorie[1].
    for (int ebene = 1; ebene <= 5; ++ebene)
        if (m_kategorie[size_t(ebene - 1)]->currentIndex() != m_letztKategorie[size_t(ebene)])
            return true;
    return false;
}

void FilterAuswertung::SetzeLetztWerte()
{
    m_neuGefuellt = false;
    for (size_t i = 0; i < m_vorgabe.size(); ++i)
        m_letztVorgabe[i] = m_vorgabe[i]->currentIndex();
    DialogHilfsroutinen::SetzeLetztKategorie(m_kategorie, m_letztKategorie);
}

void FilterAuswertung::SetzeLetztWerteZurueck()
{
    // After the reset, any pop-up not at position 0 counts as changed.
    m_letztVorgabe = {0, 0};
    DialogHilfsroutinen::SetzeLetztKategorie(0, m_letztKategorie);
}

void FilterAuswertung::LeseFensterWerte()
{
    WidgetEinstellungen *einstellungen = WidgetDienste::Einstellungen();
    if (!einstellungen)
        return;
    // Level 1 first: each restored level refills the levels below before they
    // are restored in turn. A position past the rows (values deleted since)
    // falls back to the empty row.
    QComboBox *const popups[] = {m_vorgabe[0], m_vorgabe[1], m_kategorie[0], m_kategorie[1],
                                 m_kategorie[2], m_kategorie[3], m_kategorie[4]};
    for (int i = 0; i < 7; ++i) {
        QString wert;
        // Window values start at 2, so i 0 reads value 2 and i 6 reads value 8; an unread value
        // gives position 0.
        const int position = einstellungen->GetFensterWert(Schluessel(), i + 2, wert) ? FuehrendeZahl(wert) : 0;
        popups[i]->setCurrentIndex(position >= 0 && position < popups[i]->count() ? position : 0);
    }
}

void FilterAuswertung::SpeichereFensterWerte()
{
    WidgetEinstellungen *einstellungen = WidgetDienste::Einstellungen();
    if (!einstellungen)
        return;
    const QComboBox *const popups[] = {m_vorgabe[0], m_vorgabe[1], m_kategorie[0], m_kategorie[1],
                                       m_kategorie[2], m_kategorie[3], m_kategorie[4]};
    for (int i = 0; i < 7; ++i)
        einstellungen->SetFensterWert(Schluessel(), i + 2, QString::number(popups[i]->currentIndex()));
}

void FilterAuswertung::SetzeKategorienTitel(QAbstractItemModel *modell)
{
    for (int ebene = 1; ebene <= 5; ++ebene)
        modell->setHeaderData(ebene - 1, Qt::Horizontal, Formate().GetKategorienName(ebene));
}

void FilterAuswertung::FuelleFilterNeu()
{
    for (size_t i = 0; i < m_vorgabe.size(); ++i) {
        QComboBox *pop = m_vorgabe[i];
        const int vorher = pop->currentIndex();
        // The blocker keeps currentIndexChanged from firing while the rows are rebuilt, so
        // DimAktualisiere runs once at the end.
        const QSignalBlocker sperre(pop);
        PopMenues::ErstellePop(pop, m_arten[i], true, false);
        // A position beyond the new rows falls back to 0; for example, 7 with only 5 rows gives 0.
        pop->setCurrentIndex(vorher >= 0 && vorher < pop->count() ? vorher : 0);
    }
    m_kaskade->ErstelleKategorienListe(1);
    // Positions may be unchanged while the rows behind them differ, so this flag makes
    // FilterVeraendert report a change until SetzeLetztWerte clears it.
    m_neuGefuellt = true;
    DimAktualisiere();
}
