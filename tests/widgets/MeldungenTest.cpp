// Caution, delete and export questions driven as their callers use them.
#include "WidgetTestHilfen.h"

#include "DialogPruefung.h"
#include "widgets/Meldungen.h"

#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Returns the first push button whose caption is exactly the given text, or null when none has it.
QPushButton *Knopf(QWidget *dialog, const QString &caption)
{
    const auto buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        if (button->text() == caption)
            return button;
    return nullptr;
}

// Shows the dialog modally and presses the key once it is up.
template<typename Dialog>
void ZeigeUndDruecke(Dialog &dialog, Qt::Key key)
{
    // The key has to be queued before exec(), since exec() does not return until the dialog is
    // answered.
    WennModal([&dialog, key] { QTest::keyClick(&dialog, key); });
    dialog.exec();
}

} // namespace

using MeldungenTest = WidgetTest;

TEST_F(MeldungenTest, CautionAnswersReturnWithOkAndEscapeWithCancel)
{
    CautionMeldung yes;
    yes.SetzeWert(u"Save the modifications?"_s);
    ZeigeUndDruecke(yes, Qt::Key_Return);
    EXPECT_TRUE(yes.GetOKGedrueckt());
    EXPECT_FALSE(yes.isVisible());
    // menue is the fixture's recording Window menu; answering the dialog refreshes the menus at
    // least once.
    EXPECT_GE(menue.aktualisiert, 1);

    CautionMeldung no;
    ZeigeUndDruecke(no, Qt::Key_Escape);
    EXPECT_FALSE(no.GetOKGedrueckt());
}

TEST_F(MeldungenTest, CautionTextAloneKeepsTitleAndCaptions)
{
    CautionMeldung dialog;
    dialog.SetzeWert(u"Text"_s);
    EXPECT_EQ(dialog.windowTitle(), u"Warning"_s);
    EXPECT_NE(Knopf(&dialog, u"OK"_s), nullptr);
    EXPECT_NE(Knopf(&dialog, u"Cancel"_s), nullptr);
    EXPECT_FALSE(dialog.GetOKGedrueckt()); // never shown
}

TEST_F(MeldungenTest, CautionRelabelledDefaultButtonStillAnswersTrue)
{
    CautionMeldung dialog;
    // The second text becomes the title and the third the caption of the default button, which
    // still counts as OK.
    dialog.SetzeWert(u"Save the modifications?"_s, u"Save Modifications"_s, u"Change"_s, u"Cancel"_s);
    EXPECT_EQ(dialog.windowTitle(), u"Save Modifications"_s);
    QPushButton *change = Knopf(&dialog, u"Change"_s);
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(change->isDefault());
    ZeigeUndDruecke(dialog, Qt::Key_Enter);
    EXPECT_TRUE(dialog.GetOKGedrueckt());
}

TEST_F(MeldungenTest, CautionWrapsALongQuestionWithinItsSize)
{
    CautionMeldung dialog;
    dialog.SetzeWert(u"The document file is no longer where it was stored. Do you want to choose its new place "
                     u"or remove the link from the model?"_s,
                     u"Document"_s);
    // A question this long is wrapped within the fixed size 412 by 165 instead of widening the
    // dialog.
    EXPECT_EQ(dialog.size(), QSize(412, 165));
    PruefeKeinTextAbgeschnitten(&dialog);
    SpeichereBildschirmfoto(&dialog, u"CautionMeldung"_s);
}

TEST_F(MeldungenTest, DeleteQuestion)
{
    LoeschMeldung ok;
    EXPECT_EQ(ok.size(), QSize(374, 109));
    PruefeKeinTextAbgeschnitten(&ok);
    SpeichereBildschirmfoto(&ok, u"LoeschMeldung"_s);
    ZeigeUndDruecke(ok, Qt::Key_Return);
    EXPECT_TRUE(ok.GetOKGedrueckt());
    LoeschMeldung cancel;
    ZeigeUndDruecke(cancel, Qt::Key_Escape);
    EXPECT_FALSE(cancel.GetOKGedrueckt());
}

TEST_F(MeldungenTest, ExportQuestionAnswersListSelectedOrCancel)
{
    ExportMeldung whole;
    EXPECT_EQ(whole.size(), QSize(522, 109));
    PruefeKeinTextAbgeschnitten(&whole);
    SpeichereBildschirmfoto(&whole, u"ExportMeldung"_s);
    ZeigeUndDruecke(whole, Qt::Key_Return);
    // Return takes the default answer 2 for the whole list; Escape gives 0 and the Selected button
    // 1.
    EXPECT_EQ(whole.GetStatus(), 2);

    ExportMeldung cancel;
    ZeigeUndDruecke(cancel, Qt::Key_Escape);
    EXPECT_EQ(cancel.GetStatus(), 0);

    ExportMeldung selected;
    WennModal([&] { Knopf(&selected, u"Selected"_s)->click(); });
    selected.exec();
    EXPECT_EQ(selected.GetStatus(), 1);
    // An export question never shown answers 0, as a cancel does.
    EXPECT_EQ(ExportMeldung().GetStatus(), 0);
}
