/*
 * Edits one spare part of a history entry, placing the shared field kinds at fixed positions and
 * keeping unit price, quantity and total in step. A change to the unit price or the quantity
 * recomputes the total, and a change to the total recomputes the unit price. Each recompute writes
 * its value with input checks off, so the write does not start the reverse computation. Each price
 * field may hold a formula: leaving the field evaluates it and remembers the formula, entering
 * shows the formula again, and any value the program writes forgets it. Only the total is stored,
 * as Preis; the unit price is derived from it on load.
 */
#include "ErsatzteilBearbeiten.h"

#include "EditorFelder.h"
#include "ErsatzteilListe.h"
#include "ErsatzteilPreise.h"
#include "HistorieBearbeiten.h"

#include "core/FormelParser.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/Voreinstellungen.h"
#include "modeleditor/PfeilKnoepfe.h"
#include "widgets/Bilder.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/StyleContainer.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

const EditorArt ErsatzteilBearbeiten::Beschreibung = {
    .name = u"Ersatzteil",
    .tabelle = u"ErsatzTeile",
    .elternSpalte = u"HistorieID",
    .titelName = "ErsatzteilBearbeiten.ResFenstertitel",
    .titel = u"Insert Spare Part",
    .aendernTitelName = "ErsatzteilBearbeiten.ResAendernTitel",
    .aendernTitel = u"Change Spare Part",
    .logEinfuegen = u"Insert Ersatzeile bearbeiten",
    .logAendern = u"Modify Ersatzteile bearbeiten",
    .logAktualisiere = u"Aktualisiere Ersatzteile bearbeiten",
    .aenderungsMarken = true,
    .groesseLaden = false,
    .schritteFolgenOK = true,
    .okStandard = true,
    .unterFenster = true,
    .groesse = {736, 259},
    .minHoehe = 200,
};

QString ErsatzteilBearbeiten::ResFenstertitel()
{
    // This returns the localised title, falling back to the English text in Beschreibung.
    return Lokalisiert(Beschreibung.titelName, QString::fromUtf16(Beschreibung.titel));
}
QString ErsatzteilBearbeiten::ResAendernTitel()
{
    return Lokalisiert(Beschreibung.aendernTitelName, QString::fromUtf16(Beschreibung.aendernTitel));
}
QString ErsatzteilBearbeiten::HlpErsatzteilListe()
{
    return Lokalisiert("ErsatzteilBearbeiten.HlpErsatzteilListe",
                       u"Diese Liste zeigt alle bisher erfassten Ersatzteile."_s);
}

namespace {

// The history editor's spare-part list, asked at each call.
ElternListe HistorienListe()
{
    // Each call looks up the open history editor anew, so once it is closed the ID is empty, the
    // count is 0 and the refresh does nothing.
    return {[](int zeile) {
                const HistorieBearbeiten *h = HistorieBearbeiten::Offen();
                return h ? h->GetID(zeile) : QString();
            },
            [] {
                const HistorieBearbeiten *h = HistorieBearbeiten::Offen();
                return h ? h->GetListAnzahl() : 0;
            },
            [] {
                if (HistorieBearbeiten *h = HistorieBearbeiten::Offen())
                    h->Aktualisiere();
            }};
}

} // namespace

ErsatzteilBearbeiten *ErsatzteilBearbeiten::Instanz()
{
    return DatensatzEditor::Instanz<ErsatzteilBearbeiten>(Beschreibung);
}

ErsatzteilBearbeiten *ErsatzteilBearbeiten::Offen()
{
    // The static_cast depends on Beschreibung being registered only by this class.
    return static_cast<ErsatzteilBearbeiten *>(DatensatzEditor::Offen(Beschreibung));
}

ErsatzteilBearbeiten::ErsatzteilBearbeiten() : DatensatzEditor(Beschreibung, HistorienListe())
{
    // The fields must exist before the connections below, which capture their pointers.
    ErstelleFelder();
    for (QLineEdit *preis : {m_einzel, m_gesamt}) {
        // textChanged also fires for values the program writes; PreisGeaendert returns early while
        // input checks are off.
        connect(preis, &QLineEdit::textChanged, this, [this, preis] { PreisGeaendert(preis); });
        // A plain value typed over a formula forgets the formula.
        connect(preis, &QLineEdit::textEdited, this, [this, preis](const QString &text) {
            // textEdited comes only from user edits, so values the program writes never clear a
            // formula here.
            if (!FormelParser::IsFormel(text))
                Formel(preis).clear();
        });
    }
    connect(m_anzahl, &QLineEdit::textChanged, this, &ErsatzteilBearbeiten::AnzahlGeaendert);
    // Each arrow steps the quantity by one in its direction.
    connect(m_pfeile, &PfeilKnoepfe::Hoch, this, [this] { AnzahlSchritt(1); });
    connect(m_pfeile, &PfeilKnoepfe::Runter, this, [this] { AnzahlSchritt(-1); });
    for (QWidget *feld : std::initializer_list<QWidget *>{m_artikelNr, m_einzel, m_anzahl, m_gesamt, m_text->Bereich()})
        Blaettern(feld);
    DialogHilfsroutinen::InstalliereAnzahlSchritt(m_anzahl);
}

ErsatzteilBearbeiten::~ErsatzteilBearbeiten() = default;

void ErsatzteilBearbeiten::ErstelleFelder()
{
    QWidget *inhalt = Inhalt();
    auto etikett = [&](const QString &text, const QRect &ort, const QString &name = {}) {
        auto *l = new QLabel(text, inhalt);
        l->setObjectName(name);
        Platz(l, ort);
        return l;
    };
    // Fields default to a cap of 100000 characters and no spell check.
    auto feld = [&](const QString &name, const QRect &ort, int laenge = 100000) {
        QLineEdit *f = NeuesTextfeld(inhalt, name, laenge, false);
        Platz(f, ort);
        return f;
    };
    etikett(Resourcen::ResArtDP(), {20, 14, 40, 20});
    // The kind pop-up has no empty row, while the maker pop-up gets one, so a maker can be left
    // unset.
    m_artWahl = std::make_unique<VorgabeWahl>(inhalt, u"Art"_s, VorgabeArt::Ersatzteil, false);
    Platz(m_artWahl->Pop(), {62, 12, 180, 22});
    etikett(Resourcen::ResHerstellerDP(), {252, 14, 52, 20});
    m_hersteller = std::make_unique<VorgabeWahl>(inhalt, u"Hersteller"_s, VorgabeArt::Hersteller, true);
    Platz(m_hersteller->Pop(), {306, 12, 180, 22});
    etikett(Resourcen::ResArtikelnrDP(), {496, 14, 92, 20});
    m_artikelNr = feld(u"ArtikelNr"_s, {590, 12, 126, 22}, 250);

    // This uses the currency from the preferences, or "Eur" when none are loaded.
    const QString waehrung = GlobaleDaten::VorEin ? GlobaleDaten::VorEin->GetWaehrungVor() : u"Eur"_s;
    etikett(Resourcen::ResEinzelPreisDP(), {20, 46, 86, 20});
    m_einzel = feld(u"Einzel"_s, {108, 44, 90, 22});
    etikett(waehrung, {202, 46, 36, 20}, u"EinzelWaehrung"_s);
    etikett(Resourcen::ResAnzahlDP(), {244, 46, 56, 20});
    m_anzahl = feld(u"Anzahl"_s, {302, 44, 48, 22});
    // Only zero to four digits can be typed, so the quantity has no sign or decimals.
    m_anzahl->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,4}"_s), m_anzahl));
    m_anzahl->setText(u"1"_s);
    m_pfeile = new PfeilKnoepfe(inhalt);
    m_pfeile->setObjectName(u"AnzahlArrows"_s);
    Platz(m_pfeile, {352, 44, 14, 22});
    etikett(Resourcen::ResGesamtPreisDP(), {378, 46, 86, 20});
    m_gesamt = feld(u"Gesamt"_s, {466, 44, 100, 22});
    etikett(waehrung, {570, 46, 36, 20}, u"GesamtWaehrung"_s);
    // The button takes no focus, so clicking it leaves focus in the price field and does not fire
    // that field's focus-out formula handling.
    auto *liste = new QToolButton(inhalt);
    liste->setObjectName(u"Ersatzteile"_s);
    liste->setIcon(Bilder::ErsatzteilBild());
    liste->setIconSize(QSize(24, 24));
    liste->setToolTip(HlpErsatzteilListe());
    liste->setAccessibleName(HlpErsatzteilListe());
    liste->setFocusPolicy(Qt::NoFocus);
    Platz(liste, {684, 40, 32, 30});
    // The bool that UebernimmAusListe returns is discarded here.
    connect(liste, &QToolButton::clicked, this, &ErsatzteilBearbeiten::UebernimmAusListe);

    // The text is capped at 250 characters, with spell check on by default.
    m_text = new StilText(inhalt, 250);
    Platz(m_text->Stile(), {20, 76, 551, 20});
    etikett(Resourcen::ResTextDP(), {20, 100, 60, 18});
    // The text area is anchored on all four sides, so it grows with the window.
    Platz(m_text->Bereich(), {20, 118, 696, 100}, Links | Oben | Rechts | Unten);
    setTabOrder(m_artWahl->Pop(), m_hersteller->Pop());
    setTabOrder(m_hersteller->Pop(), m_artikelNr);
    setTabOrder(m_artikelNr, m_einzel);
    setTabOrder(m_einzel, m_anzahl);
    setTabOrder(m_anzahl, m_gesamt);
    setTabOrder(m_gesamt, m_text->Bereich());
}

void ErsatzteilBearbeiten::BeimOeffnen()
{
    m_text->Binde();
    // Flags and formulas from an earlier session must not carry over into this one.
    m_einzelOK = m_anzahlOK = m_gesamtOK = true;
    m_einzelFormel.clear();
    m_gesamtFormel.clear();
}

void ErsatzteilBearbeiten::BeimSchliessen()
{
    // The history editor's buttons come back at once, not only when it is
    // activated again.
    if (HistorieBearbeiten *historie = HistorieBearbeiten::Offen())
        historie->DimButtons();
}

DBInterface::Auswahl ErsatzteilBearbeiten::Lese(const QString &id)
{
    return DBInterface::DBSelErsatzteileID(id);
}

void ErsatzteilBearbeiten::Fuelle(const RecordSet &zeile)
{
    m_artWahl->Zeige(zeile.text(u"Art"_s));
    m_hersteller->Zeige(zeile.text(u"Hersteller"_s));
    m_artikelNr->setText(zeile.text(u"ArtikelNummer"_s));
    // Lade turns the stored total and quantity into the three texts for unit price, quantity and
    // total.
    const ErsatzteilPreise::Felder felder = ErsatzteilPreise::Lade(zeile.int64(u"Preis"_s), zeile.dbl(u"Anzahl"_s));
    m_einzel->setText(felder.einzel);
    m_anzahl->setText(felder.anzahl);
    m_gesamt->setText(felder.gesamt);
    m_text->Lade(zeile.text(u"Textfeld"_s), zeile.text(u"TextStyled"_s));
    // A formula belongs to the spare part it was typed for.
    m_einzelFormel.clear();
    m_gesamtFormel.clear();
    // The flags are set straight from the loaded texts, so Gueltig reflects the record as loaded.
    m_einzelOK = ErsatzteilPreise::PreisOK(m_einzel->text());
    DialogHilfsroutinen::ZahlTesten(m_anzahl, m_anzahlOK, false);
    m_gesamtOK = ErsatzteilPreise::PreisOK(m_gesamt->text());
}

bool ErsatzteilBearbeiten::Unterschied(const RecordSet &zeile)
{
    // A quantity of 0 compares as empty text. For example, a stored 0 against an empty field
    // counts as unchanged, and a stored 3 matches "3".
    const int anzahl = zeile.integer(u"Anzahl"_s);
    const QString anzahlText = anzahl == 0 ? QString() : QString::number(anzahl);
    // The unit price is not compared, since only the total is stored. The article number is
    // compared ignoring case, and the total is compared as the stored amount formatted the way the
    // field shows it.
    return m_artWahl->Geaendert(zeile.text(u"Art"_s)) || m_hersteller->Geaendert(zeile.text(u"Hersteller"_s))
           || zeile.text(u"ArtikelNummer"_s).compare(m_artikelNr->text(), Qt::CaseInsensitive) != 0
           || anzahlText != m_anzahl->text()
           || ErsatzteilPreise::Text(zeile.int64(u"Preis"_s)) != m_gesamt->text()
           || m_text->Geaendert(zeile.text(u"Textfeld"_s), zeile.text(u"TextStyled"_s));
}

void ErsatzteilBearbeiten::Spalten(const SetzeSpalte &setze)
{
    setze(u"Art"_s, m_artWahl->Wert());
    setze(u"Hersteller"_s, m_hersteller->Wert());
    setze(u"ArtikelNummer"_s, m_artikelNr->text());
    // A whole number on insert and change alike: the column is an Integer.
    setze(u"Anzahl"_s, ErsatzteilPreise::Anzahl(m_anzahl->text()));
    // The stored price is the total's amount converted to int; the unit price is not written.
    setze(u"Preis"_s, int(StringUtils::Text2Betrag(m_gesamt->text())));
    setze(u"Textfeld"_s, m_text->Plain());
    setze(u"TextStyled"_s, m_text->Rtf());
}

bool ErsatzteilBearbeiten::Gueltig() const
{
    return m_einzelOK && m_anzahlOK && m_gesamtOK;
}

void ErsatzteilBearbeiten::FaerbeFelder()
{
    // A field holding a formula gets the formula colour, whatever its flag says.
    for (QLineEdit *preis : {m_einzel, m_gesamt}) {
        if (FormelParser::IsFormel(preis->text()))
            DialogHilfsroutinen::SetzeTextFormel(preis);
        else
            DialogHilfsroutinen::SetzeTextFehler(preis, Flag(preis));
    }
    DialogHilfsroutinen::SetzeTextFehler(m_anzahl, m_anzahlOK);
}

void ErsatzteilBearbeiten::PreisGeaendert(QLineEdit *feld)
{
    // Input checks are off while the program writes a price, which stops the total and the unit
    // price from recomputing each other without end.
    if (!EingabeTesten())
        return;
    Flag(feld) = ErsatzteilPreise::PreisOK(feld->text());
    // An edited unit price moves the total, and an edited total moves the unit price; the quantity
    // stays as it is in both cases.
    if (feld == m_einzel)
        SetzePreisGesamt();
    else
        SetzePreisEinzel();
    DimOK();
}

void ErsatzteilBearbeiten::AnzahlGeaendert()
{
    if (!EingabeTesten())
        return;
    // A quantity change recomputes only the total, never the unit price.
    DialogHilfsroutinen::ZahlTesten(m_anzahl, m_anzahlOK, false);
    SetzePreisGesamt();
    DimOK();
}

void ErsatzteilBearbeiten::SetzePreisGesamt()
{
    // Nothing is written while either input is refused, so the total keeps its last value.
    if (!m_einzelOK || !m_anzahlOK)
        return;
    const auto gesamt = ErsatzteilPreise::Gesamt(m_einzel->text(), m_anzahl->text());
    // With checks off, writing m_gesamt does not trigger SetzePreisEinzel.
    SetzeEingabeTesten(false);
    // An empty result leaves the field's text as it is and only flags it as refused.
    if (gesamt)
        SchreibePreis(m_gesamt, ErsatzteilPreise::Text(*gesamt));
    else
        m_gesamtOK = false; // beyond the Preis column
    SetzeEingabeTesten(true);
}

void ErsatzteilBearbeiten::SetzePreisEinzel()
{
    // Both inputs must be valid before a unit price is derived.
    if (!m_gesamtOK || !m_anzahlOK)
        return;
    // With no quantity the unit price keeps its value.
    if (StringUtils::Text2Double(m_anzahl->text()) == 0)
        return;
    const auto einzel = ErsatzteilPreise::Einzel(m_gesamt->text(), m_anzahl->text());
    SetzeEingabeTesten(false);
    if (einzel)
        SchreibePreis(m_einzel, ErsatzteilPreise::Text(*einzel));
    else
        m_einzelOK = false;
    SetzeEingabeTesten(true);
}

void ErsatzteilBearbeiten::SchreibePreis(QLineEdit *feld, const QString &text)
{
    // The value is no longer the formula's result: entering the field must
    // not bring the formula back over it.
    Formel(feld).clear();
    feld->setText(text);
}

void ErsatzteilBearbeiten::AnzahlSchritt(int schritt)
{
    m_anzahl->setText(DialogHilfsroutinen::AnzahlSchritt(m_anzahl->text(), schritt));
    // Focus and select-all mean the next keystroke replaces the stepped value.
    m_anzahl->setFocus();
    m_anzahl->selectAll();
}

void ErsatzteilBearbeiten::FeldVerlassen(QLineEdit *feld)
{
    // A plain value is left exactly as typed.
    if (!FormelParser::IsFormel(feld->text()))
        return;
    feld->setCursorPosition(0);
    // The formula is saved before the field is overwritten with its result.
    Formel(feld) = feld->text();
    QString fehler;
    const QString ergebnis = FormelParser::ParseFormelBetrag(feld->text(), fehler);
    // On an error, the stored formula stays, so entering the field again shows it for correction.
    if (!fehler.isEmpty()) {
        feld->setText(Resourcen::ResFehler());
        return;
    }
    feld->setText(ergebnis);
    // The flag comes from the result, and the other price is then recomputed as for a typed value.
    Flag(feld) = ErsatzteilPreise::PreisOK(feld->text());
    if (feld == m_einzel)
        SetzePreisGesamt();
    else
        SetzePreisEinzel();
    DimOK();
}

void ErsatzteilBearbeiten::FeldBetreten(QLineEdit *feld)
{
    // The formula replaces the displayed result while the field has focus.
    if (!Formel(feld).isEmpty())
        feld->setText(Formel(feld));
}

bool ErsatzteilBearbeiten::eventFilter(QObject *objekt, QEvent *event)
{
    // Only the two price fields are handled, and every event still passes on to the base filter.
    if (objekt == m_einzel || objekt == m_gesamt) {
        auto *feld = static_cast<QLineEdit *>(objekt);
        if (event->type() == QEvent::FocusOut)
            FeldVerlassen(feld);
        else if (event->type() == QEvent::FocusIn)
            FeldBetreten(feld);
    }
    return DatensatzEditor::eventFilter(objekt, event);
}

bool ErsatzteilBearbeiten::UebernimmAusListe()
{
    // The picker is modal, so everything below runs after it closes.
    ErsatzteilListe liste(this);
    liste.exec();
    QStringList werte(7);
    // On cancel this returns false and no field is touched.
    if (!liste.GetWerte(werte[0], werte[1], werte[2], werte[3], werte[4], werte[5], werte[6]))
        return false;
    Uebernimm(werte);
    return true;
}

void ErsatzteilBearbeiten::Uebernimm(const QStringList &werte)
{
    // The figures are the taken row's now, also where a quantity of 0 leaves
    // the unit price as it was.
    m_einzelFormel.clear();
    m_gesamtFormel.clear();
    // Kind and maker are matched by their display text; when nothing matches, the current row
    // stays.
    m_artWahl->SetzePopWert(werte.value(0));
    m_hersteller->SetzePopWert(werte.value(1));
    m_artikelNr->setText(werte.value(2));
    // The quantity is set before the total. While checks are on, the quantity's recompute is
    // overwritten by the picked total, which then derives the unit price unless the quantity is 0.
    m_anzahl->setText(werte.value(3));
    SchreibePreis(m_gesamt, werte.value(4));
    // The plain and styled text go through the same path as a stored record.
    m_text->Lade(werte.value(5), werte.value(6));
}
