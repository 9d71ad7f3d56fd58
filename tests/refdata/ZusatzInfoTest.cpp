// The address card: loading, saving both forms, a failed save, typing limits
// and the mail and web buttons.
#include "RefSammlung.h"

#include "refdata/ZusatzInfo.h"
#include "widgets/LinkOeffner.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Each test starts from one Hersteller row v31 whose Zusatz columns each hold their own name
// without the prefix, and the link opener only records the URLs it is given.
class ZusatzInfoTest : public RefSammlung
{
protected:
    void SetUp() override
    {
        RefSammlung::SetUp();
        // A skipped or failed base set-up leaves no database, so nothing is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        QList<QPair<QString, QVariant>> spalten{{u"ID"_s, u"v31"_s}, {u"Art"_s, u"Hersteller"_s},
                                                {u"Wert"_s, u"Spur Null AG"_s}};
        // mid(6) drops the six letters "Zusatz", so "ZusatzStrasse" stores "Strasse" and
        // "ZusatzPLZ" stores "PLZ".
        for (const char *spalte : {"ZusatzName", "ZusatzZusatz", "ZusatzStrasse", "ZusatzPLZ", "ZusatzOrt",
                                   "ZusatzLand", "ZusatzTelefon", "ZusatzMobil", "ZusatzFax", "ZusatzMail",
                                   "ZusatzWeb", "ZusatzNotiz"})
            spalten.append({QString::fromLatin1(spalte), QString::fromLatin1(spalte).mid(6)});
        // Index 3 is ZusatzName, after ID, Art and Wert.
        spalten[3].second = QString(300, u'n'); // longer than a field takes by typing
        fuege(u"Vorgabewerte"_s, spalten);
        // Replaces the real opener: the URL is stored fully encoded and reported as opened, so no
        // browser or mail program starts.
        LinkOeffner::SetzeOeffner([this](const QUrl &url) {
            geoeffnet.append(url.toString(QUrl::FullyEncoded));
            return true;
        });
    }
    void TearDown() override
    {
        // Reset before the base tear-down, so a later test never calls the lambda of a fixture
        // that no longer exists.
        LinkOeffner::SetzeOeffner({});
        RefSammlung::TearDown();
    }
    QString spalte(const QString &name)
    {
        const auto zeilen = DbTest::Zeilen(db(), u"select "_s + name + u" from Vorgabewerte where ID = ?"_s, {u"v31"_s});
        return zeilen.isEmpty() ? u"<none>"_s : zeilen.first().value(0).toString();
    }

    ZusatzInfo karte;
    QStringList geoeffnet;
};

TEST_P(ZusatzInfoTest, TheAddressCardShowsEveryColumnWholeAndSavesTheTypedFields)
{
    // true shows the address form; the next test passes false for the note-only form.
    karte.SetzeWerte(u"v31"_s, true);
    EXPECT_EQ(karte.Feld(0)->text(), QString(300, u'n')) << "a loaded value is never cut";
    EXPECT_EQ(karte.Feld(2)->text(), u"Strasse"_s);
    EXPECT_EQ(karte.Notiz()->toPlainText(), u"Notiz"_s);

    // Fields follow the column order above: 0 ZusatzName, 2 ZusatzStrasse, 3 ZusatzPLZ, 9
    // ZusatzMail, 10 ZusatzWeb.
    karte.Feld(3)->clear();
    QTest::keyClicks(karte.Feld(3), u"1234567"_s);
    EXPECT_EQ(karte.Feld(3)->text(), u"12345"_s) << "typing stops at five characters";
    karte.Feld(0)->setText(u"Neu"_s);
    karte.OK()->click();

    EXPECT_EQ(karte.result(), QDialog::Accepted);
    EXPECT_EQ(spalte(u"ZusatzName"_s), u"Neu"_s);
    EXPECT_EQ(spalte(u"ZusatzPLZ"_s), u"12345"_s);
    // Wert is not on the card and must stay untouched.
    EXPECT_EQ(spalte(u"Wert"_s), u"Spur Null AG"_s);
}

TEST_P(ZusatzInfoTest, TheNoteCardWritesOnlyTheNoteAndTheChangeDate)
{
    karte.SetzeWerte(u"v31"_s, false);
    EXPECT_TRUE(karte.Feld(0)->isHidden());
    // With the address fields hidden, the note takes over their place at this fixed size.
    EXPECT_EQ(karte.Notiz()->geometry(), QRect(82, 21, 243, 378));
    karte.Notiz()->setPlainText(u"Nur die Notiz"_s);
    karte.OK()->click();

    EXPECT_EQ(spalte(u"ZusatzNotiz"_s), u"Nur die Notiz"_s);
    // Address columns keep their seeded values, which shows the note form writes nothing else.
    EXPECT_EQ(spalte(u"ZusatzStrasse"_s), u"Strasse"_s);
    EXPECT_EQ(spalte(u"ZusatzWeb"_s), u"Web"_s);
    const auto geaendert = DbTest::Zeilen(db(), u"select Geaendert from Vorgabewerte where ID = ?"_s, {u"v31"_s});
    // Checks that the save wrote a current change date.
    EXPECT_GT(geaendert.value(0).value(0).toDateTime().date().year(), 2000);
}

TEST_P(ZusatzInfoTest, AFailedSaveIsReportedAndTheCardStaysOpen)
{
    karte.SetzeWerte(u"v31"_s, true);
    // The row is deleted under the open card, so the save has nothing to update and fails.
    db().execute(u"delete from Vorgabewerte where ID = ?"_s, {u"v31"_s});
    db().commit();
    karte.OK()->click();
    EXPECT_NE(karte.result(), QDialog::Accepted);
    EXPECT_EQ(dialoge.meldungen.size(), 1);
}

TEST_P(ZusatzInfoTest, MailAndWebButtonsOpenOnlyCheckedLinks)
{
    karte.SetzeWerte(u"v31"_s, true);
    struct Fall {
        const char16_t *web;
        const char16_t *erwartet; // nullptr: nothing is opened
    };
    const Fall faelle[] = {
        {u"www.spur-null.example/katalog", u"http://www.spur-null.example/katalog"},
        {u"https://spur-null.example", u"https://spur-null.example"},
        {u"javascript:alert(1)", nullptr},
        {u"file:///etc/passwd", nullptr},
        {u"", nullptr},
    };
    for (const Fall &f : faelle) {
        // Cleared for each case, so each case checks only its own click.
        geoeffnet.clear();
        karte.Feld(10)->setText(QString::fromUtf16(f.web));
        karte.WebButton()->click();
        EXPECT_EQ(geoeffnet, f.erwartet ? QStringList{QString::fromUtf16(f.erwartet)} : QStringList{})
            << QString::fromUtf16(f.web).toStdString();
    }
    geoeffnet.clear();
    // The space and the '?' must come out percent-encoded, so the typed text stays part of the
    // address and adds no query.
    karte.Feld(9)->setText(u"info@spur null.example?cc=x"_s);
    karte.MailButton()->click();
    EXPECT_EQ(geoeffnet, QStringList{u"mailto:info@spur%20null.example%3Fcc=x"_s});
}

INSTANTIATE_TEST_SUITE_P(Arten, ZusatzInfoTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         RefSammlung::Name);
