// The layout of a new collection on SQLite and on the PostgreSQL test server:
// tables, columns in order with their types, indexes, primary keys.
#include "DbTestHilfen.h"
#include "SammlungFixture.h"

#include "sql/RecordSet.h"
#include "db/Schema.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// The type a PostgreSQL column shows for the type word it was created with.
QString PgTyp(const QString &wort)
{
    // Keys are lower-case type words and values are the names PostgreSQL reports for those
    // columns. A word missing here makes value() return an empty string, so the type comparison
    // for that column fails instead of passing by accident.
    static const QHash<QString, QString> typen = {
        {QStringLiteral("varchar"), QStringLiteral("character varying")},
        {QStringLiteral("integer"), QStringLiteral("integer")},
        {QStringLiteral("smallint"), QStringLiteral("smallint")},
        {QStringLiteral("boolean"), QStringLiteral("boolean")},
        {QStringLiteral("date"), QStringLiteral("date")},
        {QStringLiteral("double"), QStringLiteral("double precision")},
        {QStringLiteral("blob"), QStringLiteral("oid")},
    };
    // Lower-casing first means a schema word such as "Double" finds the "double" entry and gives
    // "double precision".
    return typen.value(wort.toLower());
}

// Lower-cases every name so that table, column and index names compare equal whatever case each
// server reports them in.
QStringList Klein(const QStringList &namen)
{
    QStringList k;
    for (const QString &n : namen)
        k.append(n.toLower());
    return k;
}

using SchemaTest = SammlungFixture;

TEST_P(SchemaTest, HasTheThirteenTablesAndNoOther)
{
    QStringList erwartet;
    for (const Schema::Tabelle &t : Schema::Tabellen())
        erwartet.append(QString::fromLatin1(t.name).toLower());
    // Both lists are sorted before comparing because tableNames() need not follow the order of
    // Schema::Tabellen(); the check is for the same set of names.
    QStringList vorhanden = Klein(db().tableNames());
    vorhanden.sort();
    erwartet.sort();
    EXPECT_EQ(vorhanden, erwartet);
    // A separate count guards the Schema list itself, so an empty or shortened list cannot pass
    // just by matching an equally short database.
    EXPECT_EQ(erwartet.size(), 13);
}

TEST_P(SchemaTest, ColumnsStandInOrderWithTheirTypes)
{
    int spalten = 0;
    for (const Schema::Tabelle &t : Schema::Tabellen()) {
        const QList<ColumnInfo> ist = db().columns(QString::fromLatin1(t.name));
        // ASSERT ends the test on a count mismatch before ist[i] below could be read past its end.
        ASSERT_EQ(ist.size(), qsizetype(t.spalten.size())) << t.name;
        for (size_t i = 0; i < t.spalten.size(); ++i) {
            const QString wort = QString::fromLatin1(t.spalten[i].typ);
            EXPECT_EQ(ist[i].name.toLower(), QString::fromLatin1(t.spalten[i].name).toLower()) << t.name << " " << i;
            // On PostgreSQL the declared word goes through PgTyp, so "VarChar" is expected as
            // "character varying". On SQLite the declared word is only lower-cased and compared as
            // "varchar".
            const QString erwartet = GetParam() == DbKind::PostgreSql ? PgTyp(wort) : wort.toLower();
            EXPECT_EQ(ist[i].type.toLower(), erwartet) << t.name << "." << t.spalten[i].name;
        }
        if (GetParam() != DbKind::PostgreSql) {
            // SQLite keeps the statement as written after its first two words.
            const auto sql = DbTest::Zeilen(db(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                                            {QString::fromLatin1(t.name)});
            ASSERT_EQ(sql.size(), 1);
            // 12 is the length of "Create Table", so both strings are compared from the space
            // before the table name onwards.
            EXPECT_EQ(sql[0][0].toString().mid(12), Schema::TabellenAnweisung(t).mid(12));
        }
        spalten += int(t.spalten.size());
    }
    // Thirteen terms, one per table, adding up to 197 columns. A column added to any table without
    // changing this sum fails the test.
    EXPECT_EQ(spalten, 11 + 3 + 11 + 7 + 4 + 9 + 7 + 17 + 9 + 92 + 3 + 17 + 7);
}

TEST_P(SchemaTest, HasTheFiftyFourNamedIndexes)
{
    int anzahl = 0;
    for (const Schema::Tabelle &t : Schema::Tabellen()) {
        QStringList erwartet;
        for (const Schema::Index &i : t.indexe)
            erwartet.append(QString::fromLatin1(i.name).toLower());
        QStringList ist;
        // PostgreSQL gives a primary key an index named after the table with "_pkey". Those names
        // are dropped so that only the named indexes from the schema are compared.
        for (const QString &n : Klein(db().indexNames(QString::fromLatin1(t.name))))
            if (!n.endsWith(QLatin1StringView("_pkey")))
                ist.append(n);
        erwartet.sort();
        ist.sort();
        EXPECT_EQ(ist, erwartet) << t.name;
        anzahl += int(erwartet.size());
    }
    // Sum of the named indexes over all thirteen tables.
    EXPECT_EQ(anzahl, 54);
}

TEST_P(SchemaTest, PrimaryKeysOnlyOnPostgreSql)
{
    // SQLite branch: checks each stored CREATE statement for the word PRIMARY in any case, then
    // returns without running the PostgreSQL query.
    if (GetParam() != DbKind::PostgreSql) {
        // SQLite has no information_schema; no table declares a key there.
        for (const Schema::Tabelle &t : Schema::Tabellen()) {
            const auto sql = DbTest::Zeilen(db(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                                            {QString::fromLatin1(t.name)});
            ASSERT_EQ(sql.size(), 1);
            EXPECT_FALSE(sql[0][0].toString().contains(QLatin1StringView("PRIMARY"), Qt::CaseInsensitive));
        }
        return;
    }
    // Joins each primary-key constraint with its key columns in the public schema, ordered by
    // table and by position in the key. A two-column key therefore yields two rows in key order.
    const auto schluessel = DbTest::Zeilen(
        db(), QStringLiteral("SELECT tc.table_name, tc.constraint_name, kcu.column_name FROM "
                             "information_schema.table_constraints tc JOIN information_schema.key_column_usage kcu "
                             "ON tc.constraint_name = kcu.constraint_name AND tc.table_schema = kcu.table_schema "
                             "WHERE tc.constraint_type = 'PRIMARY KEY' AND tc.table_schema = 'public' "
                             "ORDER BY tc.table_name, kcu.ordinal_position"));
    QStringList ist;
    for (const QVariantList &z : schluessel)
        ist.append(z[0].toString() + u' ' + z[1].toString() + u' ' + z[2].toString());
    QStringList erwartet;
    for (const Schema::Tabelle &t : Schema::Tabellen()) {
        const QString name = QString::fromLatin1(t.name).toLower();
        // A table with hatId expects one key row on id. Any other table expects two rows, feld
        // then nummer, both under the constraint name built from the lower-cased table name plus
        // "_pkey".
        if (t.hatId) {
            erwartet.append(name + u' ' + name + QStringLiteral("_pkey id"));
        } else {
            erwartet.append(name + u' ' + name + QStringLiteral("_pkey feld"));
            erwartet.append(name + u' ' + name + QStringLiteral("_pkey nummer"));
        }
    }
    EXPECT_EQ(ist, erwartet);
}

TEST_P(SchemaTest, SettingsHoldOnlyTheSchemaRow)
{
    // Exactly one row is allowed in Voreinstellung. Wert is compared as the string "15" and Nummer
    // as an integer.
    const auto zeilen = DbTest::Zeilen(db(), QStringLiteral("SELECT Feld, Nummer, Wert FROM Voreinstellung"));
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen[0][0].toString(), QStringLiteral("Schema"));
    EXPECT_EQ(zeilen[0][1].toInt(), 1);
    EXPECT_EQ(zeilen[0][2].toString(), QStringLiteral("15"));
    // Also checks that Schema's own layout test accepts the new collection.
    EXPECT_TRUE(Schema::HatAktuellesLayout(db()));
}

// Runs every SchemaTest twice, once for DbKind::Local and once for DbKind::PostgreSql. Name
// supplies "Sqlite" or "PostgreSql" as the suffix.
INSTANTIATE_TEST_SUITE_P(Arten, SchemaTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         SammlungFixture::Name);

TEST(SetDBTyp, RewritesThreeTypeWordsOnlyForPostgreSql)
{
    // The type words are written in mixed case and "Blob" appears twice with different case, so
    // the rewrite must ignore case and replace every occurrence. VarChar is there to show that
    // other words stay as written.
    const QString sql = QStringLiteral("Create Table T (a Double, b Blob, c Int64, d VarChar, e blob)");
    // Only PostgreSQL rewrites; Local and CubeSql get the statement back unchanged.
    EXPECT_EQ(Schema::SetDBTyp(DbKind::Local, sql), sql);
    EXPECT_EQ(Schema::SetDBTyp(DbKind::CubeSql, sql), sql);
    EXPECT_EQ(Schema::SetDBTyp(DbKind::PostgreSql, sql),
              QStringLiteral("Create Table T (a double precision, b OID, c decimal, d VarChar, e OID)"));
}

TEST(SchemaStatements, AreBuiltAsTheFormatWantsThem)
{
    // Looking up "MODELLE" in upper case must still find the table, so name lookup ignores case.
    const Schema::Tabelle *modelle = Schema::FindeTabelle(u"MODELLE");
    ASSERT_NE(modelle, nullptr);
    // The expected text has no space after the first comma and one after the second, so the
    // statement must keep the column list exactly as the schema spells it.
    EXPECT_EQ(Schema::IndexAnweisung(*modelle, modelle->indexe[3]),
              QStringLiteral("Create Index ModelleBHA on Modelle (Baureihe,Hersteller, ArtikelNummer)"));
    const Schema::Tabelle *geloescht = Schema::FindeTabelle(u"Geloescht");
    ASSERT_NE(geloescht, nullptr);
    EXPECT_EQ(Schema::TabellenAnweisung(*geloescht),
              QStringLiteral("Create Table Geloescht (ID VarChar, LoeschDatum Date, LoeschID VarChar, "
                             "LoeschTabelle VarChar)"));
    // A name with extra SQL after it finds nothing, so only whole table names resolve.
    EXPECT_EQ(Schema::FindeTabelle(u"Modelle; drop table x"), nullptr);
}

} // namespace
