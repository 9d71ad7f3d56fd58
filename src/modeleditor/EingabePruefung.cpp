// Input checks and change tracking of the model editor: which group each
// control marks, the tests of the 24 validated fields with their colours and
// the OK button, formulas in money and number fields, the pick lists, the
// Info buttons, the calendar and the unit converter.
#include "EingabePruefung.h"

#include "core/FormelParser.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "refdata/ZusatzInfo.h"
#include "widgets/StyleContainer.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/EinheitenPopUp.h"
#include "widgets/KalenderPopUp.h"
#include "widgets/PopMenues.h"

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

enum class Test : quint8 { Zahl, Anzahl, Jahr, Betrag, Datum };

using Z = PruefZustand;

// A validated field: its test, its flag and, for a formula field, its formula text.
struct Validiert {
    const char *feld;
    int index;
    Test test;
    bool &(*flag)(Z &);
    QString *(*formel)(Z &);
};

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
        gut = gut && BetragImBereich(feld->text());
        break;
    case Test::Datum:
        DialogHilfsroutinen::DatumTesten(feld, gut);
        break;
    }
    return gut;
}

struct PopupArt {
    const char *name;
    VorgabeArt art;
};
constexpr PopupArt PopupArten[] = {
    {"Achsfolge", VorgabeArt::Achsfolge},     {"Gesellschaft", VorgabeArt::Gesellschaft},
    {"Tender", VorgabeArt::Tender},           {"Hersteller", VorgabeArt::Hersteller},
    {"Epoche", VorgabeArt::Epoche},           {"Ort", VorgabeArt::Ort},
    {"Bewertung", VorgabeArt::Bewertung},     {"Decoder", VorgabeArt::Decoder},
    {"Lackierung", VorgabeArt::Lackierung},   {"Haendler", VorgabeArt::Haendler},
    {"Lieferant", VorgabeArt::Lieferant},     {"GleisSystem", VorgabeArt::Gleissystem},
    {"StromSystem", VorgabeArt::Stromsystem}, {"HoechstArt", VorgabeArt::Geschwindigkeit},
};

// The last row of a pick list that has values opens the default-value editor.
bool IstVerwaltungsZeile(const QComboBox *liste, int zeile)
{
    return zeile == liste->count() - 1 && liste->count() > 2;
}

// The twelve Info buttons and their pick lists.
constexpr std::pair<const char *, const char *> InfoKnoepfe[] = {
    {"AchsfolgeInfo", "Achsfolge"},     {"GesellschaftInfo", "Gesellschaft"}, {"TenderInfo", "Tender"},
    {"HerstellerInfo", "Hersteller"},   {"EpocheInfo", "Epoche"},             {"OrtInfo", "Ort"},
    {"BewertungInfo", "Bewertung"},     {"DecoderInfo", "Decoder"},           {"GleisSystemInfo", "GleisSystem"},
    {"LackierungInfo", "Lackierung"},   {"HaendlerInfo", "Haendler"},         {"Lieferantinfo", "Lieferant"},
};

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
    const char *knopf;
    const char *feld;
    void (EinheitenPopUp::*setze)(const QLineEdit *, int, int, const QString &);
};
constexpr EinheitKnopf EinheitKnoepfe[] = {
    {"LaengeEinheit", "Laenge", &EinheitenPopUp::SetzeLaenge},
    {"LuepEinheit", "Luep", &EinheitenPopUp::SetzeLaenge},
    {"GewichtEinheit", "Gewicht", &EinheitenPopUp::SetzeGewicht},
    {"LeistungEinheit", "Leistung", &EinheitenPopUp::SetzeLeistung},
    {"AnzugEinheit", "Anzug", &EinheitenPopUp::SetzeAnzug},
    {"HoechstEinheit", "Hoechst", &EinheitenPopUp::SetzeGeschwindigkeit},
};

} // namespace

EingabePruefung::EingabePruefung(Zugang zugang)
    : m_zugang(std::move(zugang))
{
    RegistrierePopups();
    RegistriereFelder();
}

void EingabePruefung::SetzeDirty(bool &gruppe)
{
    if (m_z.EingabeTesten)
        gruppe = true;
}

void EingabePruefung::SetzeDirty(Gruppe gruppe)
{
    SetzeDirty(Gruppenflag(m_z, gruppe));
}

bool EingabePruefung::IstGeaendert() const
{
    return m_z.AllgemeinDirty || m_z.ModellDirty || m_z.OriginalDirty || m_z.NotizDirty;
}

void EingabePruefung::SetzeUnveraendert()
{
    m_z.AllgemeinDirty = m_z.ModellDirty = m_z.OriginalDirty = m_z.NotizDirty = false;
}

void EingabePruefung::SetzeGueltig()
{
    for (bool *gueltig : m_z.Gueltigkeiten())
        *gueltig = true;
    for (size_t i = 1; i < m_z.HoechstOK.size(); ++i) {
        m_z.HoechstOK[i] = true;
        m_z.HoechstFormel[i].clear();
    }
    for (QString *formel : m_z.Formeln())
        formel->clear();
}

// A formula belongs to the value it computed, never to another model's.
void EingabePruefung::LoescheFormeln()
{
    for (QString *formel : m_z.Formeln())
        formel->clear();
    for (QString &formel : m_z.HoechstFormel)
        formel.clear();
}

void EingabePruefung::Testen()
{
    for (const Validiert &v : Felder)
        if (auto *feld = m_zugang.Hole<QLineEdit>(QString::fromLatin1(v.feld), v.index))
            v.flag(m_z) = Pruefe(v.test, feld);
}

bool EingabePruefung::AllesGueltig()
{
    return std::all_of(std::begin(Felder), std::end(Felder), [this](const Validiert &v) { return v.flag(m_z); });
}

void EingabePruefung::DimOK()
{
    auto *ok = m_zugang.Hole<QPushButton>(u"OK");
    ok->setDefault(false);
    ok->setEnabled(AllesGueltig());
    QString hinweis; // why the first refused date is refused
    for (const Validiert &v : Felder) {
        auto *feld = m_zugang.Hole<QLineEdit>(QString::fromLatin1(v.feld), v.index);
        if (!feld)
            continue;
        if (v.formel && FormelParser::IsFormel(feld->text())) {
            DialogHilfsroutinen::SetzeTextFormel(feld);
        } else if (v.test == Test::Datum) {
            DialogHilfsroutinen::SetzeDatumFehler(feld, v.flag(m_z));
            if (hinweis.isEmpty())
                hinweis = feld->toolTip();
        } else {
            DialogHilfsroutinen::SetzeTextFehler(feld, v.flag(m_z));
        }
    }
    if (auto *zeile = m_zugang.Hole<QLabel>(u"Hinweis"))
        zeile->setText(hinweis);
    ok->setDefault(true);
    // The step buttons follow: nothing invalid is stored by a step.
    m_zugang.okGesetzt();
}

void EingabePruefung::DimInfo()
{
    for (const auto &[knopf, pop] : InfoKnoepfe) {
        auto *info = m_zugang.Hole<QWidget>(QString::fromLatin1(knopf));
        auto *liste = m_zugang.Hole<QComboBox>(QString::fromLatin1(pop));
        if (info && liste)
            info->setEnabled(liste->currentIndex() > 0);
    }
}

// The address card of the value a pick list shows; makers, dealers,
// railways and suppliers with their address. Toggle buttons come back up.
void EingabePruefung::RegistriereInfo()
{
    for (const auto &[knopf, pop] : InfoKnoepfe) {
        const QString liste = QString::fromLatin1(pop);
        const bool adresse = liste == "Gesellschaft"_L1 || liste == "Hersteller"_L1 || liste == "Haendler"_L1
                             || liste == "Lieferant"_L1;
        m_zugang.setzeHandler(QString::fromLatin1(knopf) + u"_Action"_s, [this, liste, adresse](EreignisDaten &d) {
            static_cast<QAbstractButton *>(d.steuer)->setChecked(false);
            auto *auswahl = m_zugang.Hole<QComboBox>(liste);
            const QString id = auswahl ? auswahl->currentData().toString() : QString();
            if (id.isEmpty())
                return false;
            ZusatzInfo karte(m_zugang.fenster);
            karte.SetzeWerte(id, adresse);
            karte.exec();
            return false;
        });
    }
}

void EingabePruefung::SetzePopup(int index, QComboBox *pop)
{
    if (pop && index > 0 && index < pop->count())
        pop->setCurrentIndex(index);
}

// Each pick list is built with its default values when the window opens and
// marks its group when the user picks another value.
void EingabePruefung::RegistrierePopups()
{
    for (const PopupArt &pop : PopupArten) {
        const QString name = QString::fromLatin1(pop.name);
        const int spalte = SpaltenNummer(name, pop.art == VorgabeArt::Geschwindigkeit ? 1 : -1);
        const Gruppe gruppe = spalte >= 0 ? ModellSpalten()[size_t(spalte)].gruppe : Gruppe::Original;
        m_zugang.setzeHandler(name + u"_Open"_s, [this, art = pop.art, gruppe](EreignisDaten &d) {
            auto *liste = static_cast<QComboBox *>(d.steuer);
            PopMenues::ErstellePop(liste, art, true, true);
            // Only the user's choice of the last row opens the default-value editor.
            QObject::connect(liste, &QComboBox::activated, m_zugang.fenster, [this, liste, art, gruppe](int zeile) {
                if (IstVerwaltungsZeile(liste, zeile))
                    VerwalteVorgaben(liste, art, gruppe);
            });
            return false;
        });
        m_zugang.setzeHandler(name + u"_Change"_s, [this, gruppe](EreignisDaten &d) {
            auto *liste = static_cast<QComboBox *>(d.steuer);
            const int zeile = liste->currentIndex();
            // The administer row changes nothing by itself: its end decides.
            if (IstVerwaltungsZeile(liste, zeile))
                return false;
            // The row to go back to when the default values were administered,
            // also after a load.
            if (zeile >= 0 && zeile < liste->count() - 2)
                m_popZeile.insert(liste, zeile);
            if (!m_z.EingabeTesten)
                return false;
            SetzeDirty(gruppe);
            DimInfo();
            return false;
        });
    }
}

// The default-value editor of the list's kind; afterwards the list shows the
// value edited last, else the value shown before (found by its ID, as the
// editor may have added values before it), and never its last rows. The
// model counts as changed only when the list now shows another value.
void EingabePruefung::VerwalteVorgaben(QComboBox *liste, VorgabeArt art, Gruppe gruppe)
{
    const int vorher = m_popZeile.value(liste, 0);
    const QString wertVorher = liste->itemData(vorher).toString();
    const bool testen = m_z.EingabeTesten;
    m_z.EingabeTesten = false;
    QString neu;
    if (PopMenues::CheckVorgabeBearbeiten(liste, PopMenues::ArtAnzeigeName(art), PopMenues::ArtSchluessel(art), neu)) {
        PopMenues::ErstellePop(liste, art, true, true);
        PopMenues::SetzeNeuWert(liste, neu);
    }
    const int zeile = liste->currentIndex();
    const bool neuGezeigt = !neu.isEmpty() && liste->currentText().compare(neu, Qt::CaseInsensitive) == 0;
    if ((!neuGezeigt || zeile >= liste->count() - 2) && !PopMenues::SetzeVorgabeWennVorhanden(liste, wertVorher))
        liste->setCurrentIndex(vorher >= 0 && vorher < liste->count() - 2 ? vorher : 0);
    m_z.EingabeTesten = testen;
    if (liste->currentIndex() >= 0)
        m_popZeile.insert(liste, liste->currentIndex());
    if (liste->itemData(liste->currentIndex()).toString() != wertVorher)
        SetzeDirty(gruppe);
    DimInfo();
}

// Every control of the column table marks its change group when the user
// changes it; the validated fields are tested on every change.
void EingabePruefung::RegistriereFelder()
{
    for (const ModellSpalte &s : ModellSpalten()) {
        if (s.art == WertArt::Kategorie)
            continue;
        const QString name = QString::fromLatin1(s.steuer);
        const Gruppe gruppe = s.gruppe;
        const char *ereignis = s.art == WertArt::Auswahl ? "_Change" : s.art == WertArt::Schalter ? "_Action"
                                                                                                  : "_TextChange";
        const QString handler = name + QLatin1StringView(ereignis);
        if (s.art == WertArt::Auswahl)
            continue; // the pick lists' change handlers mark their group (RegistriereOeffnen)
        if (s.index > 1)
            continue; // one handler serves an array
        m_zugang.setzeHandler(handler, [this, name, gruppe](EreignisDaten &d) {
            SetzeDirty(Gruppenflag(m_z, gruppe));
            if (!m_z.EingabeTesten)
                return false;
            for (const Validiert &v : Felder) {
                if (name.compare(QLatin1StringView(v.feld), Qt::CaseInsensitive) != 0 || v.index != d.index)
                    continue;
                auto *feld = static_cast<QLineEdit *>(d.steuer);
                v.flag(m_z) = Pruefe(v.test, feld);
                // A text set other than by leaving the field drops its formula.
                if (v.formel && !m_setztFormel && !feld->hasFocus())
                    v.formel(m_z)->clear();
                DimOK();
            }
            return false;
        });
    }
    for (const Validiert &v : Felder)
        if (v.formel && v.index <= 1)
            RegistriereFormel(v.feld);
    for (const char *datum : {"KaufDatum", "VerkaufsDatum", "Abnahme", "ZStellung", "Ausmusterung", "Verschrottung"})
        m_zugang.setzeHandler(QString::fromLatin1(datum) + u"_LostFocus"_s, [this](EreignisDaten &d) {
            if (m_z.EingabeTesten) {
                auto *feld = static_cast<QLineEdit *>(d.steuer);
                feld->setText(StringUtils::DatumTrennKorrekt(feld->text()));
            }
            return false;
        });
    m_zugang.setzeHandler(u"BetriebsNr_KeyDown"_s, [this](EreignisDaten &d) {
        SetzeDirty(m_z.AllgemeinDirty);
        return m_zugang.blaettern(static_cast<QKeyEvent *>(d.qt)->key());
    });
    m_zugang.setzeHandler(u"NotizFeld_SelChange"_s, [this](EreignisDaten &) {
        if (!m_z.EingabeTesten)
            return false;
        SetzeDirty(m_z.NotizDirty);
        if (auto *stile = m_zugang.Hole<StyleContainer>(u"Stile"))
            stile->SetStyleInfo();
        return false;
    });
    for (const char *richtung : {"AnzahlArrows_Up", "AnzahlArrows_Down"}) {
        const int schritt = QByteArrayView(richtung).endsWith("Up") ? 1 : -1;
        m_zugang.setzeHandler(QString::fromLatin1(richtung), [this, schritt](EreignisDaten &) {
            if (auto *anzahl = m_zugang.Hole<QLineEdit>(u"Anzahl")) {
                anzahl->setText(DialogHilfsroutinen::AnzahlSchritt(anzahl->text(), schritt));
                DialogHilfsroutinen::AllesSelektieren(anzahl);
            }
            return false;
        });
    }
    RegistriereHilfsfenster();
    RegistriereInfo();
}

// Leaving the field evaluates a formula into its value; entering it shows
// the formula again.
void EingabePruefung::RegistriereFormel(const char *name)
{
    const QString feldname = QString::fromLatin1(name);
    auto eintrag = [feldname](int index) -> const Validiert * {
        for (const Validiert &v : Felder)
            if (feldname.compare(QLatin1StringView(v.feld), Qt::CaseInsensitive) == 0 && v.index == index)
                return &v;
        return nullptr;
    };
    m_zugang.setzeHandler(feldname + u"_LostFocus"_s, [this, eintrag](EreignisDaten &d) {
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
        const QString wert = v->test == Test::Betrag ? FormelParser::ParseFormelBetrag(feld->text(), fehler)
                                                     : FormelParser::ParseFormelDouble(feld->text(), fehler);
        m_setztFormel = true;
        feld->setText(fehler.isEmpty() ? wert : Resourcen::ResFehler());
        m_setztFormel = false;
        v->flag(m_z) = Pruefe(v->test, feld);
        DimOK();
        return false;
    });
    m_zugang.setzeHandler(feldname + u"_GotFocus"_s, [this, eintrag](EreignisDaten &d) {
        const Validiert *v = eintrag(d.index);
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
void EingabePruefung::RegistriereHilfsfenster()
{
    for (const auto &[knopf, feld] : KalenderKnoepfe) {
        const QString feldname = QString::fromLatin1(feld);
        m_zugang.setzeHandler(QString::fromLatin1(knopf) + u"_Action"_s, [this, feldname](EreignisDaten &d) {
            auto *datum = m_zugang.Hole<QLineEdit>(feldname);
            const int spalte = SpaltenNummer(feldname);
            if (!datum || spalte < 0)
                return false;
            SetzeDirty(Gruppenflag(m_z, ModellSpalten()[size_t(spalte)].gruppe));
            const QPoint ort = static_cast<QWidget *>(d.steuer)->mapToGlobal(QPoint(0, 0));
            KalenderPopUp kalender(m_zugang.fenster);
            kalender.SetzeDatum(datum, ort.x(), ort.y());
            kalender.exec();
            kalender.LeseDatum(datum);
            return false;
        });
    }
    for (const EinheitKnopf &e : EinheitKnoepfe) {
        const QString feldname = QString::fromLatin1(e.feld);
        m_zugang.setzeHandler(QString::fromLatin1(e.knopf) + u"_Action"_s, [this, feldname, e](EreignisDaten &d) {
            auto *feld = m_zugang.Hole<QLineEdit>(feldname, d.index);
            const int spalte = SpaltenNummer(feldname, d.index);
            if (!feld || spalte < 0)
                return false;
            SetzeDirty(Gruppenflag(m_z, ModellSpalten()[size_t(spalte)].gruppe));
            auto *knopf = static_cast<QAbstractButton *>(d.steuer);
            const QPoint ort = knopf->mapToGlobal(QPoint(0, 0));
            EinheitenPopUp umrechner(m_zugang.fenster);
            (umrechner.*e.setze)(feld, ort.x(), ort.y(), knopf->text());
            umrechner.exec();
            umrechner.LeseWert(feld);
            return false;
        });
    }
}
