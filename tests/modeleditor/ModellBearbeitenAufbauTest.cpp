// The model editor as it is built: its controls in creation order, pages and
// tab numbers, lookup by name, the single instance, the states after the
// Open events, limits, anchors on resize and the tab order.
#include "ModellEditorFixture.h"

#include "DialogPruefung.h"
#include "db/Voreinstellungen.h"
#include "modeleditor/SteuerTabelle.h"
#include "widgets/CopyListe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <map>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;

namespace {

class ModellBearbeitenAufbauTest : public ModellEditorFixture
{
protected:
    // The controls Tab reaches from the first one on, as many as expected.
    static QStringList TabKette(ModellBearbeiten *f, QWidget *erstes, qsizetype anzahl)
    {
        // Widgets in the focus chain that are not registered controls are skipped.
        QSet<const QObject *> steuer;
        for (const Steuer &s : f->Register().Steuerelemente())
            steuer.insert(s.objekt);
        QStringList kette{Name(erstes)};
        // The walk ends after anzahl names or on coming round to erstes, so a chain that closes
        // early gives a shorter list and fails the comparison.
        for (QWidget *w = erstes->nextInFocusChain(); w && w != erstes && kette.size() < anzahl;
             w = w->nextInFocusChain()) {
            // isVisibleTo(f) drops controls on tab pages that are not current, which is why the
            // tests choose a page before each chain.
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(f) && w->isEnabled() && steuer.contains(w))
                kette.append(Name(w));
        }
        return kette;
    }
};

TEST_F(ModellBearbeitenAufbauTest, BuildsItsControlsInTheSevenStepsOnTheirPages)
{
    // Editor() gives the window built but not shown.
    ModellBearbeiten *f = Editor();
    EXPECT_FALSE(f->isVisible());
    const auto &steuer = f->Register().Steuerelemente();
    ASSERT_EQ(steuer.size(), 192u);
    // The first and last control of each creation step.
    const std::vector<std::pair<size_t, const char *>> grenzen = {
        {0, "KategorieText"}, {29, "Ort"},         {30, "OrtInfo"},    {59, "NEMSchacht"},
        {60, "HaendlerText"}, {89, "FunkListe"},   {90, "FunkEinfuegen"}, {119, "LuepText"},
        {120, "Luep"},        {149, "LebenAendern"}, {150, "LebenLoeschen"}, {179, "AnzahlText"},
        {180, "KaufDatumText"}, {189, "WarteCursorTimer"}, {190, "BildSocket"}};
    // The bounds give steps of 30 controls from 0 to 179, then 180 to 189 and 190 to 191: 6 × 30 +
    // 10 + 2 = 192, seven steps in all.
    for (const auto &[nummer, name] : grenzen)
        EXPECT_STREQ(steuer[nummer].daten->name, name) << nummer;

    // Controls per page and tab numbers from 0 without gaps on each.
    std::map<int, std::vector<int>> tabs;
    for (const Steuer &s : steuer)
        tabs[s.daten->seite].push_back(s.daten->tab);
    // The counts add up to 192, so every control lies on one of pages -1 to 6; pages 1 to 6 are
    // the six tabs, while pages 0 and -1 both sit on the central widget, as checked below.
    const std::map<int, size_t> anzahl = {{-1, 2}, {0, 25}, {1, 78}, {2, 6}, {3, 65}, {4, 6}, {5, 2}, {6, 8}};
    for (const auto &[seite, n] : anzahl) {
        ASSERT_EQ(tabs[seite].size(), n) << "page " << seite;
        // Controls on page -1 have no tab numbers checked.
        if (seite < 0)
            continue;
        // After sorting, position t must hold t, which rules out gaps and duplicate numbers on the
        // page.
        std::sort(tabs[seite].begin(), tabs[seite].end());
        for (size_t t = 0; t < n; ++t)
            EXPECT_EQ(tabs[seite][t], int(t)) << "page " << seite;
    }
    // A page's controls are children of its page of the tab panel, the others of the window.
    for (const Steuer &s : steuer) {
        // Controls that are not widgets, such as WarteCursorTimer, are skipped.
        auto *w = qobject_cast<QWidget *>(s.objekt);
        if (!w)
            continue;
        // A page number from 1 up maps to tab index seite - 1.
        QWidget *eltern = s.daten->seite >= 1 ? f->Auswahl()->widget(s.daten->seite - 1) : f->centralWidget();
        EXPECT_EQ(w->parentWidget(), eltern) << s.daten->name;
    }
    EXPECT_EQ(f->Auswahl()->count(), 6);
    const QStringList titel = {u"Model"_s, u"Functions"_s, u"Original"_s, u"Marshaling"_s, u"Notice"_s, u"Documents"_s};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f->Auswahl()->tabText(i), titel[i]);
    EXPECT_EQ(f->Auswahl()->currentIndex(), 0);

    // As laid out: the designed widths of the first columns, the rest of the width (less 15) shared by the others.
    const std::vector<std::pair<const char16_t *, QList<int>>> breiten = {
        {u"HistListe", {120, 80, 200, 471}}, {u"ZugListe", {120, 200, 275, 276}},
        {u"DokuListe", {120, 200, 551}},     {u"LebenListe", {124, 124, 124, 124, 124, 124, 127}}};
    // Worked sums: HistListe 120 + 80 + 200 + 471 = 871, that is 886 less 15; ZugListe shares 871
    // − 320 = 551 as 275 and 276, and LebenListe splits 871 over seven as six times 124 and 127,
    // so the pixels left over go to the last column.
    for (const auto &[name, soll] : breiten) {
        auto *liste = f->Register().Hole<QTableView>(name);
        ASSERT_EQ(liste->model()->columnCount(), soll.size());
        for (int c = 0; c < soll.size(); ++c)
            EXPECT_EQ(liste->columnWidth(c), soll[c]) << QString::fromUtf16(name).toStdString() << c;
    }
}

TEST_F(ModellBearbeitenAufbauTest, FindsControlsByNameIgnoringCaseAndArrayMembersByIndex)
{
    ModellBearbeiten *f = Editor();
    // Member 2 of BildAuswahl shows "3", member 0 "1" and member 3 "4"; LieferantInfo is found
    // under both spellings.
    const std::vector<std::tuple<QString, int, QString>> faelle = {
        {u"Bildauswahl"_s, 2, u"3"_s},        {u"BILDAUSWAHL"_s, 0, u"1"_s},
        {u"bildAuswahl"_s, 3, u"4"_s},        {u"Lieferantinfo"_s, -1, u"I"_s},
        {u"LieferantInfo"_s, -1, u"I"_s},     {u"HoechstEinheit"_s, 3, u"km/h"_s},
    };
    // Name lookup ignores case in any position; the index picks a member of an array control, and
    // Index gives that index back, -1 for a control that is not an array.
    for (const auto &[name, index, text] : faelle) {
        auto *knopf = f->Register().Hole<QToolButton>(name, index);
        ASSERT_NE(knopf, nullptr) << name.toStdString() << index;
        EXPECT_EQ(knopf->text(), text) << name.toStdString();
        EXPECT_EQ(f->Register().Index(knopf), index);
    }
    // Spelled with a capital P here and a small one in the Open events test.
    EXPECT_NE(f->Register().Hole<QLabel>(u"VerkaufsPreisWaehrung"), nullptr);
    EXPECT_NE(f->Register().Hole<QLineEdit>(u"hoechst", 2), nullptr);
    // An array is reached only through a member that exists.
    for (const auto &[name, index] : std::vector<std::pair<QString, int>>{
             {u"Kategorie"_s, -1}, {u"Kategorie"_s, 0}, {u"Hoechst"_s, 4}, {u"Baureihe"_s, 1}, {u"Nichts"_s, -1}})
        EXPECT_EQ(f->Register().Steuerelement(name, index), nullptr) << name.toStdString() << index;
    // Hole also finds controls that are not widgets.
    EXPECT_NE(f->Register().Hole<QTimer>(u"WarteCursorTimer"), nullptr);
}

TEST_F(ModellBearbeitenAufbauTest, OneWindowWhileItExistsAndAFreshOneAfterClosing)
{
    ModellBearbeiten *erstes = Editor();
    EXPECT_EQ(Editor(), erstes);
    EXPECT_EQ(ModellBearbeiten::Offen(), erstes);
    // Changes that a fresh window must not inherit: list index, a dirty flag, a picture in slot 2,
    // the third picture button chosen, and change mode.
    erstes->Zustand().ListIndex = 7;
    erstes->Pruefung().Zustand().ModellDirty = true;
    erstes->Bilder().SetzeBild(2, QImage(4, 4, QImage::Format_RGB32), QString());
    erstes->Register().Hole<QToolButton>(u"BildAuswahl", 2)->click();
    erstes->SetzeAendern(u"M1"_s, 3);
    QPointer<ModellBearbeiten> alt = erstes;
    // Schliesse destroys the window: the QPointer is cleared and Offen() no longer returns it.
    Schliesse(erstes);
    EXPECT_TRUE(alt.isNull());
    EXPECT_EQ(ModellBearbeiten::Offen(), nullptr);

    // The next Editor() builds a new window in insert mode; title, OK text and the first picture
    // button show that SetzeAendern and the click did not carry over.
    ModellBearbeiten *neu = Editor();
    const ModellBearbeitenZustand &z = neu->Zustand();
    const PruefZustand &p = neu->Pruefung().Zustand();
    EXPECT_EQ(z.ListIndex, 0);
    EXPECT_FALSE(p.ModellDirty || z.Aendern || p.AllgemeinDirty || p.OriginalDirty || p.NotizDirty);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(neu->Bilder().Bild(i).isNull() && !neu->Bilder().Geaendert(i) && neu->Bilder().Pfad(i).isEmpty());
    EXPECT_EQ(neu->windowTitle(), u"Insert Train"_s);
    EXPECT_EQ(neu->OK()->text(), u"Insert"_s);
    EXPECT_TRUE(neu->Register().Hole<QToolButton>(u"BildAuswahl", 0)->isChecked());
}

TEST_F(ModellBearbeitenAufbauTest, TheOpenEventsSetFlagsUnitsCurrenciesAndPickLists)
{
    // Neu(false) builds without the Open events, so the states before and after Oeffne can be
    // compared on the same window.
    ModellBearbeiten *f = ModellBearbeitenBau::Neu(false);
    PruefZustand &z = f->Pruefung().Zustand();
    for (bool *gueltig : z.Gueltigkeiten())
        EXPECT_FALSE(*gueltig);
    EXPECT_EQ(z.HoechstOK, (std::array<bool, 4>{}));
    // Before opening, buttons and labels show their laid-out texts, here mm and EUR, and the pick
    // lists are empty.
    EXPECT_EQ(f->Register().Hole<QToolButton>(u"GewichtEinheit")->text(), u"mm"_s);
    EXPECT_EQ(f->Register().Hole<QLabel>(u"KaufPreisWaehrung")->text(), u"EUR"_s);
    for (int ebene = 1; ebene <= 5; ++ebene)
        EXPECT_EQ(f->Register().Hole<QComboBox>(u"Kategorie", ebene)->count(), 0);
    EXPECT_EQ(f->Register().Hole<QComboBox>(u"Haendler")->count(), 0);
    // As laid out two information buttons take the focus; opening makes every bevel button refuse it.
    EXPECT_TRUE(f->Register().Hole<QWidget>(u"TenderInfo")->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(f->Register().Hole<QWidget>(u"AchsfolgeInfo")->focusPolicy() & Qt::TabFocus);

    ModellBearbeitenBau::Oeffne(f);
    for (const char16_t *name : {u"TenderInfo", u"HerstellerInfo"})
        EXPECT_EQ(f->Register().Hole<QWidget>(name)->focusPolicy(), Qt::NoFocus);
    for (bool *gueltig : z.Gueltigkeiten())
        EXPECT_TRUE(*gueltig);
    // Oeffne sets all validity flags and the last three HoechstOK entries; entry 0 stays false.
    EXPECT_EQ(z.HoechstOK, (std::array<bool, 4>{false, true, true, true}));
    EXPECT_FALSE(z.EingabeTesten);
    const std::vector<std::pair<std::pair<const char16_t *, int>, QString>> einheiten = {
        {{u"LaengeEinheit", -1}, u"mm"_s}, {{u"GewichtEinheit", -1}, u"t"_s},   {{u"LeistungEinheit", -1}, u"kW"_s},
        {{u"LuepEinheit", -1}, u"m"_s},    {{u"AnzugEinheit", -1}, u"Nm"_s},    {{u"HoechstEinheit", 1}, u"km/h"_s},
        {{u"HoechstEinheit", 2}, u"km/h"_s}, {{u"HoechstEinheit", 3}, u"km/h"_s}};
    for (const auto &[steuer, text] : einheiten) {
        auto *knopf = f->Register().Hole<QToolButton>(steuer.first, steuer.second);
        EXPECT_EQ(knopf->text(), text) << QString::fromUtf16(steuer.first).toStdString();
        EXPECT_TRUE(knopf->isEnabled());
    }
    // Opening writes the currency as Eur, unlike the laid-out EUR.
    for (const char16_t *name : {u"KatalogPreisWaehrung", u"KaufPreisWaehrung", u"AktuellerWertWaehrung",
                                 u"VerkaufspreisWaehrung"})
        EXPECT_EQ(f->Register().Hole<QLabel>(name)->text(), u"Eur"_s);
    // A pick list: empty row, the kind's values with their IDs, separator, the administer row.
    for (const char16_t *name : {u"Haendler", u"Decoder", u"StromSystem"}) {
        auto *pop = f->Register().Hole<QComboBox>(name);
        // With no values for a kind the list still holds 3 rows: the empty row, the separator and
        // the administer row.
        ASSERT_GE(pop->count(), 3);
        EXPECT_EQ(pop->itemText(0), QString());
        EXPECT_EQ(pop->itemText(pop->count() - 1), u"Administer default values"_s);
        EXPECT_EQ(pop->currentIndex(), 0);
    }
    auto *haendler = f->Register().Hole<QComboBox>(u"Haendler");
    // Rows carry their ID as item data; findData on V1 gives the row shown as AAA Händler.
    EXPECT_EQ(haendler->itemText(haendler->findData(u"V1"_s)), u"AAA Händler"_s);
    auto *geschwindigkeit = f->Register().Hole<QComboBox>(u"HoechstArt", 2);
    EXPECT_EQ(geschwindigkeit->count(), f->Register().Hole<QComboBox>(u"HoechstArt", 1)->count());
    EXPECT_EQ(geschwindigkeit->itemText(geschwindigkeit->count() - 1), u"Administer default values"_s);
    // Level 1 lists the top of the tree with its first row chosen, each level
    // below the children of the row chosen above, then a separator and "Change";
    // a level without children is empty and off.
    QString mutter = u"Top"_s;
    // mutter starts at Top; each level reads its expected rows from the Kategorien table for that
    // level and parent, ordered by Wert.
    for (int ebene = 1; ebene <= 5; ++ebene) {
        auto *pop = f->Register().Hole<QComboBox>(u"Kategorie", ebene);
        QStringList soll;
        for (const QVariantList &zeile :
             DbTest::Zeilen(db(), u"select Wert from Kategorien where Ebene = ? and MotherNummer = ? order by Wert"_s,
                            {ebene, mutter}))
            soll.append(zeile[0].toString());
        QStringList ist;
        // i + 2 < count leaves out the separator and the Change row at the end.
        for (int i = 0; i + 2 < pop->count(); ++i)
            ist.append(pop->itemText(i));
        EXPECT_EQ(ist, soll) << ebene;
        EXPECT_EQ(pop->isEnabled(), !soll.isEmpty()) << ebene;
        EXPECT_EQ(pop->count(), soll.isEmpty() ? 0 : soll.size() + 2) << ebene;
        // The loop stops at the first empty level, so the levels below it are not checked.
        if (soll.isEmpty())
            break;
        EXPECT_EQ(pop->currentIndex(), 0);
        EXPECT_EQ(pop->itemText(pop->count() - 1), u"Change"_s);
        // The chosen row's item data is the parent key for the next level's query.
        mutter = pop->currentData().toString();
    }
}

TEST_F(ModellBearbeitenAufbauTest, ThePreferencesGiveUnitsCurrencyAndSerialDigits)
{
    // The preferences are set before Editor() builds the window, which takes them over as it is
    // built.
    GlobaleDaten::VorEin->SetAnzugEinheit(u"kN"_s);
    GlobaleDaten::VorEin->SetGewichtEinheit(u"kg"_s);
    GlobaleDaten::VorEin->SetWaehrungVor(u"CHF"_s);
    GlobaleDaten::VorEin->SetAutoSeriennummer(true);
    ModellBearbeiten *f = Editor();
    EXPECT_EQ(f->Register().Hole<QToolButton>(u"AnzugEinheit")->text(), u"kN"_s);
    // kN is not a unit the converter knows, as the tractive effort test shows, so that button is
    // off while LuepEinheit stays on.
    EXPECT_FALSE(f->Register().Hole<QToolButton>(u"AnzugEinheit")->isEnabled());
    EXPECT_TRUE(f->Register().Hole<QToolButton>(u"LuepEinheit")->isEnabled());
    EXPECT_EQ(f->Register().Hole<QToolButton>(u"GewichtEinheit")->text(), u"kg"_s);
    EXPECT_EQ(f->Register().Hole<QLabel>(u"AktuellerWertWaehrung")->text(), u"CHF"_s);
    auto *serie = f->Register().Hole<QLineEdit>(u"SerienNr");
    // With automatic serial numbers the field takes digits only, at most 12: the a is refused, and
    // of the 15 digits left the first 12 remain.
    QTest::keyClicks(serie, u"12a3456789012345"_s);
    EXPECT_EQ(serie->text(), u"123456789012"_s);

    // The changed preferences take effect only in a newly built window; kpm turns the button on
    // and free serial text is accepted.
    Schliesse(f);
    GlobaleDaten::VorEin->SetAnzugEinheit(u"kpm"_s);
    GlobaleDaten::VorEin->SetAutoSeriennummer(false);
    f = Editor();
    EXPECT_TRUE(f->Register().Hole<QToolButton>(u"AnzugEinheit")->isEnabled());
    serie = f->Register().Hole<QLineEdit>(u"SerienNr");
    QTest::keyClicks(serie, u"B-117"_s);
    EXPECT_EQ(serie->text(), u"B-117"_s);
}

TEST_F(ModellBearbeitenAufbauTest, FieldsRefuseTheCharacterBeyondTheirLimitButKeepTextsSetByTheProgram)
{
    ModellBearbeiten *f = Editor();
    struct Fall {
        const char16_t *name;
        int index;
        int grenze; // 0: no limit
    };
    const Fall faelle[] = {
        {u"Baureihe", -1, 250},  {u"BetriebsNr", -1, 250},    {u"Text", -1, 250},        {u"OrgText", -1, 250},
        {u"Motor", -1, 250},     {u"Laenge", -1, 250},        {u"ErstProduktJahr", -1, 4}, {u"Baujahr", -1, 4},
        {u"LetztBaujahr", -1, 4}, {u"Gewicht", -1, 6},        {u"Anzug", -1, 6},         {u"Hoechst", 2, 6},
        {u"KaufDatum", -1, 10},  {u"Verschrottung", -1, 10},  {u"KatalogPreis", -1, 0},  {u"VerkaufsPreis", -1, 0},
    };
    // 300 characters, more than any limit in the table.
    const QString lang(300, u'7');
    for (const Fall &fall : faelle) {
        auto *feld = f->Register().Hole<QLineEdit>(fall.name, fall.index);
        ASSERT_NE(feld, nullptr) << QString::fromUtf16(fall.name).toStdString();
        feld->clear();
        QTest::keyClicks(feld, lang);
        // Typing stops at the limit, for example 250 of the 300 for Baureihe and 4 for the years;
        // with no limit all 300 arrive.
        EXPECT_EQ(feld->text().size(), fall.grenze ? fall.grenze : lang.size())
            << QString::fromUtf16(fall.name).toStdString();
        // Text set by the program is never cut: all 600 characters stay, even where typing stops
        // at 4.
        feld->setText(lang + lang);
        EXPECT_EQ(feld->text().size(), 2 * lang.size());
    }
    // The count starts at 1 and takes four digits only.
    auto *anzahl = f->Register().Hole<QLineEdit>(u"Anzahl");
    EXPECT_EQ(anzahl->text(), u"1"_s);
    anzahl->clear();
    // The x is refused, and of 12345 only the first four digits fit, giving 1234.
    QTest::keyClicks(anzahl, u"1x2345"_s);
    EXPECT_EQ(anzahl->text(), u"1234"_s);
}

// The converter knows Nm and kpm only: a unit that is part of "Nm,kpm"
// without being one of them leaves the button off.
TEST_F(ModellBearbeitenAufbauTest, TheTractiveEffortUnitButtonTakesExactUnitsOnly)
{
    const std::pair<const char16_t *, bool> faelle[] = {{u"Nm", true}, {u"kpm", true}, {u"KPM", true},
                                                        {u"m", false}, {u"N", false},  {u"", false},
                                                        {u"kN", false}, {u"Nm,kpm", false}};
    for (const auto &[einheit, an] : faelle) {
        // The unit is read when the window is built, so each case gets a fresh window and closes
        // it again for the next.
        GlobaleDaten::VorEin->SetAnzugEinheit(QString::fromUtf16(einheit));
        ModellBearbeiten *f = Editor();
        EXPECT_EQ(f->Register().Hole<QToolButton>(u"AnzugEinheit")->isEnabled(), an)
            << QString::fromUtf16(einheit).toStdString();
        Schliesse(f);
    }
}

TEST_F(ModellBearbeitenAufbauTest, ControlsKeepTheirDistanceToTheEdgesTheyAreAnchoredTo)
{
    ModellBearbeiten *f = ZeigeEditor();
    // The menu bar height is added so that the central widget itself gets hoehe.
    const int menue = f->menuBar()->height();
    struct Erwartung {
        const char16_t *name;
        int index;
        QRect entworfen;
        int kanten; // Oben|Unten grows, Unten alone moves
    };
    const Erwartung steuer[] = {
        {u"Kategorie", 1, {92, 19, 150, 20}, Oben},           {u"Kategorie", 5, {780, 19, 150, 20}, Oben},
        {u"Auswahl", -1, {20, 110, 910, 491}, Oben | Unten},   {u"Hersteller", -1, {104, 149, 268, 20}, Oben},
        {u"HistListe", -1, {32, 490, 886, 51}, Oben | Unten},  {u"FunkListe", -1, {32, 149, 886, 392}, Oben | Unten},
        {u"LebenListe", -1, {32, 430, 886, 111}, Oben | Unten}, {u"DokuListe", -1, {32, 150, 886, 391}, Oben | Unten},
        {u"NotizFeld", -1, {32, 180, 886, 409}, Oben | Unten}, {u"Stile", -1, {32, 148, 551, 20}, Oben},
        {u"HoechstArt", 3, {757, 350, 150, 20}, Oben},         {u"HistEinfuegen", -1, {32, 561, 80, 20}, Unten},
        {u"DokuInArbeit", -1, {752, 563, 16, 16}, Unten},      {u"RueckButton", -1, {20, 621, 26, 26}, Unten},
        {u"VorButton", -1, {66, 621, 26, 26}, Unten},          {u"Abbrechen", -1, {740, 627, 90, 20}, Unten},
        {u"OK", -1, {850, 627, 80, 20}, Unten},
    };
    // 667 is the designed height; 660 is the smallest and 500 lies below it, 767 and 2000 are
    // taller, and 40000 is beyond the largest.
    for (int hoehe : {667, 660, 767, 2000, 500, 40000}) {
        f->resize(1200, hoehe + menue);
        QCoreApplication::processEvents();
        // The content stays between 660 and 32000 high, and 950 wide even though the window is
        // made 1200 wide.
        const int inhalt = std::clamp(hoehe, 660, 32000);
        ASSERT_EQ(f->centralWidget()->size(), QSize(950, inhalt)) << hoehe;
        // dh is the change from the designed 667: at 767 it is 100, at 500 or 660 it is -7.
        const int dh = inhalt - 667;
        for (const Erwartung &e : steuer) {
            QRect soll = e.entworfen;
            // Worked case at 767: OK moves from 627 to 727, and FunkListe grows from 392 to 492
            // high.
            if (e.kanten == (Oben | Unten))
                soll.setHeight(soll.height() + dh);
            else if (e.kanten == Unten)
                soll.translate(0, dh);
            // Pages lie on the current page only: look at each on its own.
            const int seite = f->Register().Hole<QWidget>(e.name, e.index)->parentWidget() == f->centralWidget()
                                  ? -1
                                  : f->Auswahl()->indexOf(f->Register().Hole<QWidget>(e.name, e.index)->parentWidget());
            if (seite >= 0)
                f->Auswahl()->setCurrentIndex(seite);
            EXPECT_EQ(Ort(f, e.name, e.index), soll) << QString::fromUtf16(e.name).toStdString() << " at " << hoehe;
        }
    }
    // At the smallest height the history list is 44 high; 100 taller, the bottom row moves down by 100.
    f->resize(950, 660 + menue);
    QCoreApplication::processEvents();
    EXPECT_EQ(Ort(f, u"HistListe").height(), 44);
    f->resize(950, 767 + menue);
    QCoreApplication::processEvents();
    EXPECT_EQ(Ort(f, u"RueckButton").top(), 721);
    EXPECT_EQ(Ort(f, u"Abbrechen").top(), 727);
    EXPECT_EQ(Ort(f, u"Kategorie", 3).top(), 19);
}

TEST_F(ModellBearbeitenAufbauTest, TabFollowsTheTabNumbersOfTheHeaderAndEachPage)
{
    ModellBearbeiten *f = ZeigeEditor();
    // The category levels that hold categories, then the header's fields.
    QStringList kopf;
    // Category levels that are off are left out, as TabKette skips disabled widgets.
    for (int ebene = 1; ebene <= 5; ++ebene)
        if (f->Register().Hole<QWidget>(u"Kategorie", ebene)->isEnabled())
            kopf.append(u"Kategorie(%1)"_s.arg(ebene));
    kopf << u"Baureihe"_s << u"BetriebsNr"_s << u"Achsfolge"_s << u"Gesellschaft"_s << u"Tender"_s << u"Hersteller"_s;
    // The header chain ends at Hersteller, where the model page's chain starts.
    EXPECT_EQ(TabKette(f, f->Register().Hole<QWidget>(u"Kategorie", 1), kopf.size()), kopf);

    const QStringList modell = {
        u"Hersteller"_s,      u"Epoche"_s,           u"ArtikelNr"_s,     u"Ort"_s,
        u"Bewertung"_s,       u"Laenge"_s,           u"SerienNr"_s,         u"Anzahl"_s,        u"Decoder"_s,
        u"DigitalAdresse"_s,  u"ErstProduktJahr"_s,  u"LetztProduktJahr"_s, u"GleisSystem"_s,   u"Lackierung"_s,
        u"OriginalVerpackung"_s, u"NEMSchacht"_s,    u"DSSSchnittstelle"_s, u"Haendler"_s,      u"Beleuchtung"_s,
        u"Sound"_s,           u"Rauch"_s,            u"Gesupert"_s,         u"KatalogPreis"_s,  u"KaufPreis"_s,
        u"KaufDatum"_s,       u"AktuellerWert"_s,    u"VerkaufsPreis"_s,    u"VerkaufsDatum"_s, u"Text"_s,
        u"HistEinfuegen"_s,   u"HistAendern"_s,      u"HistLoeschen"_s,     u"HistKopieren"_s,  u"Abbrechen"_s};
    // With the Model tab current, the chain runs through its page and on to Abbrechen.
    EXPECT_EQ(TabKette(f, f->Register().Hole<QWidget>(u"Hersteller"), modell.size()), modell);

    // Tab index 2 is Original; only the current page is visible, so each chain needs its tab
    // chosen first.
    f->Auswahl()->setCurrentIndex(2);
    const QStringList original = {
        u"Bauart"_s,       u"Gattung"_s,    u"Baujahr"_s,       u"Lieferant"_s,     u"LieferNr"_s,      u"Abnahme"_s,
        u"ZStellung"_s,    u"Ausmusterung"_s, u"Verschrottung"_s, u"Gewicht"_s,     u"Leistung"_s,      u"Luep"_s,
        u"Anzug"_s,        u"ErstBaujahr"_s, u"LetztBaujahr"_s, u"StromSystem"_s,   u"Hoechst(1)"_s,    u"HoechstArt(1)"_s,
        u"Motor"_s,        u"Hoechst(2)"_s, u"HoechstArt(2)"_s, u"Getriebe"_s,      u"Hoechst(3)"_s,    u"HoechstArt(3)"_s,
        u"Antrieb"_s,      u"OrgText"_s,    u"LebenEinfuegen"_s, u"LebenAendern"_s, u"LebenLoeschen"_s, u"LebenKopieren"_s,
        u"Abbrechen"_s};
    EXPECT_EQ(TabKette(f, f->Register().Hole<QWidget>(u"Bauart"), original.size()), original);

    // Tab 5 is Documents; its chain ends with Abbrechen and OK.
    f->Auswahl()->setCurrentIndex(5);
    const QStringList dokumente = {u"DokuUrl"_s,     u"DokuDatei"_s,    u"DokuBild"_s, u"DokuNotiz"_s,
                                   u"DokuOeffnen"_s, u"DokuLoeschen"_s, u"Abbrechen"_s, u"OK"_s};
    EXPECT_EQ(TabKette(f, f->Register().Hole<QWidget>(u"DokuUrl"), dokumente.size()), dokumente);
}

TEST_F(ModellBearbeitenAufbauTest, EveryPageShowsItsTextsUncut)
{
    ModellBearbeiten *f = ZeigeEditor();
    // Each tab is made current and the events processed so that its page is laid out before
    // PruefeKeinTextAbgeschnitten looks at it; SCOPED_TRACE puts the tab text into every failure,
    // and the screenshot is named after it.
    for (int seite = 0; seite < f->Auswahl()->count(); ++seite) {
        f->Auswahl()->setCurrentIndex(seite);
        QCoreApplication::processEvents();
        SCOPED_TRACE(f->Auswahl()->tabText(seite).toStdString());
        PruefeKeinTextAbgeschnitten(f);
        SpeichereBildschirmfoto(f, u"ModellBearbeiten-"_s + f->Auswahl()->tabText(seite));
    }
}

} // namespace
