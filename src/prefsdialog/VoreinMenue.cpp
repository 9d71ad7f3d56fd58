#include "VoreinMenue.h"

#include "AusgabeListenModell.h"

#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/QuitRequest.h"
#include "db/Datenbank.h"
#include "db/Nachschlagen.h"
#include "sql/TransactionScope.h"
#include "db/Voreinstellungen.h"
#include "menus/HauptMenue.h"
#include "modellist/ModellListeDienste.h"
#include "modellist/Modelle.h"
#include "refdata/KategorienContainer.h"
#include "refdata/WertListe.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterRoutinen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString FensterSchluessel = u"VoreinMenue"_s;

QPointer<VoreinMenue> &Fenster()
{
    static QPointer<VoreinMenue> fenster;
    return fenster;
}

// The page texts of the tab panel, in page order.
QStringList SeitenTitel()
{
    return {VoreinMenue::ResAllgemein(), VoreinMenue::ResAusgabe(), VoreinMenue::ResExport(),
            VoreinMenue::ResKategorien(), VoreinMenue::ResVorgabe(), VoreinMenue::ResLists()};
}

QString ResSpeicherFehler()
{
    return Lokalisiert("VoreinMenue.ResSpeicherFehler",
                       u"The preferences could not be saved. Nothing has been changed."_s);
}

} // namespace

VoreinMenue *VoreinMenue::Instanz()
{
    if (!Fenster())
        Fenster() = new VoreinMenue;
    return Fenster();
}

VoreinMenue *VoreinMenue::Offen()
{
    return Fenster();
}

void VoreinMenue::ZeigeModal()
{
    QPointer<VoreinMenue> fenster = Instanz();
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
    QEventLoop schleife;
    connect(fenster, &QObject::destroyed, &schleife, &QEventLoop::quit);
    if (fenster)
        schleife.exec();
    Quit::ThrowIfRequested();
}

VoreinMenue::VoreinMenue()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowTitle(ResFensterTitel());
    setMenuBar(HauptMenue::Instanz().NeueMenueLeiste(this));
    setCentralWidget(new QWidget(this));
    centralWidget()->setFixedSize(DesignGroesse);
    centralWidget()->setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));
    ErstelleSteuerelemente();
    setFixedSize(DesignGroesse.width(), DesignGroesse.height() + menuBar()->sizeHint().height());

    // Loading raises the same signals as the user's edits; the flags they set
    // are cleared once everything has loaded.
    VerbindeAllgemein();
    VerbindeAusgabeUndExport();
    LadeAllgemein();
    LadeAusgabe();
    LadeBenutzer();
    LadeExport();
    SetVorgabeTab(0);
    m_ausgabeModell->Lade();
    m_dirty.ausListe = false;
    DimListAus();
    Event_Open();
}

VoreinMenue::~VoreinMenue()
{
    if (Fenster() == this)
        Fenster() = nullptr;
}

QLineEdit *VoreinMenue::Feld(const QString &name) const
{
    return qobject_cast<QLineEdit *>(Element(name));
}

QComboBox *VoreinMenue::Pop(const QString &name) const
{
    return qobject_cast<QComboBox *>(Element(name));
}

QCheckBox *VoreinMenue::Check(const QString &name) const
{
    return qobject_cast<QCheckBox *>(Element(name));
}

QLabel *VoreinMenue::Text(const QString &name) const
{
    return qobject_cast<QLabel *>(Element(name));
}

void VoreinMenue::ErstelleSteuerelemente()
{
    QWidget *inhalt = centralWidget();
    m_tab = new QTabWidget(inhalt);
    m_tab->setObjectName(u"VoreinTab"_s);
    m_tab->setGeometry(5, 6, 610, 510);
    m_tab->setFocusPolicy(Qt::NoFocus);
    m_tab->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The pages' controls lie on a surface of their own per page, placed in
    // window coordinates below the tabs; the tab panel only draws the frame.
    for (const QString &titel : SeitenTitel())
        m_tab->addTab(new QWidget, QString(titel).replace(u'\r', u' '));
    for (int i = 0; i < Seiten; ++i) {
        auto *seite = new QWidget(inhalt);
        seite->setObjectName(u"Seite"_s + QString::number(i + 1));
        seite->setGeometry(0, 40, DesignGroesse.width(), DesignGroesse.height() - 40);
        seite->setVisible(i == 0);
        m_seiten[size_t(i)] = seite;
    }
    ErstelleTabellenElemente();
    ErstelleBenutzerHinweise();
    ErstelleKategorienSeite();
    ErstelleVorgabeSeite();
    ErstelleListenSeite();
    ErstelleSeitenKnoepfe();
    SetzeTabReihen();
    connect(m_tab, &QTabWidget::currentChanged, this, &VoreinMenue::VoreinTab_Change);
    m_tab->tabBar()->installEventFilter(this);
}

void VoreinMenue::ErstelleSeitenKnoepfe()
{
    for (int i = 0; i < Seiten; ++i) {
        auto *abbrechen = new QPushButton(Lokalisiert("Resourcen.ResAbbrechen", u"Cancel"_s), m_seiten[size_t(i)]);
        abbrechen->setObjectName(u"Abbrechen"_s);
        Platziere(abbrechen, {415, 470, 90, 20});
        abbrechen->setAutoDefault(false);
        connect(abbrechen, &QPushButton::clicked, this, &VoreinMenue::Abbrechen_Action);
        auto *ok = new QPushButton(u"OK"_s, m_seiten[size_t(i)]);
        ok->setObjectName(u"OK"_s);
        Platziere(ok, {525, 470, 62, 20});
        ok->setAutoDefault(false);
        connect(ok, &QPushButton::clicked, this, &VoreinMenue::OK_Action);
        m_abbrechen[size_t(i)] = abbrechen;
        m_ok[size_t(i)] = ok;
    }
}

void VoreinMenue::Event_Open()
{
    DialogHilfsroutinen::DialogPrepare(this);
    FensterRoutinen::LadeDialogInfo(this, FensterSchluessel);
    DialogHilfsroutinen::SetNichtSortieren(m_ausgabeListe);
    const bool ausListe = m_dirty.ausListe; // the catalogue clears its own flag when it loads
    m_dirty = Flags{};
    m_dirty.ausListe = ausListe;
    SetzeStandardKnopf(m_tab->currentIndex());
    PruefeEingaben();
}

void VoreinMenue::VoreinTab_Change(int index)
{
    for (int i = 0; i < Seiten; ++i)
        m_seiten[size_t(i)]->setVisible(i == index);
    SetzeStandardKnopf(index);
}

void VoreinMenue::SetzeStandardKnopf(int index)
{
    m_standardKnopf = index >= 0 && index < Seiten;
    for (int i = 0; i < Seiten; ++i)
        m_ok[size_t(i)]->setDefault(i == index);
}

bool VoreinMenue::eventFilter(QObject *objekt, QEvent *event)
{
    // A press on the tabs takes the default role from every OK until the
    // page has changed.
    if (objekt == m_tab->tabBar() && event->type() == QEvent::MouseButtonPress) {
        m_standardKnopf = false;
        for (QPushButton *ok : m_ok)
            ok->setDefault(false);
    }
    return QMainWindow::eventFilter(objekt, event);
}

void VoreinMenue::keyPressEvent(QKeyEvent *event)
{
    const int seite = m_tab->currentIndex();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_standardKnopf) {
        m_ok[size_t(seite)]->click(); // nothing while OK is disabled by an unacceptable field
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        m_abbrechen[size_t(seite)]->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool VoreinMenue::MenueBefehl(const QString &name, int)
{
    if (name == "AblageSchliessen"_L1) {
        close();
        return true;
    }
    return false;
}

QString VoreinMenue::GetPopWert(const QComboBox *pop)
{
    if (pop->currentIndex() >= 0)
        return pop->currentText();
    return pop->count() > 0 ? pop->itemText(0) : QString();
}

void VoreinMenue::OK_Action()
{
    if (!m_ok[0]->isEnabled())
        return; // a field holds what cannot be stored
    m_vorgabeliste->BeendeBearbeitung();
    if (!Speichere()) {
        // Everything was rolled back; the window stays with the user's values.
        Meldung(ResSpeicherFehler());
        return;
    }
    // The user's own switch and, for earlier versions and other users, the
    // collection's, once the rest is stored.
    if (const QString sync = u"iOSSyncCheckDirekt"_s; BenutzerGewaehlt(sync))
        GlobaleDaten::VorEin->SetiOSSyncDirekt(Check(sync)->isChecked());
    SyncRestart(GlobaleDaten::VorEin->GetiOSSyncDirekt());
    // Changed texts must not come from the caches when the list rebuilds.
    Hilfsroutinen::LeerePuffer();
    if (Modelle *hauptfenster = Modelle::Offen())
        hauptfenster->GesamtAktualisiere();
    hide();
    m_durchOK = true;
    close();
}

// The changed groups, the shown default-value kind, the catalogue and the
// level names in one transaction; the settings' own commits join it.
bool VoreinMenue::Speichere()
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db || !GlobaleDaten::VorEin)
        return false;
    bool ok = false;
    {
        TransactionScope scope(db);
        if (SchreibeGruppen(scope) && SpeichereVorgabeListe()
            && (!m_dirty.ausListe || m_ausgabeModell->Speichere())) {
            m_katContainer->SpeichereNamen();
            scope.check();
        } else {
            scope.setFailed();
        }
        ok = scope.end();
    }
    if (!ok)
        GlobaleDaten::VorEin->ResetPuffer(); // the cache must not keep what was rolled back
    return ok;
}

void VoreinMenue::Abbrechen_Action()
{
    close();
}

void VoreinMenue::closeEvent(QCloseEvent *event)
{
    // Cancel, the close box and the menu leave the sync server as stored;
    // only OK starts it with a switch the user has kept.
    if (!m_durchOK)
        SyncRestart(GlobaleDaten::VorEin && GlobaleDaten::VorEin->GetiOSSyncDirekt());
    FensterRoutinen::SpeichereFensterInfo(this, FensterSchluessel);
    Hilfsroutinen::LeerePuffer();
    event->accept();
}

void VoreinMenue::SyncRestart(bool starten)
{
    if (const auto &restart = ModellListe::Dienste().SyncServerRestart)
        restart(starten);
}

void VoreinMenue::Meldung(const QString &text)
{
    WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, GlobaleDaten::ProgName(),
                                      QString(text).replace(u'\r', u'\n'), QMessageBox::Ok);
}
