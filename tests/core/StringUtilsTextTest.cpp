// Placeholder filling, shortening, column letters and the other text utilities.
#include "FormateGuard.h"
#include "core/StringUtils.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace StringUtils;

TEST(ErsetzeText, FillsInOrderSoInsertedPlaceholdersAreFilledLater)
{
    // "^P" inside an argument becomes the program name; "^2" inside the
    // first argument takes the second; a later argument is never searched.
    EXPECT_EQ(ErsetzeText(u"^1 of ^P"_s, u"^P"_s), u"Mac-Quil of Mac-Quil"_s);
    // The first pass puts "^2" into "[^1]", and the later ^2 pass fills it with "x", giving "[x]".
    EXPECT_EQ(ErsetzeText(u"[^1]"_s, u"^2"_s, u"x"_s), u"[x]"_s);
    // "^1" arrives through the ^2 pass after ^1 was already handled, so it stays literal: "[^1]".
    EXPECT_EQ(ErsetzeText(u"[^2]"_s, u"a"_s, u"^1"_s), u"[^1]"_s);
}

TEST(ErsetzeText, OnePassLeavesPlaceholdersInValues)
{
    // ErsetzeTextEinmal fills all placeholders in one scan of the template, so "^2", "^P^1" and
    // "^4" inside the values are copied as they are.
    EXPECT_EQ(ErsetzeTextEinmal(u"^P: \"^1\" kept as \"^2\" (^3)"_s, {u"a^2.conf"_s, u"^P^1"_s, u"^4"_s}),
              u"Mac-Quil: \"a^2.conf\" kept as \"^P^1\" (^4)"_s);
    // ^2 has no value here and stays, and a lone "^" at the end is kept too.
    EXPECT_EQ(ErsetzeTextEinmal(u"^1^2^"_s, {u"x"_s}), u"x^2^"_s);
}

TEST(ErsetzeText, IgnoresCaseAndDeletesEmptyValues)
{
    // Lower-case "^p" is matched like "^P".
    EXPECT_EQ(ErsetzeText(u"^p ^P"_s), u"Mac-Quil Mac-Quil"_s);
    // An empty argument deletes every ^1, so "a^1b^1" becomes "ab".
    EXPECT_EQ(ErsetzeText(u"a^1b^1"_s, QString()), u"ab"_s);
}

TEST(ErsetzeText, FiveArgumentsFillAll)
{
    EXPECT_EQ(ErsetzeText(u"^1/^2/^3/^4/^5 ^P"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s),
              u"a/b/c/d/e Mac-Quil"_s);
    // Only the template is reduced to Mac Roman; the arguments go in as they are.
    EXPECT_EQ(ErsetzeText(u"\u0416 ^1"_s, u"\u0416"_s, {}, {}, {}, {}), u"? \u0416"_s);
}

TEST(ErsetzeText, TemplateWithoutPlaceholdersUnchanged)
{
    // "^ 1" with a blank and "^Q" are not placeholders, so the output equals the input for zero to
    // five arguments.
    const QString t = u"Nothing to fill: ^ 1 ^Q"_s;
    EXPECT_EQ(ErsetzeText(t), t);
    EXPECT_EQ(ErsetzeText(t, u"x"_s), t);
    EXPECT_EQ(ErsetzeText(t, u"x"_s, u"y"_s), t);
    EXPECT_EQ(ErsetzeText(t, u"x"_s, u"y"_s, u"z"_s, u"v"_s, u"w"_s), t);
}

TEST(TextKuerzen, ShortensWithEllipsisToTheWidth)
{
    // One pixel per character.
    const TextBreite breite = [](const QString &s) { return int(s.size()); };
    // With one unit per character the text fits at 8 unchanged; at 7 "abcd..." measures 4+3=7, and
    // at 4 only "a..." fits.
    EXPECT_EQ(TextKuerzen(breite, u"abcdefgh"_s, 8), u"abcdefgh"_s);
    EXPECT_EQ(TextKuerzen(breite, u"abcdefgh"_s, 7), u"abcd..."_s);
    EXPECT_EQ(TextKuerzen(breite, u"abcdefgh"_s, 4), u"a..."_s);
    // At width 2 not even "..." (3) fits, yet "..." is returned, while width 0 gives empty text.
    EXPECT_EQ(TextKuerzen(breite, u"abcdefgh"_s, 2), u"..."_s);
    EXPECT_EQ(TextKuerzen(breite, u"a"_s, 0), QString());
    EXPECT_EQ(TextKuerzen(breite, QString(), 5), QString());
    const TextBreite breit = [](const QString &s) { return int(s.size()) * 10; };
    // At 10 per character "x" measures 10 > 5, so it is reduced to "..." even though that measures
    // 30.
    EXPECT_EQ(TextKuerzen(breit, u"x"_s, 5), u"..."_s);
    // A surrogate pair is kept or dropped whole.
    EXPECT_EQ(TextKuerzen(breite, u"ab\U0001F600cd"_s, 5), u"ab..."_s);
}

TEST(TextKuerzen, UnevenWidthsKeepTheLongestThatFits)
{
    // Narrow and wide letters (wide ones only at one end) put the first
    // guess off in either direction; the text kept must be the longest
    // whose rest with "..." fits, as dropping one character at a time finds.
    const TextBreite breite = [](const QString &s) {
        // W counts 9, a dot 1 and any other character 2, so "..." always measures 3.
        int w = 0;
        for (const QChar c : s)
            w += c == u'W' ? 9 : (c == u'.' ? 1 : 2);
        return w;
    };
    // The reference answer drops one character at a time from the end and returns the first prefix
    // plus "..." that fits; it stops at one character and then falls back to bare "...".
    const auto einzeln = [&](const QString &text, int max) -> QString {
        for (qsizetype n = text.size() - 1; n > 0; --n)
            if (breite(text.left(n) + u"..."_s) <= max)
                return text.left(n) + u"..."_s;
        return u"..."_s;
    };
    for (const QString &text : {u"WWWWiiiiiiiiiiii"_s, u"iiiiiiiiiiiiWWWW"_s, u"iWiWiWiWiW"_s})
        for (int max = 1; max < breite(text); ++max) {
            // The trace shows the text and width of a failing case.
            SCOPED_TRACE(text.toStdString() + " " + std::to_string(max));
            EXPECT_EQ(TextKuerzen(breite, text, max), einzeln(text, max));
        }
    // An even text is cut after a few measurements, not one per dropped character.
    int messungen = 0;
    // The comma operator counts each call and still returns the real width.
    const TextBreite gezaehlt = [&](const QString &s) { return ++messungen, breite(s); };
    // 200 'i' measure 400; 48 of them measure 96, plus 3 gives 99 ≤ 100, while 49 would give 101,
    // so 48 are kept.
    EXPECT_EQ(TextKuerzen(gezaehlt, QString(200, u'i'), 100), QString(48, u'i') + u"..."_s);
    // At most four width calls may be made, so the cut is estimated rather than found by dropping
    // one character per call.
    EXPECT_LE(messungen, 4);
}

TEST(GetSpaltenName, GivesSpreadsheetLetters)
{
    // Numbering starts at 1: 27 gives "AA" and 702 "ZZ", the last two-letter name, while 0 and 703
    // give empty text.
    const std::pair<int, const char16_t *> faelle[] = {
        {1, u"A"}, {26, u"Z"}, {27, u"AA"}, {52, u"AZ"}, {53, u"BA"}, {702, u"ZZ"},
        {0, u""}, {703, u""}};
    for (const auto &[spalte, name] : faelle)
        EXPECT_EQ(GetSpaltenName(spalte), QString::fromUtf16(name)) << spalte;
}

TEST(GetProgVersion, ShowsPatchOnlyAboveZeroAndYearEndsLongText)
{
    const QString v = GetProgVersion();
    // The version is either the two-part "4.2" or has exactly two dots.
    EXPECT_TRUE(v == u"4.2"_s || v.count(u'.') == 2) << v.toStdString();
    EXPECT_EQ(GetProgJahr().size(), 4);
    // The long version text ends with the four-digit year.
    EXPECT_TRUE(GetProgVersionLang().endsWith(GetProgJahr()));
}

TEST(LetztPos, CountsFromTheEnd)
{
    const QString t = u"a/b/c"_s;
    // Positions are 1-based and counted from the end: in "a/b/c" the last slash is at 4 and the
    // one before at 2; a third one does not exist, and a count of 0 also gives 0.
    EXPECT_EQ(LetztPos(t, u"/"_s, 1), 4);
    EXPECT_EQ(LetztPos(t, u"/"_s, 2), 2);
    EXPECT_EQ(LetztPos(t, u"/"_s, 3), 0);
    EXPECT_EQ(LetztPos(t, u"/"_s, 0), 0);
    // Matching ignores case: the 'a' at 4 and the 'A' at 2 count, so the second from the end is at
    // 2.
    EXPECT_EQ(LetztPos(u"xAyaz"_s, u"a"_s, 2), 2);
}

TEST(ShellPathDecode, TurnsEscapedUmlautsIntoLetters)
{
    EXPECT_EQ(ShellPathDecode(u"/home/u/Sicherung"_s), u"/home/u/Sicherung"_s);
    // The octal escapes in the later path parts come back as single letters, while those in the
    // first part are left as written.
    EXPECT_EQ(ShellPathDecode(u"/M\\303\\274ller/Ba\\314\\210r/Gru\\303\\237/O\\314\\210l"_s),
              u"/M\\303\\274ller/B\u00E4r/Gru\u00DF/\u00D6l"_s);
}

TEST(EntferneZeilenumbruch, DropsEveryLineBreak)
{
    // LF, CRLF and CR are each removed whole, so CRLF leaves no stray character.
    EXPECT_EQ(EntferneZeilenumbruch(u"a\nb\r\nc\rd"_s), u"abcd"_s);
}

TEST(KategorienNamenErsetzung, ReplacesOnlyWholeGenericTitles)
{
    FormateGuard g;
    // The array is zero-based, so index 2 is the custom name of category 3.
    g.formate.kategorienName[2] = u"Spur"_s;
    // Both the English and the German generic title, in any letter case, become the custom name.
    EXPECT_EQ(KategorienNamenErsetzung(u"cAtEgOrY 3"_s), u"Spur"_s);
    EXPECT_EQ(KategorienNamenErsetzung(u"Kategorie 3"_s), u"Spur"_s);
    // Without a custom name set here, "Kategorie 1" still changes, to "Categorie 1".
    EXPECT_EQ(KategorienNamenErsetzung(u"Kategorie 1"_s), u"Categorie 1"_s);
    // Category 6 is not replaced, and a trailing blank also stops the match, since only the whole
    // title is compared.
    EXPECT_EQ(KategorienNamenErsetzung(u"Kategorie 6"_s), u"Kategorie 6"_s);
    EXPECT_EQ(KategorienNamenErsetzung(u"Kategorie 1 "_s), u"Kategorie 1 "_s);
}

TEST(SetzeStyledText, StyledColumnWinsElsePlain)
{
    // A non-empty styled argument wins and is flagged as RTF, and the plain text is dropped.
    const StyledInhalt rtf = SetzeStyledText(u"plain"_s, u"{\\rtf1 x}"_s);
    EXPECT_TRUE(rtf.istRtf);
    EXPECT_EQ(rtf.text, u"{\\rtf1 x}"_s);
    const StyledInhalt plain = SetzeStyledText(u"plain"_s, QString());
    EXPECT_FALSE(plain.istRtf);
    EXPECT_EQ(plain.text, u"plain"_s);
    // With both inputs empty the result is plain and its text is empty.
    EXPECT_TRUE(SetzeStyledText({}, {}).text.isEmpty());
}

TEST(TextEncode, KeepsMacRomanAndReplacesTheRest)
{
    // Ä and € are kept, while Ж becomes "?".
    EXPECT_EQ(TextEncode(u"\u00C4 \u20AC \u0416"_s), u"\u00C4 \u20AC ?"_s);
}
