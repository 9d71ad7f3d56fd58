// The lookup caches, the reverse lookup and the list filters.
#include "OffeneSammlung.h"

#include "db/Nachschlagen.h"
#include "sql/RecordSet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Adds a helper that inserts one default value and commits at once, so the lookups see it.
class NachschlagenTest : public OffeneSammlung
{
protected:
    void Vorgabe(const QString &id, const QString &art, const QString &wert)
    {
        ASSERT_TRUE(db().execute(u"INSERT INTO Vorgabewerte (ID, Art, Wert) VALUES (?, ?, ?)"_s, {id, art, wert}));
        db().commit();
    }
};

TEST_P(NachschlagenTest, PufferHaeltBisErGeleertWird)
{
    Vorgabe(u"v1"_s, u"Hersteller"_s, u"Alt"_s);
    // The first lookups fill the cache, including the miss for v2.
    EXPECT_EQ(Hilfsroutinen::ID2Vorgabe(u"v1"_s), u"Alt"_s);
    EXPECT_EQ(Hilfsroutinen::ID2Vorgabe(u"v2"_s), QString());
    ASSERT_TRUE(db().execute(u"UPDATE Vorgabewerte SET Wert = 'Neu' WHERE ID = 'v1'"_s));
    Vorgabe(u"v2"_s, u"Hersteller"_s, u"Zwei"_s);
    // A row changed and a row added after those lookups stay invisible: v1 still reads "Alt", and
    // v2 still reads empty because the miss is kept.
    EXPECT_EQ(Hilfsroutinen::ID2Vorgabe(u"v1"_s), u"Alt"_s);
    EXPECT_EQ(Hilfsroutinen::ID2Vorgabe(u"v2"_s), QString());
    // Only clearing the cache makes both lookups see the current rows.
    Hilfsroutinen::LeerePuffer();
    EXPECT_EQ(Hilfsroutinen::ID2Vorgabe(u"v1"_s), u"Neu"_s);
    EXPECT_EQ(Hilfsroutinen::ID2Vorgabe(u"v2"_s), u"Zwei"_s);
}

TEST_P(NachschlagenTest, KategorieUndRueckwaerts)
{
    ASSERT_TRUE(db().execute(u"INSERT INTO Kategorien (ID, Nummer, Wert) VALUES ('k1', '99999', 'Dampf')"_s));
    Vorgabe(u"v3"_s, u"Hersteller"_s, u"O'Brien & Söhne"_s);
    // A category is found by its Nummer code. The reverse lookup finds an ID by value and kind,
    // with quote, ampersand and umlaut kept intact.
    EXPECT_EQ(Hilfsroutinen::Nummer2Kategorie(u"99999"_s), u"Dampf"_s);
    EXPECT_EQ(Hilfsroutinen::Vorgabe2ID(u"O'Brien & Söhne"_s, u"Hersteller"_s), u"v3"_s);
    // The same value under another kind finds nothing.
    EXPECT_EQ(Hilfsroutinen::Vorgabe2ID(u"O'Brien & Söhne"_s, u"Haendler"_s), QString());
}

TEST_P(NachschlagenTest, Filter)
{
    FuegeModellEin(u"m1"_s);
    ASSERT_TRUE(db().execute(u"UPDATE Modelle SET Hersteller = 'H1' WHERE ID = 'm1'"_s));
    ASSERT_TRUE(db().execute(u"INSERT INTO Zugbildung (ID, ModellID, Zug) VALUES ('z1', 'm1', 'Z7')"_s));
    db().commit();
    const auto modell = db().select(u"SELECT * FROM Modelle WHERE ID = 'm1'"_s);
    bool ausgeben = true;
    // With the third flag false the filter passes. With true it passes for {0, H2} and for {1, h1}
    // against the stored H1, while {2, H2} fails and also sets ausgeben to false.
    EXPECT_TRUE(Hilfsroutinen::IsAusgebenPopup(ausgeben, *modell, u"Hersteller"_s, false, {2, u"H2"_s}));
    EXPECT_TRUE(Hilfsroutinen::IsAusgebenPopup(ausgeben, *modell, u"Hersteller"_s, true, {0, u"H2"_s}));
    EXPECT_TRUE(Hilfsroutinen::IsAusgebenPopup(ausgeben, *modell, u"Hersteller"_s, true, {1, u"h1"_s}));
    EXPECT_FALSE(Hilfsroutinen::IsAusgebenPopup(ausgeben, *modell, u"Hersteller"_s, true, {2, u"H2"_s}));
    EXPECT_FALSE(ausgeben);
    EXPECT_TRUE(Hilfsroutinen::IsAusgeben(*modell, {0, {}}));
    // Passes through the Zugbildung row that links train Z7 to model m1. {4, Z8} fails.
    EXPECT_TRUE(Hilfsroutinen::IsAusgeben(*modell, {3, u"Z7"_s}));
    EXPECT_FALSE(Hilfsroutinen::IsAusgeben(*modell, {4, u"Z8"_s}));
}

INSTANTIATE_TEST_SUITE_P(Arten, NachschlagenTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);

TEST(GetListenTitel, FelderAbEins)
{
    const QString liste = u"Eins\tZwei\tDrei"_s;
    // Tab-separated titles are counted from 1. Index 0 or one past the last gives an empty string.
    EXPECT_EQ(Hilfsroutinen::GetListenTitel(liste, 2), u"Zwei"_s);
    EXPECT_EQ(Hilfsroutinen::GetListenTitel(liste, 4), QString());
    EXPECT_EQ(Hilfsroutinen::GetListenTitel(liste, 0), QString());
}

} // namespace
