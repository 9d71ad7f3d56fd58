/*
 * Builds the model editor window and keeps at most one instance of it reachable. A static QPointer
 * holds that instance: Instanz creates and opens one on demand, while Offen only returns it. The
 * constructor lays out the window and creates its controls, then builds the parts: input checks,
 * categories, pictures, dependent lists and documents. Each part reaches the window through the
 * control register plus callbacks back into it. SetzeEinfuegen or SetzeAendern then prepares a new
 * or an existing model. Closing stores the window bounds and column widths under the key of the
 * current mode, then unregisters the window so the next access builds a new one.
 */
#include "ModellBearbeiten.h"

#include "BildSocket.h"

#include "core/GlobaleDaten.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/Datenbank.h"
#include "db/UniqueID.h"
#include "menus/HauptMenue.h"
#include "modellist/Modelle.h"
#include "sql/Connection.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterRoutinen.h"
#include "widgets/KategorienKaskade.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;
using namespace ModellBearbeitenTexte;

namespace {

// A QPointer becomes null when the window is destroyed, so Offen never returns a deleted window.
QPointer<ModellBearbeiten> &Fenster()
{
    static QPointer<ModellBearbeiten> fenster;
    return fenster;
}

// The fields of the shown model that an address template can name.
StringUtils::WebFetchWerte WebWerte(const ModellBearbeiten &fenster)
{
    StringUtils::WebFetchWerte w;
    // Row 0 of a pick list counts as no choice, and a missing control also yields an empty string.
    const auto pop = [&fenster](const char16_t *name) {
        auto *liste = fenster.Register().Hole<QComboBox>(name);
        return liste && liste->currentIndex() > 0 ? liste->currentText() : QString();
    };
    const auto feld = [&fenster](const char16_t *name) {
        auto *text = fenster.Register().Hole<QLineEdit>(name);
        return text ? text->text() : QString();
    };
    // Only levels that have a category number are filled; the others stay empty.
    for (int ebene = 1; ebene <= 5; ++ebene)
        if (const KategorienKaskade *kaskade = fenster.Kategorien().Kaskade(); kaskade && !kaskade->Nummer(ebene).isEmpty())
            w.kategorie[ebene - 1] = kaskade->Pop(ebene)->currentText();
    w.gesellschaft = pop(u"Gesellschaft");
    w.baureihe = feld(u"Baureihe");
    w.betriebsNr = feld(u"BetriebsNr");
    w.hersteller = pop(u"Hersteller");
    w.epoche = pop(u"Epoche");
    w.artikelNr = feld(u"ArtikelNr");
    w.serienNr = feld(u"SerienNr");
    w.haendler = pop(u"Haendler");
    return w;
}

// What a part that writes the model's dependent rows reaches besides.
DatenZugang DatenZugangZu(ModellBearbeiten *fenster)
{
    DatenZugang zugang;
    // Copies only the FensterZugang base part into the DatenZugang, and the lines below fill the
    // remaining callbacks.
    static_cast<FensterZugang &>(zugang) = fenster->Register().Zugang(fenster);
    zugang.modellId = [fenster] { return fenster->Zustand().ModellID; };
    zugang.datenbank = [] { return GlobaleDaten::Datenbank.get(); };
    zugang.melde = [fenster](const QString &text) {
        WidgetDienste::Dialoge()->Meldung(fenster, QMessageBox::Warning, fenster->windowTitle(), text, QMessageBox::Ok);
    };
    zugang.aktualisiere = [fenster] { fenster->Aktualisiere(); };
    return zugang;
}

} // namespace

ModellBearbeiten *ModellBearbeitenBau::Neu(bool oeffnen)
{
    auto *fenster = new ModellBearbeiten;
    // The window becomes the registered instance before it is opened.
    Fenster() = fenster;
    if (oeffnen)
        fenster->Oeffne();
    return fenster;
}

void ModellBearbeitenBau::Oeffne(ModellBearbeiten *fenster)
{
    fenster->Oeffne();
}

ModellBearbeiten *ModellBearbeiten::Instanz()
{
    if (!Fenster())
        ModellBearbeitenBau::Neu(true);
    return Fenster();
}

ModellBearbeiten *ModellBearbeiten::Offen()
{
    return Fenster();
}

ModellBearbeiten::ModellBearbeiten()
    : m_register(std::make_unique<SteuerRegister>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    RegistriereOeffnen();
    // Step buttons follow the OK button only in change mode, since insert mode hides them.
    m_pruefung = std::make_unique<EingabePruefung>(EingabePruefung::Zugang{
        m_register->Zugang(this),
        [this] {
            if (m_z.Aendern)
                DimVorZurueck();
        },
        [this](int taste) { return DialogBlaettern(taste); }});
    // The category callback marks the general group changed through m_pruefung, so the input
    // checks must exist before any category change is reported.
    m_kategorien = std::make_unique<ModellKategorien>(
        ModellKategorien::Zugang{m_register->Zugang(this), [this] { m_pruefung->SetzeDirty(Gruppe::Allgemein); }});
    RegistriereKnoepfe();
    m_bilder = std::make_unique<ModellBilder>(
        ModellBilder::Zugang{m_register->Zugang(this), [this] { return WebWerte(*this); }});
    m_listen = std::make_unique<AbhaengigeListen>(
        AbhaengigeListen::Zugang{DatenZugangZu(this), [this] { AktualisiereFenster(); }});
    m_dokumente = std::make_unique<ModellDokumente>(DatenZugangZu(this));
    AddMenuHandlers();
}

ModellBearbeiten::~ModellBearbeiten()
{
    // A window that was already replaced must not clear the newer instance's registration.
    if (Fenster() == this)
        Abmelden();
}

void ModellBearbeiten::Abmelden()
{
    // The next access builds a new window, also while this one waits for its deletion.
    Fenster() = nullptr;
    // The dependent lists and any running picture transfer are stopped along with the
    // registration.
    m_listen->Abmelden();
    if (auto *socket = m_register->Hole<BildSocket>(u"BildSocket"))
        socket->Abbrechen();
}

void ModellBearbeiten::Layout()
{
    setWindowTitle(ResFenstertitel());
    setMenuBar(HauptMenue::Instanz().NeueMenueLeiste(this));
    // A document window with close and minimize buttons only; the height alone can change.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    auto *inhalt = new QWidget(this);
    inhalt->setObjectName(u"Inhalt"_s);
    setCentralWidget(inhalt);
    inhalt->setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));
    // The width is fixed at the design width, and only the height may move between MinHoehe and
    // MaxHoehe. The window limits below add the menu bar height to those of the content area.
    inhalt->setMinimumSize(DesignGroesse.width(), MinHoehe);
    inhalt->setMaximumSize(DesignGroesse.width(), MaxHoehe);
    inhalt->installEventFilter(this);
    const int menue = menuBar()->sizeHint().height();
    setMinimumSize(DesignGroesse.width(), MinHoehe + menue);
    setMaximumSize(DesignGroesse.width(), MaxHoehe + menue);
    resize(DesignGroesse.width(), DesignGroesse.height() + menue);
    inhalt->resize(DesignGroesse);
    // On the screen of the window in front; stored bounds replace this when a caller prepares it.
    const QWidget *vorne = QApplication::activeWindow();
    const QScreen *schirm = vorne ? vorne->screen() : QGuiApplication::primaryScreen();
    if (schirm)
        move(schirm->availableGeometry().center() - rect().center());
}

QString ModellBearbeiten::FensterSchluessel() const
{
    // Insert and change mode store their window bounds and column widths under separate keys.
    return m_z.Aendern ? u"ModelleAendern"_s : u"ModelleEinfuegen"_s;
}

// positionen holds the six default-value pick lists in entries 0 to 5 and category levels 1 to 5
// in entries 6 to 10.
void ModellBearbeiten::SetzeEinfuegen(const QString &baureihe, const std::array<int, 11> &positionen)
{
    for (const char16_t *name : {u"RueckButton", u"VorButton"})
        if (auto *knopf = m_register->Hole<QWidget>(name))
            knopf->hide();
    FensterRoutinen::LadeFensterInfo(this, FensterSchluessel());
    m_listen->LadeSpaltenWerte(FensterSchluessel());
    m_z.ModellID = Hilfsroutinen::GetUniqueID();
    // A category filter has an empty first row the editor's levels lack.
    for (int ebene = 1; ebene <= 5; ++ebene)
        EingabePruefung::SetzePopup(positionen[size_t(5 + ebene)] - 1, m_register->Hole<QComboBox>(u"Kategorie", ebene));
    if (auto *feld = m_register->Hole<QLineEdit>(u"Baureihe"))
        feld->setText(baureihe);
    const char16_t *vorgaben[] = {u"Haendler", u"Gesellschaft", u"Epoche", u"Hersteller", u"Ort", u"Bewertung"};
    for (size_t i = 0; i < std::size(vorgaben); ++i)
        EingabePruefung::SetzePopup(positionen[i], m_register->Hole<QComboBox>(vorgaben[i]));
    if (auto *feld = m_register->Hole<QLineEdit>(u"SerienNr"))
        feld->setText(Hilfsroutinen::GetNaechstSerNr());
    m_pruefung->DimInfo();
    m_pruefung->DimOK();
    // A new model has no dependent rows to change, delete or copy.
    DimButtons();
    // Tracking is switched on last, so filling the fields above marks no group changed.
    m_pruefung->Zustand().EingabeTesten = true;
}

void ModellBearbeiten::SetzeAendern(const QString &modellId, int zeile)
{
    setWindowTitle(ResAendernTitel());
    m_z.Aendern = true;
    FensterRoutinen::LadeFensterInfo(this, FensterSchluessel());
    m_z.ListIndex = zeile;
    for (const char16_t *name : {u"RueckButton", u"VorButton"})
        if (auto *knopf = m_register->Hole<QWidget>(name))
            knopf->show();
    m_listen->LadeSpaltenWerte(FensterSchluessel());
    PruefZustand &p = m_pruefung->Zustand();
    // Only these eight fields are marked valid before loading; the other validity flags keep their
    // values.
    for (bool *gueltig : {&p.AktWertOK, &p.AnzahlOK, &p.KatalogPreisOK, &p.KaufDatumOK, &p.KaufPreisOK, &p.LaengeOK,
                          &p.VerkaufsDatumOK, &p.VerkaufsPreisOK})
        *gueltig = true;
    m_ok->setText(Resourcen::ResAendern());
    m_ok->setEnabled(true);
    DimVorZurueck();
    // The values are loaded after change mode and the step buttons are set.
    WerteEintragen(modellId);
}

void ModellBearbeiten::DimButtons()
{
    m_listen->DimButtons();
    m_dokumente->DimButtons();
}

void ModellBearbeiten::closeEvent(QCloseEvent *event)
{
    // The bounds are saved under the current mode's key before anything is torn down.
    FensterRoutinen::SpeichereFensterInfo(this, FensterSchluessel());
    m_listen->SpeichereSpaltenWerte(FensterSchluessel());
    m_bilder->BrecheDownloadAb();
    LoescheVerwaiste();
    QMainWindow::closeEvent(event);
    // The window is unregistered only after the base close handling, and then the model list is
    // told that the editor closed.
    Abmelden();
    if (Modelle *liste = Modelle::Offen())
        liste->EditorGeschlossen();
}

bool ModellBearbeiten::eventFilter(QObject *objekt, QEvent *event)
{
    // Controls keep their places as the content area's height changes.
    if (objekt == centralWidget() && event->type() == QEvent::Resize)
        Platziere();
    return QMainWindow::eventFilter(objekt, event);
}

void ModellBearbeiten::keyPressEvent(QKeyEvent *event)
{
    const int taste = event->key();
    // Page keys are checked first. Return and Enter press OK only when it is the default button
    // and is enabled and visible, and Escape presses Cancel only when it is enabled.
    if (DialogBlaettern(taste))
        return;
    if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && m_ok->isDefault() && m_ok->isEnabled()
        && m_ok->isVisible()) {
        m_ok->click();
        return;
    }
    if (taste == Qt::Key_Escape && m_abbrechen->isEnabled()) {
        m_abbrechen->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
