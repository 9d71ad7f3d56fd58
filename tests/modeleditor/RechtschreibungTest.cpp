// Misspelt words in the free texts: found by the active checker, underlined
// in the notes area; without a dictionary nothing is marked.
#include "modeleditor/RechtschreibFeld.h"
#include "modeleditor/Rechtschreibung.h"

#include <QCoreApplication>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Knows a handful of words, as a dictionary would.
class KleinesWoerterbuch : public Rechtschreibung
{
public:
    bool Richtig(const QString &wort) override
    {
        return QStringList{u"Die"_s, u"Lok"_s, u"fährt"_s, u"Opa's"_s}.contains(wort);
    }
};

class RechtschreibungTest : public ::testing::Test
{
protected:
    void SetUp() override { Rechtschreibung::Setze(&woerterbuch); }
    void TearDown() override { Rechtschreibung::Setze(nullptr); }
    KleinesWoerterbuch woerterbuch;
};

TEST_F(RechtschreibungTest, FindsTheMisspeltWordsOfAText)
{
    using Fehler = QList<std::pair<int, int>>;
    const std::vector<std::pair<QString, Fehler>> faelle = {
        {u"Die Lok fährt"_s, {}},
        {u"Die Lokk fährt"_s, {{4, 4}}},
        {u"Opa's Lok, 12 Achsen!"_s, {{14, 6}}},
        {u"Dampflok"_s, {{0, 8}}},
        {u"1990 - 2005"_s, {}},
        {QString(), {}},
    };
    for (const auto &[text, fehler] : faelle)
        EXPECT_EQ(RechtschreibFeld::Fehler(text), fehler) << text.toStdString();
}

TEST_F(RechtschreibungTest, TheNotesAreaUnderlinesMisspeltWordsOnly)
{
    QTextDocument dokument;
    dokument.setPlainText(u"Die Lokk fährt"_s);
    RechtschreibFeld::MarkiereIn(&dokument)->rehighlight();
    const auto formate = dokument.firstBlock().layout()->formats();
    ASSERT_EQ(formate.size(), 1);
    EXPECT_EQ(formate[0].start, 4);
    EXPECT_EQ(formate[0].length, 4);
    EXPECT_EQ(formate[0].format.underlineStyle(), QTextCharFormat::SpellCheckUnderline);

    // Without a dictionary nothing is marked (none is installed where the tests run).
    Rechtschreibung::Setze(nullptr);
    if (!Rechtschreibung::Aktiv())
        EXPECT_TRUE(RechtschreibFeld::Fehler(u"Die Lokk fährt"_s).isEmpty());
}

} // namespace
