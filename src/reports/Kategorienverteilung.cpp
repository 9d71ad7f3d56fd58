/*
 * Builds the category distribution window. Two date fields with calendar buttons bound a purchase
 * range, and ErstelleListe reads every category, computes the figures once through
 * KategorienVerteilung::Berechne and lists one folder row per category with a nonzero count,
 * ending with a Total row. Folder rows open lazily: the model calls ErweitereListe, which finds
 * the sub-categories in a tree keyed by level and mother number. AufKlappen_Action stores that
 * tree and table in m_aufklappen for the length of the open-all walk, so every opened row reuses
 * them. The overrides track the last built date range and store both dates in the window settings.
 */
#include "Kategorienverteilung.h"

#include "OrdnerListe.h"

#include "core/Debug.h"
#include "core/DoEvents.h"
#include "core/FormatEinstellungen.h"
#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "db/DBInterface.h"
#include "sql/RecordSet.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/KalenderPopUp.h"
#include "widgets/WidgetEinstellungen.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using KategorienVerteilung::Summen;
using Zeile = OrdnerListenModell::Zeile;

namespace {

// Used as the window key in the base class, as the settings key for the two dates and as the debug
// tag.
const QString FensterSchluessel = u"Kategorien"_s;

// One category of the table as read.
struct Knoten {
    QString nummer;
    QString mutter;
    QString wert;
    int ebene = 0;
};

// Reads until eof and returns an empty vector when the selection is null.
std::vector<Knoten> LeseKategorien(DBInterface::Auswahl auswahl)
{
    std::vector<Knoten> knoten;
    for (; auswahl && !auswahl->eof(); auswahl->moveNext())
        knoten.push_back({auswahl->text(u"Nummer"_s), auswahl->text(u"MotherNummer"_s), auswahl->text(u"Wert"_s),
                          auswahl->integer(u"Ebene"_s)});
    return knoten;
}

// A row's figures: the count plain, the four sums as money, zero shown.
void SetzeWerte(Zeile &zeile, const Summen &s)
{
    // Cells 0 to 4 stay empty so the caller can fill exactly one title column. Columns 5 to 9
    // carry the raw figure in zahlen and its text in zellen. For example, a count of 3 shows as
    // "3", while the four sums go through Betrag2Text.
    zeile.zellen.resize(10);
    zeile.zahlen.assign(10, 0);
    const qint64 werte[] = {s.anzahl, s.katalogPreis, s.aktuellerWert, s.kaufPreis, s.verkaufsPreis};
    for (int i = 0; i < 5; ++i) {
        zeile.zahlen[size_t(5 + i)] = werte[i];
        zeile.zellen[5 + i] = i == 0 ? QString::number(werte[i]) : StringUtils::Betrag2Text(werte[i], true, true);
    }
}

} // namespace

QString Kategorienverteilung::ResFensterTitel()
{
    return Lokalisiert("Kategorienverteilung.ResFensterTitel", u"Categories\r"_s);
}
QString Kategorienverteilung::ResHauptliste()
{
    return Lokalisiert("Kategorienverteilung.ResHauptliste",
                       u"Category 1\tCategory 2\tCategory 3\tCategory 4\tCategory 5\tNumber\tPrice\tCurrent Price\t"
                       "Purchase Price\tSales Price"_s);
}
QString Kategorienverteilung::ResGesamt() { return Lokalisiert("Kategorienverteilung.ResGesamt", u"Total"_s); }
QString Kategorienverteilung::ResErweitere()
{
    return Lokalisiert("Kategorienverteilung.ResErweitere", u"Expand list..."_s);
}

Kategorienverteilung *Kategorienverteilung::Instanz()
{
    return Einzeln<Kategorienverteilung>(false);
}

Kategorienverteilung *Kategorienverteilung::Offen()
{
    return Zeiger<Kategorienverteilung>();
}

// The stored title ends in a carriage return, which is stripped here before it becomes the window
// title.
Kategorienverteilung::Kategorienverteilung()
    : AuswertungsFenster(FensterSchluessel, ResFensterTitel().remove(u'\r'), {594, 300}, {594, 240})
{
    ErstelleSteuerelemente();
}

Kategorienverteilung::~Kategorienverteilung() = default;

OrdnerListenModell *Kategorienverteilung::ListenModell() const
{
    return m_liste->Modell();
}

void Kategorienverteilung::ErstelleSteuerelemente()
{
    QWidget *inhalt = centralWidget();
    // Each date field accepts at most 10 characters of any kind. Every edit re-tests both dates,
    // and the date separators are corrected once editing finishes.
    const auto feld = [this, inhalt](const QString &name, const QRect &ort, const QString &zugang) {
        auto *f = new QLineEdit(inhalt);
        f->setObjectName(name);
        f->setGeometry(ort);
        f->setAccessibleName(zugang);
        f->setValidator(new QRegularExpressionValidator(QRegularExpression(u"^.{0,10}$"_s), f));
        connect(f, &QLineEdit::textChanged, this, &Kategorienverteilung::DatumGeaendert);
        connect(f, &QLineEdit::editingFinished, f, [f] { f->setText(StringUtils::DatumTrennKorrekt(f->text())); });
        return f;
    };
    // The buttons take no focus, so the tab order set below passes over them.
    const auto knopf = [inhalt](const QString &name, const QRect &ort, const QString &text) {
        auto *k = new QToolButton(inhalt);
        k->setObjectName(name);
        k->setGeometry(ort);
        k->setFocusPolicy(Qt::NoFocus);
        k->setText(text);
        k->setAccessibleName(text);
        return k;
    };
    const QString von = Lokalisiert("Kategorienverteilung.ResKaufdatumVonDP", u"Purchase date from:"_s);
    const QString bis = Lokalisiert("Kategorienverteilung.ResBisDB", u"Till:"_s);
    DialogHilfsroutinen::NeuesEtikett(inhalt, u"DatumVonText"_s, von, {20, 20, 133, 18});
    m_datumVon = feld(u"DatumVon"_s, {157, 18, 90, 22}, von);
    QToolButton *kalenderVon = knopf(u"DatumKalenderVon"_s, {252, 18, 23, 23}, von);
    DialogHilfsroutinen::NeuesEtikett(inhalt, u"DatumBisText"_s, bis, {289, 22, 25, 18});
    m_datumBis = feld(u"DatumBis"_s, {319, 18, 90, 22}, bis);
    QToolButton *kalenderBis = knopf(u"DatumKalenderBis"_s, {414, 18, 23, 23}, bis);
    // White becomes transparent in the icon; if the picture fails to load, the mask step is
    // skipped.
    QPixmap kalender(u":/bilder/KalenderIcon.bmp"_s);
    if (!kalender.isNull())
        kalender.setMask(kalender.createMaskFromColor(Qt::white));
    for (QToolButton *k : {kalenderVon, kalenderBis}) {
        k->setText(QString()); // the picture only; the field's caption stays its accessible name
        k->setIcon(kalender);
        k->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    connect(kalenderVon, &QToolButton::clicked, this, [this, kalenderVon] { Kalender(m_datumVon, kalenderVon); });
    connect(kalenderBis, &QToolButton::clicked, this, [this, kalenderBis] { Kalender(m_datumBis, kalenderBis); });

    m_liste = new OrdnerListe(inhalt);
    // The titles come from the tab-separated resource, and the five figure columns 5 to 9 are
    // named to the model separately.
    ListenModell()->SetzeSpalten(ResHauptliste().split(u'\t'), {5, 6, 7, 8, 9});
    // The model asks this callback for a folder row's children when that row is opened.
    ListenModell()->SetzeKinderQuelle([this](const Zeile &ordner) { return ErweitereListe(ordner); });
    // Clearing the indicator before enabling sorting keeps the rows in the order they were built
    // until a header is clicked.
    m_liste->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_liste->setSortingEnabled(true);
    m_aufKlappen = knopf(u"AufKlappen"_s, {20, 256, 24, 24}, u"+"_s);
    m_zuKlappen = knopf(u"ZuKlappen"_s, {55, 256, 24, 24}, u"-"_s);
    for (QToolButton *k : {m_aufKlappen, m_zuKlappen})
        k->setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse, true));
    connect(m_aufKlappen, &QToolButton::clicked, this, &Kategorienverteilung::AufKlappen_Action);
    connect(m_zuKlappen, &QToolButton::clicked, this, &Kategorienverteilung::ZuKlappen_Action);
    ErstelleRahmen(m_liste, {.liste = {20, 64, 554, 176},
                             .hinweis = {19, 87, 556, 153},
                             .aktualisieren = {469, 19, 105, 20},
                             .inArbeit = {455, 262, 16, 16},
                             .schliessen = {489, 260, 85, 20},
                             .inArbeitKanten = Rechts | Unten});
    // Keeps both buttons at the bottom left when the window is resized.
    SetzePlaetze({{m_aufKlappen, {20, 256, 24, 24}, Links | Unten}, {m_zuKlappen, {55, 256, 24, 24}, Links | Unten}});
    setTabOrder(m_datumVon, m_datumBis);
    setTabOrder(m_datumBis, Aktualisieren());
    setTabOrder(Aktualisieren(), Schliessen());
}

// Refreshes both validity flags before DimAktualisiere, because FilterVeraendert reads them.
void Kategorienverteilung::DatumGeaendert()
{
    DialogHilfsroutinen::DatumTesten(m_datumVon, m_datumVonOK);
    DialogHilfsroutinen::DatumTesten(m_datumBis, m_datumBisOK);
    DimAktualisiere();
}

// The popup opens modally at the button's top-left screen corner, and the chosen date is written
// back after exec returns.
void Kategorienverteilung::Kalender(QLineEdit *feld, QToolButton *knopf)
{
    KalenderPopUp kalender(this);
    const QPoint ecke = knopf->mapToGlobal(QPoint(0, 0));
    kalender.SetzeDatum(feld, ecke.x(), ecke.y());
    kalender.exec();
    kalender.LeseDatum(feld);
}

bool Kategorienverteilung::FilterVeraendert() const
{
    // A range with a text that is no date never counts as stale.
    const bool anders = m_datumVon->text().compare(m_letztDatumVon, Qt::CaseInsensitive) != 0
                        || m_datumBis->text().compare(m_letztDatumBis, Qt::CaseInsensitive) != 0;
    // For example, changing the end from one valid date to another gives true, while an unparsable
    // start keeps the result false.
    return anders && m_datumVonOK && m_datumBisOK;
}

void Kategorienverteilung::SetzeLetztWerte()
{
    m_letztDatumVon = m_datumVon->text();
    m_letztDatumBis = m_datumBis->text();
}

void Kategorienverteilung::SetzeLetztWerteZurueck()
{
    // Stores the current dates as built, then recomputes the flags so the refresh state matches
    // them.
    SetzeLetztWerte();
    DatumGeaendert();
}

void Kategorienverteilung::LeseFensterWerte()
{
    WidgetEinstellungen *einstellungen = WidgetDienste::Einstellungen();
    QString wert;
    // Slots 2 and 3 of the window settings hold the start and end date; without settings or a
    // stored value the field keeps its text.
    if (einstellungen && einstellungen->GetFensterWert(FensterSchluessel, 2, wert))
        m_datumVon->setText(wert);
    if (einstellungen && einstellungen->GetFensterWert(FensterSchluessel, 3, wert))
        m_datumBis->setText(wert);
}

void Kategorienverteilung::SpeichereFensterWerte()
{
    if (WidgetEinstellungen *einstellungen = WidgetDienste::Einstellungen()) {
        einstellungen->SetFensterWert(FensterSchluessel, 2, m_datumVon->text());
        einstellungen->SetFensterWert(FensterSchluessel, 3, m_datumBis->text());
    }
}

void Kategorienverteilung::VorDemBauen()
{
    // Replaces the captions of columns 0 to 4 with the configured names of levels 1 to 5.
    for (int ebene = 1; ebene <= 5; ++ebene)
        ListenModell()->setHeaderData(ebene - 1, Qt::Horizontal, Formate().GetKategorienName(ebene));
}

void Kategorienverteilung::ErstelleListe()
{
    Debug::SchreibeDebug(FensterSchluessel);
    ListenModell()->SetzeZeilen({});
    std::vector<Zeile> zeilen;
    Summen gesamt;
    const std::vector<Knoten> kategorien = LeseKategorien(DBInterface::DBSelKategorien());
    // For each level, the case-folded numbers of the categories that were read; entries whose
    // level lies outside 1 to 5 are skipped.
    KategorienVerteilung::JeEbene<QSet<QString>> gelistet;
    for (const Knoten &k : kategorien)
        if (k.ebene >= 1 && k.ebene <= 5)
            gelistet[size_t(k.ebene - 1)].insert(k.nummer.toCaseFolded());
    // Without categories there is no table, and the list holds only the Total row built from a
    // default Summen.
    const auto tabelle = kategorien.empty() ? std::nullopt
                                            : KategorienVerteilung::Berechne(KategorienVerteilung::LeseBereich(
                                                                                 m_datumVon->text(), m_datumBis->text()),
                                                                             gelistet);
    if (tabelle) {
        SetzeListenSchrift();
        // Every category of any level is a top row, so a model stands in one
        // row per level of its categories; the Total counts it once.
        gesamt = tabelle->gesamt;
        for (const Knoten &k : kategorien) {
            // Categories whose count is zero get no row. Every title goes into column 0, and only
            // level-1 rows are bold.
            const Summen s = KategorienVerteilung::Werte(*tabelle, k.ebene, k.nummer);
            if (s.anzahl == 0)
                continue;
            Zeile zeile;
            SetzeWerte(zeile, s);
            zeile.zellen[0] = k.wert;
            zeile.ordner = true;
            zeile.fett = k.ebene == 1;
            zeile.ebene = k.ebene;
            zeile.merkmal = k.nummer;
            zeilen.push_back(std::move(zeile));
        }
        // Lets pending events run once the rows are built.
        DoEvents();
    }
    // The Total row is always last and bold; it is not a folder, so it cannot be opened.
    Zeile total;
    SetzeWerte(total, gesamt);
    total.zellen[0] = ResGesamt();
    total.fett = true;
    zeilen.push_back(std::move(total));
    ListenModell()->SetzeZeilen(std::move(zeilen));
    ZeigeSummen();
    Debug::SchreibeDebug(FensterSchluessel + u" Ende"_s);
}

void Kategorienverteilung::ZeigeSummen()
{
    // The sums are what the window is opened for: their columns take the
    // width of their figures, the window grows with them as far as the
    // screen allows, and only then the title columns give way.
    constexpr int ersteSumme = 5, schmalsteTitelSpalte = 40;
    // For example, a header 700 wide in a 550 viewport gives fehlt = 150; with 100 free pixels on
    // screen the window grows by 100, and column 4, at 120 wide, then gives up the last 50.
    for (int c = ersteSumme; c < ListenModell()->columnCount(); ++c)
        m_liste->setColumnWidth(c, std::max(m_liste->columnWidth(c), m_liste->InhaltsBreite(c)));
    int fehlt = m_liste->horizontalHeader()->length() - m_liste->viewport()->width();
    if (fehlt <= 0)
        return;
    // Without a screen or a valid free area, the window grows by the whole shortfall.
    const QRect frei = screen() ? screen()->availableGeometry() : QRect();
    const int mehr = frei.isValid() ? std::clamp(frei.width() - frameGeometry().width(), 0, fehlt) : fehlt;
    if (mehr > 0) {
        // The list is anchored on both sides: it grows with the window.
        resize(width() + mehr, height());
        // If the window now overhangs the right edge of the screen, it moves left by the overhang,
        // but never past the left edge.
        if (frei.isValid() && frameGeometry().right() > frei.right())
            move(std::max(frei.left(), x() - (frameGeometry().right() - frei.right())), y());
        fehlt -= mehr;
    }
    // The sub-category columns (empty in the top rows) first, then the first.
    for (int c : {4, 3, 2, 1, 0}) {
        if (fehlt <= 0)
            break;
        // A title column never narrows below 40 pixels; the loop stops once the shortfall is
        // covered.
        const int weniger = std::clamp(m_liste->columnWidth(c) - schmalsteTitelSpalte, 0, fehlt);
        m_liste->setColumnWidth(c, m_liste->columnWidth(c) - weniger);
        fehlt -= weniger;
    }
}

Kategorienverteilung::KategorienBaum Kategorienverteilung::LeseBaum()
{
    // The sub-categories of each category in the order of the select (by
    // title), as the category pop-ups list them.
    KategorienBaum baum;
    // A node is filed under its own level and its mother's number, so the children of a level-n
    // row sit at key (n+1, its number). The lookup is case-sensitive, unlike the case-folded sets
    // in ErstelleListe.
    for (Knoten &k : LeseKategorien(DBInterface::DBSelKategorienEbenen(1, 5))) {
        const QPair<int, QString> mutter{k.ebene, k.mutter};
        baum[mutter].push_back({std::move(k.nummer), std::move(k.wert)});
    }
    return baum;
}

std::vector<Zeile> Kategorienverteilung::ErweitereListe(const Zeile &ordner)
{
    InArbeit()->show();
    std::vector<Zeile> kinder;
    // The categories and figures as they stand now; "+" reads them once for
    // every row it opens.
    std::optional<KategorienBaum> gelesenerBaum;
    // Outside the open-all walk the tree is read afresh, and gelesenerBaum keeps it alive for as
    // long as the reference is used.
    const KategorienBaum &baum = m_aufklappen ? m_aufklappen->baum : gelesenerBaum.emplace(LeseBaum());
    const auto tabelle =
        m_aufklappen ? m_aufklappen->tabelle
                     : KategorienVerteilung::Berechne(
                           KategorienVerteilung::LeseBereich(m_datumVon->text(), m_datumBis->text()));
    const auto unter = baum.constFind({ordner.ebene + 1, ordner.merkmal});
    if (tabelle && unter != baum.cend()) {
        const int ebene = ordner.ebene + 1;
        for (const Kind &k : *unter) {
            const Summen s = KategorienVerteilung::Werte(*tabelle, ebene, k.nummer);
            if (s.anzahl == 0)
                continue;
            Zeile zeile;
            SetzeWerte(zeile, s);
            // A child's title goes into the column of its level; for example, a level-2 child
            // fills column 1.
            zeile.zellen[ebene - 1] = k.wert;
            zeile.ebene = ebene;
            zeile.merkmal = k.nummer;
            zeile.fett = false;
            // A child is marked as a folder only when it has sub-categories of its own, unlike the
            // top rows, which are always folders.
            zeile.ordner = baum.contains({ebene + 1, k.nummer});
            kinder.push_back(std::move(zeile));
        }
    }
    Debug::SchreibeDebug(FensterSchluessel + u" Ende"_s);
    // The busy indicator is shown for the whole expansion and hidden before the children are
    // returned.
    InArbeit()->hide();
    return kinder;
}

void Kategorienverteilung::AufKlappen_Action()
{
    // The categories and figures are read once for every row the walk opens.
    m_aufklappen.emplace(Aufklappen{
        LeseBaum(),
        KategorienVerteilung::Berechne(KategorienVerteilung::LeseBereich(m_datumVon->text(), m_datumBis->text()))});
    m_liste->AlleOeffnen(ResErweitere());
    m_aufklappen.reset();
}

void Kategorienverteilung::ZuKlappen_Action()
{
    m_liste->AlleSchliessen();
}
