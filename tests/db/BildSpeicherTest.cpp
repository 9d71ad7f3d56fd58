// Pictures in rows on every kind: store, load, replace, empty; large-object
// numbers above 2^31; picture files read from a stored path.
#include "OffeneSammlung.h"

#include "db/BildSpeicher.h"
#include "db/DBInterface.h"
#include "sql/RecordSet.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test starts with model "10" inserted, but only if the collection setup neither failed nor
// was skipped.
class BildSpeicherTest : public OffeneSammlung
{
protected:
    void SetUp() override
    {
        OffeneSammlung::SetUp();
        if (!HasFatalFailure() && !IsSkipped())
            FuegeModellEin(u"10"_s);
    }

    // A new selection each call; tests select again after each commit to see what was stored.
    DBInterface::Auswahl Modell() { return DBInterface::DBSelModellID(u"10"_s); }

    // Counts PostgreSQL large objects; called only when istPg() holds.
    int AnzahlObjekte()
    {
        return DbTest::Anzahl(db(), u"SELECT count(*) FROM pg_largeobject_metadata"_s);
    }
};

// After storing, the row has the path, both Eingearbeitet marks on the expected fixed day and both
// Geaendert marks today; on PostgreSQL PICT and JPEG hold two distinct object numbers, elsewhere
// both hold the same PNG bytes.
TEST_P(BildSpeicherTest, SpeichernUndLaden)
{
    auto rs = Modell();
    ASSERT_TRUE(Hilfsroutinen::BildSpeichern(*rs, u"Bild1"_s, TestBild(40, 30), u"/bilder/lok.png"_s));
    db().commit();
    rs = Modell();
    const QImage geladen = Hilfsroutinen::BildLaden(*rs, u"Bild1"_s, false);
    EXPECT_EQ(geladen.size(), QSize(40, 30));
    EXPECT_EQ(rs->text(u"Bild1Pfad"_s), u"/bilder/lok.png"_s);
    EXPECT_EQ(rs->date(u"Bild1Eingearbeitet"_s).date(), QDate(1715, 1, 1));
    EXPECT_EQ(rs->date(u"Eingearbeitet"_s).date(), QDate(1715, 1, 1));
    EXPECT_EQ(rs->date(u"Bild1Geaendert"_s).date(), QDate::currentDate());
    EXPECT_EQ(rs->date(u"Geaendert"_s).date(), QDate::currentDate());
    EXPECT_TRUE(Hilfsroutinen::IsPictureAvailable(*rs, 1));
    EXPECT_FALSE(Hilfsroutinen::IsPictureAvailable(*rs, 2));
    if (istPg()) {
        EXPECT_GT(rs->int64(u"Bild1PICT"_s), 0);
        EXPECT_NE(rs->int64(u"Bild1PICT"_s), rs->int64(u"Bild1JPEG"_s));
    } else {
        EXPECT_TRUE(rs->blob(u"Bild1PICT"_s).startsWith("\x89PNG"));
        EXPECT_EQ(rs->blob(u"Bild1PICT"_s), rs->blob(u"Bild1JPEG"_s));
    }
}

// A null image counts as success but writes nothing, not even the path.
TEST_P(BildSpeicherTest, OhneBildBleibtDieZeileUnveraendert)
{
    auto rs = Modell();
    ASSERT_TRUE(Hilfsroutinen::BildSpeichern(*rs, u"Bild1"_s, QImage(), u"/x.png"_s));
    db().commit();
    rs = Modell();
    EXPECT_EQ(rs->text(u"Bild1Pfad"_s), QString());
    EXPECT_FALSE(Hilfsroutinen::IsPictureAvailable(*rs, 1));
}

// Replacing picture 2 leaves the object count as after the first store, so the old objects are
// unlinked; deleting then removes its two objects.
TEST_P(BildSpeicherTest, ErsetzenLaesstKeineAltenObjekteZurueck)
{
    auto rs = Modell();
    ASSERT_TRUE(Hilfsroutinen::BildSpeichern(*rs, u"Bild2"_s, TestBild(300, 200), QString()));
    db().commit();
    const int nachErstem = istPg() ? AnzahlObjekte() : 0;
    rs = Modell();
    ASSERT_TRUE(Hilfsroutinen::BildSpeichern(*rs, u"Bild2"_s, TestBild(8, 6), QString()));
    db().commit();
    rs = Modell();
    EXPECT_EQ(Hilfsroutinen::BildLaden(*rs, u"Bild2"_s, false).size(), QSize(8, 6));
    if (istPg()) {
        EXPECT_EQ(AnzahlObjekte(), nachErstem) << "the replaced objects were not unlinked";
    }
    ASSERT_TRUE(Hilfsroutinen::BildLoeschen(rs.get(), u"Bild2"_s, false));
    db().commit();
    rs = Modell();
    EXPECT_TRUE(Hilfsroutinen::BildLaden(*rs, u"Bild2"_s, false).isNull());
    if (istPg()) {
        EXPECT_EQ(AnzahlObjekte(), nachErstem - 2);
    }
}

// The five-argument form also stores a shell path; both paths land in DateiPfadAbs and
// DateiPfadShell, and the picture is loaded with the true flag.
TEST_P(BildSpeicherTest, DokumentSpeichertBeidePfadeOhneMarken)
{
    DatabaseRecord r;
    r.setColumn(u"ID"_s, u"50"_s);
    r.setColumn(u"ModellID"_s, u"10"_s);
    ASSERT_TRUE(db().insertRecord(u"Dokumente"_s, r));
    auto rs = DBInterface::DBSelDokuID(u"50"_s);
    ASSERT_TRUE(Hilfsroutinen::BildSpeichern(*rs, u"Bild"_s, TestBild(5, 5), u"/a/b.pdf"_s, u"'/a/b.pdf'"_s));
    db().commit();
    rs = DBInterface::DBSelDokuID(u"50"_s);
    EXPECT_EQ(rs->text(u"DateiPfadAbs"_s), u"/a/b.pdf"_s);
    EXPECT_EQ(rs->text(u"DateiPfadShell"_s), u"'/a/b.pdf'"_s);
    EXPECT_EQ(Hilfsroutinen::BildLaden(*rs, u"Bild"_s, true).size(), QSize(5, 5));
}

// Each test runs on all three kinds, named by OffeneSammlung::Name.
INSTANTIATE_TEST_SUITE_P(Arten, BildSpeicherTest,
                         ::testing::Values(DbKind::Local, DbKind::CubeSql, DbKind::PostgreSql), OffeneSammlung::Name);

class GrossesObjektTest : public BildSpeicherTest
{
};

// 3000000001 is above 2^31, so the number must be handled as unsigned through read, load and
// unlink.
TEST_P(GrossesObjektTest, ObjektnummerUeber2hoch31)
{
    // Object numbers are unsigned: one above 2^31 is read, replaced and unlinked.
    const qint64 nummer = 3000000001LL;
    // Removes an object with that number if one exists, so lo_from_bytea can create it.
    db().select(u"SELECT lo_unlink(oid) FROM pg_largeobject_metadata WHERE oid = CAST(? AS oid)"_s, {nummer});
    db().commit();
    auto neu = db().select(u"SELECT lo_from_bytea(CAST(? AS oid), ?)"_s,
                           {nummer, Hilfsroutinen::KodiereBild(TestBild(21, 13), "JPEG")});
    ASSERT_TRUE(neu) << db().errorMessage().toStdString();
    ASSERT_TRUE(db().execute(u"UPDATE Modelle SET Bild3Pict = CAST(? AS oid) WHERE ID = '10'"_s, {nummer}));
    db().commit();
    auto rs = Modell();
    EXPECT_EQ(rs->int64(u"Bild3PICT"_s), nummer);
    EXPECT_EQ(Hilfsroutinen::BildLaden(*rs, u"Bild3"_s, false).size(), QSize(21, 13));
    EXPECT_TRUE(Hilfsroutinen::IsPictureAvailable(*rs, 3));
    ASSERT_TRUE(Hilfsroutinen::BildSpeichern(*rs, u"Bild3"_s, TestBild(4, 4), QString()));
    db().commit();
    // Replacing picture 3 must unlink the old object with that number.
    EXPECT_EQ(DbTest::Anzahl(db(), u"SELECT count(*) FROM pg_largeobject_metadata WHERE oid = CAST(? AS oid)"_s,
                             {nummer}),
              0);
}

INSTANTIATE_TEST_SUITE_P(Arten, GrossesObjektTest, ::testing::Values(DbKind::PostgreSql), OffeneSammlung::Name);

class BildPfadTest : public BildSpeicherTest
{
};

// Only Bild4Pfad is set, to a real PNG file; loading falls back to that file and
// IsPictureAvailable counts it.
TEST_P(BildPfadTest, LadenFaelltAufDieDateiZurueck)
{
    const QString datei = m_ordner.filePath(u"lok.png"_s);
    ASSERT_TRUE(TestBild(17, 9).save(datei, "PNG"));
    ASSERT_TRUE(db().execute(u"UPDATE Modelle SET Bild4Pfad = ? WHERE ID = '10'"_s, {datei}));
    db().commit();
    auto rs = Modell();
    EXPECT_EQ(Hilfsroutinen::BildLaden(*rs, u"Bild4"_s, false).size(), QSize(17, 9));
    EXPECT_TRUE(Hilfsroutinen::IsPictureAvailable(*rs, 4));
}

INSTANTIATE_TEST_SUITE_P(Arten, BildPfadTest, ::testing::Values(DbKind::Local), OffeneSammlung::Name);

// Only a readable regular file within MaxBildDateiGroesse yields an image; a broken PNG, an
// oversized file, a folder, a device, an empty path and a link to a device give a null image.
TEST(GetBildByPfad, NurRegulaereDateienBegrenzterGroesse)
{
    QTemporaryDir ordner;
    const QString bild = ordner.filePath(u"b.jpg"_s);
    ASSERT_TRUE(TestBild(6, 4).save(bild, "JPEG"));
    EXPECT_EQ(Hilfsroutinen::GetBildByPfad(bild).size(), QSize(6, 4));

    const QString kaputt = ordner.filePath(u"k.png"_s);
    QFile k(kaputt);
    ASSERT_TRUE(k.open(QIODevice::WriteOnly));
    k.write("\x89PNG\r\n\x1a\nnot really");
    k.close();
    EXPECT_TRUE(Hilfsroutinen::GetBildByPfad(kaputt).isNull());

    const QString riesig = ordner.filePath(u"r.png"_s);
    QFile r(riesig);
    ASSERT_TRUE(r.open(QIODevice::WriteOnly));
    // One byte above the limit, so the size check alone must reject it.
    ASSERT_TRUE(r.resize(Hilfsroutinen::MaxBildDateiGroesse + 1)); // sparse
    r.close();
    EXPECT_TRUE(Hilfsroutinen::GetBildByPfad(riesig).isNull());

    EXPECT_TRUE(Hilfsroutinen::GetBildByPfad(ordner.path()).isNull()) << "a folder";
    EXPECT_TRUE(Hilfsroutinen::GetBildByPfad(u"/dev/zero"_s).isNull()) << "a device";
    EXPECT_TRUE(Hilfsroutinen::GetBildByPfad(QString()).isNull());
    const QString verweis = ordner.filePath(u"v.png"_s);
    // The link itself is an ordinary path; what it points to is a device.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, verweis));
    EXPECT_TRUE(Hilfsroutinen::GetBildByPfad(verweis).isNull()) << "a link to a device";
}

} // namespace
