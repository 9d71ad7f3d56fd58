// Formulas of money and number fields: precedence, implied operators,
// signs, parentheses and the error cases.
#include "FormateGuard.h"
#include "core/FormelParser.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace FormelParser;

namespace {

// ergebnis is the expected text, empty for an error; fehler is called to get the expected error
// message, and nullptr means the error text must come back empty.
struct Fall {
    const char16_t *formel;
    const char16_t *ergebnis;  // empty: an error
    QString (*fehler)();       // the expected error, or nullptr
};

class BetragFormelTest : public ::testing::TestWithParam<Fall> {};

} // namespace

TEST_P(BetragFormelTest, Evaluates)
{
    FormateGuard g; // two decimals, ","
    const Fall &f = GetParam();
    // fehler starts as "alt", so each case also shows that a successful parse clears it to empty.
    QString fehler = u"alt"_s;
    const QString ergebnis = ParseFormelBetrag(QString::fromUtf16(f.formel), fehler);
    EXPECT_EQ(ergebnis, QString::fromUtf16(f.ergebnis)) << QString::fromUtf16(f.formel).toStdString();
    EXPECT_EQ(fehler, f.fehler ? f.fehler() : QString()) << QString::fromUtf16(f.formel).toStdString();
}

// The cases with a result show: implied multiplication ("3(4+1)" = 15), ',' and '.' both as the
// decimal point, a missing operand counted as 0 ("5*" = 0, "5+" = 5), trailing letters ignored
// ("12abc+1" = 13), and halves rounded away from zero ("-0,005" gives "-0,01").
INSTANTIATE_TEST_SUITE_P(
    Faelle, BetragFormelTest,
    ::testing::Values(
        Fall{u"2+3*4", u"14,00", nullptr}, Fall{u"(2+3)*4", u"20,00", nullptr},
        Fall{u"7-2-1", u"4,00", nullptr}, Fall{u"8/2/2", u"2,00", nullptr},
        Fall{u"10/4", u"2,50", nullptr}, Fall{u"1/3", u"0,33", nullptr},
        Fall{u"2/3", u"0,67", nullptr}, Fall{u"1,5*2", u"3,00", nullptr},
        Fall{u"1.5*2", u"3,00", nullptr}, Fall{u"1 + 2", u"3,00", nullptr},
        Fall{u"3(4+1)", u"15,00", nullptr}, Fall{u"(2+3)4", u"20,00", nullptr},
        Fall{u"(1+2)(3+4)", u"21,00", nullptr}, Fall{u"((1+2)*3)", u"9,00", nullptr},
        Fall{u"+5", u"5,00", nullptr}, Fall{u"-5*2", u"-10,00", nullptr},
        Fall{u"5+", u"5,00", nullptr}, Fall{u"5*", u"0,00", nullptr},
        Fall{u"1-1", u"0,00", nullptr}, Fall{u"12abc+1", u"13,00", nullptr},
        Fall{u"0,005+0", u"0,01", nullptr}, Fall{u"-0,005+0", u"-0,01", nullptr},
        // A sign right after an operator belongs to the next operand.
        Fall{u"2*-3", u"-6,00", nullptr}, Fall{u"2--3", u"5,00", nullptr},
        Fall{u"2/-3", u"-0,67", nullptr}, Fall{u"2+-3", u"-1,00", nullptr},
        Fall{u"2*--3", u"6,00", nullptr}, Fall{u"2*-3+1", u"-5,00", nullptr},
        Fall{u"2-+3*4", u"-10,00", nullptr}, Fall{u"2*-(1+2)*3", u"-18,00", nullptr},
        Fall{u"2**3", u"0,00", nullptr}, Fall{u"-2*-3", u"6,00", nullptr},
        // Every enclosing pair of parentheses is dropped.
        Fall{u"((1+2))", u"3,00", nullptr}, Fall{u"2*((3))", u"6,00", nullptr},
        Fall{u"(((((4)))))", u"4,00", nullptr}, Fall{u"(-3)", u"-3,00", nullptr},
        // Errors.
        Fall{u"5/0", u"", ResDivisionNull}, Fall{u"5/(1-1)", u"", ResDivisionNull},
        Fall{u"(1+2", u"", ResOperandFehlt}, Fall{u"1+2)", u"", ResOperandFehlt},
        Fall{u"2+(", u"", ResFehlendeSchliessendeKlammer},
        Fall{u"2*)", u"", ResFehlendeOeffnendeKlammer},
        Fall{u"1.5.5+1", u"", ResOperandFehlt}, Fall{u"1'000*2", u"", ResOperandFehlt},
        Fall{u"99999999999999999999*1", u"", ResZahlZuGross}));

// Empty input returns empty and leaves fehler untouched, and input starting with "error" returns
// "Error" without setting an error.
TEST(ParseFormelBetrag, EmptyTextAndErrorText)
{
    FormateGuard g;
    QString fehler = u"alt"_s;
    EXPECT_EQ(ParseFormelBetrag(QString(), fehler), QString());
    EXPECT_EQ(fehler, u"alt"_s);
    EXPECT_EQ(ParseFormelBetrag(u"error+5"_s, fehler), u"Error"_s);
    EXPECT_EQ(fehler, u"alt"_s);
}

TEST(ParseFormelBetrag, FollowsTheMoneyFormat)
{
    FormateGuard g;
    // trenn sets the decimal separator and nachstellen the number of decimals: 1.25*2 = 2.5 with
    // one place, and 7/2 = 3.5 rounds to 4 with none.
    g.formate.trenn = u"."_s;
    g.formate.nachstellen = 1;
    QString fehler;
    EXPECT_EQ(ParseFormelBetrag(u"1.25*2"_s, fehler), u"2.5"_s);
    g.formate.nachstellen = 0;
    EXPECT_EQ(ParseFormelBetrag(u"7/2"_s, fehler), u"4"_s);
}

TEST(ParseFormelDouble, NumberTexts)
{
    FormateGuard g;
    // ParseFormelDouble writes up to five decimals and drops trailing zeros: 1/3 gives "0.33333"
    // and 2,5*2 gives "5"; unlike the money parser, "Error+5" evaluates to 5.
    const std::pair<const char16_t *, const char16_t *> faelle[] = {
        {u"1/3", u"0.33333"}, {u"1-1", u"0"}, {u"2,5*2", u"5"}, {u"Error+5", u"5"}};
    for (const auto &[formel, ergebnis] : faelle) {
        QString fehler;
        EXPECT_EQ(ParseFormelDouble(QString::fromUtf16(formel), fehler), QString::fromUtf16(ergebnis));
        EXPECT_TRUE(fehler.isEmpty());
    }
    // A result beyond the double range is an error, not "inf".
    QString gross = u"1"_s + QString(300, u'0');
    QString fehler;
    EXPECT_EQ(ParseFormelDouble(gross + u'*' + gross, fehler), QString());
    EXPECT_EQ(fehler, ResZahlZuGross());
}

TEST(ParseFormelDouble, DeepNestingIsAnErrorNotACrash)
{
    FormateGuard g;
    QString fehler;
    // 5000 nested "(1+" groups are refused with ResZuVieleKlammern, while 5000 pairs that only
    // wrap "1" are dropped, and 5000 minus signs (an even count) cancel to +3, so 2*3 gives 6.
    const QString tief = u"(1+"_s.repeated(5000) + u'1' + QString(5000, u')');
    EXPECT_EQ(ParseFormelDouble(tief, fehler), QString());
    EXPECT_EQ(fehler, ResZuVieleKlammern());
    fehler.clear();
    const QString eingepackt = QString(5000, u'(') + u'1' + QString(5000, u')') + u"+1"_s;
    EXPECT_EQ(ParseFormelDouble(eingepackt, fehler), u"2"_s);
    EXPECT_EQ(ParseFormelDouble(u"2*"_s + QString(5000, u'-') + u"3"_s, fehler), u"6"_s);
}

TEST(IsFormel, OperatorsAndALaterMinus)
{
    // A lone leading minus makes a negative number, not a formula; a leading plus, a later minus,
    // '*' or '/' does make a formula.
    EXPECT_FALSE(IsFormel(u"-12"_s));
    EXPECT_FALSE(IsFormel(u"12"_s));
    EXPECT_FALSE(IsFormel(QString()));
    for (const QString &t : {u"+12"_s, u"12-3"_s, u"2*3"_s, u"4/2"_s})
        EXPECT_TRUE(IsFormel(t)) << t.toStdString();
}

TEST(Ergebnis2Betrag, RoundsToTheMinorUnit)
{
    FormateGuard g;
    // The value is rounded to the format's two decimals, 2.345 giving "2,35"; a value too large to
    // format, such as 1e300, gives empty text.
    EXPECT_EQ(Ergebnis2Betrag(2.345), u"2,35"_s);
    EXPECT_EQ(Ergebnis2Betrag(0), u"0,00"_s);
    EXPECT_EQ(Ergebnis2Betrag(1e300), QString());
}
