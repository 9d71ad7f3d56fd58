// Input field tests, colours, keyboard stepping and the date change test.
#include "WidgetTestHilfen.h"

#include "core/StringUtils.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QLineEdit>
#include <QTest>

using namespace DialogHilfsroutinen;
using namespace Qt::StringLiterals;

class FeldTest : public WidgetTest
{
protected:
    QLineEdit feld;
};

// A text and the expected result of the date, number, positive number and price checks.
struct FeldFall {
    const char *text;
    bool datum, zahl, positiv, preis;
};

// Readable test names instead of the bytes of the case.
inline void PrintTo(const FeldFall &c, std::ostream *out)
{
    *out << '[' << c.text << ']';
}

class FeldTestTabelle : public FeldTest, public ::testing::WithParamInterface<FeldFall>
{
};

TEST_P(FeldTestTabelle, TestsAcceptWhatTheirKindAllows)
{
    const FeldFall c = GetParam();
    feld.setText(QString::fromUtf8(c.text));
    // The first check starts from the opposite of its expected result, so it passes only if the
    // check sets valid. Each later check then starts from the previous check's result.
    bool valid = !c.datum;
    DatumTesten(&feld, valid);
    EXPECT_EQ(valid, c.datum) << c.text;
    ZahlTesten(&feld, valid, false);
    EXPECT_EQ(valid, c.zahl) << c.text;
    PositivZahlTesten(&feld, valid, false);
    EXPECT_EQ(valid, c.positiv) << c.text;
    PreisTesten(&feld, valid);
    EXPECT_EQ(valid, c.preis) << c.text;
}

// "12" and "1.2.3" pass as dates; "1,234.56" passes only as a price; a trailing space fails every
// check.
INSTANTIATE_TEST_SUITE_P(Faelle, FeldTestTabelle,
                         ::testing::Values(FeldFall{"12.03.2011", true, false, false, false},
                                           FeldFall{"31.02.2011", false, false, false, false},
                                           FeldFall{"12", true, true, true, true},
                                           FeldFall{"-12", false, true, false, true},
                                           FeldFall{"1a2", false, false, false, false},
                                           FeldFall{"1.2.3", true, false, false, false},
                                           FeldFall{"1,234.56", false, false, false, true},
                                           FeldFall{"12.345", false, true, false, false},
                                           FeldFall{"12 ", false, false, false, false}));

TEST_F(FeldTest, EmptyFieldUsesTheCallersResult)
{
    // On an empty field, the date and price checks gave true from a false start. The number checks
    // follow their last argument.
    bool valid = false;
    DatumTesten(&feld, valid);
    EXPECT_TRUE(valid);
    PreisTesten(&feld, valid);
    EXPECT_TRUE(valid);
    PositivZahlTesten(&feld, valid, false);
    EXPECT_FALSE(valid);
    ZahlTesten(&feld, valid, true);
    EXPECT_TRUE(valid);
}

TEST_F(FeldTest, ColoursFollowValidityAndFormula)
{
    // Error tints the field light red, formula light yellow, and true restores white.
    SetzeTextFehler(&feld, false);
    EXPECT_EQ(feld.palette().color(QPalette::Base), QColor(255, 220, 200));
    SetzeTextFormel(&feld);
    EXPECT_EQ(feld.palette().color(QPalette::Base), QColor(255, 246, 162));
    SetzeTextFehler(&feld, true);
    EXPECT_EQ(feld.palette().color(QPalette::Base), QColor(255, 255, 255));
}

TEST_F(FeldTest, CtrlArrowsStepDatesByWholeDays)
{
    InstalliereDatumSchritt(&feld);
    // Ctrl+Up on an empty field gives today's date.
    QTest::keyClick(&feld, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(feld.text(), StringUtils::Date2Text(QDate::currentDate()));

    feld.setText(u"31.12.2010"_s);
    QTest::keyClick(&feld, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(feld.text(), u"01.01.2011"_s);
    // The day the clocks go back in Central Europe still steps one day.
    feld.setText(u"31.10.2010"_s);
    QTest::keyClick(&feld, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(feld.text(), u"30.10.2010"_s);
    QTest::keyClick(&feld, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(&feld, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(feld.text(), u"01.11.2010"_s);

    // Without Ctrl, the key is not handled and the text stays as it is.
    EXPECT_FALSE(AendereDatum(Qt::Key_Up, Qt::NoModifier, &feld));
    EXPECT_EQ(feld.text(), u"01.11.2010"_s);
}

TEST_F(FeldTest, UnreadableDateStepsFromTheStartOfTheSecondsScale)
{
    feld.setText(u"bald"_s);
    EXPECT_TRUE(AendereDatum(Qt::Key_Up, Qt::ControlModifier, &feld));
    // Text that is not a date steps one day forward from 01.01.1904.
    EXPECT_EQ(feld.text(), u"02.01.1904"_s);
}

TEST_F(FeldTest, CtrlArrowsStepCountsWithinTheFieldsRange)
{
    InstalliereAnzahlSchritt(&feld);
    QTest::keyClick(&feld, Qt::Key_Down, Qt::ControlModifier);
    // Ctrl+Down on the empty field gives 1.
    EXPECT_EQ(feld.text(), u"1"_s);
    feld.setText(u"0"_s);
    QTest::keyClick(&feld, Qt::Key_Down, Qt::ControlModifier);
    // Counts are clamped to the range 0 to 9999.
    EXPECT_EQ(feld.text(), u"0"_s);
    feld.setText(u"9999"_s);
    QTest::keyClick(&feld, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(feld.text(), u"9999"_s);
    feld.setText(u"41"_s);
    QTest::keyClick(&feld, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(feld.text(), u"42"_s);
    // Left and right arrows are not handled.
    EXPECT_FALSE(AendereAnzahl(Qt::Key_Left, Qt::ControlModifier, &feld));
}

TEST_F(FeldTest, DateChangeComparesTheShownText)
{
    // A stored date in 1715, like the null date, counts as unchanged against the empty field.
    const QDateTime noDate(QDate(1715, 1, 1), QTime(10, 0));
    EXPECT_FALSE(IsGeaendertDatum(noDate, &feld));
    EXPECT_FALSE(IsGeaendertDatum(QDateTime(), &feld));
    const QDateTime stored(QDate(2011, 3, 12), QTime());
    EXPECT_TRUE(IsGeaendertDatum(stored, &feld));
    feld.setText(u"12.03.2011"_s);
    EXPECT_FALSE(IsGeaendertDatum(stored, &feld));
    feld.setText(u"12.03.11"_s); // same day, other form
    // Only the shown text is compared, so the same day written as 12.03.11 counts as changed.
    EXPECT_TRUE(IsGeaendertDatum(stored, &feld));
}
