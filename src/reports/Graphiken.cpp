/*
 * Builds a chart window's controls, keeps them placed as the window grows, and paints the chart
 * canvas. A static table holds one window per chart kind: Instanz creates and opens it, and the
 * destructor frees its slot. The filter controls only mark the chart outdated. The scroll bars,
 * resize events and the computation in Graphiken_Ablauf.cpp all go through Zeichnen, which fits
 * the scroll ranges and the window's largest size. The canvas then paints itself through
 * MaleAnzeige from m_daten, offset by the scroll position.
 */
#include "Graphiken.h"

#include "GraphikZeichner.h"

#include "core/GlobaleDaten.h"
#include "core/Resourcen.h"
#include "menus/HauptMenue.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/KategorienKaskade.h"
#include "widgets/PopMenues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// There is one slot per chart kind, five in all, indexed by the kind's value, so that value must
// be below 5. QPointer turns null once its window is destroyed, which happens on close because of
// WA_DeleteOnClose.
QPointer<Graphiken> &Fenster(Graphik::Art art)
{
    static std::array<QPointer<Graphiken>, 5> fenster;
    return fenster[size_t(art)];
}

// The chart canvas: its window paints it, straight from the last computation.
class GraphikFlaeche : public QWidget
{
public:
    GraphikFlaeche(Graphiken *fenster, QWidget *parent)
        : QWidget(parent), m_fenster(fenster)
    {
        setFocusPolicy(Qt::NoFocus);
        // MaleAnzeige fills the whole canvas white before drawing, so Qt need not erase the
        // background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_fenster->MaleAnzeige(p);
    }

private:
    Graphiken *m_fenster;
};

} // namespace

Graphiken *Graphiken::Instanz(Graphik::Art art)
{
    QPointer<Graphiken> &fenster = Fenster(art);
    // An empty slot gets a new window, which Oeffne restores with its bounds and filters; it is
    // neither shown nor computed here.
    if (!fenster) {
        fenster = new Graphiken(Graphik::Typ(art));
        fenster->Oeffne();
    }
    return fenster;
}

Graphiken *Graphiken::Offen(Graphik::Art art)
{
    return Fenster(art);
}

EinzelFensterZugang Graphiken::Zugang(Graphik::Art art)
{
    // These are three callbacks: the open window or nullptr, the window built on demand, and a
    // refresh that runs only on an open window and never creates one.
    return {[art] { return static_cast<QWidget *>(Offen(art)); },
            [art] { return static_cast<QWidget *>(Instanz(art)); },
            [art] {
                if (Graphiken *fenster = Offen(art))
                    fenster->Aktualisiere();
            }};
}

// m_typ is stored as a reference, so the chart type passed in must outlive the window.
Graphiken::Graphiken(const Graphik::GraphikTyp &typ)
    : m_typ(typ)
{
    setObjectName(QString::fromLatin1(typ.schluessel));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowTitle(Graphik::Titel(typ));
    setMenuBar(HauptMenue::Instanz().NeueMenueLeiste(this));
    setCentralWidget(new QWidget(this));
    centralWidget()->setMinimumSize(Graphik::MinGroesse);
    centralWidget()->setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));
    ErstelleSteuerelemente();
    // The height includes the menu bar set just above, so the central widget starts near its
    // designed height and Platziere's offsets start near zero.
    resize(Graphik::DesignBreite, typ.hoehe + menuBar()->sizeHint().height());
    if (const QScreen *schirm = QGuiApplication::primaryScreen())
        move(schirm->availableGeometry().center() - rect().center());
    AddMenuHandlers();
}

Graphiken::~Graphiken()
{
    // The slot is cleared only while it still points to this window.
    if (Fenster(m_typ.art) == this)
        Fenster(m_typ.art) = nullptr;
}

void Graphiken::ErstelleSteuerelemente()
{
    ErstelleFilter();
    ErstelleAnzeige();
    // While a computation runs, the timer advances the wait cursor every 200 ms.
    m_warteCursorTimer.setInterval(200);
    connect(&m_warteCursorTimer, &QTimer::timeout, this,
            [this] { m_anzeige->setCursor(DialogHilfsroutinen::WarteCursorNext()); });
    // For expense charts the order is view, dealer, era, Update, maker, place, spare parts, Close,
    // then the category levels. Other charts use view, maker, place, Update, the category levels,
    // then Close.
    std::vector<QWidget *> reihe = {m_ansicht};
    if (m_typ.ausgabenFilter)
        reihe.insert(reihe.end(), {m_haendler, m_epoche, m_aktualisieren, m_hersteller, m_ort, m_ersatzteile,
                                   m_schliessen});
    else
        reihe.insert(reihe.end(), {m_hersteller, m_ort, m_aktualisieren});
    reihe.insert(reihe.end(), m_kategorie.begin(), m_kategorie.end());
    if (!m_typ.ausgabenFilter)
        reihe.push_back(m_schliessen);
    // Each control is chained to the one before it, so the tab order follows the list.
    for (size_t i = 1; i < reihe.size(); ++i)
        setTabOrder(reihe[i - 1], reihe[i]);
}

void Graphiken::ErstelleFilter()
{
    QWidget *inhalt = centralWidget();
    // Every label and popup is registered in m_steuer under its designed name, which is how
    // Platziere finds it.
    auto etikett = [this, inhalt](const char *name, const QString &text) {
        auto *e = new QLabel(text, inhalt);
        m_steuer[QString::fromLatin1(name)] = e;
        return e;
    };
    auto popup = [this, inhalt](const char *name, const QString &zugang) {
        auto *pop = new QComboBox(inhalt);
        pop->setObjectName(QString::fromLatin1(name));
        pop->setAccessibleName(zugang);
        m_steuer[QString::fromLatin1(name)] = pop;
        return pop;
    };
    etikett("AnsichtText", Resourcen::ResAnsichtDP());
    m_ansicht = popup("Ansicht", Resourcen::ResAnsichtDP());
    // Row 0 is monthly and row 1 is yearly; Filter reads row 1 as yearly.
    m_ansicht->addItems({Resourcen::ResMonatlich(), Resourcen::ResJaehrlich()});
    etikett("HerstellerText", Resourcen::ResHerstellerDP());
    m_hersteller = popup("Hersteller", Resourcen::ResHerstellerDP());
    PopMenues::ErstellePopHersteller(m_hersteller, true, false);
    etikett("OrtText", Resourcen::ResOrtDP());
    m_ort = popup("Ort", Resourcen::ResOrtDP());
    PopMenues::ErstellePopOrt(m_ort, true, false);
    // Dealer, era and spare parts exist only with ausgabenFilter. Otherwise their pointers stay
    // null, and the loop at the end skips them.
    if (m_typ.ausgabenFilter) {
        etikett("HaendlerText", Resourcen::ResHaendlerDP());
        m_haendler = popup("Haendler", Resourcen::ResHaendlerDP());
        PopMenues::ErstellePopHaendler(m_haendler, true, false);
        etikett("EpocheText", Resourcen::ResEpocheDP());
        m_epoche = popup("Epoche", Resourcen::ResEpocheDP());
        PopMenues::ErstellePopEpoche(m_epoche, true, false);
        m_ersatzteile = new QCheckBox(Graphik::ResErsatzteileEinbeziehen(), centralWidget());
        m_ersatzteile->setObjectName(u"Ersatzteile"_s);
        m_steuer[u"Ersatzteile"_s] = m_ersatzteile;
        connect(m_ersatzteile, &QCheckBox::toggled, this, &Graphiken::DimAktualisiere);
    }
    etikett("KategorieText", Resourcen::ResKategorieDP());
    for (int ebene = 1; ebene <= 5; ++ebene) {
        const QByteArray name = "Kategorie" + QByteArray::number(ebene);
        // Levels 1 to 5 are named Kategorie1 to Kategorie5 and stored at index ebene - 1.
        m_kategorie[size_t(ebene - 1)] = popup(name.constData(), Resourcen::ResKategorieDP() + u' ' + QString::number(ebene));
    }
    m_kaskade = new KategorienKaskade(m_kategorie, {}, this);
    m_kaskade->ErstelleKategorienListe(1);
    // A filter change only calls DimAktualisiere. During construction that returns early, because
    // m_scrollVert is not built until ErstelleAnzeige.
    for (QComboBox *pop : Popups())
        if (pop)
            connect(pop, &QComboBox::currentIndexChanged, this, &Graphiken::DimAktualisiere);
    connect(m_kaskade, &KategorienKaskade::KategorieGeaendert, this, &Graphiken::DimAktualisiere);
}

void Graphiken::ErstelleAnzeige()
{
    QWidget *inhalt = centralWidget();
    m_inArbeit = new QProgressBar(inhalt);
    m_inArbeit->setObjectName(u"InArbeit"_s);
    // A range of 0 to 0 makes the bar an endless busy indicator.
    m_inArbeit->setRange(0, 0);
    m_inArbeit->setTextVisible(false);
    m_inArbeit->setFocusPolicy(Qt::NoFocus);
    m_inArbeit->hide();
    m_steuer[u"InArbeit"_s] = m_inArbeit;
    auto knopf = [this, inhalt](const char *name, const QString &text, auto aktion) {
        auto *k = new QPushButton(text, inhalt);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, aktion);
        m_steuer[QString::fromLatin1(name)] = k;
        return k;
    };
    m_aktualisieren = knopf("Aktualisieren", Resourcen::ResAktualisieren(), &Graphiken::Aktualisiere);
    // Close goes through closeEvent, which puts the close off until a running computation ends.
    m_schliessen = knopf("Schliessen", Resourcen::ResSchliessen(), &QWidget::close);

    m_anzeige = new GraphikFlaeche(this, inhalt);
    m_anzeige->setObjectName(u"Anzeige"_s);
    m_steuer[u"Anzeige"_s] = m_anzeige;
    m_hinweis = new QLabel(Resourcen::ResBitteAktualisieren(), inhalt);
    m_hinweis->setObjectName(u"Hinweis"_s);
    m_hinweis->setFont(DialogHilfsroutinen::Schrift(30));
    m_hinweis->setAlignment(Qt::AlignCenter);
    m_hinweis->setStyleSheet(u"color: rgb(175, 0, 49); background: transparent;"_s);
    // The notice lies over the canvas; mouse events pass through it.
    m_hinweis->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_steuer[u"Hinweis"_s] = m_hinweis;
    auto *linie = new QFrame(inhalt);
    linie->setObjectName(u"Trennlinie"_s);
    linie->setStyleSheet(u"background: black;"_s);
    m_steuer[u"Trennlinie"_s] = linie;

    auto leiste = [this, inhalt](const char *name, Qt::Orientation richtung, int zeile, int seite) {
        auto *s = new QScrollBar(richtung, inhalt);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(0, 0);
        s->setSingleStep(zeile);
        s->setPageStep(seite);
        s->setFocusPolicy(Qt::NoFocus);
        // Scrolling hides the notice and repaints at once. Zeichnen shows it again whenever Update
        // is enabled, except while a computation runs.
        connect(s, &QScrollBar::valueChanged, this, [this] {
            m_hinweis->hide();
            Zeichnen(true, true);
        });
        m_steuer[QString::fromLatin1(name)] = s;
        return s;
    };
    // The steps are in chart units at scale 1: 5 and 50 horizontally, 2 and 20 vertically.
    m_scrollHori = leiste("ScrollHori", Qt::Horizontal, 5, 50);
    m_scrollVert = leiste("ScrollVert", Qt::Vertical, 2, 20);
}

void Graphiken::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Platziere();
    // The scroll maxima are refitted to the new canvas size, and the repaint is only scheduled.
    Zeichnen(true, false);
}

// Controls keep their distance to the edges they are locked to.
void Graphiken::Platziere()
{
    // A resize may arrive before the controls exist; the scroll bars are created last.
    if (!m_scrollVert)
        return;
    // For example, a window 100 wider than designed gives dw = 100. A control locked left and
    // right grows 100 wider, one locked only right moves 100 right, and one locked only left keeps
    // its place.
    const int dw = centralWidget()->width() - Graphik::DesignBreite;
    const int dh = centralWidget()->height() - m_typ.hoehe;
    for (const Graphik::Platz &p : m_typ.layout) {
        QWidget *steuer = m_steuer[QString::fromLatin1(p.name)];
        if (!steuer)
            continue;
        QRect r = p.rechteck;
        if ((p.kanten & Graphik::Links) && (p.kanten & Graphik::Rechts))
            r.setWidth(r.width() + dw);
        else if (p.kanten & Graphik::Rechts)
            r.translate(dw, 0);
        if ((p.kanten & Graphik::Oben) && (p.kanten & Graphik::Unten))
            r.setHeight(r.height() + dh);
        else if (p.kanten & Graphik::Unten)
            r.translate(0, dh);
        // A caption a little wider in this font may use the gap after it.
        if (qobject_cast<QLabel *>(steuer) && steuer != m_hinweis)
            r.setWidth(std::max(r.width(), steuer->sizeHint().width()));
        steuer->setGeometry(r);
    }
}

// Fits the scroll bars and the largest window size to the chart and
// repaints the canvas; while a computation runs the canvas stays white and
// the scroll bars stand at 0.
void Graphiken::Zeichnen(bool scrollAnpassen, bool auffrischen)
{
    if (!m_scrollVert)
        return;
    // setRange(0, 0) also sets the scroll value to 0, so drawing restarts from the chart's origin.
    if (m_rechnet) {
        if (scrollAnpassen) {
            m_scrollHori->setRange(0, 0);
            m_scrollVert->setRange(0, 0);
        }
        // repaint draws at once, even while the computation keeps the event loop busy; update only
        // schedules a paint.
        auffrischen ? m_anzeige->repaint() : m_anzeige->update();
        return;
    }
    if (!HatGraphik()) {
        // The notice is visible exactly when Update is enabled, that is, while the chart is
        // outdated.
        m_hinweis->setVisible(m_aktualisieren->isEnabled());
        m_anzeige->update();
        return;
    }
    // The part of the window's height outside the central widget, such as the menu bar, is added
    // so the window can never grow past the chart plus a 15 pixel margin.
    const int rahmen = height() - centralWidget()->height();
    setMaximumSize(std::max(Graphik::MinGroesse.width(), GraphikBreite() + 15),
                   m_anzeige->y() + Graphik::Hoehe + 15 + rahmen);
    if (scrollAnpassen) {
        // For example, a chart 800 wide in a canvas 600 wide scrolls from 0 to 200. A chart that
        // fits gets a maximum of 0.
        m_scrollHori->setMaximum(std::max(0, GraphikBreite() - m_anzeige->width()));
        m_scrollVert->setMaximum(std::max(0, Graphik::Hoehe - m_anzeige->height()));
    }
    m_hinweis->setVisible(m_aktualisieren->isEnabled());
    auffrischen ? m_anzeige->repaint() : m_anzeige->update();
}

void Graphiken::MaleAnzeige(QPainter &p)
{
    p.fillRect(m_anzeige->rect(), QColor::fromRgb(GlobaleDaten::Weiss.rgb()));
    if (m_rechnet || !HatGraphik())
        return;
    p.setFont(m_anzeige->font());
    // The scroll values are the chart position at the canvas's top left, at scale 1: a horizontal
    // value of 200 shows the chart from unit 200 onward.
    Graphik::ZeichneGraphik(p, m_daten, ZeichenFarbe(), m_scrollHori->value(), m_scrollVert->value(), 1.0);
}
