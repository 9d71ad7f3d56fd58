// Delete functions: tombstones, emptied pictures, commits, and the rollback
// of a delete that fails.
#include "DBInterfaceFixture.h"

#include "db/BildSpeicher.h"
#include "sql/RecordSet.h"
#include "sql/TransactionScope.h"

using namespace DBInterface;
using namespace Qt::Literals::StringLiterals;

namespace {

// One delete case: the call, the tombstones it must write in log order, the table to inspect, and
// the IDs that must remain there in text order.
struct LoeschFall {
    const char *name;
    std::function<bool()> loesche;
    QStringList grabsteine; // "LoeschTabelle:LoeschID" in order
    QString tabelle;
    QStringList bleiben; // IDs left in the table
};

// The cases show the rules: deletes by a missing ID still write a tombstone for Historie, parts
// and models (the bad ID is stored as given); deletes by ModellID or HistorieID write one
// tombstone per row; Dokumente, Funktionen, VorgabewerteID, ListenAusgabe and Zugbildung by model
// write none; and Kategorien by Nummer writes the row's ID, 34, not the number.
const std::vector<LoeschFall> &LoeschFaelle()
{
    static const std::vector<LoeschFall> faelle = {
        {"ModellID", [] { return DBDelModellID(u"10"_s); }, {u"Modelle:10"_s}, u"Modelle"_s, {u"11"_s, u"9"_s}},
        {"ModellID injection", [] { return DBDelModellID(u"x') or ('1'='1"_s); }, {u"Modelle:x') or ('1'='1"_s},
         u"Modelle"_s, {u"10"_s, u"11"_s, u"9"_s}},
        {"HistorieID missing", [] { return DBDelHistorieID(u"99"_s); }, {u"Historie:99"_s}, u"Historie"_s,
         {u"20"_s, u"21"_s, u"22"_s}},
        {"HistorieModellID", [] { return DBDelHistorieModellID(u"10"_s); }, {u"Historie:20"_s, u"Historie:21"_s},
         u"Historie"_s, {u"22"_s}},
        {"HistorieModellID without rows", [] { return DBDelHistorieModellID(u"9"_s); }, {}, u"Historie"_s,
         {u"20"_s, u"21"_s, u"22"_s}},
        {"ErsatzteilID missing", [] { return DBDelErsatzteilID(u"nope"_s); }, {u"Ersatzteile:nope"_s},
         u"ErsatzTeile"_s, {u"10"_s, u"12"_s, u"9"_s}},
        {"ErsatzteilHistorieID in text order", [] { return DBDelErsatzteilHistorieID(u"20"_s); },
         {u"Ersatzteile:10"_s, u"Ersatzteile:9"_s}, u"ErsatzTeile"_s, {u"12"_s}},
        {"LebenID", [] { return DBDelLebenID(u"40"_s); }, {u"Lebenslauf:40"_s}, u"Lebenslauf"_s,
         {u"41"_s, u"42"_s}},
        {"LebenModellID", [] { return DBDelLebenModellID(u"10"_s); }, {u"Lebenslauf:40"_s, u"Lebenslauf:41"_s},
         u"Lebenslauf"_s, {u"42"_s}},
        {"DokuID", [] { return DBDelDokuID(u"50"_s); }, {}, u"Dokumente"_s, {u"51"_s, u"52"_s}},
        {"DokuModellID", [] { return DBDelDokuModellID(u"10"_s); }, {}, u"Dokumente"_s, {u"52"_s}},
        {"FunktionenID", [] { return DBDelFunktionenID(u"60"_s); }, {}, u"Funktionen"_s, {u"61"_s, u"62"_s}},
        {"FunktionenModellID", [] { return DBDelFunktionenModellID(u"10"_s); }, {}, u"Funktionen"_s, {u"62"_s}},
        {"ZugbildungID", [] { return DBDelZugbildungID(u"70"_s); }, {u"Zugbildung:70"_s}, u"Zugbildung"_s,
         {u"71"_s, u"72"_s}},
        {"ZugbildungModellID", [] { return DBDelZugbildungModellID(u"11"_s); }, {}, u"Zugbildung"_s, {u"70"_s}},
        {"KategorienNummer", [] { return DBDelKategorienNummer(u"12"_s); }, {u"Kategorien:34"_s}, u"Kategorien"_s,
         {u"31"_s, u"32"_s, u"33"_s, u"35"_s}},
        {"KategorienNummer missing", [] { return DBDelKategorienNummer(u"99"_s); }, {}, u"Kategorien"_s,
         {u"31"_s, u"32"_s, u"33"_s, u"34"_s, u"35"_s}},
        {"VorgabewerteArt by Wert", [] { return DBDelVorgabewerteArt(u"Hersteller"_s); },
         {u"Vorgabewerte:100"_s, u"Vorgabewerte:101"_s}, u"Vorgabewerte"_s,
         {u"200"_s, u"201"_s, u"300"_s, u"400"_s, u"500"_s}},
        {"VorgabewerteID", [] { return DBDelVorgabewerteID(u"200"_s); }, {}, u"Vorgabewerte"_s,
         {u"100"_s, u"101"_s, u"201"_s, u"300"_s, u"400"_s, u"500"_s}},
        {"ListenAusgabe", [] { return DBDelListenAusgabe(); }, {}, u"ListenAusgabe"_s, {}},
    };
    return faelle;
}

} // namespace

// Each delete runs inside the caller's transaction: rolling that back after
// the check shows that the delete itself committed nothing.
TEST_P(DBInterfaceTest, DeletesWriteTombstonesAndLeaveTheCommitToTheCaller)
{
    // Every case starts from the committed fixture because the case before it rolled back. The
    // rollback is asserted, since a failed one would let one case's deletes spill into the next.
    for (const LoeschFall &fall : LoeschFaelle()) {
        SCOPED_TRACE(fall.name);
        const QStringList vorher = idsVon(fall.tabelle);
        EXPECT_TRUE(fall.loesche());
        EXPECT_EQ(grabsteine(), fall.grabsteine);
        EXPECT_EQ(idsVon(fall.tabelle), fall.bleiben);
        ASSERT_TRUE(db().rollback());
        EXPECT_EQ(idsVon(fall.tabelle), vorher);
        EXPECT_EQ(grabsteine(), QStringList());
    }
}

TEST_P(DBInterfaceTest, DeletesOfTheCompanionByIDCommit)
{
    // Unlike the deletes above, this one commits itself: 31 stays gone after the rollback, and no
    // tombstone is written.
    EXPECT_TRUE(DBDelKategorienID(u"31"_s));
    ASSERT_TRUE(db().rollback());
    EXPECT_EQ(idsVon(u"Kategorien"_s), QStringList({u"32"_s, u"33"_s, u"34"_s, u"35"_s}));
    EXPECT_EQ(grabsteine(), QStringList());
}

TEST_P(DBInterfaceTest, ChildCategoriesGetATombstoneEach)
{
    EXPECT_TRUE(DBDelKategorienMotherNummer(u"1"_s));
    QStringList steine = grabsteine();
    // Sorted, because the order of the children's tombstones is not part of the contract.
    steine.sort();
    EXPECT_EQ(steine, QStringList({u"Kategorien:33"_s, u"Kategorien:34"_s}));
    EXPECT_EQ(idsVon(u"Kategorien"_s), QStringList({u"31"_s, u"32"_s, u"35"_s}));
}

// A delete statement that fails must not leave tombstones of rows that still
// exist, nor rows whose pictures are gone.
TEST_P(DBInterfaceTest, AFailedDeleteRollsBackTombstonesAndPictures)
{
    // The trigger makes the model delete fail after the function has emptied the picture. All of
    // that must be rolled back, including the path and, on PostgreSQL, the large object.
    sperreLoeschen(u"Modelle"_s);
    EXPECT_FALSE(DBDelModellID(u"10"_s));
    EXPECT_EQ(grabsteine(), QStringList());
    auto modell = DBSelModellID(u"10"_s);
    ASSERT_EQ(Ids(modell), QStringList({u"10"_s}));
    EXPECT_FALSE(modell->isNull(u"Bild1Pict"_s));
    EXPECT_EQ(modell->text(u"Bild1Pfad"_s), u"/bilder/b1.png"_s);
    if (istPostgres()) {
        EXPECT_TRUE(grossesObjektDa(m_bildModell10));
    }
}

// Inside a cascade the failure of one delete undoes the whole action.
TEST_P(DBInterfaceTest, AFailedDeleteFailsTheCallersTransactionScope)
{
    sperreLoeschen(u"Modelle"_s);
    {
        // The scope spans both deletes; end() returning false shows that the failure reached it,
        // and the Historie rows deleted inside it come back.
        TransactionScope scope(&db());
        EXPECT_TRUE(DBDelHistorieModellID(u"10"_s));
        EXPECT_FALSE(DBDelModellID(u"10"_s));
        EXPECT_FALSE(scope.end());
    }
    EXPECT_EQ(idsVon(u"Historie"_s), QStringList({u"20"_s, u"21"_s, u"22"_s}));
    EXPECT_EQ(grabsteine(), QStringList());
}

TEST_P(DBInterfaceTest, AFailedPerRowDeleteWritesNoTombstone)
{
    // Both Lebenslauf rows of model 10 would be deleted one at a time; the first failure stops the
    // function without a tombstone for either row.
    sperreLoeschen(u"Lebenslauf"_s);
    EXPECT_FALSE(DBDelLebenModellID(u"10"_s));
    EXPECT_EQ(grabsteine(), QStringList());
    auto leben = DBSelLebenID(u"40"_s);
    ASSERT_EQ(Ids(leben), QStringList({u"40"_s}));
    EXPECT_EQ(leben->text(u"BildPfad"_s), u"/bilder/l40.png"_s);
}

TEST_P(DBInterfaceTest, DeletedPicturesFreeTheirLargeObjects)
{
    // Large objects exist only on the PostgreSQL kind. The commit makes the deletes final before
    // the catalog is checked.
    if (!istPostgres())
        GTEST_SKIP() << "large objects exist on PostgreSQL only";
    EXPECT_TRUE(DBDelModellID(u"10"_s));
    EXPECT_TRUE(DBDelLebenID(u"40"_s));
    EXPECT_TRUE(DBDelDokuModellID(u"10"_s));
    ASSERT_TRUE(db().commit());
    EXPECT_FALSE(grossesObjektDa(m_bildModell10));
    EXPECT_FALSE(grossesObjektDa(m_bildLeben40));
    EXPECT_FALSE(grossesObjektDa(m_bildDoku50));
}

TEST_P(DBInterfaceTest, EmptyingPicturesKeepsThePathOnlyWhenAsked)
{
    auto leben = DBSelLebenModellID(u"10"_s);
    // With true, BildLoeschen empties the picture on every row of the set but keeps the path, and
    // it leaves the set at its end.
    ASSERT_TRUE(Hilfsroutinen::BildLoeschen(leben.get(), u"Bild"_s, true));
    EXPECT_TRUE(leben->eof());
    auto neu = DBSelLebenID(u"40"_s);
    EXPECT_TRUE(neu->isNull(u"BildPict"_s));
    EXPECT_EQ(neu->text(u"BildPfad"_s), u"/bilder/l40.png"_s);

    auto doku = DBSelDokuID(u"50"_s);
    // For Dokumente the kept path is the DateiPfadAbs column. The set is read again to see the
    // stored values.
    ASSERT_TRUE(Hilfsroutinen::BildLoeschen(doku.get(), u"Bild"_s, true));
    doku = DBSelDokuID(u"50"_s);
    EXPECT_TRUE(doku->isNull(u"BildPict"_s));
    EXPECT_EQ(doku->text(u"DateiPfadAbs"_s), u"/docs/a.pdf"_s);

    leben = DBSelLebenID(u"40"_s);
    // With false the path is emptied too; a null record set counts as success.
    ASSERT_TRUE(Hilfsroutinen::BildLoeschen(leben.get(), u"Bild"_s, false));
    EXPECT_EQ(DBSelLebenID(u"40"_s)->text(u"BildPfad"_s), QString());
    EXPECT_TRUE(Hilfsroutinen::BildLoeschen(nullptr, u"Bild"_s, false));
}

// A model deleted from the list with its dependent rows, as the list does it.
TEST_P(DBInterfaceTest, CascadeOfOneModelTombstonesInItsOrder)
{
    // The children go first: parts of each Historie row, then Historie, Lebenslauf, Zugbildung,
    // Dokumente, Funktionen, and the model last. Only some of these deletes write tombstones, so
    // the log holds seven.
    auto historie = DBSelHistorieModellID(u"10"_s);
    for (; !historie->eof(); historie->moveNext())
        ASSERT_TRUE(DBDelErsatzteilHistorieID(historie->text(u"ID"_s)));
    ASSERT_TRUE(DBDelHistorieModellID(u"10"_s));
    ASSERT_TRUE(DBDelLebenModellID(u"10"_s));
    ASSERT_TRUE(DBDelZugbildungModellID(u"10"_s));
    ASSERT_TRUE(DBDelDokuModellID(u"10"_s));
    ASSERT_TRUE(DBDelFunktionenModellID(u"10"_s));
    ASSERT_TRUE(DBDelModellID(u"10"_s));
    ASSERT_TRUE(db().commit());
    EXPECT_EQ(grabsteine(), QStringList({u"Ersatzteile:10"_s, u"Ersatzteile:9"_s, u"Historie:20"_s,
                                         u"Historie:21"_s, u"Lebenslauf:40"_s, u"Lebenslauf:41"_s,
                                         u"Modelle:10"_s}));
}
