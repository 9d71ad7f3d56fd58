/*
 * Builds the marshaling window as a folder list whose top rows are trains and whose child rows are
 * the models in a train. The constructor sets the column names, the expand and collapse buttons,
 * the layout and the tab order, and gives the list model a source for child rows. ErstelleListe
 * fills only the train rows. The model calls ErweitereListe when a train opens, and it turns each
 * record of the train query into one row through the Spalten table.
 */
#include "Zugbildung.h"

#include "OrdnerListe.h"

#include "core/Debug.h"
#include "core/DoEvents.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "db/Nachschlagen.h"
#include "sql/RecordSet.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using Zeile = OrdnerListenModell::Zeile;

namespace {

// Serves both as the window key handed to the base class and as the text of the debug log lines.
const QString FensterSchluessel = u"Zugbildung"_s;

// The cells of a train's row: the field of the statement and how it shows.
enum class Zeigt { Text, Kategorie, Vorgabe, Marke };
// The n-th entry fills the n-th column, so this order must match the names in ResHauptliste.
struct ZugSpalte {
    const char *feld;
    Zeigt zeigt;
};
// There are 19 entries here and 19 tab-separated names in ResHauptliste; adding a field means
// adding a name at the same place.
constexpr ZugSpalte Spalten[] = {
    {"M_Kategorie1", Zeigt::Kategorie}, {"M_Kategorie2", Zeigt::Kategorie}, {"M_Kategorie3", Zeigt::Kategorie},
    {"M_Kategorie4", Zeigt::Kategorie}, {"M_Kategorie5", Zeigt::Kategorie}, {"M_Gesellschaft", Zeigt::Vorgabe},
    {"M_Baureihe", Zeigt::Text},        {"M_BetriebsNr", Zeigt::Text},      {"Z_WagenNr", Zeigt::Text},
    {"M_Gattung", Zeigt::Text},         {"M_Hersteller", Zeigt::Vorgabe},   {"M_Epoche", Zeigt::Vorgabe},
    {"M_Ort", Zeigt::Vorgabe},          {"M_SerienNummer", Zeigt::Text},    {"M_Lackierung", Zeigt::Vorgabe},
    {"M_ArtikelNummer", Zeigt::Text},   {"M_Decoder", Zeigt::Vorgabe},      {"M_Beleuchtung", Zeigt::Marke},
    {"M_Textfeld", Zeigt::Text},
};

// Two preset filters, each with its names, its caption, its kind and two rectangles; their x
// positions (20 and 437) put them left to right on one line.
const std::array<FilterAuswertung::VorgabeFilter, 2> Filter{{
    {"Gesellschaft", "GesellschaftText", &Resourcen::ResGesellschaftDP, VorgabeArt::Gesellschaft, {20, 20, 85, 18},
     {107, 19, 305, 20}},
    {"Epoche", "EpocheText", &Resourcen::ResEpocheDP, VorgabeArt::Epoche, {437, 20, 52, 18}, {493, 19, 60, 20}},
}};

// Without focus the button is left out of tab order, which is why the chain of widgets in the
// constructor does not name it.
QToolButton *KlappKnopf(QWidget *inhalt, const QString &name, const QString &text)
{
    auto *k = new QToolButton(inhalt);
    k->setObjectName(name);
    k->setText(text);
    k->setAccessibleName(text);
    k->setFocusPolicy(Qt::NoFocus);
    k->setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse, true));
    return k;
}

} // namespace

QString Zugbildung::ResFensterTitel() { return Lokalisiert("Zugbildung.ResFensterTitel", u"Marshaling"_s); }
QString Zugbildung::ResHauptliste()
{
    // Tabs separate the names because the constructor splits this text at each tab; a translation
    // must keep all 19 names in order.
    return Lokalisiert("Zugbildung.ResHauptliste",
                       u"Category 1\tCategory 2\tCategory 3\tCategory 4\tCategory 5\tRailway\tClass\tNumber\tNo.\t"
                       "Category\tMaker\tEra\tPlace\tSerial Number\tPainting\tItem Number\tDecoder\tLights\tText"_s);
}
QString Zugbildung::ResErweitere() { return Lokalisiert("Zugbildung.ResErweitere", u"Expand list..."_s); }

Zugbildung *Zugbildung::Instanz()
{
    return Einzeln<Zugbildung>(true);
}

Zugbildung *Zugbildung::Offen()
{
    return Zeiger<Zugbildung>();
}

Zugbildung::Zugbildung()
    : FilterAuswertung(FensterSchluessel, ResFensterTitel(), {731, 300}, {731, 240}, Filter, {20, 50, 69, 18})
{
    QWidget *inhalt = centralWidget();
    m_liste = new OrdnerListe(inhalt);
    // Counting from zero, column 17 is Lights, the only column that Spalten fills with a mark.
    ListenModell()->SetzeSpalten(ResHauptliste().split(u'\t'), {}, {17});
    // Child rows are not read here: the model asks this lambda for them each time a train is
    // opened.
    ListenModell()->SetzeKinderQuelle([this](const Zeile &zug) { return ErweitereListe(zug); });
    m_aufKlappen = KlappKnopf(inhalt, u"AufKlappen"_s, u"+"_s);
    m_zuKlappen = KlappKnopf(inhalt, u"ZuKlappen"_s, u"-"_s);
    connect(m_aufKlappen, &QToolButton::clicked, this, &Zugbildung::AufKlappen_Action);
    connect(m_zuKlappen, &QToolButton::clicked, this, &Zugbildung::ZuKlappen_Action);
    ErstelleRahmen(m_liste, {.liste = {20, 90, 691, 150},
                             .hinweis = {19, 113, 693, 127},
                             .aktualisieren = {604, 19, 105, 20},
                             .inArbeit = {576, 22, 16, 16},
                             .schliessen = {626, 260, 85, 20}});
    // Anchored left and bottom, so both buttons keep to the lower edge when the window is resized.
    SetzePlaetze({{m_aufKlappen, {20, 256, 24, 24}, Links | Unten}, {m_zuKlappen, {55, 256, 24, 24}, Links | Unten}});
    // This window keeps Reduce image size from running while it is in front.
    BindeMenue(u"AblageReduzieren"_s, [] { return true; });
    // Each widget is chained to the one before it, so tabbing runs across the presets, Refresh,
    // the five categories and then Close.
    QWidget *reihe[] = {Vorgabe(0), Vorgabe(1), Aktualisieren(), Kategorie(1), Kategorie(2),
                        Kategorie(3), Kategorie(4), Kategorie(5), Schliessen()};
    for (size_t i = 1; i < std::size(reihe); ++i)
        setTabOrder(reihe[i - 1], reihe[i]);
}

Zugbildung::~Zugbildung() = default;

OrdnerListenModell *Zugbildung::ListenModell() const
{
    return m_liste->Modell();
}

void Zugbildung::VorDemBauen()
{
    SetzeKategorienTitel(ListenModell());
}

void Zugbildung::ErstelleListe()
{
    Debug::SchreibeDebug(FensterSchluessel);
    // Emptying the list first means no stale trains are shown while the query runs.
    ListenModell()->SetzeZeilen({});
    std::vector<Zeile> zuege;
    // Every train is listed; the filters act when a train opens.
    for (auto auswahl = DBInterface::DBSelVorgabewerteArt(u"Zugbildung"_s); auswahl && !auswahl->eof();
         auswahl->moveNext()) {
        Zeile zug;
        // A train row has a single cell with its name; its ID is kept in merkmal because
        // ErweitereListe queries the models by it.
        zug.zellen = {auswahl->text(u"Wert"_s)};
        zug.merkmal = auswahl->text(u"ID"_s);
        // Marking the row as a folder is what makes it openable even though it has no children
        // yet.
        zug.ordner = true;
        zug.fett = true;
        zuege.push_back(std::move(zug));
    }
    SetzeListenSchrift();
    // Lets the window repaint before the new rows are handed over in one step.
    DoEvents();
    ListenModell()->SetzeZeilen(std::move(zuege));
    Debug::SchreibeDebug(FensterSchluessel + u" Ende"_s);
}

std::vector<Zeile> Zugbildung::ErweitereListe(const Zeile &zug)
{
    // The busy indicator stays visible for the whole query and conversion and is hidden just
    // before the rows are returned.
    InArbeit()->show();
    Debug::SchreibeDebug(u"Zugbildung Erweitern"_s);
    std::vector<Zeile> modelle;
    auto auswahl = DBInterface::DBSelZugbildungAuswertung(zug.merkmal, Wahl(Vorgabe(0)), Wahl(Vorgabe(1)),
                                                          KategorieWahl());
    for (; auswahl && !auswahl->eof(); auswahl->moveNext()) {
        Zeile zeile;
        for (const ZugSpalte &s : Spalten) {
            const QString feld = QString::fromLatin1(s.feld);
            switch (s.zeigt) {
            case Zeigt::Text: zeile.zellen.append(auswahl->text(feld)); break;
            case Zeigt::Kategorie: zeile.zellen.append(Hilfsroutinen::Nummer2Kategorie(auswahl->text(feld))); break;
            case Zeigt::Vorgabe: zeile.zellen.append(Hilfsroutinen::ID2Vorgabe(auswahl->text(feld))); break;
            // Lights shows "X" when set and an empty cell otherwise.
            case Zeigt::Marke: zeile.zellen.append(auswahl->boolean(feld) ? u"X"_s : QString()); break;
            }
        }
        modelle.push_back(std::move(zeile));
    }
    Debug::SchreibeDebug(u"Zugbildung Erweitern Ende"_s);
    InArbeit()->hide();
    return modelle;
}

void Zugbildung::AufKlappen_Action()
{
    m_liste->AlleOeffnen(ResErweitere());
}

void Zugbildung::ZuKlappen_Action()
{
    m_liste->AlleSchliessen();
}
