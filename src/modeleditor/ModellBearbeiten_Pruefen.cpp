// Input checks and change tracking of the model editor: which group each
// control marks, the tests of the 24 validated fields with their colours and
// the OK button, formulas in money and number fields, the Info buttons, and
// OK and Cancel.
#include "ModellBearbeiten.h"

#include "core/FormelParser.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "refdata/ZusatzInfo.h"
#include "widgets/StyleContainer.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/EinheitenPopUp.h"
#include "widgets/KalenderPopUp.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;

namespace {

// These are the five checks Pruefe applies; each Validiert entry picks one of them.
enum class Test : quint8 { Zahl, Anzahl, Jahr, Betrag, Datum };

using Z = ModellBearbeitenZustand;

// A validated field: its test, its flag and, for a formula field, its formula text.
struct Validiert {
    // This is the control's name as known to the register.
    const char *feld;
    // The value is -1 for a single control, or the element number for the three entries of the
    // Hoechst array.
    int index;
    Test test;
    // This accessor returns the member of the state that holds the field's last check result.
    bool &(*flag)(Z &);
    // This accessor returns the field's stored formula text, or is null for fields that take no
    // formula.
    QString *(*formel)(Z &);
};

// The macros produce captureless lambdas, which convert to the plain function pointers of
// Validiert. This lets the table stay constexpr while still reaching members of whatever state
// object is passed in.
#define MQ_FLAG(name) [](Z &z) -> bool & { return z.name; }
#define MQ_FORMEL(name) [](Z &z) -> QString * { return &z.name; }
constexpr QString *(*KeineFormel)(Z &) = nullptr;

// In the order of the full re-test.
constexpr Validiert Felder[] = {
    {"Laenge", -1, Test::Zahl, MQ_FLAG(LaengeOK), MQ_FORMEL(LaengeFormel)},
    {"Anzahl", -1, Test::Anzahl, MQ_FLAG(AnzahlOK), KeineFormel},
    {"ErstProduktJahr", -1, Test::Jahr, MQ_FLAG(ErstProduktJahrOK), KeineFormel},
    {"LetztProduktJahr", -1, Test::Jahr, MQ_FLAG(LetztProduktJahrOK), KeineFormel},
    {"KatalogPreis", -1, Test::Betrag, MQ_FLAG(KatalogPreisOK), MQ_FORMEL(KatalogPreisFormel)},
    {"KaufPreis", -1, Test::Betrag, MQ_FLAG(KaufPreisOK), MQ_FORMEL(KaufPreisFormel)},
    {"KaufDatum", -1, Test::Datum, MQ_FLAG(KaufDatumOK), KeineFormel},
    {"AktuellerWert", -1, Test::Betrag, MQ_FLAG(AktWertOK), MQ_FORMEL(AktuellerWertFormel)},
    {"VerkaufsPreis", -1, Test::Betrag, MQ_FLAG(VerkaufsPreisOK), MQ_FORMEL(VerkaufsPreisFormel)},
    {"VerkaufsDatum", -1, Test::Datum, MQ_FLAG(VerkaufsDatumOK), KeineFormel},
    {"Baujahr", -1, Test::Jahr, MQ_FLAG(BaujahrOK), KeineFormel},
    {"Abnahme", -1, Test::Datum, MQ_FLAG(AbnahmeOK), KeineFormel},
    {"ZStellung", -1, Test::Datum, MQ_FLAG(ZStellungOK), KeineFormel},
    {"Ausmusterung", -1, Test::Datum, MQ_FLAG(AusmusterungOK), KeineFormel},
    {"Verschrottung", -1, Test::Datum, MQ_FLAG(VerschrottungOK), KeineFormel},
    {"Gewicht", -1, Test::Zahl, MQ_FLAG(GewichtOK), MQ_FORMEL(GewichtFormel)},
    {"Leistung", -1, Test::Zahl, MQ_FLAG(LeistungOK), MQ_FORMEL(LeistungFormel)},
    {"Luep", -1, Test::Zahl, MQ_FLAG(LuepOK), MQ_FORMEL(LuepFormel)},
    {"Anzug", -1, Test::Zahl, MQ_FLAG(AnzugOK), MQ_FORMEL(AnzugFormel)},
    {"ErstBaujahr", -1, Test::Jahr, MQ_FLAG(ErstBaujahrOK), KeineFormel},
    {"LetztBaujahr", -1, Test::Jahr, MQ_FLAG(LetztBaujahrOK), KeineFormel},
    {"Hoechst", 1, Test::Zahl, MQ_FLAG(HoechstOK[1]), MQ_FORMEL(HoechstFormel[1])},
    {"Hoechst", 2, Test::Zahl, MQ_FLAG(HoechstOK[2]), MQ_FORMEL(HoechstFormel[2])},
    {"Hoechst", 3, Test::Zahl, MQ_FLAG(HoechstOK[3]), MQ_FORMEL(HoechstFormel[3])},
};
#undef MQ_FLAG
#undef MQ_FORMEL

// The DialogHilfsroutinen helpers report through the reference. gut starts true and is false only
// when a helper clears it.
bool Pruefe(Test test, const QLineEdit *feld)
{
    bool gut = true;
    switch (test) {
    case Test::Zahl:
        DialogHilfsroutinen::ZahlTesten(feld, gut, true);
        break;
    case Test::Anzahl:
        DialogHilfsroutinen::ZahlTesten(feld, gut, false);
        break;
    case Test::Jahr:
        DialogHilfsroutinen::PositivZahlTesten(feld, gut, true);
        break;
    case Test::Betrag:
        // The money columns hold 32 bits: a larger amount cannot be stored.
        DialogHilfsroutinen::PreisTesten(feld, gut);
        // An amount passes only if both the price format check and the range check succeed.
        gut = gut && BetragImBereich(feld->text());
        break;
    case Test::Datum:
        DialogHilfsroutinen::DatumTesten(feld, gut);
        break;
    }
    return gut;
}

// The twelve Info buttons and their pick lists.
constexpr std::pair<const char *, const char *> InfoKnoepfe[] = {
    {"AchsfolgeInfo", "Achsfolge"},     {"GesellschaftInfo", "Gesellschaft"}, {"TenderInfo", "Tender"},
    {"HerstellerInfo", "Hersteller"},   {"EpocheInfo", "Epoche"},             {"OrtInfo", "Ort"},
    {"BewertungInfo", "Bewertung"},     {"DecoderInfo", "Decoder"},           {"GleisSystemInfo", "GleisSystem"},
    {"LackierungInfo", "Lackierung"},   {"HaendlerInfo", "Haendler"},         {"Lieferantinfo", "Lieferant"},
};

// Gruppe::Original, and any value not listed, falls through to OriginalDirty.
bool &Gruppenflag(Z &z, Gruppe gruppe)
{
    switch (gruppe) {
    case Gruppe::Allgemein:
        return z.AllgemeinDirty;
    case Gruppe::Modell:
        return z.ModellDirty;
    case Gruppe::Original:
        break;
    }
    return z.OriginalDirty;
}

// The calendar buttons and their date fields.
constexpr std::pair<const char *, const char *> KalenderKnoepfe[] = {
    {"KaufDatumKalender", "KaufDatum"}, {"VerkaufsDatumKalender", "VerkaufsDatum"}, {"AbnahmeKalender", "Abnahme"},
    {"ZStellungKalender", "ZStellung"}, {"AusmusterungKalender", "Ausmusterung"},
    {"VerschrottungKalender", "Verschrottung"},
};

// The unit buttons, their fields and the converter's set-up.
struct EinheitKnopf {
    // The unit button whose caption gives the current unit.
    const char *knopf;
    const char *feld;
    // The EinheitenPopUp set-up called with the field, the button's screen position and the button
    // text.
    void (EinheitenPopUp::*setze)(const QLineEdit *, int, int, const QString &);
};
// Laenge and Luep share the length set-up and differ only in button and field.
constexpr EinheitKnopf EinheitKnoepfe[] = {
    {"LaengeEinheit", "Laenge", &EinheitenPopUp::SetzeLaenge},
    {"LuepEinheit", "Luep", &EinheitenPopUp::SetzeLaenge},
    {"GewichtEinheit", "Gewicht", &EinheitenPopUp::SetzeGewicht},
    {"LeistungEinheit", "Leistung", &EinheitenPopUp::SetzeLeistung},
    {"AnzugEinheit", "Anzug", &EinheitenPopUp::SetzeAnzug},
    {"HoechstEinheit", "Hoechst", &EinheitenPopUp::SetzeGeschwindigkeit},
};

} // namespace

// While EingabeTesten is false, nothing is marked, so values filled in by code leave every group
// clean.
void ModellBearbeiten::SetzeDirty(bool &gruppe)
{
    if (m_z.EingabeTesten)
        gruppe = true;
}

void ModellBearbeiten::Testen()
{
    // Every check runs and its result is stored in the state flag. A field missing from the
    // register leaves its flag as it was.
    for (const Validiert &v : Felder)
        if (auto *feld = m_register->Hole<QLineEdit>(QString::fromLatin1(v.feld), v.index))
            v.flag(m_z) = Pruefe(v.test, feld);
}

bool ModellBearbeiten::AllesGueltig()
{
    // Only the stored flags are read here, with no re-testing, so Testen or a field handler must
    // run first for the result to be current.
    return std::all_of(std::begin(Felder), std::end(Felder), [this](const Validiert &v) { return v.flag(m_z); });
}

void ModellBearbeiten::DimOK()
{
    // The OK button gives up its default status while the fields are restyled and takes it back at
    // the end.
    m_ok->setDefault(false);
    m_ok->setEnabled(AllesGueltig());
    QString hinweis; // why the first refused date is refused
    for (const Validiert &v : Felder) {
        auto *feld = m_register->Hole<QLineEdit>(QString::fromLatin1(v.feld), v.index);
        if (!feld)
            continue;
        // A formula field that shows a formula gets formula styling regardless of its flag. Date
        // fields get date error styling, and all other fields get plain error colouring from their
        // flag.
        if (v.formel && FormelParser::IsFormel(feld->text())) {
            DialogHilfsroutinen::SetzeTextFormel(feld);
        } else if (v.test == Test::Datum) {
            // The first date field in table order that is reached here supplies the tooltip that
            // goes into the Hinweis label.
            DialogHilfsroutinen::SetzeDatumFehler(feld, v.flag(m_z));
            if (hinweis.isEmpty())
                hinweis = feld->toolTip();
        } else {
            DialogHilfsroutinen::SetzeTextFehler(feld, v.flag(m_z));
        }
    }
    if (auto *zeile = m_register->Hole<QLabel>(u"Hinweis"))
        zeile->setText(hinweis);
    m_ok->setDefault(true);
    // The step buttons follow: nothing invalid is stored by a step.
    if (m_z.Aendern)
        DimVorZurueck();
}

void ModellBearbeiten::DimInfo()
{
    // An Info button is enabled only when its pick list shows an entry past index 0.
    for (const auto &[knopf, pop] : InfoKnoepfe) {
        auto *info = m_register->Hole<QWidget>(QString::fromLatin1(knopf));
        auto *liste = m_register->Hole<QComboBox>(QString::fromLatin1(pop));
        if (info && liste)
            info->setEnabled(liste->currentIndex() > 0);
    }
}

// The address card of the value a pick list shows; makers, dealers,
// railways and suppliers with their address. Toggle buttons come back up.
void ModellBearbeiten::RegistriereInfo()
{
    for (const auto &[knopf, pop] : InfoKnoepfe) {
        const QString liste = QString::fromLatin1(pop);
        // Only these four lists open the card with address data; the other eight pass false.
        const bool adresse = liste == "Gesellschaft"_L1 || liste == "Hersteller"_L1 || liste == "Haendler"_L1
                             || liste == "Lieferant"_L1;
        m_register->SetzeHandler(QString::fromLatin1(knopf) + u"_Action"_s, [this, liste, adresse](EreignisDaten &d) {
            // The button is unchecked first, so a toggle button is not left down after the modal
            // card closes.
            static_cast<QAbstractButton *>(d.steuer)->setChecked(false);
            auto *auswahl = m_register->Hole<QComboBox>(liste);
            const QString id = auswahl ? auswahl->currentData().toString() : QString();
            // An empty data value, or a missing list, opens no card.
            if (id.isEmpty())
                return false;
            ZusatzInfo karte(this);
            karte.SetzeWerte(id, adresse);
            karte.exec();
            return false;
        });
    }
}

void ModellBearbeiten::SetzePopup(int index, QComboBox *pop)
{
    // Index 0 and out-of-range indices are ignored, so the current selection stays.
    if (pop && index > 0 && index < pop->count())
        pop->setCurrentIndex(index);
}

// Every control of the column table marks its change group when the user
// changes it; the validated fields are tested on every change.
void ModellBearbeiten::RegistriereFelder()
{
    for (const ModellSpalte &s : ModellSpalten()) {
        // Categories are left out because the cascade tracks its own changes.
        if (s.art == WertArt::Kategorie)
            continue;
        const QString name = QString::fromLatin1(s.steuer);
        const Gruppe gruppe = s.gruppe;
        // The event name depends on the kind: pick lists use "_Change", switches "_Action" and
        // everything else "_TextChange".
        const char *ereignis = s.art == WertArt::Auswahl ? "_Change" : s.art == WertArt::Schalter ? "_Action"
                                                                                                  : "_TextChange";
        const QString handler = name + QLatin1StringView(ereignis);
        if (s.art == WertArt::Auswahl)
            continue; // the pick lists' change handlers mark their group (RegistriereOeffnen)
        // Only the handler for index 1 or lower is registered; it serves every element of an
        // array, and d.index tells which element fired.
        if (s.index > 1)
            continue; // one handler serves an array
        m_register->SetzeHandler(handler, [this, gruppe](EreignisDaten &d) {
            // SetzeDirty checks EingabeTesten itself; the early return below only skips
            // re-testing.
            SetzeDirty(Gruppenflag(m_z, gruppe));
            if (!m_z.EingabeTesten)
                return false;
            // The control's name is matched case-insensitively against the table, and the event
            // index must equal the entry's index. For the Hoechst array, for example, the event
            // index 2 selects only the second Hoechst entry.
            const QString feldname = QString::fromLatin1(m_register->Daten(d.steuer)->name);
            for (const Validiert &v : Felder) {
                if (feldname.compare(QLatin1StringView(v.feld), Qt::CaseInsensitive) != 0 || v.index != d.index)
                    continue;
                auto *feld = static_cast<QLineEdit *>(d.steuer);
                v.flag(m_z) = Pruefe(v.test, feld);
                // A text set other than by leaving the field drops its formula.
                if (v.formel && !m_setztFormel && !feld->hasFocus())
                    v.formel(m_z)->clear();
                // DimOK runs after each match, so colours and the OK button follow every
                // keystroke.
                DimOK();
            }
            return false;
        });
    }
    // Formula handlers are registered once per field name; for Hoechst only the entry with index 1
    // passes the filter.
    for (const Validiert &v : Felder)
        if (v.formel && v.index <= 1)
            RegistriereFormel(v.feld);
    // When a date field loses focus, its separators are corrected through DatumTrennKorrekt, but
    // only while input is being tested.
    for (const char *datum : {"KaufDatum", "VerkaufsDatum", "Abnahme", "ZStellung", "Ausmusterung", "Verschrottung"})
        m_register->SetzeHandler(QString::fromLatin1(datum) + u"_LostFocus"_s, [this](EreignisDaten &d) {
            if (m_z.EingabeTesten) {
                auto *feld = static_cast<QLineEdit *>(d.steuer);
                feld->setText(StringUtils::DatumTrennKorrekt(feld->text()));
            }
            return false;
        });
    m_register->SetzeHandler(u"BetriebsNr_KeyDown"_s, [this](EreignisDaten &d) {
        // Every key in BetriebsNr marks the general group, before DialogBlaettern decides whether
        // the key turns the page.
        SetzeDirty(m_z.AllgemeinDirty);
        return DialogBlaettern(static_cast<QKeyEvent *>(d.qt)->key());
    });
    m_register->SetzeHandler(u"NotizFeld_SelChange"_s, [this](EreignisDaten &) {
        // Selection changes made while values are loaded neither mark the note nor refresh the
        // styles.
        if (!m_z.EingabeTesten)
            return false;
        SetzeDirty(m_z.NotizDirty);
        if (auto *stile = m_register->Hole<StyleContainer>(u"Stile"))
            stile->SetStyleInfo();
        return false;
    });
    for (const char *richtung : {"AnzahlArrows_Up", "AnzahlArrows_Down"}) {
        // The step is +1 for a name ending in "Up" and -1 for one ending in "Down".
        const int schritt = QByteArrayView(richtung).endsWith("Up") ? 1 : -1;
        m_register->SetzeHandler(QString::fromLatin1(richtung), [this, schritt](EreignisDaten &) {
            if (auto *anzahl = m_register->Hole<QLineEdit>(u"Anzahl")) {
                anzahl->setText(DialogHilfsroutinen::AnzahlSchritt(anzahl->text(), schritt));
                DialogHilfsroutinen::AllesSelektieren(anzahl);
            }
            return false;
        });
    }
    RegistriereKnoepfe();
}

// Leaving the field evaluates a formula into its value; entering it shows
// the formula again.
void ModellBearbeiten::RegistriereFormel(const char *name)
{
    const QString feldname = QString::fromLatin1(name);
    // The lookup uses the same case-insensitive name and index match as the change handler in
    // RegistriereFelder.
    auto eintrag = [feldname](int index) -> const Validiert * {
        for (const Validiert &v : Felder)
            if (feldname.compare(QLatin1StringView(v.feld), Qt::CaseInsensitive) == 0 && v.index == index)
                return &v;
        return nullptr;
    };
    m_register->SetzeHandler(feldname + u"_LostFocus"_s, [this, eintrag](EreignisDaten &d) {
        const Validiert *v = eintrag(d.index);
        auto *feld = static_cast<QLineEdit *>(d.steuer);
        if (!v)
            return false;
        // A plain value typed over the formula replaces it.
        if (!FormelParser::IsFormel(feld->text())) {
            v->formel(m_z)->clear();
            return false;
        }
        feld->setCursorPosition(0);
        *v->formel(m_z) = feld->text();
        QString fehler;
        // Amount fields are parsed with ParseFormelBetrag and all others with ParseFormelDouble.
        const QString wert = v->test == Test::Betrag ? FormelParser::ParseFormelBetrag(feld->text(), fehler)
                                                     : FormelParser::ParseFormelDouble(feld->text(), fehler);
        // m_setztFormel is set around setText, so the TextChange handler keeps the formula text it
        // would otherwise clear for a text set while the field lacks focus.
        m_setztFormel = true;
        // A parse error puts the resource error text into the field, so the Pruefe call below then
        // fails the field and OK is disabled.
        feld->setText(fehler.isEmpty() ? wert : Resourcen::ResFehler());
        m_setztFormel = false;
        v->flag(m_z) = Pruefe(v->test, feld);
        DimOK();
        return false;
    });
    m_register->SetzeHandler(feldname + u"_GotFocus"_s, [this, eintrag](EreignisDaten &d) {
        const Validiert *v = eintrag(d.index);
        // With no stored formula, the field keeps its value on entry.
        if (!v || v->formel(m_z)->isEmpty())
            return false;
        m_setztFormel = true;
        static_cast<QLineEdit *>(d.steuer)->setText(*v->formel(m_z));
        m_setztFormel = false;
        return false;
    });
}

// The calendar and the unit converter open beside their button and write
// into the field; the field's group counts as changed whatever they return.
void ModellBearbeiten::RegistriereHilfsfenster()
{
    for (const auto &[knopf, feld] : KalenderKnoepfe) {
        const QString feldname = QString::fromLatin1(feld);
        m_register->SetzeHandler(QString::fromLatin1(knopf) + u"_Action"_s, [this, feldname](EreignisDaten &d) {
            auto *datum = m_register->Hole<QLineEdit>(feldname);
            const int spalte = SpaltenNummer(feldname);
            if (!datum || spalte < 0)
                return false;
            // The group is marked before the pop-up opens, so cancelling the pop-up still counts
            // as a change.
            SetzeDirty(Gruppenflag(m_z, ModellSpalten()[size_t(spalte)].gruppe));
            // The button's top-left corner in screen coordinates places the pop-up beside it.
            const QPoint ort = static_cast<QWidget *>(d.steuer)->mapToGlobal(QPoint(0, 0));
            KalenderPopUp kalender(this);
            kalender.SetzeDatum(datum, ort.x(), ort.y());
            kalender.exec();
            kalender.LeseDatum(datum);
            return false;
        });
    }
    for (const EinheitKnopf &e : EinheitKnoepfe) {
        const QString feldname = QString::fromLatin1(e.feld);
        m_register->SetzeHandler(QString::fromLatin1(e.knopf) + u"_Action"_s, [this, feldname, e](EreignisDaten &d) {
            // d.index selects the Hoechst element, or is passed through unchanged for single
            // fields.
            auto *feld = m_register->Hole<QLineEdit>(feldname, d.index);
            const int spalte = SpaltenNummer(feldname, d.index);
            if (!feld || spalte < 0)
                return false;
            SetzeDirty(Gruppenflag(m_z, ModellSpalten()[size_t(spalte)].gruppe));
            auto *knopf = static_cast<QAbstractButton *>(d.steuer);
            const QPoint ort = knopf->mapToGlobal(QPoint(0, 0));
            EinheitenPopUp umrechner(this);
            (umrechner.*e.setze)(feld, ort.x(), ort.y(), knopf->text());
            umrechner.exec();
            umrechner.LeseWert(feld);
            return false;
        });
    }
}

void ModellBearbeiten::RegistriereKnoepfe()
{
    RegistriereHilfsfenster();
    RegistriereInfo();
    m_register->SetzeHandler(u"OK_Action"_s, [this](EreignisDaten &) {
        // A failed write keeps the window and the input.
        if (m_z.Aendern ? DBAenderung() : DBEinfuegen())
            close();
        return false;
    });
    m_register->SetzeHandler(u"Abbrechen_Action"_s, [this](EreignisDaten &) {
        close();
        return false;
    });
    m_register->SetzeHandler(u"VorButton_Action"_s, [this](EreignisDaten &) {
        WechselVor();
        return false;
    });
    m_register->SetzeHandler(u"RueckButton_Action"_s, [this](EreignisDaten &) {
        WechselZurueck();
        return false;
    });
    m_register->SetzeHandler(u"Auswahl_MouseDown"_s, [this](EreignisDaten &) {
        // The pick list drops OK's default status while the mouse is pressed on it, and
        // Auswahl_Change restores it.
        m_ok->setDefault(false);
        return false;
    });
    m_register->SetzeHandler(u"Auswahl_Change"_s, [this](EreignisDaten &) {
        m_ok->setDefault(true);
        return false;
    });
    // Every text field hands the page keys on; Backspace stays the field's.
    for (const Steuer &steuer : m_register->Steuerelemente()) {
        const QString name = QString::fromLatin1(steuer.daten->name);
        // Only text fields and text areas qualify. BetriebsNr has its own KeyDown handler, and
        // array elements after the first share that first element's handler.
        if ((steuer.daten->art != SteuerArt::Feld && steuer.daten->art != SteuerArt::TextBereich)
            || name.compare(u"BetriebsNr"_s, Qt::CaseInsensitive) == 0 || steuer.daten->index > 1)
            continue;
        // Ctrl+Up/Down steps a date by a day and the count by one.
        const int spalte = SpaltenNummer(name);
        // A control that is not in the column table is treated as plain text and gets only page
        // turning.
        const WertArt art = spalte >= 0 ? ModellSpalten()[size_t(spalte)].art : WertArt::Text;
        m_register->SetzeHandler(name + u"_KeyDown"_s, [this, art](EreignisDaten &d) {
            auto *taste = static_cast<QKeyEvent *>(d.qt);
            auto *feld = qobject_cast<QLineEdit *>(d.steuer);
            // Returning true consumes the key once the date or count has been changed, so it is
            // neither used for turning pages nor handled by the field.
            if (feld && art == WertArt::Datum
                && DialogHilfsroutinen::AendereDatum(taste->key(), taste->modifiers(), feld))
                return true;
            if (feld && art == WertArt::Anzahl
                && DialogHilfsroutinen::AendereAnzahl(taste->key(), taste->modifiers(), feld))
                return true;
            return DialogBlaettern(taste->key());
        });
    }
}
