// The styled-text toolbar over a host's text area.
#include "WidgetTestHilfen.h"

#include "DialogPruefung.h"
#include "core/RtfCodec.h"
#include "widgets/PopMenues.h"
#include "widgets/StyleContainer.h"

#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

class StyleContainerTest : public WidgetTest
{
protected:
    // Puts the bar above a text area holding the 10 characters "Hallo Welt" and binds them;
    // binding selects the whole text.
    void SetUp() override
    {
        WidgetTest::SetUp();
        auto *layout = new QVBoxLayout(&host);
        bar = new StyleContainer;
        text = new QTextEdit;
        layout->addWidget(bar);
        layout->addWidget(text);
        text->setPlainText(u"Hallo Welt"_s);
        bar->SetzeText(text);
    }
    // Selects from..to in the text and refreshes the bar from that selection, as a user's change
    // of selection would.
    void Markiere(int from, int to)
    {
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
        bar->SetStyleInfo();
    }
    // Menu entry of a pop-up button by caption, or null when none matches.
    static QAction *Eintrag(QToolButton *button, const QString &caption)
    {
        const auto actions = button->menu()->actions();
        for (QAction *action : actions)
            if (action->text() == caption)
                return action;
        return nullptr;
    }
    static QStringList Eintraege(QToolButton *button)
    {
        QStringList captions;
        const auto actions = button->menu()->actions();
        for (const QAction *action : actions)
            captions.append(action->text());
        return captions;
    }

    QWidget host;
    StyleContainer *bar = nullptr;
    QTextEdit *text = nullptr;
};

TEST_F(StyleContainerTest, BindingSelectsAllAndShowsItsFontAndSize)
{
    EXPECT_EQ(text->textCursor().selectedText(), u"Hallo Welt"_s);
    // The font button shows the document's default family and the size button 12, with the 12
    // entry checked.
    EXPECT_EQ(bar->FontMenuPop()->text(), text->document()->defaultFont().family());
    EXPECT_EQ(bar->SizeMenuPop()->text(), u"12"_s);
    EXPECT_EQ(Eintraege(bar->SizeMenuPop()), PopMenues::SchriftGroessen());
    EXPECT_TRUE(Eintrag(bar->SizeMenuPop(), u"12"_s)->isChecked());
    EXPECT_EQ(Eintraege(bar->FontMenuPop()), PopMenues::SchriftArten());
    // The bar's designed size, checked before the host is shown.
    EXPECT_EQ(bar->size(), QSize(551, 20));
    PruefeKeinTextAbgeschnitten(bar);
    host.resize(600, 200);
    host.show();
    SpeichereBildschirmfoto(&host, u"StyleContainer"_s);
}

TEST_F(StyleContainerTest, SizeChoiceAppliesToTheSelection)
{
    // Everything is still selected from the binding, so 24 applies to the whole text and shows
    // again for characters 1 to 3.
    Eintrag(bar->SizeMenuPop(), u"24"_s)->trigger();
    EXPECT_EQ(bar->SizeMenuPop()->text(), u"24"_s);
    Markiere(1, 3);
    EXPECT_EQ(text->textCursor().charFormat().fontPointSize(), 24);
}

TEST_F(StyleContainerTest, MixedSizesShowAnEmptyCaptionAndKeepTheChosenRow)
{
    Markiere(0, 5);
    Eintrag(bar->SizeMenuPop(), u"18"_s)->trigger();
    // "Hallo" is now 18 and "Welt" still 12: a selection over both shows no size, while the row
    // last chosen stays checked.
    Markiere(0, 10);
    EXPECT_EQ(bar->SizeMenuPop()->text(), u""_s);
    EXPECT_TRUE(Eintrag(bar->SizeMenuPop(), u"18"_s)->isChecked());
}

TEST_F(StyleContainerTest, ToggleButtonsFollowAndChangeTheSelection)
{
    Markiere(0, 5);
    // Bold and underline are set on "Hallo" only, so the buttons must follow whichever part is
    // selected.
    QTest::mouseClick(bar->BoldButton(), Qt::LeftButton);
    QTest::mouseClick(bar->UnderLineButton(), Qt::LeftButton);
    Markiere(6, 10);
    EXPECT_FALSE(bar->BoldButton()->isChecked());
    EXPECT_FALSE(bar->UnderLineButton()->isChecked());
    Markiere(1, 4);
    EXPECT_TRUE(bar->BoldButton()->isChecked());
    EXPECT_TRUE(bar->UnderLineButton()->isChecked());
    EXPECT_FALSE(bar->ItalicButton()->isChecked());
    // Without focus, a click on the button does not take the focus from the text area.
    EXPECT_EQ(bar->BoldButton()->focusPolicy(), Qt::NoFocus);
}

TEST_F(StyleContainerTest, LastFontOfTheListIsShownAndChosen)
{
    const QString last = PopMenues::SchriftArten().last();
    // Choosing the last font applies it to the whole text, so the full selection shows and checks
    // it.
    Eintrag(bar->FontMenuPop(), last)->trigger();
    Markiere(0, 10);
    EXPECT_EQ(bar->FontMenuPop()->text(), last);
    EXPECT_TRUE(Eintrag(bar->FontMenuPop(), last)->isChecked());
}

TEST_F(StyleContainerTest, ColourPickerSetsOrCancels)
{
    Markiere(0, 5);
    // dialoge.farbe is still empty, so the picker answers with no colour and the swatch keeps its
    // colour, yet the prompt reaches the dialog.
    const QColor before = bar->SwatchFarbe();
    QTest::mouseClick(bar->ColorButton(), Qt::LeftButton); // the picker is cancelled
    EXPECT_EQ(bar->SwatchFarbe(), before);
    EXPECT_EQ(dialoge.farbPrompt, u"Text Color"_s);

    dialoge.farbe = QColor(200, 0, 0);
    QTest::mouseClick(bar->ColorButton(), Qt::LeftButton);
    EXPECT_EQ(bar->SwatchFarbe(), QColor(200, 0, 0));
    // Red went to "Hallo" only: "Welt" shows another colour, a character inside "Hallo" shows red
    // again.
    Markiere(6, 10);
    EXPECT_NE(bar->SwatchFarbe(), QColor(200, 0, 0));
    Markiere(1, 2);
    EXPECT_EQ(bar->SwatchFarbe(), QColor(200, 0, 0));
}

TEST_F(StyleContainerTest, StylesSurviveTheStoredRtf)
{
    Markiere(0, 5);
    Eintrag(bar->SizeMenuPop(), u"24"_s)->trigger();
    QTest::mouseClick(bar->ItalicButton(), Qt::LeftButton);
    dialoge.farbe = QColor(0, 0, 200);
    QTest::mouseClick(bar->ColorButton(), Qt::LeftButton);
    // Size 24, italic and blue on "Hallo" are written to RTF and read into a fresh text area with
    // its own bar.
    const QString stored = RtfCodec::toRtf(*text->document());

    QTextEdit reloaded;
    ASSERT_TRUE(RtfCodec::fromRtf(stored, reloaded.document()));
    StyleContainer other;
    other.SetzeText(&reloaded);
    // Characters 1 to 4 lie inside "Hallo", so the second bar must show all three styles and no
    // bold.
    QTextCursor cursor = reloaded.textCursor();
    cursor.setPosition(1);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    reloaded.setTextCursor(cursor);
    other.SetStyleInfo();
    EXPECT_EQ(other.SizeMenuPop()->text(), u"24"_s);
    EXPECT_TRUE(other.ItalicButton()->isChecked());
    EXPECT_FALSE(other.BoldButton()->isChecked());
    EXPECT_EQ(other.SwatchFarbe(), QColor(0, 0, 200));
}
