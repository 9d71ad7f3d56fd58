/*
 * Shows a modal picker of spare parts already recorded, one row for each run of records with the
 * same kind, maker, article number, quantity, price and text. It hands the chosen row's texts plus
 * its styled text back to the caller. The constructor builds the table and buttons, restores the
 * saved window and column settings, and fills the list at once. Zeilen reads the select's cell
 * store directly and skips a record that matches the record before it in stored values or the last
 * kept row in formed texts, so only neighbours in the select's order collapse. SetzeWerte stores
 * the selection and accepts; done clears it on any other result.
 */
#include "ErsatzteilListe.h"

#include "EditorFelder.h"

#include "core/Debug.h"
#include "core/DoEvents.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/DBInterface.h"
#include "db/Nachschlagen.h"
#include "sql/CellStore.h"
#include "sql/RecordSet.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterRoutinen.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

// This key names the saved window geometry and column widths.
const QString Schluessel = u"ErsatzteilListe"_s;

// The fields a row is made from: the six shown texts, then the styled text.
enum Feld { Art, Hersteller, Nummer, Anzahl, Preis, Textfeld, Stil, Felder };
// The order must follow enum Feld, since both arrays are indexed by it.
constexpr std::array<QStringView, Felder> FeldNamen = {u"Art",    u"Hersteller", u"ArtikelNummer", u"Anzahl",
                                                       u"Preis",  u"Textfeld",   u"TextStyled"};

// Where the fields of one record are in the store; -1 for a field the select lacks.
using Orte = std::array<qsizetype, Felder>;

Orte Ortung(const std::array<int, Felder> &felder, int zeile, qsizetype breite)
{
    Orte orte{};
    for (size_t f = 0; f < orte.size(); ++f)
        orte[f] = felder[f] < 0 ? -1 : qsizetype(zeile) * breite + felder[f];
    return orte;
}

QString Text(const CellStore &werte, qsizetype at)
{
    // A field the select lacks reads as empty text.
    return at < 0 ? QString() : werte.text(at);
}

// True when the two records hold the same values in the six fields the
// texts are made from; false where that is not plain (so the texts decide).
bool GleicheWerte(const CellStore &werte, const Orte &a, const Orte &b)
{
    for (const Feld f : {Art, Hersteller, Nummer, Textfeld}) {
        QByteArrayView x, y;
        // Both positions come from the same field indexes, so checking a alone for -1 covers b as
        // well. A cell without readable UTF-8 counts as different.
        if (a[f] < 0 || !werte.utf8(a[f], x) || !werte.utf8(b[f], y) || x != y)
            return false;
    }
    return a[Anzahl] >= 0 && a[Preis] >= 0 && werte.dbl(a[Anzahl]) == werte.dbl(b[Anzahl])
           && werte.int64(a[Preis]) == werte.int64(b[Preis]);
}

// The six texts of a record, as the columns show them.
QStringList Texte(const CellStore &werte, const Orte &orte, Hilfsroutinen::VorgabeNamen &arten,
                  Hilfsroutinen::VorgabeNamen &hersteller)
{
    // A missing quantity or price is shown as 0.
    const double anzahl = orte[Anzahl] < 0 ? 0.0 : werte.dbl(orte[Anzahl]);
    const qint64 preis = orte[Preis] < 0 ? 0 : werte.int64(orte[Preis]);
    // Stil is 6, so the list holds exactly the six shown texts.
    QStringList texte(Stil); // one text for each field before the styled text
    texte[Art] = arten.Name(orte[Art]);
    texte[Hersteller] = hersteller.Name(orte[Hersteller]);
    texte[Nummer] = Text(werte, orte[Nummer]);
    texte[Anzahl] = StringUtils::Double2Text(anzahl, false);
    texte[Preis] = StringUtils::Betrag2Text(preis, false, true);
    texte[Textfeld] = Text(werte, orte[Textfeld]);
    return texte;
}

bool GleicheTexte(const QStringList &a, const QStringList &b)
{
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

} // namespace

QString ErsatzteilListe::ResFensterTitel()
{
    return Lokalisiert("ErsatzteilListe.ResFensterTitel", u"Used spare parts"_s);
}

ErsatzteilListe::ErsatzteilListe(QWidget *parent)
    : QDialog(parent), m_liste(new QTableView(this)), m_modell(new ListenModell(this))
{
    setObjectName(u"ErsatzteilListe"_s);
    setWindowTitle(ResFensterTitel());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setMinimumSize(400, 195);
    resize(740, 340);
    setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));
    // The six headings come from one tab-separated resource string.
    m_modell->SetzeSpalten(Resourcen::ResErsatzteileListe().split(u'\t'),
                           {SpaltenArt::Text, SpaltenArt::Text, SpaltenArt::ZahlLeerNull, SpaltenArt::Text,
                            SpaltenArt::BetragLeerNull, SpaltenArt::Text},
                            {3, 4});
    m_liste->setObjectName(u"Hauptliste"_s);
    m_liste->setModel(m_modell);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setSortingEnabled(true);
    // At the start no column is marked as sorted.
    m_liste->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_liste->verticalHeader()->hide();
    // The table takes focus only by click, which keeps Enter on the default OK button.
    m_liste->setFocusPolicy(Qt::ClickFocus);
    m_abbrechen = new QPushButton(Resourcen::ResAbbrechen(), this);
    m_abbrechen->setObjectName(u"Abbrechen"_s);
    m_abbrechen->setAutoDefault(false);
    m_ok = new QPushButton(Resourcen::ResEinfuegen(), this);
    m_ok->setObjectName(u"OK"_s);
    m_ok->setDefault(true);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(m_abbrechen);
    knoepfe->addWidget(m_ok);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(20, 20, 20, 15);
    spalte->addWidget(m_liste);
    spalte->addLayout(knoepfe);

    connect(m_ok, &QPushButton::clicked, this, &ErsatzteilListe::SetzeWerte);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // OK is enabled only while exactly one row is selected.
    connect(m_liste->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ErsatzteilListe::DimOK);
    connect(m_liste, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_liste->selectionModel()->hasSelection())
            SetzeWerte();
    });
    // Every 200 ms the timer switches the list's cursor to the next wait-cursor image.
    m_warteCursorTimer.setInterval(200);
    connect(&m_warteCursorTimer, &QTimer::timeout, this,
            [this] { m_liste->viewport()->setCursor(DialogHilfsroutinen::WarteCursorNext()); });

    DialogHilfsroutinen::DialogPrepare(this, m_ok, m_abbrechen);
    FensterRoutinen::LadeFensterInfo(this, Schluessel);
    FensterRoutinen::SetzeSpaltenWerte(Schluessel, 1, m_liste);
    ErstelleListe();
}

std::vector<ListenZeile> ErsatzteilListe::Zeilen(RecordSet &teile)
{
    const CellStore &werte = teile.store();
    const qsizetype breite = teile.fieldCount();
    const int anzahl = teile.recordCount();
    std::array<int, Felder> felder{};
    for (int f = 0; f < Felder; ++f)
        felder[size_t(f)] = teile.fieldIndex(FeldNamen[size_t(f)].toString());
    Hilfsroutinen::VorgabeNamen arten(werte), hersteller(werte);
    std::vector<ListenZeile> zeilen;
    zeilen.reserve(size_t(anzahl));
    for (int r = 0; r < anzahl; ++r) {
        // DoEvents is called every 256 records.
        if (r % 256 == 0)
            DoEvents(); // a time budget of its own; no need to ask it after every record
        const Orte orte = Ortung(felder, r, breite);
        // A record whose stored values equal those of the one before shows
        // the same texts: it is skipped before any text is formed.
        if (r > 0 && GleicheWerte(werte, Ortung(felder, r - 1, breite), orte))
            continue;
        QStringList zellen = Texte(werte, orte, arten, hersteller);
        // A second test, on the formed texts against the last kept row, catches records whose
        // stored values differ but that look the same.
        if (zeilen.empty() || !GleicheTexte(zellen, zeilen.back().zellen))
            zeilen.push_back({std::move(zellen), Text(werte, orte[Stil])});
    }
    return zeilen;
}

void ErsatzteilListe::ErstelleListe()
{
    Debug::SchreibeDebug(u"ErsatzteilListe"_s);
    m_liste->viewport()->setCursor(DialogHilfsroutinen::WarteCursorSet(m_warteCursorTimer));
    std::vector<ListenZeile> zeilen;
    // When the select fails, the list is emptied and the font is left as it was.
    if (auto teile = DBInterface::DBSelErsatzteileOrderAHAAPT()) {
        SetzeListenSchrift(m_liste);
        zeilen = Zeilen(*teile);
    }
    // The model replaces its rows in one step.
    m_modell->SetzeZeilen(std::move(zeilen));
    Debug::SchreibeDebug(u"ErsatzteilListe Ende"_s);
    DialogHilfsroutinen::WarteCursorReset(m_warteCursorTimer);
    m_liste->viewport()->unsetCursor();
    DimOK();
    unsetCursor();
}

void ErsatzteilListe::DimOK()
{
    m_ok->setEnabled(m_liste->selectionModel()->selectedRows().size() == 1);
}

void ErsatzteilListe::SetzeWerte()
{
    const QModelIndexList zeilen = m_liste->selectionModel()->selectedRows();
    if (zeilen.size() != 1)
        return;
    const ListenZeile &zeile = m_modell->Zeile(zeilen.first().row());
    m_werte = zeile.zellen;
    // Appended after the six shown texts, the styled text fills the last slot of GetWerte.
    m_werte.append(zeile.id);
    m_okGedrueckt = true;
    accept();
}

bool ErsatzteilListe::GetWerte(QString &art, QString &hersteller, QString &artikelNummer, QString &anzahl,
                               QString &preis, QString &textfeld, QString &textStyled) const
{
    QString *ziele[] = {&art, &hersteller, &artikelNummer, &anzahl, &preis, &textfeld, &textStyled};
    // value() gives an empty string for any slot m_werte lacks, so after a cancel all seven are
    // empty.
    for (int i = 0; i < 7; ++i)
        *ziele[i] = m_werte.value(i);
    return m_okGedrueckt;
}

void ErsatzteilListe::done(int result)
{
    // Any result other than Accepted, including closing the window, clears the values so GetWerte
    // returns false.
    if (result != Accepted) {
        m_werte.clear();
        m_okGedrueckt = false;
    }
    // Window and column settings are saved on every close, whatever the result.
    FensterRoutinen::SpeichereFensterInfo(this, Schluessel);
    FensterRoutinen::SpeichereSpaltenWerte(Schluessel, 1, m_liste);
    QDialog::done(result);
}
