// The escaping table in both directions, element names and hex digits.
#include "core/StringUtils.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace StringUtils;

namespace {

// Input and expected output.
struct Paar {
    // Input text to convert, as UTF-16.
    const char16_t *ein;
    // Expected result for ein.
    const char16_t *aus;
};

} // namespace

TEST(ConvertToXML, WritesTheTable)
{
    // "&" and angle brackets become numeric references, Latin-1 letters use their own codes, the
    // typographic signs in the rows map to the numbers shown, "≠" is written as "&#60;&#62;", and
    // ellipsis and ligatures are spelled out.
    const Paar faelle[] = {
        {u"", u""},
        {u"&", u"&#38;"},
        {u"<a>", u"&#60;a&#62;"},
        {u"\u00C4\u00E4\u00E9", u"&#196;&#228;&#233;"},
        {u"\u00A1\u00FF\u00AD", u"&#161;&#255;&#173;"},
        {u"\u2021\u2020\u2030\u00AF\u0152", u"&#131;&#134;&#135;&#137;&#140;"},
        {u"\u2018\u2019\u201C\u201D\u2022", u"&#145;&#146;&#147;&#148;&#149;"},
        {u"\u2013\u2014\u2122\u0153\u0178\u221A", u"&#150;&#151;&#153;&#156;&#159;&#8730;"},
        {u"\u2260", u"&#60;&#62;"},
        {u"\u2026\uFB01\uFB02", u"...fifl"},
        {u"&#60;", u"&#38;#60;"},
        // Every line end is one "<br>": CR LF, CR and LF alike.
        {u"a\rb\r\nc\nd", u"a<br>b<br>c<br>d"},
        // Dropped: tab, no-break space, euro, florin, low quote, Greek, emoji.
        {u"a\t\u00A0\u20AC\u0192\u201E\u03B1\U0001F600b", u"ab"},
        // 127 and 128 stay.
        {u"\u007F\u0080", u"\u007F\u0080"},
    };
    // A failing row is reported with its input text.
    for (const Paar &f : faelle)
        EXPECT_EQ(ConvertToXML(QString::fromUtf16(f.ein)), QString::fromUtf16(f.aus))
            << QString::fromUtf16(f.ein).toStdString();
}

TEST(ConvertFromXML, ReadsTheTableInOnePass)
{
    // References are read back in one pass: &#137; and &#175; both give "¯", curly quotes (numeric
    // or raw) give plain apostrophes, and "<br>", references not in the table, missing semicolons
    // and leading zeros stay as written.
    const Paar faelle[] = {
        {u"", u""},
        {u"&#60;", u"<"},
        {u"&#196;", u"\u00C4"},
        {u"&#137;&#175;", u"\u00AF\u00AF"},
        {u"&#145;&#146;\u2018", u"'''"},
        {u"\u2260\u2026\uFB01", u"<>...fi"},
        {u"<br>&#8364;&#233&#060;", u"<br>&#8364;&#233&#060;"},
        // A decoded "&" does not begin another reference.
        {u"&#38;#60;", u"&#60;"},
        {u"&#8730;&#", u"\u221A&#"},
    };
    for (const Paar &f : faelle)
        EXPECT_EQ(ConvertFromXML(QString::fromUtf16(f.ein)), QString::fromUtf16(f.aus))
            << QString::fromUtf16(f.ein).toStdString();
}

TEST(ConvertFromXML, RoundTripOfPrintableAndTableCharacters)
{
    QString text;
    // All printable ASCII from 32 to 126.
    for (char16_t c = 32; c < 127; ++c)
        text += QChar(c);
    // Latin-1 from 0xA1 to 0xFF.
    for (char16_t c = 0xA1; c <= 0xFF; ++c) {
        if (c != 0xAF) // the macron comes back, but as written by row 7
            text += QChar(c);
    }
    // The characters outside Latin-1 that the table writes as references must come back identical.
    text += u"\u00AF\u2021\u2020\u2030\u0152\u201C\u201D\u2022\u2013\u2014\u2122\u0153\u0178\u221A"_s;
    // Reference-like text survives because "&" is escaped first: "&#60;" becomes "&#38;#60;",
    // which one decoding pass turns back into "&#60;".
    text += u"&#60; and &#38;"_s;
    EXPECT_EQ(ConvertFromXML(ConvertToXML(text)), text);
    // A CR is written as "<br>" and not turned back into a CR, so line ends do not survive the
    // round trip.
    EXPECT_EQ(ConvertFromXML(ConvertToXML(u"a\rb"_s)), u"a<br>b"_s);
}

TEST(EntferneXMLSonder, RemovesPunctuationBlanksAndLatin1)
{
    // Blanks, dots, parentheses, angle brackets, colon, slash, semicolon, comma and Latin-1
    // letters such as ä are removed, while hyphens, underscores, digits and Ж stay.
    const Paar faelle[] = {
        {u"Vendor No.", u"VendorNo"},
        {u"Address (Digital)", u"AddressDigital"},
        {u"NEM-Slot", u"NEM-Slot"},
        {u"Item Number", u"ItemNumber"},
        {u"Category 1", u"Category1"},
        {u"1. Zug", u"1Zug"},
        {u"H\u00E4ndler", u"Hndler"},
        {u"<>:/;,. ()", u""},
        {u"a_b\u0416", u"a_b\u0416"},
    };
    for (const Paar &f : faelle)
        EXPECT_EQ(EntferneXMLSonder(QString::fromUtf16(f.ein)), QString::fromUtf16(f.aus));
}

TEST(Integer2Hex, TwoDigitsOrNothing)
{
    // Values from 0 to 255 give two upper-case hex digits with a leading zero; 256 and -1 give
    // empty text.
    const std::pair<int, const char16_t *> faelle[] = {
        {0, u"00"}, {9, u"09"}, {10, u"0A"}, {16, u"10"}, {171, u"AB"},
        {255, u"FF"}, {256, u""}, {-1, u""}};
    for (const auto &[wert, text] : faelle)
        EXPECT_EQ(Integer2Hex(wert), QString::fromUtf16(text)) << wert;
}
