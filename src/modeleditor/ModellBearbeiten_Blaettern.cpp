// Stepping to the neighbouring model of the model list, with the question
// about unsaved changes before the shown model is left, the window's buttons,
// and the keys the window and its text fields route here.
#include "ModellBearbeiten.h"

#include "core/GlobaleDaten.h"
#include "core/Resourcen.h"
#include "db/Voreinstellungen.h"
#include "modellist/Modelle.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/Meldungen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;

namespace {

// The list and its delete button of the pages that have one.
constexpr std::array<std::pair<const char16_t *, const char16_t *>, 4> SeitenListen{{
    {u"HistListe", u"HistLoeschen"},
    {u"FunkListe", u"FunkLoeschen"},
    {u"LebenListe", u"LebenLoeschen"},
    {u"ZugListe", u"ZugLoeschen"},
}};

} // namespace

// Saves without asking when the preferences say so, else asks. False when a
// save was wanted and failed: the model stays shown. A refused save is told
// through abgelehnt.
bool ModellBearbeiten::FrageSpeichern(bool *abgelehnt)
{
    if (!IsGeaendert())
        return true;
    const bool auto_ = GlobaleDaten::VorEin && GlobaleDaten::VorEin->GetAutoSpeichern();
    if (!auto_) {
        CautionMeldung frage(this);
        frage.SetzeWert(Resourcen::ResGeandertHazardText(), Resourcen::ResGeandertHazardTitel(),
                        Resourcen::ResAendern(), Resourcen::ResAbbrechen());
        frage.exec();
        if (!frage.GetOKGedrueckt()) {
            if (abgelehnt)
                *abgelehnt = true;
            return true;
        }
    }
    return DBAenderung();
}

bool ModellBearbeiten::Schritt(int richtung)
{
    Modelle *liste = Modelle::Offen();
    auto *knopf = m_register->Hole<QAbstractButton>(richtung > 0 ? u"VorButton" : u"RueckButton");
    if (!liste || !knopf || !knopf->isEnabled() || knopf->isHidden())
        return false;
    const int vorher = liste->GetListAnzahl();
    if (!FrageSpeichern())
        return false;
    SchliesseUnterfenster();
    m_bilder->BrecheDownloadAb();
    // A save that took the model out of the list leaves its successor in its row.
    if (richtung < 0)
        --m_z.ListIndex;
    else if (liste->GetListAnzahl() >= vorher)
        ++m_z.ListIndex;
    const int anzahl = liste->GetListAnzahl();
    if (anzahl <= 0) {
        DimVorZurueck();
        return false;
    }
    m_z.ListIndex = std::clamp(m_z.ListIndex, 0, anzahl - 1);
    DimVorZurueck();
    const bool geladen = WerteEintragen(liste->GetID(m_z.ListIndex));
    DimVorZurueck();
    return geladen;
}

bool ModellBearbeiten::WechselVor()
{
    return Schritt(1);
}

bool ModellBearbeiten::WechselZurueck()
{
    return Schritt(-1);
}

// While an input is invalid neither button steps, so nothing invalid is saved.
void ModellBearbeiten::DimVorZurueck()
{
    auto *rueck = m_register->Hole<QWidget>(u"RueckButton");
    auto *vor = m_register->Hole<QWidget>(u"VorButton");
    if (!rueck || !vor)
        return;
    const Modelle *liste = Modelle::Offen();
    const int anzahl = liste ? liste->GetListAnzahl() : 0;
    const bool gueltig = m_ok->isEnabled();
    rueck->setEnabled(gueltig && m_z.ListIndex > 0);
    vor->setEnabled(gueltig && m_z.ListIndex + 1 < anzahl);
}

bool ModellBearbeiten::DialogBlaettern(int taste)
{
    if (taste == Qt::Key_PageUp) {
        WechselZurueck();
        return true;
    }
    if (taste == Qt::Key_PageDown) {
        WechselVor();
        return true;
    }
    // Backspace and Delete remove list rows only while that list has the focus.
    if (taste != Qt::Key_Backspace && taste != Qt::Key_Delete)
        return false;
    const int seite = m_auswahl->currentIndex();
    if (seite < 0 || seite >= int(SeitenListen.size()))
        return false;
    auto *liste = m_register->Hole<QWidget>(SeitenListen[size_t(seite)].first);
    auto *loeschen = m_register->Hole<QAbstractButton>(SeitenListen[size_t(seite)].second);
    if (!liste || !loeschen || !loeschen->isEnabled() || QApplication::focusWidget() != liste)
        return false;
    loeschen->click();
    return true;
}

// The shown page's delete button, when it has one and it is on.
QAbstractButton *ModellBearbeiten::SeitenLoeschKnopf() const
{
    const int seite = m_auswahl->currentIndex();
    if (seite < 0 || seite >= int(SeitenListen.size()))
        return nullptr;
    auto *knopf = m_register->Hole<QAbstractButton>(SeitenListen[size_t(seite)].second);
    return knopf && knopf->isEnabled() ? knopf : nullptr;
}

// OK saves or inserts and closes, Cancel closes, the step buttons step; the
// tab panel takes the default away from OK while the mouse is down on it.
void ModellBearbeiten::RegistriereKnoepfe()
{
    m_register->SetzeHandler(u"OK_Action"_s, [this](EreignisDaten &) {
        // A failed write keeps the window and the input.
        if (m_z.Aendern ? DBAenderung() : DBEinfuegen())
            close();
        return false;
    });
    m_register->SetzeHandler(u"Abbrechen_Action"_s, [this](EreignisDaten &) {
        close();
        return false;
    });
    m_register->SetzeHandler(u"VorButton_Action"_s, [this](EreignisDaten &) {
        WechselVor();
        return false;
    });
    m_register->SetzeHandler(u"RueckButton_Action"_s, [this](EreignisDaten &) {
        WechselZurueck();
        return false;
    });
    m_register->SetzeHandler(u"Auswahl_MouseDown"_s, [this](EreignisDaten &) {
        m_ok->setDefault(false);
        return false;
    });
    m_register->SetzeHandler(u"Auswahl_Change"_s, [this](EreignisDaten &) {
        m_ok->setDefault(true);
        return false;
    });
    // Every text field hands the page keys on; Backspace stays the field's.
    for (const Steuer &steuer : m_register->Steuerelemente()) {
        const QString name = QString::fromLatin1(steuer.daten->name);
        if ((steuer.daten->art != SteuerArt::Feld && steuer.daten->art != SteuerArt::TextBereich)
            || name.compare(u"BetriebsNr"_s, Qt::CaseInsensitive) == 0 || steuer.daten->index > 1)
            continue;
        // Ctrl+Up/Down steps a date by a day and the count by one.
        const int spalte = SpaltenNummer(name);
        const WertArt art = spalte >= 0 ? ModellSpalten()[size_t(spalte)].art : WertArt::Text;
        m_register->SetzeHandler(name + u"_KeyDown"_s, [this, art](EreignisDaten &d) {
            auto *taste = static_cast<QKeyEvent *>(d.qt);
            auto *feld = qobject_cast<QLineEdit *>(d.steuer);
            if (feld && art == WertArt::Datum
                && DialogHilfsroutinen::AendereDatum(taste->key(), taste->modifiers(), feld))
                return true;
            if (feld && art == WertArt::Anzahl
                && DialogHilfsroutinen::AendereAnzahl(taste->key(), taste->modifiers(), feld))
                return true;
            return DialogBlaettern(taste->key());
        });
    }
}
