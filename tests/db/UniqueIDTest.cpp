// Record IDs: never repeated after a crash, nor between two desktops on one
// server; the serial-number proposal; the small number helpers.
#include "OffeneSammlung.h"

#include "core/GlobaleDaten.h"
#include "core/Hilfsroutinen_Kern.h"
#include "core/ZeitUtils.h"
#include "db/UniqueID.h"
#include "db/Voreinstellungen.h"

#include <QSet>

#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {

double JetztSekunden()
{
    return ZeitUtils::Sekunden1904(QDateTime::currentDateTime());
}

TEST(Hilfsroutinen, AbsstellenZaehltZiffern)
{
    const std::pair<qint32, int> faelle[] = {{0, 0}, {9, 1}, {10, 2}, {-250, 3}, {2147483647, 10},
                                             {std::numeric_limits<qint32>::min(), 10}};
    for (auto [a, stellen] : faelle)
        EXPECT_EQ(Hilfsroutinen::Absstellen(a), stellen) << a;
}

TEST(Hilfsroutinen, DatumsWerteSindNeu)
{
    QDate d = Hilfsroutinen::GetDatumUngueltig();
    d = d.addDays(3);
    EXPECT_EQ(Hilfsroutinen::GetDatumUngueltig(), QDate(1715, 1, 1));
    EXPECT_LE(qAbs(Hilfsroutinen::GetDatumHeute().secsTo(QDateTime::currentDateTime())), 2);
}

class UniqueIDTest : public OffeneSammlung
{
};

TEST_P(UniqueIDTest, ErsteIDIstDieUhrPlusEinsUndSteigt)
{
    Hilfsroutinen::LadeUniqueID();
    const double vorher = JetztSekunden();
    const QString erste = Hilfsroutinen::GetUniqueID();
    const QString zweite = Hilfsroutinen::GetUniqueID();
    EXPECT_TRUE(QRegularExpression(u"^\\d+$"_s).match(erste).hasMatch()) << erste.toStdString();
    EXPECT_GE(erste.toDouble(), std::floor(vorher) + 1);
    EXPECT_LE(erste.toDouble(), std::floor(vorher) + 3);
    EXPECT_EQ(zweite.toLongLong(), erste.toLongLong() + 1);
}

TEST_P(UniqueIDTest, NachAbsturzUeberDerGroesstenIDDerSammlung)
{
    // A crash lost the stored counter, but rows with high IDs were written:
    // the next start must not hand them out again. Non-numeric and overlong IDs do not count.
    FuegeModellEin(u"99999999999"_s);
    FuegeModellEin(u"x123456789012"_s);
    FuegeModellEin(u"12345678901234567890"_s);
    ASSERT_TRUE(GlobaleDaten::VorEin->SpeichereFeld(u"LastUniqueID"_s, 1, u"5"_s));
    Hilfsroutinen::LadeUniqueID();
    EXPECT_EQ(Hilfsroutinen::GetUniqueID(), u"100000000000"_s);
}

TEST_P(UniqueIDTest, JederWegZurErstenIDLiegtUeberDerGroesstenIDDerSammlung)
{
    // Loading leaves the look at the collection's IDs to the first draw: every
    // way of drawing must make it.
    FuegeModellEin(u"99999999999"_s);
    const std::function<QString()> wege[] = {
        [] { return Hilfsroutinen::GetUniqueID(); },
        [] { return Hilfsroutinen::GetUniqueIDs(3).value(0); },
        [] { return Hilfsroutinen::GetUniqueIDLokal(); },
    };
    for (const auto &ziehe : wege) {
        GlobaleDaten::LastUniqueID = 0;
        Hilfsroutinen::LadeUniqueID();
        EXPECT_GT(ziehe().toDouble(), 99999999999.0);
    }
}

TEST_P(UniqueIDTest, GespeicherterZaehlerWirdFortgesetzt)
{
    const qint64 gespeichert = qint64(JetztSekunden()) + 5000000;
    ASSERT_TRUE(GlobaleDaten::VorEin->SpeichereFeld(u"LastUniqueID"_s, 1, QString::number(gespeichert)));
    Hilfsroutinen::LadeUniqueID();
    EXPECT_EQ(Hilfsroutinen::GetUniqueID().toLongLong(), gespeichert + 1);
    Hilfsroutinen::SpeichereUniqueID();
    // A new run on the same database resumes after the last ID.
    GlobaleDaten::LastUniqueID = 0;
    GlobaleDaten::VorEin->ResetPuffer();
    Hilfsroutinen::LadeUniqueID();
    EXPECT_EQ(Hilfsroutinen::GetUniqueID().toLongLong(), gespeichert + 2);
}

TEST_P(UniqueIDTest, SeriennummerNumerischesMaximum)
{
    FuegeModellEin(u"1"_s, u"9"_s);
    FuegeModellEin(u"2"_s, u"10"_s);
    FuegeModellEin(u"3"_s, u"A77"_s);
    FuegeModellEin(u"4"_s, QString());
    EXPECT_EQ(Hilfsroutinen::GetNaechstSerNr(), QString()) << "off by default";
    ASSERT_TRUE(GlobaleDaten::VorEin->SpeichereFeld(u"AutoSeriennummer"_s, 1, u"1"_s));
    EXPECT_EQ(Hilfsroutinen::GetNaechstSerNr(), u"11"_s);
}

TEST_P(UniqueIDTest, SeriennummerOhneModelle)
{
    ASSERT_TRUE(GlobaleDaten::VorEin->SpeichereFeld(u"AutoSeriennummer"_s, 1, u"1"_s));
    EXPECT_EQ(Hilfsroutinen::GetNaechstSerNr(), u"1"_s);
}

TEST_P(UniqueIDTest, SpeichernSenktDenGespeichertenZaehlerNie)
{
    GlobaleDaten::VorEin->SpeichereFeld(u"LastUniqueID"_s, 1, u"900000000000"_s);
    GlobaleDaten::LastUniqueID = 5;
    Hilfsroutinen::SpeichereUniqueID();
    const auto zeilen = DbTest::Zeilen(db(), u"SELECT Wert FROM Voreinstellung WHERE Feld = 'LastUniqueID'"_s);
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen[0][0].toString(), u"900000000000"_s);
    EXPECT_EQ(Hilfsroutinen::GetUniqueID(), u"900000000001"_s);
}

TEST_P(UniqueIDTest, EinGespeicherterZaehlerAusAnderemAlsZiffernZaehltNicht)
{
    for (const char *text : {"inf", "1e300", "-5", "12abc", "9999999999999999"}) {
        ASSERT_TRUE(GlobaleDaten::VorEin->SpeichereFeld(u"LastUniqueID"_s, 1, QString::fromLatin1(text)));
        GlobaleDaten::LastUniqueID = 0;
        Hilfsroutinen::LadeUniqueID();
        const double id = Hilfsroutinen::GetUniqueID().toDouble();
        EXPECT_LE(id, std::floor(JetztSekunden()) + 3) << text;
        EXPECT_GT(id, 0) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Arten, UniqueIDTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);

class ServerUniqueIDTest : public OffeneSammlung
{
};

TEST_P(ServerUniqueIDTest, ZweiDesktopsZiehenNieDieselbeID)
{
    // Two desktops draw at once, each over its own connection; the user's
    // connection of this one has an open transaction that the draws must not touch.
    db().execute(u"INSERT INTO Voreinstellung (Feld, Nummer, Wert) VALUES ('Offen', 7, 'x')"_s);
    ASSERT_TRUE(db().inTransaction() || !istPg());
    const ServerSettings s = db().serverSettings();
    QStringList a, b;
    auto desktop = [&s](QStringList &ids) {
        auto eigene = Connection::createPostgres(s);
        if (!eigene->connect())
            return;
        for (int i = 0; i < 150; ++i)
            ids << QString::number(qint64(Hilfsroutinen::ZieheAtomar(*eigene, 1000, 1)));
    };
    std::thread t1(desktop, std::ref(a));
    std::thread t2(desktop, std::ref(b));
    t1.join();
    t2.join();
    for (int i = 0; i < 50; ++i)
        a << Hilfsroutinen::GetUniqueID();
    ASSERT_EQ(a.size() + b.size(), 350);
    QSet<QString> alle(a.begin(), a.end());
    alle.unite(QSet<QString>(b.begin(), b.end()));
    EXPECT_EQ(alle.size(), 350) << "an ID was drawn twice";
    EXPECT_FALSE(alle.contains(u"0"_s));
    // The user's action was neither committed nor lost by the draws.
    db().rollback();
    EXPECT_EQ(DbTest::Anzahl(db(), u"SELECT count(*) FROM Voreinstellung WHERE Feld = 'Offen' AND Nummer = 7"_s), 0);
}

INSTANTIATE_TEST_SUITE_P(Arten, ServerUniqueIDTest, ::testing::Values(DbKind::PostgreSql), OffeneSammlung::Name);

} // namespace
