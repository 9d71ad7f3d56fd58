// The settings store over table Voreinstellung: rows, "_Leer_", the cache,
// doubled rows, failed writes and the window memory.
#include "EinstellungenFixture.h"

#include "db/Datenbank.h"
#include "sql/RecordSet.h"
#include "db/Voreinstellungen.h"

#include <gtest/gtest.h>

namespace {

using VoreinstellungenTest = EinstellungenFixture;

TEST_F(VoreinstellungenTest, AbsentSettingIsNotFoundAndNotCached)
{
    QString wert = QStringLiteral("unberuehrt");
    EXPECT_FALSE(store.LadeFeld(QStringLiteral("Port"), wert));
    EXPECT_EQ(wert, QStringLiteral("unberuehrt"));
    zeile(QStringLiteral("Port"), 1, QStringLiteral("8080"));
    EXPECT_TRUE(store.LadeFeld(QStringLiteral("Port"), wert));
    EXPECT_EQ(wert, QStringLiteral("8080"));
}

TEST_F(VoreinstellungenTest, EmptyValuesAreStoredAsTheMarkerInAnyCase)
{
    EXPECT_TRUE(store.SpeichereFeld(QStringLiteral("Name"), 2, QString()));
    EXPECT_EQ(werteInTabelle(QStringLiteral("Name"), 2), QStringList{QStringLiteral("_Leer_")});
    zeile(QStringLiteral("Alt"), 1, QStringLiteral("_LEER_"));
    QString wert = QStringLiteral("x");
    EXPECT_TRUE(store.LadeFeld(QStringLiteral("Alt"), wert));
    EXPECT_TRUE(wert.isEmpty());
    store.ResetPuffer();
    EXPECT_TRUE(store.LadeFeld(QStringLiteral("Name"), 2, wert));
    EXPECT_TRUE(wert.isEmpty());
}

TEST_F(VoreinstellungenTest, WritesReplaceTheRowAndReadsComeFromTheCache)
{
    EXPECT_TRUE(store.SpeichereFeld(QStringLiteral("Datensicherung"), QStringLiteral("1")));
    EXPECT_TRUE(store.SpeichereFeld(QStringLiteral("Datensicherung"), QStringLiteral("2")));
    EXPECT_EQ(werteInTabelle(QStringLiteral("Datensicherung")), QStringList{QStringLiteral("2")});
    ASSERT_TRUE(GlobaleDaten::Datenbank->execute(QStringLiteral("UPDATE Voreinstellung SET Wert = '3'")));
    QString wert;
    EXPECT_TRUE(store.LadeFeld(QStringLiteral("Datensicherung"), wert));
    EXPECT_EQ(wert, QStringLiteral("2"));
    store.ResetPuffer();
    EXPECT_TRUE(store.LadeFeld(QStringLiteral("Datensicherung"), wert));
    EXPECT_EQ(wert, QStringLiteral("3"));
}

TEST_F(VoreinstellungenTest, IndexesAbove999AlwaysComeFromTheDatabase)
{
    EXPECT_TRUE(store.SpeichereFeld(QStringLiteral("Liste"), 1000, QStringLiteral("a")));
    ASSERT_TRUE(GlobaleDaten::Datenbank->execute(QStringLiteral("UPDATE Voreinstellung SET Wert = 'b'")));
    QString wert;
    EXPECT_TRUE(store.LadeFeld(QStringLiteral("Liste"), 1000, wert));
    EXPECT_EQ(wert, QStringLiteral("b"));
}

TEST_F(VoreinstellungenTest, ADoubledRowKeepsOneValue)
{
    zeile(QStringLiteral("LastUniqueID"), 1, QStringLiteral("3900000000"));
    zeile(QStringLiteral("LastUniqueID"), 1, QStringLiteral("3900000000"));
    QString wert;
    EXPECT_TRUE(store.LadeFeld(QStringLiteral("LastUniqueID"), wert));
    EXPECT_EQ(wert, QStringLiteral("3900000000"));
    EXPECT_EQ(werteInTabelle(QStringLiteral("LastUniqueID")), QStringList{QStringLiteral("3900000000")});
}

TEST_F(VoreinstellungenTest, AFailedWriteIsNotReportedAsStored)
{
    ASSERT_TRUE(GlobaleDaten::Datenbank->execute(QStringLiteral("DROP TABLE Voreinstellung")));
    ASSERT_TRUE(GlobaleDaten::Datenbank->commit());
    EXPECT_FALSE(store.SpeichereFeld(QStringLiteral("Port"), QStringLiteral("9090")));
    QString wert;
    EXPECT_FALSE(store.LadeFeld(QStringLiteral("Port"), wert));
}

TEST_F(VoreinstellungenTest, WithoutADatabaseTheValueLivesInTheCacheOnly)
{
    GlobaleDaten::Datenbank.reset();
    EXPECT_FALSE(store.SpeichereFeld(QStringLiteral("Port"), QStringLiteral("9090")));
    QString wert;
    EXPECT_TRUE(store.LadeFeld(QStringLiteral("Port"), wert));
    EXPECT_EQ(wert, QStringLiteral("9090"));
}

TEST_F(VoreinstellungenTest, WindowMemory)
{
    store.SetFensterInfo(QStringLiteral("Modelle"), 10, 50, 800, 600);
    int l = 0, t = 0, w = 0, h = 0;
    EXPECT_TRUE(store.GetFensterInfo(QStringLiteral("Modelle"), l, t, w, h));
    EXPECT_EQ((QList<int>{l, t, w, h}), (QList<int>{10, 50, 800, 600}));
    zeile(QStringLiteral("WinTacho"), 1, QStringLiteral("5,x,300"));
    EXPECT_TRUE(store.GetFensterInfo(QStringLiteral("Tacho"), l, t, w, h));
    EXPECT_EQ((QList<int>{l, t, w, h}), (QList<int>{5, 0, 300, 0}));
    EXPECT_FALSE(store.GetFensterInfo(QStringLiteral("Historie"), l, t, w, h));

    EXPECT_FALSE(store.IstOffen(QStringLiteral("Historie")));
    store.SetOffen(QStringLiteral("Historie"));
    EXPECT_TRUE(store.IstOffen(QStringLiteral("Historie")));
    store.ResetOffen(QStringLiteral("Historie"));
    EXPECT_FALSE(store.IstOffen(QStringLiteral("Historie")));

    EXPECT_TRUE(store.GetFensterWert(QStringLiteral("Modelle"), 3, true));
    store.SetFensterWert(QStringLiteral("Modelle"), 3, false);
    EXPECT_FALSE(store.GetFensterWert(QStringLiteral("Modelle"), 3, true));
    QString text = QStringLiteral("x");
    EXPECT_FALSE(store.GetFensterWert(QStringLiteral("Modelle"), 4, text));
    EXPECT_TRUE(text.isEmpty());
}

} // namespace
