// The seed rows of a new collection: the eighteen lists, the 748 category
// nodes and the 93 catalogue fields, on both real kinds.
#include "DbTestHilfen.h"
#include "SammlungFixture.h"

#include "db/ListenKatalog.h"
#include "core/Lokalisierung.h"
#include "db/Vorgabelisten.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

namespace {

using SeedTest = SammlungFixture;

TEST_P(SeedTest, DefaultValueListsHoldEveryEntryInOrder)
{
    // ID is stored as VarChar, so it is cast to sort numerically; as text "10" would sort before
    // "2".
    const auto zeilen = DbTest::Zeilen(db(), QStringLiteral("SELECT Art, Wert FROM Vorgabewerte ORDER BY CAST(ID AS INTEGER)"));
    // 127 rows in total across all default lists.
    ASSERT_EQ(zeilen.size(), 127);
    QStringList arten;
    QHash<QString, QStringList> listen;
    for (const QVariantList &z : zeilen) {
        // arten records each Art the first time it appears, so its order is the order in which the
        // lists were written. That order is compared with Vorgabelisten::Listen().
        if (!arten.contains(z[0].toString()))
            arten.append(z[0].toString());
        listen[z[0].toString()].append(z[1].toString());
    }
    QStringList erwartet;
    for (const Vorgabelisten::Liste &l : Vorgabelisten::Listen())
        erwartet.append(QString::fromUtf16(l.art));
    EXPECT_EQ(arten, erwartet);
    for (const QString &art : erwartet)
        EXPECT_EQ(listen[art].join(u';'), Vorgabelisten::ListenText(art)) << art.toStdString();

    const QStringList achsfolge = listen[QStringLiteral("Achsfolge")];
    EXPECT_EQ(achsfolge.size(), 40);
    // "2B" occurs twice in the list, so repeated entries are stored as separate rows and not
    // merged.
    EXPECT_EQ(achsfolge.count(QStringLiteral("2B")), 2);
    EXPECT_EQ(achsfolge.count(QStringLiteral("1E,2")), 1);
    EXPECT_EQ(listen[QStringLiteral("Haendler")].size(), 9);
    // value() is zero-based and yields an empty string for a list that is too short, so a missing
    // entry fails the comparison instead of crashing.
    EXPECT_EQ(listen[QStringLiteral("Tender")].value(1), QString::fromUtf8("2\xC2\xB4" "3T 38"));
    EXPECT_EQ(listen[QStringLiteral("Hersteller")].value(16), QString::fromUtf8("M\xC3\xA4rklin"));
    EXPECT_EQ(listen[QStringLiteral("Bewertung")].value(3), QStringLiteral("4 sufficent"));
}

TEST_P(SeedTest, SeedRowsCarryTheMarksOfNewRows)
{
    for (const QString &tabelle : {QStringLiteral("Vorgabewerte"), QStringLiteral("Kategorien")}) {
        const auto zeilen = DbTest::Zeilen(db(), QStringLiteral("SELECT Eingearbeitet, Geaendert FROM ") + tabelle);
        ASSERT_FALSE(zeilen.isEmpty());
        for (const QVariantList &z : zeilen) {
            // Every seed row carries the fixed Eingearbeitet date 1715-01-01. Geaendert must be
            // within one day of today either way, which allows the run to cross midnight.
            EXPECT_EQ(z[0].toDateTime().date(), QDate(1715, 1, 1));
            EXPECT_LE(qAbs(z[1].toDateTime().date().daysTo(QDate::currentDate())), 1);
        }
    }
}

TEST_P(SeedTest, EveryRowHasItsOwnId)
{
    // IDs from all three tables go into one set, so the check also catches an ID reused between
    // tables.
    QSet<QString> ids;
    int zeilen = 0;
    for (const QString &tabelle :
         {QStringLiteral("Vorgabewerte"), QStringLiteral("Kategorien"), QStringLiteral("ListenAusgabe")}) {
        for (const QVariantList &z : DbTest::Zeilen(db(), QStringLiteral("SELECT ID FROM ") + tabelle)) {
            ids.insert(z[0].toString());
            ++zeilen;
        }
    }
    // 127 list entries + 748 category nodes + 93 catalogue fields = 968 rows. A set of the same
    // size proves that no ID repeats.
    EXPECT_EQ(zeilen, 127 + 748 + 93);
    EXPECT_EQ(ids.size(), zeilen);
}

TEST_P(SeedTest, CategoryTreeHasItsShape)
{
    const auto zeilen = DbTest::Zeilen(db(), QStringLiteral("SELECT Nummer, MotherNummer, Ebene, Wert FROM Kategorien"));
    ASSERT_EQ(zeilen.size(), 748);
    QHash<QString, QVariantList> knoten;
    QHash<QString, QStringList> kinder;
    // Indexed directly by Ebene, so levels 1 to 5 use slots 1 to 5 and slot 0 stays unused.
    int jeEbene[6] = {};
    for (const QVariantList &z : zeilen) {
        knoten.insert(z[0].toString(), z);
        // kinder maps each parent code to its children in the order the rows came back; level-1
        // nodes hang under the code "Top".
        kinder[z[1].toString()].append(z[0].toString());
        ++jeEbene[z[2].toInt()];
    }
    EXPECT_EQ(knoten.size(), 748) << "codes are unique";
    // 4 + 24 + 120 + 312 + 288 = 748, so every row has a level from 1 to 5.
    EXPECT_EQ((QList<int>{jeEbene[1], jeEbene[2], jeEbene[3], jeEbene[4], jeEbene[5]}),
              (QList<int>{4, 24, 120, 312, 288}));
    EXPECT_EQ(kinder[QStringLiteral("Top")],
              (QStringList{QStringLiteral("10000"), QStringLiteral("20000"), QStringLiteral("30000"),
                           QStringLiteral("40000")}));
    for (const QVariantList &z : zeilen) {
        if (z[2].toInt() == 1)
            continue;
        // Each node below level 1 must have a parent that exists, one level up. For example, a
        // level-3 node's MotherNummer must name a node with Ebene 2.
        ASSERT_TRUE(knoten.contains(z[1].toString())) << z[0].toString().toStdString();
        EXPECT_EQ(knoten[z[1].toString()][2].toInt(), z[2].toInt() - 1);
    }
    EXPECT_EQ(knoten[QStringLiteral("23222")][3].toString(), QStringLiteral("Goods"));
    EXPECT_EQ(knoten[QStringLiteral("46531")][3].toString(), QStringLiteral("Passenger"));
    EXPECT_EQ(knoten[QStringLiteral("23000")][3].toString(), QStringLiteral("H0"));

    // Under every level-2 node: Car and Wagon split by use at once, Railcar
    // stops at level 4, Locomotive and Set go down to level 5.
    const auto texte = [&](const QString &nummer) {
        // Lists the Wert of each child of the given code and appends "+" to children that have
        // children of their own. For example, "Electric+" means that the Electric node branches
        // further.
        QStringList t;
        for (const QString &k : kinder.value(nummer))
            t.append(knoten[k][3].toString() + (kinder.contains(k) ? QStringLiteral("+") : QString()));
        return t;
    };
    const QStringList nutzung = {QStringLiteral("Passenger"), QStringLiteral("Goods")};
    const QStringList antrieb = {QStringLiteral("Electric+"), QStringLiteral("Diesel+"), QStringLiteral("Steam+")};
    for (const QString &ebene2 : {QStringLiteral("11000"), QStringLiteral("23000"), QStringLiteral("46000")}) {
        // p is the first two digits of the level-2 code. For "46000" it is "46", so the nodes
        // 46100 to 46500 are checked.
        const QString p = ebene2.left(2);
        EXPECT_EQ(texte(p + QStringLiteral("100")), nutzung);
        EXPECT_EQ(texte(p + QStringLiteral("200")), antrieb);
        // No "+" here: these nodes have no children, so this branch stops at level 4.
        EXPECT_EQ(texte(p + QStringLiteral("300")),
                  (QStringList{QStringLiteral("Electric"), QStringLiteral("Diesel"), QStringLiteral("Steam")}));
        EXPECT_EQ(texte(p + QStringLiteral("400")), nutzung);
        EXPECT_EQ(texte(p + QStringLiteral("500")), antrieb);
    }
}

TEST_P(SeedTest, CatalogueHoldsTheNinetyThreeFields)
{
    const auto zeilen = DbTest::Zeilen(
        db(), QStringLiteral("SELECT Nummer, FeldDeutsch, FeldEnglisch, Bereich, InModellListe, ModellListe, "
                             "Steckbrief, ExportHTML FROM ListenAusgabe ORDER BY Nummer"));
    ASSERT_EQ(zeilen.size(), 93);
    QHash<QString, int> englisch;
    for (int i = 0; i < 93; ++i) {
        const QVariantList &z = zeilen[i];
        // Nummer must run from 1 to 93 without gaps, which is also what lets zeile() below read
        // index nummer - 1.
        EXPECT_EQ(z[0].toInt(), i + 1);
        // Only the first 66 fields, Nummer 1 to 66, are in the model list; every later one must be
        // false.
        EXPECT_EQ(z[4].toBool(), i < 66) << i + 1;
        EXPECT_TRUE(z[5].toBool() && z[6].toBool() && z[7].toBool()) << i + 1;
        // Counts each English name so that the duplicates checked at the end can be found.
        ++englisch[z[2].toString()];
    }
    const auto zeile = [&](int nummer) -> QString {
        const QVariantList &z = zeilen[nummer - 1];
        return z[1].toString() + u'|' + z[2].toString() + u'|' + z[3].toString();
    };
    // Each row is compared as German name|English name|Bereich. The samples show Bereich 1 up to
    // field 67, 2 at field 68 and 6 at field 93.
    EXPECT_EQ(zeile(1), QStringLiteral("Kategorie 1|Category 1|1"));
    EXPECT_EQ(zeile(19), QString::fromUtf8("L\xC3\xA4nge|Length|1"));
    EXPECT_EQ(zeile(54), QString::fromUtf8("L\xC3\xBCP|Length|1"));
    EXPECT_EQ(zeile(59), QStringLiteral("Stromsystem|Power|1"));
    EXPECT_EQ(zeile(60), QStringLiteral("Motor|Engine|1"));
    EXPECT_EQ(zeile(67), QStringLiteral("Notiz|Notice|1"));
    EXPECT_EQ(zeile(68), QStringLiteral("Aktion (Historie)|Action (History)|2"));
    EXPECT_EQ(zeile(93), QStringLiteral("Text (Zugbildung)|Text (Marshaling)|6"));
    // Exactly these five English names occur twice. For example, "Length" belongs to fields 19 and
    // 54.
    for (const char *doppelt : {"Number", "Length", "First Year", "Last Year", "Power"})
        EXPECT_EQ(englisch.value(QString::fromLatin1(doppelt)), 2) << doppelt;
}

INSTANTIATE_TEST_SUITE_P(Arten, SeedTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql), SammlungFixture::Name);

} // namespace

namespace {

// The tree is shaped by the level-3 texts of the running language.
TEST(KategorienInit, TranslatedTreeKeepsItsShape)
{
    // Replaces the translations before building, so the tree and the Ort list are built from these
    // texts. The empty call further down restores the defaults for the other tests.
    SetzeUebersetzungen({{QStringLiteral("app.KategorieEbene3"), QStringLiteral("Auto;Lok;Triebwagen;Wagen;Set")},
                         {QStringLiteral("app.ResAuto"), QStringLiteral("auto")},
                         {QStringLiteral("app.ResWaggon"), QStringLiteral("Wagen")},
                         {QStringLiteral("app.ResTriebwagen"), QStringLiteral("Triebwagen")},
                         {QStringLiteral("app.VorgabeOrt"), QStringLiteral("Vitrine;;Koffer")}});
    // A separate empty database is used, not the shared collection, because the tree built here
    // comes from changed translations.
    QTemporaryDir ordner;
    DbTest::LeereDatenbank leer = DbTest::LeereDb(DbKind::Local, ordner);
    Connection &db = *leer.db;
    // Only the two tables that the init functions write to are created, with the same columns as
    // in the schema.
    db.execute(QStringLiteral("Create Table Kategorien (ID VarChar, Ebene SmallInt, Eingearbeitet Date, Geaendert Date, "
                              "MotherNummer VarChar, Nummer VarChar, Wert VarChar)"));
    db.execute(QStringLiteral("Create Table Vorgabewerte (ID VarChar, Art VarChar, Eingearbeitet Date, Geaendert Date, "
                              "Wert VarChar)"));
    EXPECT_TRUE(Vorgabelisten::KategorienInit(db, DbTest::Zaehler()));
    EXPECT_TRUE(Vorgabelisten::SchreibeVorgabewerte(db, QStringLiteral("Ort"), Vorgabelisten::ListenText(u"Ort"),
                                                    DbTest::Zaehler()));
    SetzeUebersetzungen({});

    // Same totals as the untranslated tree, 748 nodes and 288 at level 5, so translated level-3
    // texts do not change the shape.
    EXPECT_EQ(DbTest::Anzahl(db, QStringLiteral("SELECT count(*) FROM Kategorien")), 748);
    EXPECT_EQ(DbTest::Anzahl(db, QStringLiteral("SELECT count(*) FROM Kategorien WHERE Ebene = 5")), 288);
    // Sorting by the numeric ID returns the rows in the order of the list text "Vitrine;;Koffer",
    // so the empty middle entry stays in second place.
    const auto orte = DbTest::Zeilen(db, QStringLiteral("SELECT Wert FROM Vorgabewerte ORDER BY CAST(ID AS INTEGER)"));
    EXPECT_EQ(orte, (QList<QVariantList>{{QStringLiteral("Vitrine")}, {QString()}, {QStringLiteral("Koffer")}}))
        << "an empty entry gives an empty row";
}

} // namespace
