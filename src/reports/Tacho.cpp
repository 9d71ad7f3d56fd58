/*
 * Stopwatch window that turns a model's timed run over a measured distance into its speed and the
 * matching full-size speed for the chosen gauge. Instanz keeps a single window, and the QPointer
 * forgets it once WA_DeleteOnClose deletes it. Start stamps the clock and a 10 ms timer keeps
 * stamping the end and refreshing the output; Stop takes the final stamp. The gauge index and
 * distance text are saved on close and read back in Oeffne, and SetzeUhr can replace the clock.
 */
#include "Tacho.h"

#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/Voreinstellungen.h"
#include "menus/HauptMenue.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterRoutinen.h"
#include "widgets/WidgetEinstellungen.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Key under which window geometry and the two saved values (1 gauge, 2 distance) are stored.
const QString FensterSchluessel = u"Tacho"_s;
// The content area is fixed to this size, and every place given below is in its coordinates.
constexpr QSize DesignGroesse{562, 173};

QPointer<Tacho> &Fenster()
{
    // A static local, so it is created on first use; QPointer becomes null once the window is
    // deleted.
    static QPointer<Tacho> fenster;
    return fenster;
}

double Monoton()
{
    static QElapsedTimer uhr = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Seconds since the first call, taken from the nanosecond count.
    return double(uhr.nsecsElapsed()) / 1e9;
}

std::function<double()> &Uhr()
{
    // Clock used for the start and end stamps; it defaults to Monoton.
    static std::function<double()> uhr = &Monoton;
    return uhr;
}

QString Text(const char *name, const char16_t *standard)
{
    return Lokalisiert(name, QString::fromUtf16(standard));
}

// The labels of the window: name, text, place (window coordinates), group
// (0 window, 1 input, 2 output), help tag, alignment of a value.
struct Etikett {
    const char *name;
    // When null, the text is shown as it is instead of being localised.
    const char *textName;
    const char16_t *text;
    QRect ort;
    int gruppe;
    const char *hilfeName;
    const char16_t *hilfe;
};
// Indices 3..6 are the output captions; the value labels reuse their help texts through werte.
constexpr Etikett Etiketten[] = {
    {"NenGroesseText", "Tacho.ResNennGroesseDP", u"Gauge:", {30, 49, 78, 18}, 1, "Tacho.HlpNennGroesse",
     u"Geben Sie die Nenngröße des Modells, welches Sie messen möchten, ein."},
    {"DistanzText", "Tacho.ResDistanzDP", u"Distance:", {30, 79, 57, 18}, 1, "Tacho.HlpDistanz",
     u"Geben Sie hier die Länge der Teststrecke ein."},
    {"DistanzEinheit", nullptr, u"cm", {164, 79, 22, 18}, 1, "Tacho.HlpDistanz",
     u"Geben Sie hier die Länge der Teststrecke ein."},
    {"ZeitText", "Tacho.ResZeitDP", u"Time:", {234, 50, 50, 18}, 2, "Tacho.HlpZeit",
     u"Here, you see the time you entered."},
    {"ModellText", "Tacho.ResModellDP", u"Model:", {234, 80, 50, 18}, 2, "Tacho.HlpModell",
     u"This is the speed of the model."},
    {"OriginalText", "Tacho.ResOriginalDP", u"Original:", {380, 50, 65, 18}, 2, "Tacho.HlpOriginal",
     u"This is the range of speed of the original."},
    {"KorrigiertText", "Tacho.ResKorrigiertDP", u"Corrected:", {380, 80, 65, 18}, 2, "Tacho.HlpKorrigiert",
     u"This is the range of speed as you would see the original."},
};

// Box places in window coordinates; controls inside a box are shifted by its top-left corner.
constexpr QRect EingabeOrt{20, 20, 181, 90};
constexpr QRect AusgabeOrt{224, 20, 318, 90};

} // namespace

// Entries hold the name, scale denominator and correction factor; the array index is both the
// combo index and the saved value.
const Tacho::Nenngroesse Tacho::Nenngroessen[12] = {
    {"Z", 220, 1.7}, {"N", 160, 1.6},  {"TT", 120, 1.5}, {"H0", 87, 1.4},   {"S", 64, 1.3},  {"0", 45, 1.2},
    {"I", 32, 1.1},  {"II", 22.5, 1.1}, {"III", 16, 1.1}, {"V", 11, 1.1}, {"VII", 8, 1.1}, {"X", 5.5, 1.1},
};

QString Tacho::ResFensterTitel() { return Lokalisiert("Tacho.ResFensterTitel", u"Tachometer"_s); }
QString Tacho::ResStart() { return Lokalisiert("Tacho.ResStart", u"Start"_s); }
QString Tacho::ResStop() { return Lokalisiert("Tacho.ResStop", u"Stop"_s); }

void Tacho::SetzeUhr(std::function<double()> uhr)
{
    // An empty function restores the default clock.
    Uhr() = uhr ? std::move(uhr) : std::function<double()>(&Monoton);
}

// Commas are not read, so "12,5" gives 12; the focus-out handler turns commas into points first. A
// second point ends the number, so "-3.2.1" gives −3.2.
double Tacho::LeseDistanz(const QString &text)
{
    // The longest start of the text that is a number: an optional minus,
    // digits, one "." and digits.
    qsizetype ende = 0;
    if (ende < text.size() && text[ende] == u'-')
        ++ende;
    bool punkt = false;
    while (ende < text.size() && (text[ende].isDigit() || (text[ende] == u'.' && !punkt))) {
        punkt = punkt || text[ende] == u'.';
        ++ende;
    }
    return text.left(ende).toDouble(); // gives 0 for no number at all
}

Tacho::Werte Tacho::Berechne(double zentimeter, double sekunden, int nenngroesse)
{
    // An index outside 0..11 gives a scale of 0, so the original and corrected speeds show 0.0.
    const bool bekannt = nenngroesse >= 0 && nenngroesse < 12;
    const double massstab = bekannt ? Nenngroessen[nenngroesse].massstab : 0;
    const double korrektur = bekannt ? Nenngroessen[nenngroesse].korrektur : 1.1;
    // For example, 100 cm in 2 s at H0 gives 0.5 m/s, then 0.5 × 87 × 3.6 = 156.6 km/h, corrected
    // to 156.6 / 1.4 = 111.9 km/h. sekunden must not be zero; Ausgeben checks this before calling.
    const double modell = (zentimeter / 100) / sekunden;
    const double original = (modell * massstab) * 3.6;
    auto zahl = [](double wert) { return QString::number(wert, 'f', 1); };
    return {zahl(sekunden) + u" s"_s, zahl(modell) + u" m/s"_s, zahl(original) + u" km/h"_s,
            zahl(original / korrektur) + u" km/h"_s};
}

Tacho *Tacho::Instanz()
{
    // Creates, shows and opens the window only when none exists; later calls return the open one.
    if (!Fenster()) {
        auto *fenster = new Tacho;
        Fenster() = fenster;
        fenster->show();
        fenster->Oeffne();
    }
    return Fenster();
}

Tacho *Tacho::Offen()
{
    // Returns the open window or null, without creating one.
    return Fenster();
}

Tacho::Tacho()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ResFensterTitel());
    // The window carries its own copy of the main menu bar and cannot be maximised or minimised.
    setMenuBar(HauptMenue::Instanz().NeueMenueLeiste(this));
    setCentralWidget(new QWidget(this));
    centralWidget()->setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));
    centralWidget()->setFixedSize(DesignGroesse);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    ErstelleSteuerelemente();
    m_wiederholung.setInterval(10);
    m_wiederholung.setTimerType(Qt::PreciseTimer);
    // Each tick takes a fresh end stamp and recomputes, so the output runs along while timing.
    connect(&m_wiederholung, &QTimer::timeout, this, [this] {
        m_endeZeit = Uhr()();
        Ausgeben();
    });
}

Tacho::~Tacho() = default;

void Tacho::ErstelleSteuerelemente()
{
    QWidget *inhalt = centralWidget();
    auto *eingabe = new QGroupBox(Text("Tacho.ResEingabeDP", u"Input:"), inhalt);
    eingabe->setObjectName(u"EingabeBox"_s);
    eingabe->setGeometry(EingabeOrt);
    m_ausgabeBox = new QGroupBox(Text("Tacho.ResAusgabeDP", u"Output:"), inhalt);
    m_ausgabeBox->setObjectName(u"AusgabeBox"_s);
    m_ausgabeBox->setGeometry(AusgabeOrt);
    // Controls inside a box stand at their window place, less the box's.
    auto platziere = [&](QWidget *w, QRect ort, int gruppe, const QString &hilfe) {
        if (gruppe == 1) {
            w->setParent(eingabe);
            ort.translate(-EingabeOrt.topLeft());
        } else if (gruppe == 2) {
            w->setParent(m_ausgabeBox);
            ort.translate(-AusgabeOrt.topLeft());
        }
        // A caption wider than designed in this font may use the gap after it.
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty())
            ort.setWidth(std::max(ort.width(), label->sizeHint().width()));
        w->setGeometry(ort);
        w->setToolTip(hilfe);
    };
    for (const Etikett &e : Etiketten) {
        auto *label = new QLabel(e.textName ? Text(e.textName, e.text) : QString::fromUtf16(e.text), inhalt);
        label->setObjectName(QString::fromLatin1(e.name));
        platziere(label, e.ort, e.gruppe, Text(e.hilfeName, e.hilfe));
    }
    // Uses the first label's help text as the default text.
    const QString hilfeNenn = Text("Tacho.HlpNennGroesse", Etiketten[0].hilfe);
    m_nennGroesse = new QComboBox(inhalt);
    m_nennGroesse->setObjectName(u"NennGroesse"_s);
    m_nennGroesse->setAccessibleName(Text("Tacho.ResNennGroesseDP", u"Gauge:"));
    for (const Nenngroesse &n : Nenngroessen)
        m_nennGroesse->addItem(QString::fromLatin1(n.name));
    platziere(m_nennGroesse, {114, 48, 62, 20}, 1, hilfeNenn);
    m_distanz = new QLineEdit(inhalt);
    m_distanz->setObjectName(u"Distanz"_s);
    m_distanz->setAccessibleName(Text("Tacho.ResDistanzDP", u"Distance:"));
    // Lets eventFilter see focus-out so it can turn commas into points.
    m_distanz->installEventFilter(this);
    platziere(m_distanz, {93, 77, 62, 22}, 1, Text("Tacho.HlpDistanz", Etiketten[1].hilfe));
    // Each label pointer is bound by reference, so the loop fills m_zeit through m_korrigiert;
    // etikett indexes Etiketten for the help text.
    const struct {
        QLabel *&label;
        const char *name;
        QRect ort;
        int etikett;
    } werte[] = {{m_zeit, "Zeit", {286, 50, 75, 18}, 3},
                 {m_modell, "Modell", {286, 80, 75, 18}, 4},
                 {m_original, "Original", {450, 50, 75, 18}, 5},
                 {m_korrigiert, "Korrigiert", {450, 80, 75, 18}, 6}};
    for (const auto &w : werte) {
        w.label = new QLabel(inhalt);
        w.label->setObjectName(QString::fromLatin1(w.name));
        w.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const Etikett &e = Etiketten[w.etikett];
        platziere(w.label, w.ort, 2, Text(e.hilfeName, e.hilfe));
    }
    m_startStop = new QPushButton(ResStart(), inhalt);
    m_startStop->setObjectName(u"StartStop"_s);
    platziere(m_startStop, {20, 133, 80, 20}, 0,
              Text("Tacho.HlpStartStop", u"Hier starten und stoppen Sie die Messung."));
    // Being the default button also gives Start/Stop the Return key inside the window.
    m_startStop->setDefault(true);
    m_schliessen = new QPushButton(Resourcen::ResSchliessen(), inhalt);
    m_schliessen->setObjectName(u"Schliessen"_s);
    platziere(m_schliessen, {457, 133, 85, 20}, 0, {});
    setTabOrder(m_nennGroesse, m_distanz);
    setTabOrder(m_distanz, m_startStop);
    setTabOrder(m_startStop, m_schliessen);

    // Changing the gauge recomputes. Editing the distance revalidates it, updates whether Start is
    // enabled and recomputes.
    connect(m_nennGroesse, &QComboBox::currentIndexChanged, this, &Tacho::Ausgeben);
    connect(m_distanz, &QLineEdit::textChanged, this, [this] {
        DistanzTesten();
        DimOK();
        Ausgeben();
    });
    connect(m_startStop, &QPushButton::clicked, this, &Tacho::StartStop_Action);
    connect(m_schliessen, &QPushButton::clicked, this, &QWidget::close);
}

void Tacho::Oeffne()
{
    DialogHilfsroutinen::DialogPrepare(this);
    FensterRoutinen::LadeFensterInfo(this, FensterSchluessel);
    if (WidgetEinstellungen *einstellungen = WidgetDienste::Einstellungen()) {
        QString wert;
        // Saved value 1 is read by its leading number; a missing or out-of-range index falls back
        // to the first gauge.
        const int index = einstellungen->GetFensterWert(FensterSchluessel, 1, wert) ? FuehrendeZahl(wert) : 0;
        m_nennGroesse->setCurrentIndex(index >= 0 && index < m_nennGroesse->count() ? index : 0);
        if (einstellungen->GetFensterWert(FensterSchluessel, 2, wert))
            m_distanz->setText(wert);
    }
    // Equal start and end stamps keep the output box disabled until a measurement is made.
    m_startZeit = m_endeZeit = 0;
    m_timerAktiv = false;
    DistanzTesten();
    DimOK();
    m_wiederholung.stop();
    Ausgeben();
}

void Tacho::closeEvent(QCloseEvent *event)
{
    // Stops the ticks before the window closes and is deleted.
    m_wiederholung.stop();
    FensterRoutinen::SpeichereFensterInfo(this, FensterSchluessel);
    if (WidgetEinstellungen *einstellungen = WidgetDienste::Einstellungen()) {
        // Saves the gauge as its index and the distance text as typed.
        einstellungen->SetFensterWert(FensterSchluessel, 1, QString::number(m_nennGroesse->currentIndex()));
        einstellungen->SetFensterWert(FensterSchluessel, 2, m_distanz->text());
    }
    QMainWindow::closeEvent(event);
}

void Tacho::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return or Enter only acts while Start/Stop is enabled, that is, with a valid distance.
        if (m_startStop->isEnabled())
            m_startStop->click();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QMainWindow::keyPressEvent(event);
    }
}

bool Tacho::eventFilter(QObject *objekt, QEvent *event)
{
    // Leaving the field makes a decimal comma a point.
    if (objekt == m_distanz && event->type() == QEvent::FocusOut) {
        QString text = m_distanz->text();
        text.replace(u',', u'.');
        if (text != m_distanz->text())
            m_distanz->setText(text);
        DistanzTesten();
        DimOK();
    }
    // The event always passes on; the filter only adds the conversion.
    return QMainWindow::eventFilter(objekt, event);
}

void Tacho::DistanzTesten()
{
    // Validity comes from the floating-point check on the whole text, independently of what
    // LeseDistanz reads.
    m_distanzOK = StringUtils::IstFlieskomma(m_distanz->text());
}

void Tacho::DimOK()
{
    // Start/Stop is usable only with a valid distance, and the field is marked according to that
    // validity.
    m_startStop->setEnabled(m_distanzOK);
    DialogHilfsroutinen::SetzeTextFehler(m_distanz, m_distanzOK);
}

void Tacho::Ausgeben()
{
    const double distanz = LeseDistanz(m_distanz->text());
    // When the distance is not positive, no time has passed or the text is invalid, the box is
    // disabled and the labels keep their old texts.
    if (!(distanz > 0) || m_endeZeit == m_startZeit || !m_distanzOK) {
        m_ausgabeBox->setEnabled(false);
        return;
    }
    m_ausgabeBox->setEnabled(true);
    const Werte werte = Berechne(distanz, m_endeZeit - m_startZeit, m_nennGroesse->currentIndex());
    m_zeit->setText(werte.zeit);
    m_modell->setText(werte.modell);
    m_original->setText(werte.original);
    m_korrigiert->setText(werte.korrigiert);
}

void Tacho::StartStop_Action()
{
    // The first press stamps the start, starts the ticks and shows Stop. The second press stamps
    // the end, stops the ticks and shows the final values.
    if (!m_timerAktiv) {
        m_timerAktiv = true;
        m_startZeit = Uhr()();
        m_wiederholung.start();
        m_startStop->setText(ResStop());
        return; // the first tick shows the running values
    }
    m_timerAktiv = false;
    m_endeZeit = Uhr()();
    m_wiederholung.stop();
    m_startStop->setText(ResStart());
    Ausgeben();
}
