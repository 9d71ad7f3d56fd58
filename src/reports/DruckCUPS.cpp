/*
 * Collects the page and resolution settings and two command templates for printing through CUPS.
 * The paper and resolution popups feed SetDetail, which derives pixel sizes into four number
 * fields. Pruefe then checks those fields and enables OK. OK copies the values into the *Save
 * members read by GetWerte and stores changed commands in the preferences. Every ending saves the
 * popup indexes and field texts in slots 1 to 6 under one key, and the constructor loads them
 * back.
 */
#include "DruckCUPS.h"

#include "DruckFelder.h"

#include "core/EventWrapper.h"
#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "db/Voreinstellungen.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/SammlungsHinweis.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Settings key for the popup indexes and field texts, slots 1 to 6.
const QString Schluessel = u"WerteCUPS"_s;

struct PapierZeile {
    const char16_t *name; // handed to the print command
    int breite;           // points
    int hoehe;
};

// Index order must match the entries of ResPapierFormate, split at "\r": 0 is A4 and 1 is Letter,
// with sizes in points.
constexpr PapierZeile Papiere[] = {{u"A4", 595, 842}, {u"Letter", 612, 792}};

struct AufloesungsZeile {
    int dpi;
    int skalierfaktor; // whole pixels per point
};

// Index order must match ResAufloesungen: 150, 300 and 600 dpi.
constexpr AufloesungsZeile Aufloesungen[] = {{150, 2}, {300, 4}, {600, 8}};

} // namespace

DruckCUPS::DruckCUPS(QWidget *parent)
    : QDialog(parent)
{
    using namespace DruckFelder;
    setWindowTitle(ResFensterTitel());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(359, 337);
    m_papierformat = Popup(this, ResPapierFormate().split(u'\r'), {125, 14, 214, 22}, u"Papierformat"_s);
    Label(this, ResPapierformatDP(), {20, 16, 100, 18}, m_papierformat);
    m_aufloesung = Popup(this, ResAufloesungen().split(u'\r'), {125, 44, 214, 22}, u"DruckAufloesung"_s);
    Label(this, ResAufloesungDP(), {20, 46, 100, 18}, m_aufloesung);
    BaueDetails();
    BaueBefehle();
    const auto knoepfe = DialogHilfsroutinen::NeueOkAbbrechen(this, {259, 297, 80, 22}, {169, 297, 80, 22},
                                                               u"Abbrechen"_s);
    m_ok = knoepfe.ok;
    connect(m_ok, &QPushButton::clicked, this, EventWrapper::Guard([this] { OK_Action(); }));
    // The tab chain runs in this order, each widget followed by the next.
    const QList<QWidget *> folge = {m_papierformat, m_aufloesung, m_rand,       m_breite,          m_links,
                                    m_hoehe,        m_druckPara,  m_loeschPara, knoepfe.abbrechen, m_ok};
    for (qsizetype i = 1; i < folge.size(); ++i)
        setTabOrder(folge[i - 1], folge[i]);

    DialogHilfsroutinen::DialogPrepare(this, m_ok, knoepfe.abbrechen);
    LadePopup(Schluessel, 1, m_papierformat, 0);
    LadePopup(Schluessel, 2, m_aufloesung, 0);
    // SetDetail runs between loading the popups and loading the fields, so the fields start from
    // the loaded paper and resolution and LadeFeld gets the last word.
    SetDetail();
    LadeFeld(Schluessel, 3, m_links);
    LadeFeld(Schluessel, 4, m_rand);
    LadeFeld(Schluessel, 5, m_breite);
    LadeFeld(Schluessel, 6, m_hoehe);
    // The user's commands. A collection's are only shown beside them, and
    // run only once the user has taken them and confirmed with OK.
    if (Voreinstellungen *v = GlobaleDaten::VorEin.get()) {
        m_druckPara->setText(v->GetCUPSDrucken());
        m_loeschPara->setText(v->GetCUPSLoeschen());
        // The collection's commands are only shown beside the fields here; m_druckPara and
        // m_loeschPara keep the user's own.
        m_druckHinweis->Zeige(v->SammlungCUPSDrucken(), m_druckPara->text());
        m_loeschHinweis->Zeige(v->SammlungCUPSLoeschen(), m_loeschPara->text());
    } else {
        m_druckPara->setText(StandardDrucken());
        m_loeschPara->setText(StandardLoeschen());
    }
    // Snapshots of the shown commands; OK_Action writes a command back only when it differs from
    // its snapshot.
    m_druckGezeigt = m_druckPara->text();
    m_loeschGezeigt = m_loeschPara->text();
    // Connected after loading, so the load does not trigger these handlers, and Pruefe then runs
    // once on the loaded values.
    connect(m_papierformat, &QComboBox::currentIndexChanged, this, [this] { SetDetail(); });
    connect(m_aufloesung, &QComboBox::currentIndexChanged, this, [this] { SetDetail(); });
    for (QLineEdit *feld : {m_rand, m_breite, m_links, m_hoehe})
        connect(feld, &QLineEdit::textChanged, this, [this] { Pruefe(); });
    Pruefe();
}

DruckCUPS::~DruckCUPS() = default;

void DruckCUPS::BaueDetails()
{
    using namespace DruckFelder;
    auto *box = new QGroupBox(ResDetailsDP(), this);
    box->setGeometry(20, 76, 319, 84);
    // Margin and width on the first row, left margin and height on the second.
    auto zeile = [box](int y, int x, const QString &text, const QString &name) {
        // Each row holds a caption, a 50-pixel field and a pixel unit label, with x as the row's
        // left edge inside the group box.
        QLineEdit *feld = Feld(box, {x + 58, y, 50, 22}, name);
        Label(box, text, {x, y + 2, 55, 18}, feld);
        Label(box, Resourcen::ResPixel(), {x + 112, y + 2, 38, 18})->setObjectName(u"PixelText"_s);
        return feld;
    };
    m_rand = zeile(24, 8, ResRandDP(), u"Rand"_s);
    m_breite = zeile(24, 160, ResBreiteDP(), u"Breite"_s);
    m_links = zeile(52, 8, ResLinksDP(), u"Links"_s);
    m_hoehe = zeile(52, 160, ResHoeheDP(), u"Hoehe"_s);
}

void DruckCUPS::BaueBefehle()
{
    using namespace DruckFelder;
    auto *box = new QGroupBox(ResDruckParameterDP(), this);
    box->setGeometry(20, 170, 319, 110);
    // Under each command the collection's, when it holds another one.
    auto zeile = [this, box](int y, const QString &text, const QString &name, const QString &standard,
                             std::unique_ptr<SammlungsHinweis> &hinweis,
                             std::optional<QString> (Voreinstellungen::*sammlung)()) {
        QLineEdit *feld = Feld(box, {66, y, 215, 22}, name);
        Label(box, text, {8, y + 2, 55, 18}, feld);
        auto *knopf = new QPushButton(u"S"_s, box);
        knopf->setObjectName(name + u"Standard"_s);
        knopf->setGeometry(288, y + 2, 18, 18);
        knopf->setFocusPolicy(Qt::NoFocus);
        knopf->setAutoDefault(false);
        QFont klein = knopf->font();
        klein.setPixelSize(8);
        knopf->setFont(klein);
        // The S button puts the standard command back into its field.
        connect(knopf, &QPushButton::clicked, this, [feld, standard] { feld->setText(standard); });
        hinweis = std::make_unique<SammlungsHinweis>(box, name, QRect(66, y + 25, 172, 16), QRect(242, y + 24, 64, 18),
                                                     [feld, sammlung] {
                                                         if (Voreinstellungen *v = GlobaleDaten::VorEin.get())
                                                             feld->setText((v->*sammlung)().value_or(feld->text()));
                                                     });
        return feld;
    };
    m_druckPara = zeile(20, ResDruckenDP(), u"DruckPara"_s, StandardDrucken(), m_druckHinweis,
                        &Voreinstellungen::SammlungCUPSDrucken);
    m_loeschPara = zeile(64, ResLoeschenDP(), u"LoeschPara"_s, StandardLoeschen(), m_loeschHinweis,
                         &Voreinstellungen::SammlungCUPSLoeschen);
}

void DruckCUPS::SetDetail()
{
    const int papier = m_papierformat->currentIndex();
    const int aufloesung = m_aufloesung->currentIndex();
    int breite = 0, hoehe = 0, faktor = 0;
    // A popup index outside the table leaves breite, hoehe or faktor at 0, so the fields show 0
    // and Pruefe then disables OK through width and height.
    if (papier >= 0 && papier < int(std::size(Papiere))) {
        breite = Papiere[papier].breite;
        hoehe = Papiere[papier].hoehe;
    }
    if (aufloesung >= 0 && aufloesung < int(std::size(Aufloesungen))) {
        // m_aufloesungSave changes here, while SpeichereWerte sets the other saved values.
        m_aufloesungSave = Aufloesungen[aufloesung].dpi;
        faktor = Aufloesungen[aufloesung].skalierfaktor;
    }
    // Example: A4 at 300 dpi gives factor 4, so left 360, border 20, width 595 × 4 = 2380 and
    // height 842 × 4 = 3368.
    m_links->setText(QString::number(90 * faktor));
    m_rand->setText(QString::number(5 * faktor));
    m_breite->setText(QString::number(breite * faktor));
    m_hoehe->setText(QString::number(hoehe * faktor));
}

void DruckCUPS::Pruefe()
{
    using DruckFelder::Pruefe;
    // Each test runs, so every wrong field shows itself.
    const bool breite = Pruefe(m_breite, 1, MaxGroesse);
    // Width and height must be at least 1, while left and border may be 0; all four have
    // MaxGroesse as their upper bound.
    const bool hoehe = Pruefe(m_hoehe, 1, MaxGroesse);
    const bool links = Pruefe(m_links, 0, MaxGroesse);
    const bool rand = Pruefe(m_rand, 0, MaxGroesse);
    m_ok->setEnabled(breite && hoehe && links && rand);
}

void DruckCUPS::SpeichereWerte()
{
    const int papier = m_papierformat->currentIndex();
    const int aufloesung = m_aufloesung->currentIndex();
    // An index outside the tables keeps the earlier saved paper or factor.
    if (papier >= 0 && papier < int(std::size(Papiere)))
        m_papierformatSave = QString::fromUtf16(Papiere[papier].name);
    if (aufloesung >= 0 && aufloesung < int(std::size(Aufloesungen)))
        m_skalierfaktorSave = Aufloesungen[aufloesung].skalierfaktor;
    m_breiteSave = DruckFelder::Wert(m_breite);
    m_hoeheSave = DruckFelder::Wert(m_hoehe);
    m_linksSave = DruckFelder::Wert(m_links);
    m_randSave = DruckFelder::Wert(m_rand);
}

void DruckCUPS::OK_Action()
{
    // Does nothing while any field fails Pruefe.
    if (!m_ok->isEnabled())
        return;
    m_okGedrueckt = true;
    SpeichereWerte();
    // Without preferences loaded, no command is stored.
    if (GlobaleDaten::VorEin) {
        if (m_druckPara->text() != m_druckGezeigt)
            GlobaleDaten::VorEin->SetCUPSDrucken(m_druckPara->text());
        if (m_loeschPara->text() != m_loeschGezeigt)
            GlobaleDaten::VorEin->SetCUPSLoeschen(m_loeschPara->text());
    }
    accept();
}

void DruckCUPS::done(int result)
{
    using DruckFelder::Speichere;
    // Runs for OK and Cancel alike, so the next dialog reopens with the settings last shown, even
    // cancelled ones.
    Speichere(Schluessel, 1, QString::number(m_papierformat->currentIndex()));
    Speichere(Schluessel, 2, QString::number(m_aufloesung->currentIndex()));
    Speichere(Schluessel, 3, m_links->text());
    Speichere(Schluessel, 4, m_rand->text());
    Speichere(Schluessel, 5, m_breite->text());
    Speichere(Schluessel, 6, m_hoehe->text());
    QDialog::done(result);
}

bool DruckCUPS::GetWerte(QString &papier, int &skalierfaktor, int &aufloesung, int &breite, int &hoehe, int &links,
                         int &rand) const
{
    papier = m_papierformatSave;
    skalierfaktor = m_skalierfaktorSave;
    aufloesung = m_aufloesungSave;
    breite = m_breiteSave;
    hoehe = m_hoeheSave;
    links = m_linksSave;
    rand = m_randSave;
    // The values are those copied by SpeichereWerte; the return value tells the caller whether OK
    // was pressed.
    return m_okGedrueckt;
}

// Gives the subset of values for callers that need only paper name and pixel size.
bool DruckCUPS::GetWerte(QString &papier, int &breite, int &hoehe) const
{
    papier = m_papierformatSave;
    breite = m_breiteSave;
    hoehe = m_hoeheSave;
    return m_okGedrueckt;
}

QString DruckCUPS::StandardDrucken()
{
    return u"lpr -o media=^1 ^2"_s;
}

QString DruckCUPS::StandardLoeschen()
{
    return u"rm ^1"_s;
}

// Each expansion defines a static text getter localized under "DruckCUPS.<name>", with the given
// English text as fallback; u"" text ""_s joins the literal into a UTF-16 string.
#define MQ_TEXT(name, text)                                                                                            \
    QString DruckCUPS::name()                                                                                          \
    {                                                                                                                  \
        return Lokalisiert("DruckCUPS." #name, u"" text ""_s);                                                        \
    }
MQ_TEXT(ResFensterTitel, "Print")
MQ_TEXT(ResPapierformatDP, "Paper size:")
MQ_TEXT(ResPapierFormate, "DIN A4\rLetter")
MQ_TEXT(ResAufloesungDP, "Resolution:")
MQ_TEXT(ResAufloesungen, "150 dpi\r300 dpi\r600 dpi")
MQ_TEXT(ResDetailsDP, "Details:")
MQ_TEXT(ResRandDP, "Border:")
MQ_TEXT(ResBreiteDP, "Width:")
MQ_TEXT(ResLinksDP, "Left:")
MQ_TEXT(ResHoeheDP, "Height:")
MQ_TEXT(ResDruckParameterDP, "Parameter for Printing:")
MQ_TEXT(ResDruckenDP, "Print:")
MQ_TEXT(ResLoeschenDP, "Delete:")
#undef MQ_TEXT
