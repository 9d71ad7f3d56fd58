// Default-value pop-ups and the fixed-list pop-ups.
#include "WidgetTestHilfen.h"

#include "widgets/PopMenues.h"
#include "widgets/VorgabeQuelle.h"

#include <QComboBox>
#include <QSignalSpy>

using namespace PopMenues;
using namespace Qt::StringLiterals;

// Value source for the pop-ups: answers per kind from werte, fails every query while fehler is set
// and counts the queries in abfragen.
class VorgabenAttrappe : public VorgabeQuelle
{
public:
    std::optional<QList<VorgabeWert>> WerteDerArt(const QString &art) override
    {
        ++abfragen;
        if (fehler)
            return std::nullopt;
        // An unknown kind yields an empty list, not a failure.
        return werte.value(art);
    }
    // Searches the ids of all kinds; an unknown id gives an empty text.
    QString WertZurId(const QString &id) override
    {
        for (const auto &list : std::as_const(werte))
            for (const VorgabeWert &v : list)
                if (v.id == id)
                    return v.wert;
        return {};
    }
    QHash<QString, QList<VorgabeWert>> werte;
    bool fehler = false;
    int abfragen = 0;
};

class PopMenuesTest : public WidgetTest
{
protected:
    // Installs the source and two callbacks: the model-editor refresh counts into aktualisiert,
    // and the default-value editor records "name/kind" and, when neuerWert is set, adds it under
    // id 999 before returning it.
    void SetUp() override
    {
        WidgetTest::SetUp();
        quelle.werte[u"Hersteller"_s] = {{u"101"_s, u"Fleischmann"_s}, {u"102"_s, u"Märklin"_s}};
        quelle.werte[u"Aktion"_s] = {{u"201"_s, u"Reinigung"_s}, {u"202"_s, u"Wartung"_s}};
        WidgetDienste::SetzeVorgaben(&quelle);
        WidgetDienste::SetzeModellEditorAktualisieren([this] { ++aktualisiert; });
        WidgetDienste::SetzeVorgabeEditor([this](const QString &name, const QString &art) {
            editorAufrufe.append(name + u'/' + art);
            if (!neuerWert.isEmpty())
                quelle.werte[art].append({u"999"_s, neuerWert});
            return neuerWert;
        });
    }
    void TearDown() override
    {
        // The callbacks capture this, so they are removed before the fixture's members go away.
        WidgetDienste::SetzeVorgaben(nullptr);
        WidgetDienste::SetzeVorgabeEditor({});
        WidgetDienste::SetzeModellEditorAktualisieren({});
        WidgetTest::TearDown();
    }
    // All row captions of a pop-up, separators as empty text.
    static QStringList Zeilen(const QComboBox &pop)
    {
        QStringList rows;
        for (int i = 0; i < pop.count(); ++i)
            rows.append(pop.itemText(i));
        return rows;
    }

    VorgabenAttrappe quelle;
    QComboBox pop;
    QStringList editorAufrufe;
    QString neuerWert;
    int aktualisiert = 0;
};

TEST_F(PopMenuesTest, BuildsValuesWithIdsAndSelectsTheFirstRowOnce)
{
    QSignalSpy changes(&pop, &QComboBox::currentIndexChanged);
    ErstellePopHersteller(&pop, true, true);
    // Empty row, the two makers, a separator and the row that opens the editor; building selects
    // row 0 with a single index change.
    EXPECT_EQ(Zeilen(pop), (QStringList{u""_s, u"Fleischmann"_s, u"Märklin"_s, u""_s, u"Administer default values"_s}));
    EXPECT_EQ(pop.currentIndex(), 0);
    EXPECT_EQ(changes.count(), 1);
    // Each value row carries its id as item data.
    EXPECT_EQ(pop.itemData(2).toString(), u"102"_s);
}

struct LeereArtFall {
    bool leer, verwalten;
    int rows, selected;
};

// Readable test names instead of the bytes of the case.
inline void PrintTo(const LeereArtFall &c, std::ostream *out)
{
    *out << "empty row " << c.leer << ", administer " << c.verwalten;
}

class LeereArtTest : public PopMenuesTest, public ::testing::WithParamInterface<LeereArtFall>
{
};

TEST_P(LeereArtTest, KindWithoutValues)
{
    const auto c = GetParam();
    ErstellePopVorgabeWerte(&pop, u"Tender"_s, c.leer, c.verwalten);
    EXPECT_EQ(pop.count(), c.rows);
    EXPECT_EQ(pop.currentIndex(), c.selected);
}

// A kind with no values keeps only the switch rows: the empty row, which is selected, and the
// separator plus administer row, giving 3, 2, 1 or 0 rows by the two flags.
INSTANTIATE_TEST_SUITE_P(Faelle, LeereArtTest,
                         ::testing::Values(LeereArtFall{true, true, 3, 0}, LeereArtFall{false, true, 2, -1},
                                           LeereArtFall{false, false, 0, -1}, LeereArtFall{true, false, 1, 0}));

TEST_F(PopMenuesTest, FailedSelectLeavesOnlyTheSwitchRowsUnselected)
{
    // When the query fails only the empty row is built, and unlike a kind without values it stays
    // unselected.
    quelle.fehler = true;
    ErstellePopHersteller(&pop, true, false);
    EXPECT_EQ(pop.count(), 1);
    EXPECT_EQ(pop.currentIndex(), -1);
}

TEST_F(PopMenuesTest, SelectsAndReadsStoredIds)
{
    ErstellePopHersteller(&pop, true, true);
    SetzeVorgabe(&pop, u"102"_s);
    EXPECT_EQ(pop.currentText(), u"Märklin"_s);
    EXPECT_EQ(RowTag2Index(&pop), u"102"_s);
    // An id no row carries falls back to the empty row 0, and the empty row as well as no
    // selection read back as an empty id.
    SetzeVorgabe(&pop, u"nirgends"_s);
    EXPECT_EQ(pop.currentIndex(), 0);
    EXPECT_EQ(RowTag2Index(&pop), u""_s);
    pop.setCurrentIndex(-1);
    EXPECT_EQ(RowTag2Index(&pop), u""_s);
    EXPECT_EQ(VorgabeID2Text(u"101"_s), u"Fleischmann"_s);
    EXPECT_EQ(VorgabeID2Text(u"5"_s), u""_s);
}

TEST_F(PopMenuesTest, AnEditorKeepsAStoredIdThatNamesNoValue)
{
    ErstellePopHersteller(&pop, true, true);
    EXPECT_TRUE(SetzeVorgabeWennVorhanden(&pop, u"102"_s));
    EXPECT_EQ(RowTag2Index(&pop), u"102"_s);
    // Neither the empty first row nor any other row stands in for a lost value.
    EXPECT_FALSE(SetzeVorgabeWennVorhanden(&pop, u"nirgends"_s));
    // So after a miss the pop-up shows no row at all.
    EXPECT_EQ(pop.currentIndex(), -1);
    EXPECT_EQ(RowTag2Index(&pop), u""_s);
}

TEST_F(PopMenuesTest, OrdinaryChoiceOpensNoEditor)
{
    ErstellePopHersteller(&pop, true, true);
    VerbindeVorgabe(&pop, VorgabeArt::Hersteller);
    // Row 2 is a value row, so the connection leaves it chosen without calling the editor.
    pop.setCurrentIndex(2);
    EXPECT_TRUE(editorAufrufe.isEmpty());
    EXPECT_EQ(pop.currentIndex(), 2);
}

TEST_F(PopMenuesTest, AdministerAndCancelShowsThePreviousChoiceAgain)
{
    ErstellePopAktion(&pop, false, true);
    VerbindeVorgabe(&pop, VorgabeArt::Aktion);
    pop.setCurrentIndex(1);
    // The last row opens the editor as "Action/Aktion"; it returns no new value, so the model
    // editor is refreshed once and the previous choice "Wartung" is shown again.
    pop.setCurrentIndex(pop.count() - 1);
    EXPECT_EQ(editorAufrufe, QStringList{u"Action/Aktion"_s});
    EXPECT_EQ(aktualisiert, 1);
    EXPECT_EQ(Zeilen(pop).first(), u"Reinigung"_s); // rebuilt without the empty row
    EXPECT_EQ(pop.currentText(), u"Wartung"_s);
}

TEST_F(PopMenuesTest, AdministerAndAddSelectsTheNewValue)
{
    neuerWert = u"Zugbildung neu"_s;
    ErstellePopZugbildung(&pop, false, true);
    VerbindeVorgabe(&pop, VorgabeArt::Zugbildung);
    // The editor adds "Zugbildung neu" with id 999, and the rebuilt pop-up selects that row.
    pop.setCurrentIndex(pop.count() - 1);
    EXPECT_EQ(editorAufrufe, QStringList{u"Marshaling/Zugbildung"_s});
    EXPECT_EQ(pop.currentText(), u"Zugbildung neu"_s);
    EXPECT_EQ(RowTag2Index(&pop), u"999"_s);
}

TEST_F(PopMenuesTest, PowerSystemEditorIsNamedPower)
{
    ErstellePopStromsystem(&pop, true, true);
    CheckVorgabeStromsystem(&pop, 0); // nothing chosen: no editor
    pop.setCurrentIndex(pop.count() - 1);
    // After the administer row is chosen, the check opens the editor named "Power/Stromsystem" and
    // leaves the pop-up on row 0.
    CheckVorgabeStromsystem(&pop, 0);
    EXPECT_EQ(editorAufrufe, QStringList{u"Power/Stromsystem"_s});
    EXPECT_EQ(pop.currentIndex(), 0);
}

TEST_F(PopMenuesTest, UnitPopupsSelectIgnoringCaseOrTheFirstUnit)
{
    // "KM/H" matches "km/h" ignoring case; an unknown unit falls back to row 0.
    ErstellePopGeschwEinheiten(&pop, u"KM/H"_s);
    EXPECT_EQ(pop.currentText(), u"km/h"_s);
    ErstellePopAnzugEinheitenKN(&pop, u"furlong"_s);
    EXPECT_EQ(Zeilen(pop), (QStringList{u"Nm"_s, u"kpm"_s, u"kN"_s}));
    EXPECT_EQ(pop.currentIndex(), 0);
    ErstellePopLeistungEinheiten(&pop, u"hpi"_s);
    EXPECT_EQ(pop.count(), 6);
    EXPECT_EQ(pop.currentIndex(), 2);
}

TEST_F(PopMenuesTest, FontPopupStartsWithSystemAndASeparator)
{
    // An unknown font selects the "System" row; row 1 is the separator.
    ErstellePopSchriftArten(&pop, u"Keine solche Schrift"_s);
    EXPECT_EQ(pop.itemText(0), u"System"_s);
    EXPECT_EQ(pop.itemText(1), u""_s);
    EXPECT_EQ(pop.currentIndex(), 0);
    ASSERT_FALSE(SchriftArten().isEmpty());
    // The upper-cased last font name still finds its row, ignoring case.
    ErstellePopSchriftArten(&pop, SchriftArten().last().toUpper());
    EXPECT_EQ(pop.currentText(), SchriftArten().last());
    QComboBox second;
    ErstellePopSchriftArten(&second, u""_s);
    EXPECT_EQ(second.count(), pop.count());
    EXPECT_EQ(second.currentIndex(), 0);
}

// One case: the size asked for, whether a System row is offered, and the caption that must be
// shown.
struct GroessenFall {
    int size;
    bool withSystem;
    const char *shown;
};

inline void PrintTo(const GroessenFall &c, std::ostream *out)
{
    *out << "size " << c.size << (c.withSystem ? " with System" : "");
}

class GroessenTest : public PopMenuesTest, public ::testing::WithParamInterface<GroessenFall>
{
};

TEST_P(GroessenTest, SizeOrTheDefaultRow)
{
    const auto c = GetParam();
    ErstellePopSchriftGroessen(&pop, c.size, c.withSystem);
    EXPECT_EQ(pop.currentText(), QString::fromUtf8(c.shown));
}

// Listed sizes are shown as they are; 0 and the unlisted 15 fall back to "System" when that row
// exists and to "11" otherwise.
INSTANTIATE_TEST_SUITE_P(Faelle, GroessenTest,
                         ::testing::Values(GroessenFall{12, true, "12"}, GroessenFall{0, true, "System"},
                                           GroessenFall{0, false, "11"}, GroessenFall{15, false, "11"},
                                           GroessenFall{15, true, "System"}, GroessenFall{72, false, "72"}));

TEST_F(PopMenuesTest, SizeListKeepsItsOrder)
{
    ErstellePopSchriftGroessen(&pop, 0, false);
    // Rows keep the list's own order, with 13 ahead of 12, not a sorted one.
    EXPECT_EQ(Zeilen(pop).mid(0, 5), (QStringList{u"9"_s, u"10"_s, u"11"_s, u"13"_s, u"12"_s}));
}

TEST_F(PopMenuesTest, PdfFontsAppend)
{
    ErstellePopPDFSchriftArten(&pop);
    ErstellePopPDFSchriftArten(&pop);
    // Each call appends six rows without clearing, so two calls give 12 and row 5 is the last of
    // the first batch.
    EXPECT_EQ(pop.count(), 12);
    EXPECT_EQ(pop.itemText(5), u"ZapfDingbats"_s);
}

TEST_F(PopMenuesTest, WebPlaceholdersCarryTheCategoryNames)
{
    // The first category name holds two names split at ';', which take the first two rows;
    // categories 2 to 4 keep their default captions.
    formate.kategorienName[0] = u"Art;Typ"_s;
    ErstellePopWebFetchVariablen(&pop);
    const QStringList rows = Zeilen(pop);
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(rows.mid(0, 5), (QStringList{u"Art"_s, u"Typ"_s, u"Categorie 2"_s, u"Categorie 3"_s, u"Categorie 4"_s}));
    EXPECT_EQ(rows.last(), u"Dealer"_s);
    EXPECT_EQ(pop.currentIndex(), -1);
}
