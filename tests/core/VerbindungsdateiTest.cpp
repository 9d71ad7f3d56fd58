// The connection file: round trip, exact layout, refusals.
#include "core/Verbindungsdatei.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Verbindungsdatei::Werte;

// Kodiere then Dekodiere must return an equal Werte: all defaults, non-ASCII path, every server
// field with non-ASCII user and password, and a negative kind with a 255-byte text and port 65535.
TEST(Verbindungsdatei, RoundTripKeepsEveryValue)
{
    const Werte faelle[] = {
        {},
        {3, QStringLiteral("/home/zoë/Sammlung/Trains.rsd"), {}, {}, 0, {}, {}},
        {5, {}, QStringLiteral("bahn"), QStringLiteral("db.local"), 5432, QStringLiteral("jürgen"),
         QStringLiteral("pä§wört")},
        {-1, QString(255, u'x'), {}, {}, 65535, {}, {}},
    };
    for (const Werte &werte : faelle) {
        const auto daten = Verbindungsdatei::Kodiere(werte);
        // Stops the loop before the empty result would be dereferenced.
        ASSERT_TRUE(daten);
        EXPECT_EQ(Verbindungsdatei::Dekodiere(*daten), werte);
    }
}

// Seven fields in a fixed order: each number is four big-endian float bytes, each text a single
// length byte followed by its UTF-8 bytes.
TEST(Verbindungsdatei, LayoutIsSevenFieldsWithBigEndianFloats)
{
    const Werte werte{4, QStringLiteral("p"), QStringLiteral("db"), QStringLiteral("h"), 5432, QStringLiteral("u"),
                      QStringLiteral("pw")};
    // The literal is split before "db" because d and b are hex digits and would otherwise be read
    // as part of the \x escape.
    const QByteArray erwartet = QByteArray::fromHex("40800000") + "\x01p" + "\x02" "db" + "\x01h"
                                + QByteArray::fromHex("45a9c000") + "\x01u" + "\x02pw";
    EXPECT_EQ(Verbindungsdatei::Kodiere(werte), erwartet);
}

// A text longer than one length byte can count is refused, and the message names the field without
// echoing its content.
TEST(Verbindungsdatei, ATextThatDoesNotFitIsRefusedByName)
{
    Werte werte;
    werte.password = QString(200, u'ü'); // 400 bytes of UTF-8
    QString fehler;
    EXPECT_FALSE(Verbindungsdatei::Kodiere(werte, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("password")));
    EXPECT_FALSE(fehler.contains(u'ü'));
}

// Every proper prefix of a valid file, one byte too many, invalid UTF-8 inside a text and a NaN
// number are all rejected.
TEST(Verbindungsdatei, ShortOrInconsistentFilesAreRejected)
{
    const QByteArray gut = *Verbindungsdatei::Kodiere({3, QStringLiteral("/a.rsd"), {}, {}, 0, {}, {}});
    EXPECT_TRUE(Verbindungsdatei::Dekodiere(gut));
    for (qsizetype laenge = 0; laenge < gut.size(); ++laenge)
        EXPECT_FALSE(Verbindungsdatei::Dekodiere(gut.left(laenge))) << laenge;
    EXPECT_FALSE(Verbindungsdatei::Dekodiere(gut + "x"));
    QByteArray keinUtf8 = gut;
    keinUtf8[6] = char(0xff); // inside the path
    EXPECT_FALSE(Verbindungsdatei::Dekodiere(keinUtf8));
    QByteArray keineZahl = gut;
    keineZahl.replace(0, 4, QByteArray::fromHex("7fc00000")); // NaN as the kind
    EXPECT_FALSE(Verbindungsdatei::Dekodiere(keineZahl));
}

// Schreibe leaves no group or other read or write bits; a Werte that cannot be encoded fails
// without touching the file already there, and Lese on a missing file gives an empty result.
TEST(Verbindungsdatei, FileIsForItsOwnerOnlyAndAFailedWriteKeepsTheOldOne)
{
    QTemporaryDir ordner;
    // The name holds blanks and parentheses, so the write path must handle such file names.
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("Mac-Quil (Pref.)"));
    const Werte alt{3, QStringLiteral("/alt.rsd"), {}, {}, 0, {}, QStringLiteral("geheim")};
    ASSERT_TRUE(Verbindungsdatei::Schreibe(datei, alt));
    EXPECT_EQ(QFile::permissions(datei) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(Verbindungsdatei::Lese(datei), alt);

    Werte zuLang = alt;
    zuLang.pfad = QString(300, u'a');
    EXPECT_FALSE(Verbindungsdatei::Schreibe(datei, zuLang));
    EXPECT_EQ(Verbindungsdatei::Lese(datei), alt);
    EXPECT_FALSE(Verbindungsdatei::Lese(QDir(ordner.path()).filePath(QStringLiteral("fehlt"))));
}

} // namespace
