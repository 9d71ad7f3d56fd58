// The shared texts: every default exactly as the translations are keyed,
// the lists that callers read by position, and lookup by qualified name.
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(Resourcen, EveryTextHasItsOwnNameAndAnswersWithItsDefault)
{
    // Each entry pairs a qualified name with its UTF-16 default text; the count of 135 means
    // adding or removing a text must also change this number.
    const auto eintraege = Resourcen::Eintraege();
    EXPECT_EQ(eintraege.size(), 135u);
    QSet<QString> namen;
    for (const auto &eintrag : eintraege) {
        // Entry names are Latin-1 C strings, so they are converted before the prefix check.
        const QString name = QString::fromLatin1(eintrag.name);
        EXPECT_TRUE(name.startsWith(QStringLiteral("Resourcen."))) << eintrag.name;
        // The set collects every name seen so far, so a repeated name fails at its second
        // occurrence.
        EXPECT_FALSE(namen.contains(name)) << eintrag.name;
        namen.insert(name);
        // With no translation for the name, Lokalisiert returns the default passed in, so each
        // entry must come back exactly as its own text.
        EXPECT_EQ(Lokalisiert(eintrag.name, QString::fromUtf16(eintrag.text)), QString::fromUtf16(eintrag.text));
        // No default may contain the "^P" placeholder.
        EXPECT_FALSE(QString::fromUtf16(eintrag.text).contains(QStringLiteral("^P"))) << eintrag.name;
    }
}

TEST(Resourcen, ModelFieldListHas70TitlesByNumber)
{
    // Seventy titles now: every model field, no line end after the last.
    const QString liste = Resourcen::ResImportHauptListe();
    // The titles are tab-separated, so 70 items means 69 tabs; a trailing tab would add an empty
    // 71st item and fail the size check.
    const QStringList titel = liste.split(u'\t');
    ASSERT_EQ(titel.size(), 70);
    // Fixed indices are checked because callers pick titles by number, for example index 13 is
    // "Track" and index 58 is "Power System".
    EXPECT_EQ(titel[0], QStringLiteral("Category 1"));
    EXPECT_EQ(titel[13], QStringLiteral("Track"));
    EXPECT_EQ(titel[16], QStringLiteral("Quantity"));
    EXPECT_EQ(titel[50], QStringLiteral("Sprapping"));
    EXPECT_EQ(titel[58], QStringLiteral("Power System"));
    // The last title is the same text that ResNotiz returns.
    EXPECT_EQ(titel[69], Resourcen::ResNotiz());
    // The XML element names of the titles stay apart, letter case ignored.
    QSet<QString> namen;
    for (const QString &t : titel) {
        // Each title is reduced to its XML element name by EntferneXMLSonder and lower-cased, so
        // two titles differing only in case or punctuation would collide; a title made only of
        // removed characters fails as empty.
        const QString name = StringUtils::EntferneXMLSonder(t).toLower();
        EXPECT_FALSE(name.isEmpty()) << t.toStdString();
        EXPECT_TRUE(!namen.contains(name)) << t.toStdString();
        namen.insert(name);
    }
}

TEST(Resourcen, ListsSplitIntoTheirItems)
{
    // The heights are CR-separated: 13 items run from -6 to +6 pixels, with "Standard" at index 6
    // in the middle.
    const QStringList hoehen = Resourcen::ResFeldHoehen().split(u'\r');
    ASSERT_EQ(hoehen.size(), 13);
    EXPECT_EQ(hoehen.first(), QStringLiteral("-6 Pixel"));
    EXPECT_EQ(hoehen[6], QStringLiteral("Standard"));
    EXPECT_EQ(hoehen.last(), QStringLiteral("+6 Pixel"));
    // The date formats use CR between items while the spare parts list uses tabs, so each list
    // must be split on its own separator.
    EXPECT_EQ(Resourcen::ResDatumFormate().split(u'\r'),
              (QStringList{QStringLiteral("dd.mm.yyyy"), QStringLiteral("dd/mm/yyyy"), QStringLiteral("mm/dd/yyyy"),
                           QStringLiteral("yyyy/mm/dd")}));
    EXPECT_EQ(Resourcen::ResErsatzteileListe().split(u'\t'),
              (QStringList{QStringLiteral("Item"), QStringLiteral("Maker"), QStringLiteral("Item Number"),
                           QStringLiteral("Number"), QStringLiteral("Total price"), QStringLiteral("Text")}));
    // Only the item counts of these two tab-separated lists are checked.
    EXPECT_EQ(Resourcen::ResImportLebenliste().split(u'\t').size(), 8);
    EXPECT_EQ(Resourcen::ResImportDokuliste().split(u'\t').size(), 7);
}

TEST(Resourcen, OddTextsStayAsTheyAre)
{
    // The exact strings are pinned, including the trailing CR, so any edit to these defaults shows
    // up here.
    EXPECT_EQ(Resourcen::ResAusmustDP(), QStringLiteral("Rejection:\r"));
    EXPECT_EQ(Resourcen::ResSpaltenListeTitelDP(), QStringLiteral("Select columns"));
    EXPECT_EQ(Resourcen::HlpBildEinsetzen(), QStringLiteral("Here you can isnert a picture"));
    // The placeholders ^1 to ^5 stay literal in the default, and double CRs separate its
    // paragraphs.
    EXPECT_EQ(Resourcen::ResFehlerDBServer(),
              QStringLiteral("Error connecting Server\r\rIt is not possible to connect to the server:\r\r"
                             "    DatabaseName: ^1\r    Host: ^2\r    Port: ^3\r    UserName: ^4\r    Password: ^5"));
}

TEST(Resourcen, ATranslationIsFoundByItsOwnQualifiedName)
{
    // Only the exact qualified name "Resourcen.ResNeuEintrag" is translated; ResNeu, whose name is
    // a prefix of it, keeps "New", so lookup matches whole names.
    SetzeUebersetzungen({{QStringLiteral("Resourcen.ResNeuEintrag"), QStringLiteral("Neu")}});
    EXPECT_EQ(Resourcen::ResNeuEintrag(), QStringLiteral("Neu"));
    EXPECT_EQ(Resourcen::ResNeu(), QStringLiteral("New"));
    // Clearing the table brings the default back and keeps this translation from reaching later
    // tests.
    SetzeUebersetzungen({});
    EXPECT_EQ(Resourcen::ResNeuEintrag(), QStringLiteral("New"));
}

} // namespace
