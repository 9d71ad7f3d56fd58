// The delimited text reader on what other programs write: quoted CSV fields
// under comma and semicolon, the byte-order marks and encodings of a file,
// control characters, and the caps on fields and lines.
#include "exchange/TextQuelle.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringConverter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace {

using Satz = std::pair<int, QStringList>;
using namespace std::literals;

TEST(TextQuelleCsv, QuotedFieldsUnderCommaAndSemicolonOnly)
{
    struct Fall {
        std::u16string_view text;
        char16_t trenner;
        QList<Satz> saetze;
    };
    const Fall faelle[] = {
        // The separator and "" inside a quoted field; the quotes go.
        {u"\"BR 01; Dampf\";\"5\"\" Spur\";x"sv, u';', {{1, {u"BR 01; Dampf"_s, u"5\" Spur"_s, u"x"_s}}}},
        {u"\"a,b\",c\n\"\",d"sv, u',', {{1, {u"a,b"_s, u"c"_s}}, {2, {u""_s, u"d"_s}}}},
        // Line ends inside are kept; the next record knows its line.
        {u"\"zwei\r\nZeilen\";1\r\nnach;2"sv, u';', {{1, {u"zwei\r\nZeilen"_s, u"1"_s}}, {3, {u"nach"_s, u"2"_s}}}},
        // A field of an older file that only begins with a quote reads as it
        // stands: its closing quote is not followed by the separator.
        {u"\"Blue\" car;1"sv, u';', {{1, {u"\"Blue\" car"_s, u"1"_s}}}},
        {u"\"Big Boy\" 4000,x\n\"a\"\"b\" c,\"d\"\""sv, u',',
         {{1, {u"\"Big Boy\" 4000"_s, u"x"_s}}, {2, {u"\"a\"\"b\" c"_s, u"\"d\"\""_s}}}},
        // ... also when a separator or a line end lies before that quote.
        {u"\"a;b\" c;d\n\"x\ny\" z;e"sv, u';',
         {{1, {u"\"a"_s, u"b\" c"_s, u"d"_s}}, {2, {u"\"x"_s}}, {3, {u"y\" z"_s, u"e"_s}}}},
        // A quoted field at the end of the text or of its line.
        {u"x;\"a\"\"\"\r\n\"\";\"\""sv, u';', {{1, {u"x"_s, u"a\""_s}}, {2, {u""_s, u""_s}}}},
        // A quote inside a field, or one never closed, is an ordinary character.
        {u"5\" Spur;\"offen;x\nb"sv, u';', {{1, {u"5\" Spur"_s, u"\"offen"_s, u"x"_s}}, {2, {u"b"_s}}}},
        // Tab and blank never read quotes.
        {u"\"a\tb\"\tc"sv, u'\t', {{1, {u"\"a"_s, u"b\""_s, u"c"_s}}}},
        {u"\"a b\""sv, u' ', {{1, {u"\"a"_s, u"b\""_s}}}},
        // Control characters other than tab and line ends are dropped.
        {u"B\u0001R\u001b 01;\u0000x\ty"sv, u';', {{1, {u"BR 01"_s, u"x\ty"_s}}}},
    };
    for (const Fall &fall : faelle) {
        QString fehler;
        const QString text = QString::fromUtf16(fall.text.data(), qsizetype(fall.text.size()));
        EXPECT_EQ(TextQuelle::Zerlege(text, QChar(fall.trenner), &fehler), fall.saetze) << text.toStdString();
        EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    }
}

TEST(TextQuelleCsv, TheCapsOnFieldsAndLinesAreReportedBeforeTheyAreMade)
{
    QString fehler;
    const QString voll = QString(TextQuelle::MaxFelder - 1, u';');
    EXPECT_EQ(TextQuelle::Zerlege(voll, u';', &fehler).value(0).second.size(), TextQuelle::MaxFelder);
    EXPECT_TRUE(fehler.isEmpty());
    // Fields right of the widest mapped column are counted, not kept.
    EXPECT_EQ(TextQuelle::Zerlege(voll, u';', &fehler, 3).value(0).second.size(), 3);

    // A line of 8 million separators: refused at once, with its line.
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_TRUE(TextQuelle::Zerlege(u"a;b\n"_s + QString(8'000'000, u';'), u';', &fehler).isEmpty());
    EXPECT_LT(uhr.elapsed(), 1000);
    EXPECT_EQ(fehler, u"Line 2 has more than 500 fields."_s);

    fehler.clear();
    EXPECT_TRUE(TextQuelle::Zerlege(QString(TextQuelle::MaxZeilen + 1, u'\n').replace(u"\n"_s, u"x\n"_s), u';', &fehler)
                    .isEmpty());
    EXPECT_TRUE(fehler.contains(u"1000000 lines"_s)) << fehler.toStdString();

    fehler.clear();
    EXPECT_TRUE(TextQuelle::ZerlegeClipboard(QString(600, u'\t'), &fehler).isEmpty());
    EXPECT_FALSE(fehler.isEmpty());
}

TEST(TextQuelleDatei, ByteOrderMarksAndTheEncodingsOfOldAndNewFiles)
{
    const QString text = u"Köf;ВЛ80к;€"_s;
    // UTF-16 byte by byte, in either order.
    auto utf16 = [&](bool le) {
        QByteArray bytes;
        for (const QChar c : text) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xff);
            bytes += le ? QByteArray{&lo, 1} + QByteArray{&hi, 1} : QByteArray{&hi, 1} + QByteArray{&lo, 1};
        }
        return bytes;
    };
    struct Fall {
        const char *name;
        QByteArray bytes;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBF" + text.toUtf8(), text},
        {"UTF-16 LE", "\xFF\xFE" + utf16(true), text},
        {"UTF-16 BE", "\xFE\xFF" + utf16(false), text},
        {"UTF-8 without mark", text.toUtf8(), text},
        {"Mac Roman", QByteArray("K\x9a" "f;Gro\xa7" "e"), u"Köf;Große"_s},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(TextQuelle::Dekodiere(fall.bytes), std::optional<QString>(fall.erwartet)) << fall.name;
    // UTF-16 without its mark, or no text at all.
    EXPECT_FALSE(TextQuelle::Dekodiere(utf16(true)));

    QTemporaryDir ordner;
    QFile datei(ordner.filePath(u"unicode.txt"_s));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(QByteArray("A\0;B\0", 5));
    datei.close();
    QString gelesen, fehler;
    EXPECT_FALSE(TextQuelle::LeseDatei(datei.fileName(), gelesen, fehler));
    EXPECT_TRUE(fehler.contains(u"unicode.txt"_s)) << fehler.toStdString();
}

} // namespace
