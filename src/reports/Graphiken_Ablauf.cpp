// The life of a chart window: opening with its stored bounds and filters,
// the comparison of the filters with those of the shown chart, the
// computation with its busy wheel and wait cursor, and closing.
#include "Graphiken.h"

#include "core/QuitRequest.h"
#include "db/Voreinstellungen.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterRoutinen.h"
#include "widgets/KategorienKaskade.h"
#include "widgets/WidgetEinstellungen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// Window values: 1 view, 2 maker, 3 place, 4 to 8 the category levels,
// 9 spare parts, 10 dealer, 11 era.
constexpr int WertAnsicht = 1, WertHersteller = 2, WertOrt = 3, WertKategorie = 4, WertErsatzteile = 9,
              WertHaendler = 10, WertEpoche = 11;

DBInterface::PopupWahl Wahl(const QComboBox *pop)
{
    if (!pop)
        return {};
    return {pop->currentIndex(), pop->currentData()};
}

} // namespace

std::array<QComboBox *, 5> Graphiken::Popups() const
{
    return {m_ansicht, m_hersteller, m_ort, m_haendler, m_epoche};
}

void Graphiken::Oeffne()
{
    DialogHilfsroutinen::DialogPrepare(this);
    FensterRoutinen::LadeFensterInfo(this, QString::fromLatin1(m_typ.schluessel));
    LeseFensterWerte();
    SetzeLetztWerte();
    DimAktualisiere();
}

void Graphiken::LeseFensterWerte()
{
    WidgetEinstellungen *einstellungen = WidgetDienste::Einstellungen();
    if (!einstellungen)
        return;
    const QString schluessel = QString::fromLatin1(m_typ.schluessel);
    // Positions as stored; one the list no longer has falls back to the
    // empty row. The levels in ascending order, each rebuilding the next.
    std::vector<std::pair<int, QComboBox *>> popups = {
        {WertAnsicht, m_ansicht}, {WertHersteller, m_hersteller}, {WertOrt, m_ort}};
    for (int ebene = 1; ebene <= 5; ++ebene)
        popups.emplace_back(WertKategorie + ebene - 1, Kategorie(ebene));
    if (m_typ.ausgabenFilter)
        popups.insert(popups.end(), {{WertHaendler, m_haendler}, {WertEpoche, m_epoche}});
    QString wert;
    for (const auto &[index, pop] : popups) {
        const int position = einstellungen->GetFensterWert(schluessel, index, wert) ? FuehrendeZahl(wert) : 0;
        pop->setCurrentIndex(position < pop->count() ? position : 0);
    }
    if (m_ersatzteile)
        m_ersatzteile->setChecked(einstellungen->GetFensterWert(schluessel, WertErsatzteile, wert) && wert == u"1");
}

void Graphiken::SpeichereFensterWerte()
{
    WidgetEinstellungen *einstellungen = WidgetDienste::Einstellungen();
    if (!einstellungen)
        return;
    const QString schluessel = QString::fromLatin1(m_typ.schluessel);
    auto speichere = [&](int index, const QComboBox *pop) {
        einstellungen->SetFensterWert(schluessel, index, QString::number(pop->currentIndex()));
    };
    speichere(WertAnsicht, m_ansicht);
    speichere(WertHersteller, m_hersteller);
    speichere(WertOrt, m_ort);
    for (int ebene = 1; ebene <= 5; ++ebene)
        speichere(WertKategorie + ebene - 1, Kategorie(ebene));
    if (!m_typ.ausgabenFilter)
        return;
    einstellungen->SetFensterWert(schluessel, WertErsatzteile, m_ersatzteile->isChecked() ? u"1"_s : u"0"_s);
    speichere(WertHaendler, m_haendler);
    speichere(WertEpoche, m_epoche);
}

void Graphiken::SetzeLetztWerte()
{
    m_letztAnsicht = m_ansicht->currentIndex();
    m_letztHersteller = m_hersteller->currentIndex();
    m_letztOrt = m_ort->currentIndex();
    if (m_typ.ausgabenFilter) {
        m_letztErsatzteile = m_ersatzteile->isChecked();
        m_letztHaendler = m_haendler->currentIndex();
        m_letztEpoche = m_epoche->currentIndex();
    }
    DialogHilfsroutinen::SetzeLetztKategorie(m_kategorie, m_letztKategorie);
}

bool Graphiken::Veraltet() const
{
    if (!m_berechnet)
        return true;
    bool anders = m_ansicht->currentIndex() != m_letztAnsicht || m_hersteller->currentIndex() != m_letztHersteller
        || m_ort->currentIndex() != m_letztOrt;
    if (m_typ.ausgabenFilter)
        anders = anders || m_ersatzteile->isChecked() != m_letztErsatzteile
            || m_haendler->currentIndex() != m_letztHaendler || m_epoche->currentIndex() != m_letztEpoche;
    for (int ebene = 1; ebene <= 5; ++ebene)
        anders = anders || Kategorie(ebene)->currentIndex() != m_letztKategorie[size_t(ebene)];
    return anders;
}

// Outdated: Update is the button Return presses and the notice lies over
// the chart; up to date: Close takes Return and Escape.
void Graphiken::DimAktualisiere()
{
    if (!m_scrollVert)
        return; // still building the controls
    const bool veraltet = Veraltet();
    m_schliessen->setEnabled(!veraltet);
    m_aktualisieren->setEnabled(veraltet);
    m_hinweis->setVisible(veraltet);
}

Graphik::Filter Graphiken::Filter() const
{
    Graphik::Filter f;
    f.jaehrlich = m_ansicht->currentIndex() == 1;
    f.hersteller = Wahl(m_hersteller);
    f.ort = Wahl(m_ort);
    for (int ebene = 1; ebene <= 5; ++ebene)
        f.kategorie[size_t(ebene - 1)] = Wahl(Kategorie(ebene));
    f.haendler = Wahl(m_haendler);
    f.epoche = Wahl(m_epoche);
    f.ersatzteile = m_ersatzteile && m_ersatzteile->isChecked();
    return f;
}

void Graphiken::Aktualisiere()
{
    if (m_rechnet) {
        m_nochmalRechnen = true;
        return;
    }
    m_rechnet = true;
    m_inArbeit->show();
    m_inArbeit->repaint();
    m_anzeige->setCursor(DialogHilfsroutinen::WarteCursorSet(m_warteCursorTimer));
    Zeichnen(true, true);
    try {
        do {
            m_nochmalRechnen = false;
            BerechneGraphik();
        } while (m_nochmalRechnen);
    } catch (const QuitRequest &) {
        m_rechnet = false;
        throw;
    }
    m_rechnet = false;
    m_inArbeit->hide();
    DialogHilfsroutinen::WarteCursorReset(m_warteCursorTimer);
    m_anzeige->unsetCursor();
    DimAktualisiere();
    Zeichnen(true, false);
    if (m_schliessenDanach)
        close();
}

// The filters are taken when the computation starts; the chart it gives
// replaces the shown one only when its selects succeeded. A failed select
// is logged and leaves the chart outdated with its notice.
void Graphiken::BerechneGraphik()
{
    const Graphik::Filter filter = Filter();
    SetzeLetztWerte();
    m_berechnet = true;
    DimAktualisiere();
    auto daten = Graphik::Berechne(m_typ.art, filter, QDate::currentDate());
    if (!daten) {
        m_berechnet = false;
        return;
    }
    m_daten = *daten;
}

void Graphiken::closeEvent(QCloseEvent *event)
{
    if (m_rechnet) {
        // The computation still runs on this window: close when it ends.
        m_schliessenDanach = true;
        event->ignore();
        return;
    }
    FensterRoutinen::SpeichereFensterInfo(this, QString::fromLatin1(m_typ.schluessel));
    SpeichereFensterWerte();
    QMainWindow::closeEvent(event);
}

void Graphiken::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        DimAktualisiere();
}

void Graphiken::keyPressEvent(QKeyEvent *event)
{
    const int taste = event->key();
    const bool eingabe = taste == Qt::Key_Return || taste == Qt::Key_Enter;
    if ((eingabe || taste == Qt::Key_Escape) && !m_rechnet) {
        if (m_aktualisieren->isEnabled()) {
            if (eingabe)
                m_aktualisieren->click();
        } else if (m_schliessen->isEnabled()) {
            m_schliessen->click();
        }
        return;
    }
    QMainWindow::keyPressEvent(event);
}
