/*
 * Builds and runs the single main window over the model list. Instanz creates the window when none
 * is registered, shows it, then calls Oeffne. Oeffne restores the stored bounds and filter
 * positions, registers paste handling and fills the list. A function-local QPointer holds the
 * registered window; Abmelden clears it together with the copy registration, and is called from
 * closeEvent or the destructor. Platziere lays the controls out from fixed design rectangles,
 * stretched by how far the content exceeds DesignGroesse. Aktualisiere runs one fill at a time: a
 * request that arrives during a fill sets a flag, and the running loop fills once more.
 */
#include "Modelle.h"

#include "core/Debug.h"
#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "db/Voreinstellungen.h"
#include "menus/HauptMenue.h"
#include "modellist/ModellListeDienste.h"
#include "modellist/ModellListeEinstellungen.h"
#include "modellist/ModellListenModell.h"
#include "widgets/CopyListe.h"
#include "widgets/KategorienKaskade.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterRoutinen.h"
#include "widgets/KategorienKaskade.h"
#include "widgets/WidgetEinstellungen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace {

// Key under which the window's bounds, column widths and filter positions are stored and read
// back.
const QString FensterSchluessel = u"Modelle"_s;

// QPointer becomes null by itself when the window is destroyed, so Instanz builds a new one
// afterwards; Abmelden nulls it earlier.
QPointer<Modelle> &Fenster()
{
    static QPointer<Modelle> fenster;
    return fenster;
}

// Which window edges a control keeps its distance to.
enum Kante { Links = 1, Oben = 2, Rechts = 4, Unten = 8 };

} // namespace

QString Modelle::ResFensterTitel() { return Lokalisiert("Modelle.ResFensterTitel", u"Trains"_s); }
QString Modelle::ResEintraege() { return Lokalisiert("Modelle.ResEintraege", u" Records"_s); }
QString Modelle::ResEintrag() { return Lokalisiert("Modelle.ResEintrag", u" Record"_s); }
QString Modelle::ResKeinModellWarnung()
{
    return Lokalisiert("Modelle.ResKeinModellWarnung", u"Kein Modell entspricht Ihrer Auswahl"_s);
}
QString Modelle::ResLoeschFehler()
{
    return Lokalisiert("Modelle.ResLoeschFehler",
                       u"The models could not be deleted. The collection has been left as it was."_s);
}
QString Modelle::ResKopierFehler()
{
    return Lokalisiert("Modelle.ResKopierFehler",
                       u"The model could not be copied. The collection has been left as it was."_s);
}

Modelle *Modelle::Instanz()
{
    // The pointer is registered before show and Oeffne, so Offen already returns this window
    // during the first fill; show comes first, so the window is on screen while the fill runs.
    if (!Fenster()) {
        auto *fenster = new Modelle;
        Fenster() = fenster;
        fenster->show();
        fenster->Oeffne();
    }
    return Fenster();
}

Modelle *Modelle::Offen()
{
    return Fenster();
}

Modelle::Modelle()
{
    // Closing deletes the window; the destructor then unregisters it if closeEvent has not already
    // done so.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ResFensterTitel());
    setMenuBar(HauptMenue::Instanz().NeueMenueLeiste(this));
    setCentralWidget(new QWidget(this));
    centralWidget()->setMinimumSize(MinGroesse);
    centralWidget()->setMaximumSize(32000, 32000);
    centralWidget()->setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));
    ErstelleSteuerelemente();
    // The designed size is that of the content; the menu bar sits above it.
    resize(DesignGroesse.width(), DesignGroesse.height() + menuBar()->sizeHint().height());
    // First placement in the middle of the screen; stored bounds replace it when the window opens.
    if (const QScreen *schirm = QGuiApplication::primaryScreen())
        move(schirm->availableGeometry().center() - rect().center());
    AddMenuHandlers();
}

Modelle::~Modelle()
{
    // Only the registered window unregisters, so an old window that is deleted late does not clear
    // the new one that replaced it.
    if (Fenster() == this)
        Abmelden();
}

void Modelle::Abmelden()
{
    // The next access builds a new window at once, also while this one still
    // waits for its deletion (a database switch closes and reopens in one go).
    Fenster() = nullptr;
    CopyListe::EntferneKopieren(u"ModellListe"_s);
}

void Modelle::ErstelleSteuerelemente()
{
    ErstelleFilter();
    ErstelleListe();
    ErstelleKnoepfe();
    // Every 200 ms while it runs, the list viewport gets the next wait cursor; Aktualisiere hands
    // this timer to WarteCursorSet and WarteCursorReset.
    m_warteCursorTimer.setInterval(200);
    connect(&m_warteCursorTimer, &QTimer::timeout, this,
            [this] { m_liste->viewport()->setCursor(DialogHilfsroutinen::WarteCursorNext()); });
    // Tab order: the filters, the update button, then the four buttons; never the list.
    QWidget *reihe[] = {m_baureihe, m_haendler, m_epoche, m_aktualisieren, m_gesellschaft, m_zug, m_hersteller,
                        m_ort, m_bewertung, m_kategorie[0], m_kategorie[1], m_kategorie[2], m_kategorie[3],
                        m_kategorie[4], m_einfuegen, m_aendern, m_loeschen, m_kopieren};
    // Links each control to the next: 18 controls give 17 tab links, starting at the search field.
    for (size_t i = 1; i < std::size(reihe); ++i)
        setTabOrder(reihe[i - 1], reihe[i]);
}

void Modelle::ErstelleListe()
{
    QWidget *inhalt = centralWidget();
    m_liste = new CopyListe(inhalt);
    m_liste->setObjectName(u"Hauptliste"_s);
    // The model is a child of the list, so it is destroyed with it.
    m_modell = new ModellListenModell(m_liste);
    m_liste->setModel(m_modell);
    // Click focus only, which keeps the list out of the Tab chain.
    m_liste->setFocusPolicy(Qt::ClickFocus);
    m_liste->setWordWrap(false);
    m_liste->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The list stays disabled until DimAktualisiere finds that the filters match the last fill.
    m_liste->setEnabled(false);
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    m_liste->horizontalHeader()->setSectionsMovable(false);
    // Sideways by pixels: the thumb's place and size follow the columns'
    // real widths, however different they are.
    m_liste->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_liste->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // no sort column yet
    // Events of the list and of its viewport both reach Modelle::eventFilter.
    m_liste->installEventFilter(this);
    m_liste->viewport()->installEventFilter(this);
    // A change of selection re-evaluates which buttons are enabled.
    connect(m_liste->selectionModel(), &QItemSelectionModel::selectionChanged, this, &Modelle::DimButtons);
    connect(m_liste, &QAbstractItemView::doubleClicked, this, [this] {
        // A double-click edits only under the same conditions as the change button.
        if (m_aendern->isEnabled())
            Aendere();
    });
    connect(m_liste, &QWidget::customContextMenuRequested, this, &Modelle::ZeigeKontextMenue);

    m_hinweis = new QLabel(Resourcen::ResBitteAktualisieren(), inhalt);
    m_hinweis->setObjectName(u"Hinweis"_s);
    m_hinweis->setFont(DialogHilfsroutinen::Schrift(36));
    m_hinweis->setAlignment(Qt::AlignCenter);
    m_hinweis->setStyleSheet(u"color: rgb(255, 0, 0); background: transparent;"_s);
    // The hint lies over the list, and mouse events pass through it to the list.
    m_hinweis->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_anzahlAus = new QLabel(inhalt);
    m_anzahlAus->setObjectName(u"AnzahlAus"_s);
    m_anzahlAus->setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse, true));
    m_anzahlAus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_inArbeit = new QProgressBar(inhalt);
    m_inArbeit->setObjectName(u"InArbeit"_s);
    // A range of 0 to 0 makes the bar a busy indicator, not a percentage.
    m_inArbeit->setRange(0, 0);
    m_inArbeit->setTextVisible(false);
    m_inArbeit->hide();
}

void Modelle::ErstelleKnoepfe()
{
    QWidget *inhalt = centralWidget();
    // The lambda captures only inhalt, so the receiver is passed in; aktion is a member-function
    // pointer connected to clicked.
    auto knopf = [inhalt](const QString &name, const QString &text, auto aktion, Modelle *self) {
        auto *k = new QPushButton(text, inhalt);
        k->setObjectName(name);
        k->setAutoDefault(false);
        QObject::connect(k, &QPushButton::clicked, self, aktion);
        return k;
    };
    m_aktualisieren = knopf(u"Aktualisieren"_s, Resourcen::ResAktualisieren(), &Modelle::Aktualisiere, this);
    m_einfuegen = knopf(u"Einfuegen"_s, Resourcen::ResEinfuegen(), &Modelle::Einfuege, this);
    m_aendern = knopf(u"Aendern"_s, Resourcen::ResAendern(), &Modelle::Aendere, this);
    m_loeschen = knopf(u"Loeschen"_s, Resourcen::ResLoeschen(), &Modelle::Loesche, this);
    // qOverload<> picks the KopiereModell that takes no arguments over the one taking an id.
    m_kopieren = knopf(u"Kopieren"_s, Resourcen::ResKopieren(), qOverload<>(&Modelle::KopiereModell), this);
    // The hint is created before the buttons, so raising it puts it above every sibling, the list
    // included.
    m_hinweis->raise();
}

void Modelle::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Platziere();
}

// Controls keep their distance to the edges they are locked to; the content
// never shrinks below the designed width, so nothing moves left of its place.
void Modelle::Platziere()
{
    // A resize can arrive while the controls are still being built; m_kopieren is the last of the
    // placed controls to be created.
    if (!m_kopieren)
        return;
    // For example, content of 895 × 400 gives dw = 100 and dh = 40.
    const int dw = centralWidget()->width() - DesignGroesse.width();
    const int dh = centralWidget()->height() - DesignGroesse.height();
    struct Platz {
        QWidget *steuer;
        QRect design;
        int kanten;
    };
    const Platz plaetze[] = {
        {m_inArbeit, {640, 22, 16, 16}, Rechts | Oben},
        {m_aktualisieren, {670, 19, 105, 20}, Rechts | Oben},
        {m_liste, {20, 149, 755, 152}, Links | Oben | Rechts | Unten},
        {m_hinweis, {19, 170, 757, 130}, Links | Oben | Rechts | Unten},
        {m_einfuegen, {20, 320, 80, 20}, Links | Unten},
        {m_aendern, {120, 320, 80, 20}, Links | Unten},
        {m_loeschen, {220, 320, 80, 20}, Links | Unten},
        {m_kopieren, {320, 320, 80, 20}, Links | Unten},
        {m_anzahlAus, {451, 321, 324, 18}, Links | Rechts | Unten},
    };
    for (const Platz &p : plaetze) {
        QRect r = p.design;
        // With dw = 100 and dh = 40, the list {20, 149, 755, 152} becomes {20, 149, 855, 192},
        // m_einfuegen moves to y = 360 and m_aktualisieren moves to x = 770.
        if ((p.kanten & Links) && (p.kanten & Rechts))
            r.setWidth(r.width() + dw);
        else if (p.kanten & Rechts)
            r.translate(dw, 0);
        if ((p.kanten & Oben) && (p.kanten & Unten))
            r.setHeight(r.height() + dh);
        else if (p.kanten & Unten)
            r.translate(0, dh);
        p.steuer->setGeometry(r);
    }
}

void Modelle::Oeffne()
{
    DialogHilfsroutinen::DialogPrepare(this);
    // The bounds are restored first, then the field positions, so the fill below uses the stored
    // filters.
    FensterRoutinen::LadeFensterInfo(this, FensterSchluessel);
    LeseFensterWerte();
    // The record of the last fill is reset, so nothing from an earlier window is carried into the
    // comparison.
    m_findeInfo.clear();
    m_letztBaureihe.clear();
    m_letztBewertung = m_letztEpoche = m_letztZug = m_letztGesellschaft = m_letztHaendler = m_letztHersteller = 0;
    DialogHilfsroutinen::SetzeLetztKategorie(0, m_letztKategorie);
    m_letztOrt = 0;
    ErstelleModellTitel();
    SetzeKategorienTitel();
    m_liste->SetzeName(u"ModellListe"_s);
    // A paste of several models copies them all and refreshes once.
    CopyListe::RegistriereKopieren(u"ModellListe"_s, [this](const QStringList &ids) { KopiereEingefuegt(ids); });
    Aktualisiere();
}

void Modelle::LeseFensterWerte()
{
    WidgetEinstellungen *einstellungen = WidgetDienste::Einstellungen();
    // Without a settings store, the fields keep what ErstelleFilter gave them.
    if (!einstellungen)
        return;
    QString wert;
    if (einstellungen->GetFensterWert(FensterSchluessel, 2, wert))
        m_baureihe->setText(wert);
    // Positions are restored as stored; a category level's change rebuilds the levels below it.
    const std::pair<int, QComboBox *> popups[] = {
        {3, m_haendler}, {4, m_gesellschaft}, {5, m_epoche}, {6, m_hersteller}, {7, m_ort}, {8, m_bewertung},
        {9, m_kategorie[0]}, {10, m_kategorie[1]}, {11, m_kategorie[2]}, {12, m_kategorie[3]},
        {13, m_kategorie[4]}, {14, m_zug}};
    for (const auto &[index, pop] : popups) {
        // A missing value gives 0, and a stored position at or past the entry count falls back to
        // 0: a stored "7" with 5 entries selects entry 0.
        const int position = einstellungen->GetFensterWert(FensterSchluessel, index, wert) ? FuehrendeZahl(wert) : 0;
        pop->setCurrentIndex(position < pop->count() ? position : 0);
    }
}

void Modelle::SpeichereFensterWerte()
{
    WidgetEinstellungen *einstellungen = WidgetDienste::Einstellungen();
    if (!einstellungen)
        return;
    // Column widths are stored under index 1, the search text under 2, and pop-up positions under
    // 3 to 14.
    FensterRoutinen::SpeichereSpaltenWerte(FensterSchluessel, 1, m_liste);
    einstellungen->SetFensterWert(FensterSchluessel, 2, m_baureihe->text());
    const std::pair<int, QComboBox *> popups[] = {
        {3, m_haendler}, {4, m_gesellschaft}, {5, m_epoche}, {6, m_hersteller}, {7, m_ort}, {8, m_bewertung},
        {9, m_kategorie[0]}, {10, m_kategorie[1]}, {11, m_kategorie[2]}, {12, m_kategorie[3]},
        {13, m_kategorie[4]}, {14, m_zug}};
    for (const auto &[index, pop] : popups)
        einstellungen->SetFensterWert(FensterSchluessel, index, QString::number(pop->currentIndex()));
}

void Modelle::closeEvent(QCloseEvent *event)
{
    // The values are saved before the base close handling, and unregistering comes after it, so
    // the next Instanz builds a fresh window.
    FensterRoutinen::SpeichereFensterInfo(this, FensterSchluessel);
    SpeichereFensterWerte();
    QMainWindow::closeEvent(event);
    Abmelden();
    if (GlobaleDaten::AutoBeenden)
        QCoreApplication::quit();
}

void Modelle::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // On reactivation the buttons are re-evaluated, so changes made while another window was in
    // front show up.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        DimButtons();
}

void Modelle::keyPressEvent(QKeyEvent *event)
{
    const int taste = event->key();
    // Return, Enter and Escape press the update button only while it is enabled, that is, while
    // the filters differ from the last fill; otherwise they go to the base handler.
    if ((taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Escape) && m_aktualisieren->isEnabled()) {
        m_aktualisieren->click();
        return;
    }
    // Backspace and Delete delete the selected models only while the delete
    // command is allowed and the list, not a text field, has the focus.
    if ((taste == Qt::Key_Backspace || taste == Qt::Key_Delete) && focusWidget() == m_liste
        && m_loeschen->isEnabled()) {
        Loesche();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Modelle::Aktualisiere()
{
    // Re-entrant calls during FuelleListe only set a flag; any number of them leads to a single
    // extra pass of the loop below.
    if (m_fuellt) {
        m_nochmalFuellen = true;
        return;
    }
    m_inArbeit->show();
    // repaint paints at once instead of scheduling a paint, so the indicator appears before the
    // fill starts.
    m_inArbeit->repaint();
    m_liste->viewport()->setCursor(DialogHilfsroutinen::WarteCursorSet(m_warteCursorTimer));
    do {
        m_nochmalFuellen = false;
        FuelleListe();
    } while (m_nochmalFuellen);
    m_inArbeit->hide();
    DialogHilfsroutinen::WarteCursorReset(m_warteCursorTimer);
    m_liste->viewport()->unsetCursor();
    // The cursor is reset on both the viewport and the window.
    unsetCursor();
    DimButtons();
}

void Modelle::GesamtAktualisiere()
{
    // The pop-ups are refilled first, then the category levels and columns; the headings are
    // renamed before the list is filled, and the update button's state is checked last.
    FuelleVorgabeFilter();
    m_kaskade->ErstelleKategorienListe(1);
    ErstelleModellTitel();
    SetzeKategorienTitel();
    Aktualisiere();
    DimAktualisiere();
}

QString Modelle::GetID(int zeile) const
{
    return m_modell->Id(zeile);
}

int Modelle::GetListAnzahl() const
{
    return m_modell->rowCount();
}

bool Modelle::FilterGesetzt() const
{
    // Any search text, or any pop-up past position 0, counts as a filter.
    if (!m_baureihe->text().isEmpty())
        return true;
    for (const QComboBox *pop : VorgabePopups())
        if (pop->currentIndex() > 0)
            return true;
    return std::any_of(m_kategorie.begin(), m_kategorie.end(), [](const QComboBox *k) { return k->currentIndex() > 0; });
}

void Modelle::AnzahlAusgabe()
{
    // With 12 rows, the number is followed by ResEintraege, whose default text brings its own
    // leading space; 1 gives "1 " plus ResEintrag; 0 gives an empty line, or the red warning when
    // a filter is set.
    const int n = GetListAnzahl();
    QColor farbe = QColor::fromRgb(GlobaleDaten::Schwarz.rgb());
    QString text;
    if (n >= 2)
        text = QString::number(n) + ResEintraege();
    else if (n == 1)
        text = u"1 "_s + ResEintrag();
    else if (FilterGesetzt()) {
        farbe = QColor::fromRgb(GlobaleDaten::Rot.rgb());
        text = ResKeinModellWarnung();
    }
    QPalette palette = m_anzahlAus->palette();
    palette.setColor(QPalette::WindowText, farbe);
    m_anzahlAus->setPalette(palette);
    m_anzahlAus->setText(text);
}
