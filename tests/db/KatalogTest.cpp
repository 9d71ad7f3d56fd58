// The named settings: defaults without a row, stored forms, and the
// settings with rules of their own.
#include "EinstellungenFixture.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Fixture for the settings tests. It adds a locale reset after each test and a row counter for the
// Voreinstellung table, on top of the store and the zeile helper of EinstellungenFixture.
class Katalog : public EinstellungenFixture
{
protected:
    void TearDown() override
    {
        // The DatumFormat cases change the default locale, so it goes back to C before the base
        // teardown, or the next test would derive its date format from a leftover locale.
        QLocale::setDefault(QLocale::c());
        EinstellungenFixture::TearDown();
    }
    // Counts the stored setting rows, giving -1 when the select fails so that a broken query can't
    // pass as an empty table.
    int zeilen()
    {
        auto rs = GlobaleDaten::Datenbank->select(QStringLiteral("SELECT Feld FROM Voreinstellung"));
        return rs ? rs->recordCount() : -1;
    }
};

TEST_F(Katalog, EveryGetterGivesItsDefaultWithoutWritingIt)
{
// Each settings list macro expands its argument once per setting with name, key and default. These
// three macros ignore the key and turn every entry into one check of its getter. Streaming #name
// names the failing setting.
#define MQ_PRUEFE_TEXT(name, key, standard) EXPECT_EQ(store.Get##name(), QStringLiteral(standard)) << #name;
#define MQ_PRUEFE_WERT(name, key, standard) EXPECT_EQ(store.Get##name(), standard) << #name;
// Counters have no default of their own in the list; each one must read as 0.0.
#define MQ_PRUEFE_ZAEHLER(name, key) EXPECT_EQ(store.Get##name(), 0.0) << #name;
    MQ_TEXT_EINSTELLUNGEN(MQ_PRUEFE_TEXT)
    MQ_HTML_EINSTELLUNGEN(MQ_PRUEFE_TEXT)
    MQ_ZAHL_EINSTELLUNGEN(MQ_PRUEFE_WERT)
    MQ_SCHALTER_EINSTELLUNGEN(MQ_PRUEFE_WERT)
    MQ_ZAEHLER_EINSTELLUNGEN(MQ_PRUEFE_ZAEHLER)
#undef MQ_PRUEFE_TEXT
#undef MQ_PRUEFE_WERT
#undef MQ_PRUEFE_ZAEHLER
    EXPECT_EQ(store.GetWaehrungNachstellen(), 2);
    EXPECT_EQ(store.GetListFarbe(), QColor(237, 243, 254));
    // Indexed getters build their default from the index, so index 3 gives "URL 3" and index 6
    // gives "Categorie 6".
    EXPECT_EQ(store.GetWebFetchName(3), QStringLiteral("URL 3"));
    EXPECT_EQ(store.GetWebFetchURL(3), QStringLiteral("http://"));
    EXPECT_EQ(store.GetKategorienName(6), QStringLiteral("Categorie 6"));
    EXPECT_EQ(store.GetPapierformat(), QString());
    EXPECT_EQ(store.GetBackupOrdnerPfad(), QString());
    EXPECT_EQ(store.GetExportTrennZeichen(), QStringLiteral(";"));
    EXPECT_TRUE(store.LinuxDialogeEingestellt());
    // Every getter above has run, yet the table is still empty: a default is returned without
    // being written.
    EXPECT_EQ(zeilen(), 0);
    store.GetDatumTrenn();
    EXPECT_EQ(zeilen(), 1); // only the derived date format is stored
}

struct DatumFall {
    QLocale::Language sprache;
    QLocale::Territory land;
    int format;
};

class DatumFormat : public Katalog, public ::testing::WithParamInterface<DatumFall>
{
};

TEST_P(DatumFormat, IsDerivedOnceFromTheShortDate)
{
    // The first read derives the format from the default locale's short date and stores it.
    QLocale::setDefault(QLocale(GetParam().sprache, GetParam().land));
    EXPECT_EQ(store.GetDatumFormat(), GetParam().format);
    // Switching to the US locale, which on its own gives 2, and clearing the cache makes the
    // second read come from the stored row. For example the German case must still give 0, not 2.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    store.ResetPuffer();
    EXPECT_EQ(store.GetDatumFormat(), GetParam().format);
}

// Observed mapping: German/Germany 0, English/United Kingdom 1, English/United States 2,
// Swedish/Sweden 2.
INSTANTIATE_TEST_SUITE_P(Laender, DatumFormat,
                         ::testing::Values(DatumFall{QLocale::German, QLocale::Germany, 0},
                                           DatumFall{QLocale::English, QLocale::UnitedKingdom, 1},
                                           DatumFall{QLocale::English, QLocale::UnitedStates, 2},
                                           DatumFall{QLocale::Swedish, QLocale::Sweden, 2}));

TEST_F(Katalog, StoredFormsAreReadLeniently)
{
    // A stored format of 7 matches no known form, so the separator comes back empty rather than
    // failing. The valid form 3 gives "/".
    zeile(QStringLiteral("DatumFormat"), 1, QStringLiteral("7"));
    EXPECT_EQ(store.GetDatumTrenn(), QString());
    store.SetDatumFormat(3);
    EXPECT_EQ(store.GetDatumTrenn(), QStringLiteral("/"));
    // Export separator form 2 reads as a tab, and 5, outside the known forms, as an empty string.
    store.SetExportTrenn(2);
    EXPECT_EQ(store.GetExportTrennZeichen(), QStringLiteral("\t"));
    store.SetExportTrenn(5);
    EXPECT_EQ(store.GetExportTrennZeichen(), QString());

    // Each of the three stored texts must read as false. The cache is cleared first so the row is
    // read at all, and the row is deleted afterwards so the next pass inserts into an empty slot.
    for (const char *aus : {"0", "_Leer_", "yes"}) {
        zeile(QStringLiteral("AutoUpdate"), 1, QString::fromLatin1(aus));
        store.ResetPuffer();
        EXPECT_FALSE(store.GetAutoUpdate()) << aus;
        ASSERT_TRUE(GlobaleDaten::Datenbank->execute(QStringLiteral("DELETE FROM Voreinstellung WHERE Feld = 'AutoUpdate'")));
    }
    // An empty screen font counts as "not set", and the getter then returns the empty text, not a
    // default.
    store.SetSchriftArtBildschirm(QString());
    EXPECT_FALSE(store.LinuxDialogeEingestellt());
    EXPECT_EQ(store.GetSchriftArtBildschirm(), QString());
    // A non-numeric text reads as 0 through the number getter, while the text getter returns it
    // unchanged.
    store.SetWaehrungNachstellen(QStringLiteral("x"));
    EXPECT_EQ(store.GetWaehrungNachstellen(), 0);
    EXPECT_EQ(store.GetWaehrungNachstellenText(), QStringLiteral("x"));
    // 3900000001 is above the 32-bit signed range, so it must survive storing and rereading after
    // a cache reset without being cut.
    store.SetLastUniqueID(3900000001.0);
    store.ResetPuffer();
    EXPECT_EQ(store.GetLastUniqueID(), 3900000001.0);
}

TEST_F(Katalog, ListColour)
{
    store.SetListFarbe(QColor(1, 2, 3));
    EXPECT_EQ(store.GetListFarbe(), QColor(1, 2, 3));
    // A partial colour "10,20" fills the missing blue part with 0, and an empty stored value gives
    // black.
    store.SpeichereFeld(QStringLiteral("ListFarbe"), QStringLiteral("10,20"));
    EXPECT_EQ(store.GetListFarbe(), QColor(10, 20, 0));
    store.SpeichereFeld(QStringLiteral("ListFarbe"), QString());
    EXPECT_EQ(store.GetListFarbe(), QColor(0, 0, 0));
}

TEST_F(Katalog, IndexedNamesAndHelpWindow)
{
    // Semicolons and commas are stripped from a category name when it is stored.
    store.SetKategorienName(2, QStringLiteral("Bau;reihe,n"));
    EXPECT_EQ(store.GetKategorienName(2), QStringLiteral("Baureihen"));
    // Only the height comes from this row (410). Width, top and left keep their defaults of 600,
    // 80 and 50.
    zeile(QStringLiteral("UHelpFenster"), 2, QStringLiteral("410"));
    int w = 0, h = 0, t = 0, l = 0;
    store.GetHilfePositionen(w, h, t, l);
    EXPECT_EQ((QList<int>{w, h, t, l}), (QList<int>{600, 410, 80, 50}));
    // A backup path stored with 2 as zeile's second argument is not read back, unlike the help
    // window row above.
    zeile(QStringLiteral("BackupOrdnerPfad"), 2, QStringLiteral("/Volumes/Backup"));
    EXPECT_EQ(store.GetBackupOrdnerPfad(), QString());
}

TEST_F(Katalog, PageSetupOnlyFromThisPlatformAndWithItsLength)
{
    store.SetPapierformat(QStringLiteral("A4 quer"));
    EXPECT_EQ(store.GetPapierformat(), QStringLiteral("A4 quer"));
    // A check value that doesn't match hides the stored setup. Deleting the check row and clearing
    // the cache brings it back.
    store.SpeichereFeld(QStringLiteral("PapierformatPruef"), QStringLiteral("3"));
    EXPECT_EQ(store.GetPapierformat(), QString());
    ASSERT_TRUE(GlobaleDaten::Datenbank->execute(QStringLiteral("DELETE FROM Voreinstellung WHERE Feld = 'PapierformatPruef'")));
    store.ResetPuffer();
    EXPECT_EQ(store.GetPapierformat(), QStringLiteral("A4 quer"));
    // The stored setup is also tied to the DruckerOS value: 215 hides it.
    store.SetDruckerOS(QStringLiteral("215"));
    EXPECT_EQ(store.GetPapierformat(), QString());
    // A setup an earlier build of this edition stored under its number 3 still counts.
    store.SetDruckerOS(QStringLiteral("315"));
    EXPECT_EQ(store.GetPapierformat(), QStringLiteral("A4 quer"));
}

} // namespace
