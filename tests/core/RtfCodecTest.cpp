// Styled text to RTF and back, and RTF written by older versions and other programs.
#include "core/RtfCodec.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

struct TextRun {
    QString text;
    QString family = u"Helvetica"_s;
    double points = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color; // invalid: automatic
    bool operator==(const TextRun &) const = default;
};

void PrintTo(const TextRun &run, std::ostream *os)
{
    *os << '"' << run.text.toStdString() << "\" " << run.family.toStdString() << ' ' << run.points
        << (run.bold ? " b" : "") << (run.italic ? " i" : "") << (run.underline ? " ul" : "") << ' '
        << run.color.name().toStdString();
}

// A paragraph break inside the expected runs.
const TextRun kBreak = [] { TextRun r; r.text = u"\n"_s; return r; }();

void build(QTextDocument *document, const QList<TextRun> &runs)
{
    QTextCursor cursor(document);
    for (const TextRun &run : runs) {
        if (run.text == u"\n") {
            cursor.insertBlock();
            continue;
        }
        QTextCharFormat format;
        format.setFontFamilies({run.family});
        format.setFontPointSize(run.points);
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        format.setFontUnderline(run.underline);
        if (run.color.isValid())
            format.setForeground(run.color);
        cursor.insertText(run.text, format);
    }
}

// The runs of a document, paragraph breaks as kBreak.
QList<TextRun> runsOf(const QTextDocument &document)
{
    QList<TextRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            runs.append(kBreak);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            TextRun run;
            run.text = it.fragment().text();
            run.family = format.fontFamilies().toStringList().value(0);
            run.points = format.fontPointSize();
            run.bold = format.fontWeight() == QFont::Bold;
            run.italic = format.fontItalic();
            run.underline = format.fontUnderline();
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                run.color = format.foreground().color();
            runs.append(run);
        }
    }
    return runs;
}

QList<TextRun> read(const QString &rtf)
{
    QTextDocument document;
    EXPECT_TRUE(RtfCodec::fromRtf(rtf, &document));
    return runsOf(document);
}

// The text of a document, paragraphs joined by "\n".
QString textOf(const QString &rtf)
{
    QString text;
    for (const TextRun &run : read(rtf))
        text += run.text;
    return text;
}

struct RoundTripCase {
    const char *name;
    QList<TextRun> runs;
};

class RtfRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(RtfRoundTrip, KeepsTextAndAttributes)
{
    QTextDocument document;
    build(&document, GetParam().runs);
    const QString rtf = RtfCodec::toRtf(document);
    EXPECT_EQ(read(rtf), GetParam().runs) << rtf.toStdString();
    // Every byte written is ASCII, whatever the text.
    for (QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << rtf.toStdString();
}

TextRun styled(const QString &text, auto... change)
{
    TextRun run;
    run.text = text;
    (change(run), ...);
    return run;
}
const auto bold = [](TextRun &r) { r.bold = true; };
const auto italic = [](TextRun &r) { r.italic = true; };
const auto underline = [](TextRun &r) { r.underline = true; };
auto size(double points) { return [points](TextRun &r) { r.points = points; }; }
auto color(QColor c) { return [c](TextRun &r) { r.color = c; }; }
auto font(const QString &family) { return [family](TextRun &r) { r.family = family; }; }

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfRoundTrip,
    ::testing::Values(
        RoundTripCase{"Attributes",
                      {styled(u"bold "_s, bold), styled(u"italic "_s, italic),
                       styled(u"under"_s, underline), styled(u" all"_s, bold, italic, underline),
                       styled(u" plain"_s)}},
        RoundTripCase{"SizesAndColours",
                      {styled(u"Big red"_s, size(24), color(Qt::red)), styled(u" small"_s, size(9)),
                       styled(u" half"_s, size(10.5), color(QColor(0, 128, 255))),
                       styled(u" red again"_s, color(Qt::red))}},
        RoundTripCase{"Fonts",
                      {styled(u"Times "_s, font(u"Times New Roman"_s)), styled(u"Courier"_s, font(u"Courier"_s)),
                       styled(u" Times"_s, font(u"Times New Roman"_s))}},
        RoundTripCase{"Umlauts", {styled(u"Grüße aus Köln: Ä Ö Ü ß € – „Zug“"_s)}},
        RoundTripCase{"NonLatin",
                      {styled(u"Ελληνικά Кириллица 日本語 "_s), styled(u"🚂 Lok"_s, bold)}},
        RoundTripCase{"ControlCharacters",
                      {styled(u"a\\b {c} \td"_s), styled(u"e\u2028f\u00A0g"_s, bold)}},
        RoundTripCase{"Paragraphs",
                      {styled(u"first"_s, bold), kBreak, styled(u"second"_s), kBreak, kBreak,
                       styled(u"after empty"_s, italic)}}),
    [](const auto &info) { return info.param.name; });

TEST(RtfCodec, ReadsOldMacNote)
{
    const QString rtf = uR"({\rtf1\mac\ansicpg10000\cocoartf102{\fonttbl\f0\fswiss\fcharset77 Helvetica;\f1\fnil\fcharset77 Geneva;}
{\colortbl;\red255\green255\blue255;\red0\green0\blue255;}
\pard\tx560\ql\qnatural
\f0\fs24 \cf0 Gr\'9f\'a7e aus K\'9aln,\
\b \'83clair\b0  \f1\fs18\cf2 f\'9fr 12\'a4}
)"_s;
    const QList<TextRun> expected{styled(u"Grüße aus Köln,"_s), kBreak, styled(u"Éclair"_s, bold),
                              styled(u" "_s),
                              styled(u"für 12§"_s, font(u"Geneva"_s), size(9), color(Qt::blue))};
    EXPECT_EQ(read(rtf), expected);
}

struct ReadCase {
    const char *name;
    QString rtf;
    QString text;
};

class RtfRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(RtfRead, GivesText)
{
    EXPECT_EQ(textOf(GetParam().rtf), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfRead,
    ::testing::Values(
        ReadCase{"Windows1252", uR"({\rtf1\ansi\ansicpg1252 \'80 \'e4\'f6\'fc\'df})"_s, u"€ äöüß"_s},
        ReadCase{"CodePage1251", uR"({\rtf1\ansi\ansicpg1251 \'cb\'ee\'ea})"_s, u"Лок"_s},
        ReadCase{"FontCharset",
                 uR"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1 \'cb\f0 \'e4})"_s,
                 u"Лä"_s},
        ReadCase{"UnicodeFallbackSkipped", uR"({\rtf1\ansi\uc1\u8364?\uc2\u8364\'80\'80\uc1 \u-10179?\u-8574? x})"_s,
                 u"€€\U0001F682 x"_s},
        ReadCase{"FallbackAtGroupEnd", uR"({\rtf1{\uc3\u228}x})"_s, u"äx"_s},
        ReadCase{"SkippedDestinations",
                 uR"({\rtf1{\*\generator Writer;}{\info{\title T}}{\stylesheet{\s0 Normal;}}A{\*\unknown{x}y}B})"_s,
                 u"AB"_s},
        ReadCase{"FieldResultKept", uR"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}}})"_s,
                 u"Link"_s},
        ReadCase{"BinarySkipped", uR"({\rtf1 a{\*\blob\bin3 }}}}b})"_s, u"ab"_s},
        ReadCase{"TextAfterDocumentIgnored", uR"({\rtf1 a}b)"_s, u"a"_s},
        ReadCase{"Truncated", uR"({\rtf1 a{\b b\'e)"_s, u"ab"_s},
        ReadCase{"SpecialCharacters", uR"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})"_s,
                 u"—–•‘’“”"_s}),
    [](const auto &info) { return info.param.name; });

TEST(RtfCodec, PlainTextIsKeptAsIs)
{
    QTextDocument document;
    EXPECT_FALSE(RtfCodec::fromRtf(u"Just a note {not rtf}\nsecond line"_s, &document));
    EXPECT_EQ(document.toPlainText(), u"Just a note {not rtf}\nsecond line"_s);
}

TEST(RtfCodec, DeepNestingStaysBounded)
{
    const QString rtf = u"{\\rtf1 "_s + QString(100000, u'{') + u"\\b x"_s + QString(100000, u'}')
                        + u" y}"_s;
    // The deepest groups share one state; the text survives in order.
    EXPECT_EQ(textOf(rtf), u"x y"_s);
}

TEST(RtfCodec, LongNoteOfManyRunsReadsInLinearTime)
{
    // 360 KB of alternating bold runs; run by run without one edit block
    // this took minutes.
    QString rtf = u"{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0 "_s;
    constexpr int runs = 40000;
    for (int i = 0; i < runs; ++i)
        rtf += i % 2 ? u"\\b0 plain "_s : u"\\b bold "_s;
    rtf += u"}"_s;
    ASSERT_GT(rtf.size(), 360000);
    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    ASSERT_TRUE(RtfCodec::fromRtf(rtf, &document));
    EXPECT_LT(timer.elapsed(), 20000);
    const QString text = document.toPlainText();
    EXPECT_EQ(text.size(), runs / 2 * QStringLiteral("bold plain ").size());
    EXPECT_TRUE(text.endsWith(u"bold plain "_s));
    int boldRuns = 0;
    for (auto it = document.begin().begin(); !it.atEnd(); ++it)
        boldRuns += it.fragment().charFormat().fontWeight() == QFont::Bold;
    EXPECT_EQ(boldRuns, runs / 2);
}

TEST(RtfCodec, HugeNumbersAreClamped)
{
    const QList<TextRun> runs = read(uR"({\rtf1\fs99999999999999999 a\fs-5 b\cf4294967296 c\u99999999999 d})"_s);
    ASSERT_FALSE(runs.isEmpty());
    EXPECT_LE(runs.first().points, 1638);
}

} // namespace
