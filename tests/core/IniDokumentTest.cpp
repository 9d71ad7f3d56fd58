// The settings file's text: values read as written by hand or by Qt's INI
// writer, and a change that touches its own line only.
#include "core/IniDokument.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every value in these tests lives in this group.
const QString Gruppe = u"Benutzer"_s;

TEST(IniDokument, AValueReadsAsItWasWritten)
{
    // Values are taken as written after '=' with outer spaces trimmed: quotes, ';' and ',' stay
    // inside; a value that is one quoted string loses its quotes and has Qt's escapes decoded;
    // "\q", an escape Qt never writes, stays as written; "@@" becomes "@"; and an empty value
    // reads as an empty QString.
    const struct {
        const char *zeile;
        QString wert;
    } faelle[] = {
        {"CUPSDrucken=lp -d Club -o media=^1,fitplot ^2", u"lp -d Club -o media=^1,fitplot ^2"_s},
        {"CUPSDrucken=lp -t \"My trains\" -o media=^1 ^2", u"lp -t \"My trains\" -o media=^1 ^2"_s},
        {"CUPSDrucken=lp -o a=b; echo ^2", u"lp -o a=b; echo ^2"_s},
        {"CUPSDrucken = \"lp -d x ^2\"  ", u"lp -d x ^2"_s},                        // quoted by Qt or by hand
        {"CUPSDrucken=\"lp -t \\\"A; B\\\" ^2\"", u"lp -t \"A; B\" ^2"_s},            // Qt's escapes
        {"CUPSDrucken=lpr\\tx \\\\y", u"lpr\tx \\y"_s},                              // unquoted escapes
        {"CUPSDrucken=\"lp\" -d \"x\"", u"\"lp\" -d \"x\""_s},                       // not one quoted string
        {"CUPSDrucken=lp \\q ^2,", u"lp \\q ^2,"_s},                                 // no escape Qt writes
        {"CUPSDrucken=@@Druck", u"@Druck"_s},
        {"CUPSDrucken=", QString()},
        {"CUPSDrucken=Zürich ^2 ", u"Zürich ^2"_s},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.zeile);
        // A comment before the group and the same key in [Sonst] show that the value is read from
        // [Benutzer] only; unlesbareZeile 0 means every line was read.
        const IniDokument ini("# mine\n[Benutzer]\n"_ba + fall.zeile + "\n[Sonst]\nCUPSDrucken=anders\n");
        EXPECT_EQ(ini.unlesbareZeile(), 0);
        EXPECT_EQ(ini.wert(Gruppe, u"CUPSDrucken"_s), fall.wert);
    }
    // An "@Invalid()" value gives nullopt; a UTF-8 BOM and CRLF endings are accepted; and
    // "Benutzer\A" under [General] reads as key A in group Benutzer.
    EXPECT_EQ(IniDokument("[Benutzer]\nCUPSDrucken=@Invalid()\n").wert(Gruppe, u"CUPSDrucken"_s), std::nullopt);
    EXPECT_EQ(IniDokument("\xEF\xBB\xBF[Benutzer]\r\nA=1\r\n").wert(Gruppe, u"A"_s), u"1"_s);
    EXPECT_EQ(IniDokument("[General]\nBenutzer\\A=2\n").wert(Gruppe, u"A"_s), u"2"_s);
}

// What Qt wrote reads as Qt read it, and what is written here reads so in Qt.
TEST(IniDokument, ValuesTravelBothWaysWithQtsWriter)
{
    // The values cover outer spaces, control characters, a leading "@", ';' and '=', a character
    // outside the BMP, NUL and the empty string.
    const QString werte[] = {u"lp -d Club -o media=^1,fitplot ^2"_s,
                             u"-t \"My trains\" -o media=^1 ^2"_s,
                             u" leading and trailing "_s,
                             u"a\\b\tc\nd\x01"
                             "1\x7f"_s,
                             u"@Variant(x)"_s,
                             u"x;y=z"_s,
                             QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                               "e \xf0\x9f\x9a\x82"),
                             QString(QChar(0)) + u"9"_s,
                             QString()};
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = ordner.filePath(u"q.ini"_s);
    for (const QString &wert : werte) {
        SCOPED_TRACE(wert.toStdString());
        QFile::remove(pfad);
        {
            QSettings qt(pfad, QSettings::IniFormat);
            qt.setValue(u"Benutzer/Wert"_s, wert);
        }
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        EXPECT_EQ(IniDokument(datei.readAll()).wert(Gruppe, u"Wert"_s), wert);
        datei.close();

        // The reverse direction: what setze writes must read back both here and in QSettings.
        IniDokument ini;
        ASSERT_TRUE(ini.setze(Gruppe, u"Wert"_s, wert));
        EXPECT_EQ(IniDokument(ini.text()).wert(Gruppe, u"Wert"_s), wert);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(ini.text());
        datei.close();
        const QSettings qt(pfad, QSettings::IniFormat);
        EXPECT_EQ(qt.value(u"Benutzer/Wert"_s).toString(), wert);
    }
}

TEST(IniDokument, AChangeTouchesItsOwnLineOnly)
{
    // A BOM, CRLF endings, an indented comment, spaces around '=' and no final newline all have to
    // survive unchanged edits.
    const QByteArray vorher = "\xEF\xBB\xBF# mine\r\n[Benutzer]\r\n  ; the office\r\nCUPSDrucken = lp, ^2\r\n"
                              "AutoUpdate=0\r\n\r\n[Sonst]\r\nFarbe=#ff0000";
    IniDokument ini(vorher);
    // Setting the value the key already has returns false and leaves the text identical.
    EXPECT_FALSE(ini.setze(Gruppe, u"CUPSDrucken"_s, u"lp, ^2"_s)); // the value it has: nothing changes
    EXPECT_EQ(ini.text(), vorher);
    EXPECT_TRUE(ini.setze(Gruppe, u"CUPSDrucken"_s, u"lpr ^2"_s));
    EXPECT_TRUE(ini.setze(Gruppe, u"UpdateServer"_s, u"https://a.example/"_s));
    EXPECT_TRUE(ini.setze(u"Neu"_s, u"x"_s, u"1"_s));
    // The changed line keeps "CUPSDrucken " with its space before '=' but writes the value
    // directly after it; a new key goes after the group's last entry and before the blank line; a
    // new group is appended after a blank line; and every added line ends in CRLF, like the file.
    EXPECT_EQ(ini.text().toStdString(), "\xEF\xBB\xBF# mine\r\n[Benutzer]\r\n  ; the office\r\nCUPSDrucken =lpr ^2\r\n"
                          "AutoUpdate=0\r\nUpdateServer=https://a.example/\r\n\r\n[Sonst]\r\nFarbe=#ff0000\r\n"
                          "\r\n[Neu]\r\nx=1\r\n");
}

// A line ending in a backslash that ends no escape goes on on the next, as
// Qt reads it; a change of another value keeps those lines as they are.
TEST(IniDokument, AValueGoesOnOnTheNextLineAsQtReadsIt)
{
    // A backslash and newline join the next line, keeping its leading space; "\\" is an escaped
    // backslash, so on its own it ends the line; wieQt is false where QSettings reads the comma in
    // "x,y" as a list rather than one string.
    const struct {
        QByteArray zeilen;
        QString wert;
        bool wieQt; // a value Qt reads as one string
    } faelle[] = {
        {"A=lp -d x \\\n -o y ^2", u"lp -d x  -o y ^2"_s, true},
        {"A=lp -d x \\\r\n -o y ^2", u"lp -d x  -o y ^2"_s, true},
        {"A=a\\\nb\\\nc", u"abc"_s, true},
        {"A=a \\\\\\\n b", u"a \\ b"_s, true}, // an escaped backslash, then the continuation
        {"A=a \\\\\nB=1", u"a \\"_s, true},       // an escaped backslash only: the line ends
        {"A=lp -o x,y \\\n -P z", u"lp -o x,y  -P z"_s, false},
        {"; a comment \\\nA=1", u"1"_s, true},
    };
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    int n = 0;
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.zeilen.toStdString());
        const QString pfad = ordner.filePath(u"q%1.ini"_s.arg(++n)); // a name of its own: QSettings caches files
        const QByteArray text = "[Benutzer]\n" + fall.zeilen + "\nC=3\n";
        IniDokument ini(text);
        EXPECT_EQ(ini.unlesbareZeile(), 0);
        EXPECT_EQ(ini.wert(Gruppe, u"A"_s), fall.wert);
        EXPECT_EQ(ini.wert(Gruppe, u"C"_s), u"3"_s);
        if (fall.wieQt) {
            QFile datei(pfad);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate) && datei.write(text) == text.size());
            datei.close();
            EXPECT_EQ(QSettings(pfad, QSettings::IniFormat).value(u"Benutzer/A"_s).toString(), fall.wert);
        }
        // Changing C leaves the continued lines of A byte for byte; changing A replaces them so
        // the value reads back as "neu".
        EXPECT_TRUE(ini.setze(Gruppe, u"C"_s, u"4"_s));
        EXPECT_EQ(ini.text(), "[Benutzer]\n" + fall.zeilen + "\nC=4\n");
        EXPECT_TRUE(ini.setze(Gruppe, u"A"_s, u"neu"_s));
        EXPECT_EQ(IniDokument(ini.text()).wert(Gruppe, u"A"_s), u"neu"_s);
    }
    EXPECT_EQ(IniDokument("[Benutzer]\nA=x \\\nnoch eine Zeile\n\nfalsch\n").unlesbareZeile(), 5);
}

TEST(IniDokument, TheFirstLineThatCannotBeReadIsNamed)
{
    const std::pair<QByteArray, int> faelle[] = {
        {"[Benutzer]\nA=1\n", 0},      {"; c\n# c\n\n  [Benutzer]  \nA=1\n", 0},
        {"[Benutzer\nA=1\n", 1},       {"[Benutzer]\nA=1\nnoch eine Zeile\nB\n", 3},
        {"[Benutzer]\n = 1\n", 2},
    };
    for (const auto &[text, zeile] : faelle) {
        SCOPED_TRACE(text.toStdString());
        const IniDokument ini(text);
        EXPECT_EQ(ini.unlesbareZeile(), zeile);
        // Even a text with an unreadable line comes back from text() unchanged.
        EXPECT_EQ(ini.text(), text);
    }
    // zeilenText counts lines from 1, like unlesbareZeile.
    EXPECT_EQ(IniDokument("[Benutzer]\nA=1\nnoch eine Zeile\n").zeilenText(3), u"noch eine Zeile"_s);
}

} // namespace
