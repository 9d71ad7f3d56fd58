/*
 * Hosts one evaluation list: a subclass builds its filters and table, then ErstelleRahmen adds the
 * notice, busy bar and buttons, and records every control's designed place. Einzeln creates the
 * window and calls Oeffne, which restores the window memory and values and then settles the look.
 * Aktualisiere builds behind the m_fuellt guard, and DimAktualisiere switches between the fresh
 * look and the stale one through the update button's enabled state. Platziere re-anchors controls
 * on each resize. Menu names map to handlers in m_menue, and closing saves window, column and
 * filter values.
 */
#include "AuswertungsFenster.h"

#include "Drucken.h"

#include "core/Resourcen.h"
#include "menus/CMRoutinen.h"
#include "menus/HauptMenue.h"
#include "modellist/ModellListeDienste.h"
#include "modellist/ModellListeEinstellungen.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/ErneutFinden.h"
#include "widgets/FensterRoutinen.h"
#include "widgets/Finden.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

AuswertungsFenster::AuswertungsFenster(const QString &schluessel, const QString &titel, QSize design, QSize minimum)
    : m_schluessel(schluessel), m_design(design)
{
    // The window deletes itself on close, so the QPointer kept by Zeiger turns null and the next
    // Einzeln builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titel);
    setMenuBar(HauptMenue::Instanz().NeueMenueLeiste(this));
    setCentralWidget(new QWidget(this));
    centralWidget()->setMinimumSize(minimum);
    centralWidget()->setMaximumSize(32000, 32000);
    centralWidget()->setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));
    // The menu bar's height is added so the central widget gets the designed size.
    resize(design.width(), design.height() + menuBar()->sizeHint().height());
    if (const QScreen *schirm = QGuiApplication::primaryScreen())
        move(schirm->availableGeometry().center() - rect().center());
    // Each 200 ms tick advances the wait cursor while a build runs.
    m_warteCursorTimer.setInterval(200);
    BindeMenues();
}

AuswertungsFenster::~AuswertungsFenster() = default;

void AuswertungsFenster::ErstelleRahmen(QTableView *liste, const RahmenPlaetze &p)
{
    QWidget *inhalt = centralWidget();
    m_liste = liste;
    m_liste->setObjectName(u"Hauptliste"_s);
    // ClickFocus means the table takes focus only when clicked, not by tabbing.
    m_liste->setFocusPolicy(Qt::ClickFocus);
    m_liste->setWordWrap(false);
    m_liste->setShowGrid(false);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_liste->verticalHeader()->hide();
    m_liste->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_liste->horizontalHeader()->setSectionsMovable(false);
    m_liste->horizontalHeader()->setHighlightSections(false);
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    m_liste->installEventFilter(this);
    // The starting state (list off, update button on, notice shown) is the stale look. The first
    // DimAktualisiere with unchanged filters therefore switches to the fresh one.
    m_liste->setEnabled(false);
    connect(m_liste, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ort) { CMRoutinen::CMStandard(m_liste->viewport()->mapToGlobal(ort)); });

    m_hinweis = new QLabel(Resourcen::ResBitteAktualisieren(), inhalt);
    m_hinweis->setObjectName(u"Hinweis"_s);
    m_hinweis->setFont(DialogHilfsroutinen::Schrift(36));
    m_hinweis->setAlignment(Qt::AlignCenter);
    m_hinweis->setStyleSheet(u"color: rgb(255, 0, 0); background: transparent;"_s);
    // Mouse events pass through the notice to the controls beneath it.
    m_hinweis->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_inArbeit = new QProgressBar(inhalt);
    m_inArbeit->setObjectName(u"InArbeit"_s);
    // A range of 0 to 0 makes the bar an endless busy indicator instead of a percentage.
    m_inArbeit->setRange(0, 0);
    m_inArbeit->setTextVisible(false);
    m_inArbeit->hide();

    m_aktualisieren = new QPushButton(Resourcen::ResAktualisieren(), inhalt);
    m_aktualisieren->setObjectName(u"Aktualisieren"_s);
    connect(m_aktualisieren, &QPushButton::clicked, this, &AuswertungsFenster::Aktualisiere);
    m_schliessen = new QPushButton(Resourcen::ResSchliessen(), inhalt);
    m_schliessen->setObjectName(u"Schliessen"_s);
    m_schliessen->setFocusPolicy(Qt::TabFocus);
    connect(m_schliessen, &QPushButton::clicked, this, &QWidget::close);
    for (QPushButton *knopf : {m_aktualisieren, m_schliessen})
        knopf->setAutoDefault(false);
    // Raised so the notice lies over the table it overlaps.
    m_hinweis->raise();

    connect(&m_warteCursorTimer, &QTimer::timeout, this,
            [this] { m_liste->viewport()->setCursor(DialogHilfsroutinen::WarteCursorNext()); });
    // The list and the notice stretch with the window, while Close keeps its distance to the right
    // and bottom edges.
    m_plaetze += {{m_liste, p.liste, Links | Oben | Rechts | Unten},
                  {m_hinweis, p.hinweis, Links | Oben | Rechts | Unten},
                  {m_aktualisieren, p.aktualisieren, p.aktualisierenKanten},
                  {m_inArbeit, p.inArbeit, p.inArbeitKanten},
                  {m_schliessen, p.schliessen, Rechts | Unten}};
}

void AuswertungsFenster::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Platziere();
}

// Controls keep their distance to the edges they are locked to.
void AuswertungsFenster::Platziere()
{
    // Example: design 600×400 and content 700×450 give dw 100 and dh 50. A control locked right
    // and bottom at (500, 360) moves to (600, 410), and one locked to all four edges grows by
    // 100×50.
    const int dw = centralWidget()->width() - m_design.width();
    const int dh = centralWidget()->height() - m_design.height();
    for (const Platz &p : std::as_const(m_plaetze)) {
        QRect r = p.design;
        if ((p.kanten & Links) && (p.kanten & Rechts))
            r.setWidth(r.width() + dw);
        else if (p.kanten & Rechts)
            r.translate(dw, 0);
        if ((p.kanten & Oben) && (p.kanten & Unten))
            r.setHeight(r.height() + dh);
        else if (p.kanten & Unten)
            r.translate(0, dh);
        // A control locked to neither Rechts nor Unten keeps its designed position and size.
        p.steuer->setGeometry(r);
    }
}

void AuswertungsFenster::Oeffne(bool bauen)
{
    // Runs before the window memory is loaded; any resize that loading causes re-places the
    // controls through resizeEvent.
    Platziere();
    DialogHilfsroutinen::DialogPrepare(this);
    FensterRoutinen::LadeFensterInfo(this, m_schluessel);
    FensterRoutinen::SetzeSpaltenWerte(m_schluessel, 1, m_liste);
    LeseFensterWerte();
    // Clearing the search info disables find next until a new search.
    m_findeInfo.clear();
    SetzeLetztWerteZurueck();
    // Sets the look from the filters just loaded before any build.
    DimAktualisiere();
    if (bauen)
        Aktualisiere();
}

void AuswertungsFenster::closeEvent(QCloseEvent *event)
{
    FensterRoutinen::SpeichereFensterInfo(this, m_schluessel);
    FensterRoutinen::SpeichereSpaltenWerte(m_schluessel, 1, m_liste);
    SpeichereFensterWerte();
    QMainWindow::closeEvent(event);
}

bool AuswertungsFenster::Veraltet() const
{
    // The button's enabled state doubles as the stale flag; DimAktualisiere is the only code that
    // changes it.
    return m_aktualisieren->isEnabled();
}

void AuswertungsFenster::DimAktualisiere()
{
    if (!m_liste)
        return; // still building the controls
    const bool veraltet = FilterVeraendert();
    // Acts only when the look must change, so repeated calls with the same filter state do
    // nothing.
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

void AuswertungsFenster::Aktualisiere()
{
    // A call during a build, for example one reached from event processing inside ErstelleListe,
    // only asks the running loop for one more pass.
    if (m_fuellt) {
        m_nochmalFuellen = true;
        return;
    }
    m_inArbeit->show();
    // repaint paints the busy bar at once, since the build blocks the event loop.
    m_inArbeit->repaint();
    m_liste->viewport()->setCursor(DialogHilfsroutinen::WarteCursorSet(m_warteCursorTimer));
    do {
        m_nochmalFuellen = false;
        // VorDemBauen runs before m_fuellt is set, so its work happens outside the guard.
        VorDemBauen();
        m_fuellt = true;
        // The filters of this build are those of the list: the fresh look
        // before the first row.
        SetzeLetztWerte();
        DimAktualisiere();
        ErstelleListe();
        m_fuellt = false;
    } while (m_nochmalFuellen);
    m_inArbeit->hide();
    DialogHilfsroutinen::WarteCursorReset(m_warteCursorTimer);
    // The wait cursor is cleared on the viewport and on the window itself.
    m_liste->viewport()->unsetCursor();
    unsetCursor();
    // The look follows the filters on screen, also when one changed meanwhile.
    DimAktualisiere();
}

void AuswertungsFenster::SetzeListenSchrift()
{
    const QFont schrift = ModellListeEinstellungen::ListenSchrift();
    m_liste->setFont(schrift);
    // Row height follows the font: its line height plus 4 pixels.
    m_liste->verticalHeader()->setDefaultSectionSize(QFontMetrics(schrift).height() + 4);
}

void AuswertungsFenster::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The default button: Update in the stale look, Close in the fresh one.
        if (m_aktualisieren->isEnabled())
            m_aktualisieren->click();
        else
            close();
        return;
    case Qt::Key_Escape:
        // Escape always closes, whatever the look.
        close();
        return;
    default:
        QMainWindow::keyPressEvent(event);
    }
}

bool AuswertungsFenster::eventFilter(QObject *objekt, QEvent *event)
{
    if (objekt == m_liste && event->type() == QEvent::KeyPress) {
        const auto *taste = static_cast<QKeyEvent *>(event);
        const QString text = taste->text();
        // A single printable character without Ctrl jumps within the list. The result of
        // ListSprung decides whether the key is consumed, and every other key goes to the base
        // filter.
        if (text.size() == 1 && text.at(0).isPrint() && !(taste->modifiers() & Qt::ControlModifier))
            return DialogHilfsroutinen::ListSprung(text, m_liste);
    }
    return QMainWindow::eventFilter(objekt, event);
}

void AuswertungsFenster::BindeMenues()
{
    // The lists export every row, without asking about the selected ones.
    auto exportiere = [this](const QString &art) {
        // art is captured by value, so each export item keeps its own format after the factory
        // returns.
        return [this, art] {
            // If no export function is registered, the item does nothing.
            if (const auto &exportieren = ModellListe::Dienste().Exportiere)
                exportieren(art, m_liste, true);
            // Every handler bound here returns false.
            return false;
        };
    };
    m_menue = {
        {u"AblageSchliessen"_s, [this] { close(); return false; }},
        {u"AblageDrucken"_s, [this] { Drucken::DruckeListe(m_liste, false, DruckTitel()); return false; }},
        {u"ExportierenPDF"_s, [this] { Drucken::ExportiereListePDF(m_liste, false, DruckTitel()); return false; }},
        {u"BearbeitenFinden"_s, [this] { m_findeInfo = Finden::Ausfuehren(this, m_liste); return false; }},
        {u"BearbeitenErneutfinden"_s,
         [this] { m_findeInfo = ErneutFinden::ErneutFinden(m_liste, m_findeInfo); return false; }},
        {u"ExportierenClipboard"_s, exportiere(u"Clipboard"_s)},
        {u"ExportierenDatei"_s, exportiere(u"Datei"_s)},
        {u"ExportierenExcel"_s, exportiere(u"Excel"_s)},
        {u"ExportierenHTML"_s, exportiere(u"HTML"_s)},
    };
}

bool AuswertungsFenster::MenueAktion(const QString &item)
{
    const auto handler = m_menue.find(item);
    // An unknown item and a disabled item both yield false without running anything.
    if (handler == m_menue.end() || !MenueAktiviert(item))
        return false;
    return handler->second();
}

bool AuswertungsFenster::MenueAktiviert(const QString &item) const
{
    if (!m_menue.contains(item))
        return false;
    // Find next works only after a search has left information behind.
    if (item == "BearbeitenErneutfinden"_L1)
        return !m_findeInfo.isEmpty();
    // Print and PDF stay off while a print job is running.
    if (item == "AblageDrucken"_L1 || item == "ExportierenPDF"_L1)
        return !Drucken::Laeuft();
    return true;
}

bool AuswertungsFenster::MenueBefehl(const QString &name, int)
{
    if (!m_menue.contains(name))
        return false;
    // Returns true for every bound name, even when MenueAktion ran nothing because the item is
    // off; the index is ignored.
    MenueAktion(name);
    return true;
}

void AuswertungsFenster::MenueAktivieren(HauptMenue &menu)
{
    // Close and the train list's Reduce keep the application's rules.
    for (const auto &[name, befehl] : m_menue) {
        // These two items are left to the application's own enabling.
        if (name == "AblageSchliessen"_L1 || name == "AblageReduzieren"_L1)
            continue;
        if (QAction *punkt = menu.Punkt(name))
            punkt->setEnabled(MenueAktiviert(name));
    }
    // The lists import nothing.
    for (const char *name : {"ImportierenClipboard", "ImportierenDatei", "ImportierenExcel"})
        if (QAction *punkt = menu.Punkt(QString::fromLatin1(name)))
            punkt->setEnabled(false);
}
