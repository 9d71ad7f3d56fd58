// Databases of older schemas brought up to date, on the local kind and on
// the PostgreSQL server: what each step carries over, and that a second run
// changes nothing.
#include "AlteSchemata.h"
#include "ConnectionTestFixture.h"

#include "core/RtfCodec.h"
#include "db/DBAktualisieren.h"
#include "db/DBAktualisierenSchritte.h"
#include "db/MigrationsLauf.h"
#include "db/Schema.h"

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

// Lets googletest print QString values in failure messages as quoted text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The program version the migration stamps into Voreinstellung under "Version". Each completed
// migration is checked against it.
const QString Version = u"4.2.0"_s;

// Each test builds an old layout with sample data on the parameter's connection, runs the
// migration and checks tables, columns, indexes and rows. Snapshots show that a repeat run is a
// no-op.
class Migration : public ConnectionContract
{
protected:
    // The server runs migrate as PostgreSql; the local runs use the CubeSql kind.
    int kind() const { return isServer() ? DbKind::PostgreSql : DbKind::CubeSql; }

    // Builds the old layout of the given schema number. Unless told otherwise it also fills the
    // sample rows the later checks count on, such as the models 100, 102 and O'Brien.
    void baue(int schema, bool mitBeispiel = true)
    {
        ASSERT_TRUE(AlteSchemata::BaueLayout(*m_db, kind(), schema)) << m_db->errorMessage().toStdString();
        if (mitBeispiel)
            ASSERT_TRUE(AlteSchemata::FuelleBeispiel(*m_db)) << m_db->errorMessage().toStdString();
    }

    bool migriere(QString *meldung = nullptr)
    {
        // Runs the whole migration of the open database to Version. meldung, when given, receives
        // the message text.
        return DBAktualisieren::AktualisiereDB(*m_db, kind(), Version, meldung);
    }

    // Runs one step's schema change and data conversion, committed.
    bool schritt(int nummer)
    {
        // Looks the step up by number and runs its schema part, then its data part, then commits.
        // The && chain skips the data part and the commit once a part fails. An unknown number
        // gives false.
        MigrationsLauf lauf(*m_db, kind());
        for (const DBAktualisieren::Schritt &s : DBAktualisieren::Schritte())
            if (s.nummer == nummer)
                return s.schema(lauf) && s.daten(lauf) && m_db->commit();
        return false;
    }

    QString wert(const QString &sql, const QVariantList &params = {})
    {
        // First value of the first column. An empty result gives an empty QString, because
        // QList::value(0) returns a default value then.
        return column(sql, params).value(0);
    }

    QStringList spalten(const QString &tabelle)
    {
        // Names are lower-cased because PostgreSQL folds unquoted identifiers to lower case, so
        // lists compare the same on both kinds.
        QStringList namen;
        for (const ColumnInfo &c : m_db->columns(tabelle))
            namen.append(c.name.toLower());
        return namen;
    }

    // Migrates, checks what every migrated database has, and migrates again:
    // the second run must change nothing.
    void migriereZweimal()
    {
        QString meldung;
        ASSERT_TRUE(migriere(&meldung)) << meldung.toStdString();
        // A finished migration leaves schema stamp 15 and the current Version, with the layout the
        // current schema expects.
        EXPECT_EQ(column(u"select Wert from Voreinstellung where Feld = ?"_s, {u"Schema"_s}), QStringList{u"15"_s});
        EXPECT_EQ(column(u"select Wert from Voreinstellung where Feld = ?"_s, {u"Version"_s}), QStringList{Version});
        EXPECT_TRUE(Schema::HatAktuellesLayout(*m_db));
        // The snapshot covers rows as well as structure, so equality after the second run means no
        // row was added, dropped or rewritten.
        const QStringList vorher = abbild();
        ASSERT_TRUE(migriere(&meldung)) << meldung.toStdString();
        EXPECT_EQ(abbild(), vorher);
    }

    // What every migration from before step 13 ends with.
    void pruefeEndstand()
    {
        // Final state expected after migrating from any schema before 13. The three sample models
        // survive, ListenAusgabe holds 93 rows, and every model's Baujahr is 10000.
        EXPECT_EQ(column(u"select ID from Modelle order by ID"_s), (QStringList{u"100"_s, u"102"_s, u"O'Brien"_s}));
        EXPECT_EQ(wert(u"select count(*) from ListenAusgabe"_s), u"93"_s);
        EXPECT_EQ(column(u"select distinct Baujahr from Modelle"_s), QStringList{u"10000"_s});
        // In each of these five tables every row ends with both Geaendert and Eingearbeitet on
        // 1715-01-01.
        for (const QString &tabelle : {u"Modelle"_s, u"Kategorien"_s, u"Vorgabewerte"_s, u"Historie"_s, u"ErsatzTeile"_s}) {
            auto rs = m_db->select(u"select Geaendert, Eingearbeitet from "_s + tabelle);
            ASSERT_TRUE(rs);
            for (; !rs->eof(); rs->moveNext()) {
                EXPECT_EQ(rs->date(u"Geaendert"_s).date(), QDate(1715, 1, 1)) << tabelle.toStdString();
                EXPECT_EQ(rs->date(u"Eingearbeitet"_s).date(), QDate(1715, 1, 1)) << tabelle.toStdString();
            }
        }
        // Default value 203 has kind "Ort", and both Gleissystem and Stromsystem entries exist.
        EXPECT_EQ(wert(u"select Art from Vorgabewerte where ID = ?"_s, {u"203"_s}), u"Ort"_s);
        for (const QString &art : {u"Gleissystem"_s, u"Stromsystem"_s})
            EXPECT_GT(wert(u"select count(*) from Vorgabewerte where Art = ?"_s, {art}).toInt(), 0);
        for (const QString &tabelle : {u"Eingearbeitet"_s, u"Ersteller"_s, u"Geloescht"_s})
            EXPECT_TRUE(m_db->tableNames().contains(tabelle, Qt::CaseInsensitive)) << tabelle.toStdString();
        // Historie gains the index HistorieE. The joined list is printed when it is missing.
        QStringList indexe = m_db->indexNames(u"Historie"_s);
        EXPECT_TRUE(indexe.contains(u"HistorieE"_s, Qt::CaseInsensitive)) << indexe.join(u',').toStdString();
        if (isServer()) {
            // The new tables carry the primary key a server database has.
            EXPECT_EQ(wert(u"select count(*) from information_schema.table_constraints where constraint_type = ? "
                           "and table_name in ('eingearbeitet', 'ersteller', 'geloescht') and table_schema = ?"_s,
                           {u"PRIMARY KEY"_s, m_schema}),
                      u"3"_s);
        }
        // IDs drawn by the migration lie above the stored counter and are stored back.
        EXPECT_GT(wert(u"select Wert from Voreinstellung where Feld = ?"_s, {u"LastUniqueID"_s}).toDouble(), 99999999999.0);
    }

    // Every table with its columns, indexes and rows, for comparing two states.
    QStringList abbild()
    {
        // One line per table, "name: columns / indexes", followed by its rows. Tables and indexes
        // are sorted case-insensitively, and each table's rows are sorted because select gives no
        // fixed order. Blob values are hex-encoded so bytes compare exactly. A failed select only
        // records a failure, skips that table's rows and lets the other tables still be listed.
        QStringList bild;
        QStringList tabellen = m_db->tableNames();
        tabellen.sort(Qt::CaseInsensitive);
        for (const QString &t : tabellen) {
            QStringList indexe = m_db->indexNames(t);
            indexe.sort(Qt::CaseInsensitive);
            bild << t.toLower() + u": "_s + spalten(t).join(u',') + u" / "_s + indexe.join(u',').toLower();
            auto rs = m_db->select(u"select * from "_s + t);
            EXPECT_TRUE(rs) << t.toStdString();
            QStringList zeilen;
            for (; rs && !rs->eof(); rs->moveNext()) {
                QStringList werte;
                for (int i = 0; i < rs->fieldCount(); ++i) {
                    const QVariant v = rs->value(i);
                    werte << (v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                                   : v.toString());
                }
                zeilen << werte.join(u'|');
            }
            // Row strings join field values with '|', so two states match only when every field of
            // every row matches.
            zeilen.sort();
            bild << zeilen;
        }
        return bild;
    }
};

} // namespace

TEST_P(Migration, FromSchema2)
{
    // From schema 2: besides the common end state, dropped columns are gone and Kategorien has
    // exactly these seven columns.
    baue(2);
    migriereZweimal();
    pruefeEndstand();
    // Old columns are gone; categories keep their IDs and codes, roots get "Top".
    EXPECT_FALSE(spalten(u"Modelle"_s).contains(u"umbau"_s));
    EXPECT_EQ(spalten(u"Kategorien"_s), (QStringList{u"id"_s, u"ebene"_s, u"mothernummer"_s, u"nummer"_s, u"wert"_s,
                                                      u"eingearbeitet"_s, u"geaendert"_s}));
    // Category roots get "Top" as MotherNummer, while the child keeps its parent's code "A".
    EXPECT_EQ(column(u"select MotherNummer from Kategorien order by ID"_s), (QStringList{u"Top"_s, u"A"_s}));
    EXPECT_EQ(wert(u"select Art from Vorgabewerte where ID = ?"_s, {u"202"_s}), u"Aktion"_s);
    EXPECT_EQ(wert(u"select ErstBaujahr from Modelle where ID = ?"_s, {u"100"_s}), u"10000"_s);
    EXPECT_EQ(wert(u"select Lieferant from Modelle where ID = ?"_s, {u"100"_s}), u""_s);
    // Model 100's price reads back as 12995 and its supplier as empty. Lieferant, Decoder and
    // Zugbildung become default-value kinds that have entries.
    EXPECT_EQ(wert(u"select KaufPreis from Modelle where ID = ?"_s, {u"100"_s}), u"12995"_s);
    for (const QString &art : {u"Lieferant"_s, u"Decoder"_s, u"Zugbildung"_s})
        EXPECT_GT(wert(u"select count(*) from Vorgabewerte where Art = ?"_s, {art}).toInt(), 0);
    // Tender names keep their ´ marks and are stored as default values.
    EXPECT_EQ(column(u"select Wert from Vorgabewerte where Art = ? order by Wert"_s, {u"Tender"_s}),
              (QStringList{u"2´2´T 34"_s, u"2´3T 38"_s, u"3T 20"_s}));
}

TEST_P(Migration, FromSchema8)
{
    baue(8);
    // Tables an interrupted rebuild of an older version left behind.
    for (const QString &temp : {u"ModelleTemp"_s, u"KategorienTemp"_s}) {
        ASSERT_TRUE(m_db->execute(u"Create Table "_s + temp + u" (ID VarChar)"_s));
        ASSERT_TRUE(m_db->execute(u"INSERT INTO "_s + temp + u" (ID) VALUES (?)"_s, {u"junk"_s}));
    }
    ASSERT_TRUE(m_db->commit());
    // The large-object number of the old picture is read before migrating, so the server run can
    // show afterwards that this object was removed.
    const qint64 alteJpeg = m_db->select(u"select Bild2JPEG from Modelle where ID = ?"_s, {u"100"_s})->int64(u"Bild2JPEG"_s);
    migriereZweimal();
    EXPECT_EQ(wert(u"select count(*) from Kategorien"_s), u"2"_s);
    if (isServer()) // the replaced picture's large object is gone
        EXPECT_TRUE(m_db->largeObjectRead(quint32(alteJpeg)).isEmpty());
    pruefeEndstand();
    EXPECT_FALSE(spalten(u"Modelle"_s).contains(u"digifunktion1"_s));
    // Names flagged "1" became default values, the bare flag an empty one.
    EXPECT_EQ(column(u"select Wert from Vorgabewerte where Art = ? order by Wert"_s, {u"Funktion"_s}),
              (QStringList{u""_s, u"Licht"_s, u"Sound"_s}));
    // Functions 2 and 5 of model 100; 7 has no name. 5's name was never listed.
    EXPECT_EQ(column(u"select Nummer from Funktionen where ModellID = ? order by Nummer"_s, {u"100"_s}),
              (QStringList{u"2"_s, u"5"_s}));
    // Function 2's Funktion column holds the ID of the "Sound" default value rather than the name.
    EXPECT_EQ(wert(u"select Funktion from Funktionen where Nummer = ?"_s, {u"2"_s}),
              wert(u"select ID from Vorgabewerte where Art = ? and Wert = ?"_s, {u"Funktion"_s, u"Sound"_s}));
    // Function 5 has no listed name, so its Funktion stays empty. Only two function rows exist in
    // all.
    EXPECT_EQ(wert(u"select Funktion from Funktionen where Nummer = ?"_s, {u"5"_s}), u""_s);
    EXPECT_EQ(wert(u"select count(*) from Funktionen"_s), u"2"_s);
    EXPECT_EQ(wert(u"select Gesupert from Modelle where ID = ?"_s, {u"100"_s}).toLower(), u"false"_s);
    auto rs = m_db->select(u"select Bild1Pict, Bild2JPEG from Modelle where ID = ?"_s, {u"100"_s});
    ASSERT_TRUE(rs && !rs->eof());
    // A server keeps the pictures as large objects and the rows their numbers.
    const auto bild = [&](const QString &spalte) {
        // On a server the row column holds a large-object number that is read through the
        // connection. Locally the bytes sit in the row itself.
        return isServer() ? m_db->largeObjectRead(quint32(rs->int64(spalte))) : rs->blob(spalte);
    };
    EXPECT_EQ(bild(u"Bild1Pict"_s), AlteSchemata::Pict()); // not decodable: kept as it was
    const QByteArray png = bild(u"Bild2JPEG"_s);
    // The old JPEG picture is re-encoded as PNG, keeping its 8 x 6 size.
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(png).size(), QSize(8, 6));
}

TEST_P(Migration, FromSchema12ConvertsNotes)
{
    // From schema 12 the Notiz table is folded into Modelle and dropped.
    baue(12);
    migriereZweimal();
    pruefeEndstand();
    EXPECT_FALSE(m_db->tableNames().contains(u"Notiz"_s, Qt::CaseInsensitive));
    // Plain text joins the note's runs, with \r between paragraphs.
    EXPECT_EQ(wert(u"select NotizPlain from Modelle where ID = ?"_s, {u"100"_s}), u" Grüße,\rzweite Zeile Ende"_s);
    EXPECT_EQ(wert(u"select NotizPlain from Modelle where ID = ?"_s, {u"O'Brien"_s}), u"Irish"_s);
    // A model without note runs ends with an empty styled note.
    EXPECT_EQ(wert(u"select NotizStyled from Modelle where ID = ?"_s, {u"102"_s}), u""_s);
    QTextDocument notiz;
    // The styled note is RTF: two blocks, the first bold and red, the second normal weight and
    // black.
    ASSERT_TRUE(RtfCodec::fromRtf(wert(u"select NotizStyled from Modelle where ID = ?"_s, {u"100"_s}), &notiz));
    ASSERT_EQ(notiz.blockCount(), 2);
    const QTextFragment erster = notiz.begin().begin().fragment();
    EXPECT_EQ(erster.text(), u" Grüße,"_s);
    EXPECT_EQ(erster.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(erster.charFormat().foreground().color(), QColor(Qt::red));
    const QTextFragment zweiter = notiz.begin().next().begin().fragment();
    EXPECT_EQ(zweiter.text(), u"zweite Zeile Ende"_s);
    EXPECT_EQ(zweiter.charFormat().fontWeight(), QFont::Normal);
    EXPECT_EQ(zweiter.charFormat().foreground().color(), QColor(Qt::black));
    // Spare part 301 ends with quantity 1 and an empty maker.
    EXPECT_EQ(wert(u"select Anzahl from ErsatzTeile where ID = ?"_s, {u"301"_s}), u"1"_s);
    EXPECT_EQ(wert(u"select Hersteller from ErsatzTeile where ID = ?"_s, {u"301"_s}), u""_s);
}

TEST_P(Migration, NoteOfManyRunsIsConvertedWhole)
{
    // A note of 20,000 alternating bold runs: built run by run without one
    // edit block this took seconds per note.
    baue(12, false);
    // Odd-numbered runs are bold. Neighbouring runs differ in weight, so each run stays a fragment
    // of its own and exactly 10000 fragments must be bold.
    constexpr int runs = 20000;
    ASSERT_TRUE(AlteSchemata::Zeile(*m_db, u"Modelle"_s, {{u"ID"_s, u"200"_s}}));
    AlteSchemata::Zeilen zeile(*m_db);
    for (int n = 1; n <= runs; ++n)
        ASSERT_TRUE(zeile(u"Notiz"_s, {{u"ID"_s, u"n%1"_s.arg(n)}, {u"ModellID"_s, u"200"_s}, {u"Nummer"_s, n},
                                       {u"Textfeld"_s, u"run%1 "_s.arg(n)}, {u"Bold"_s, n % 2 == 1}}));
    ASSERT_TRUE(m_db->commit());
    QString meldung;
    ASSERT_TRUE(migriere(&meldung)) << meldung.toStdString();
    // The plain text is the runs in Nummer order, "run1 run2 ... run20000 ".
    const QString plain = wert(u"select NotizPlain from Modelle where ID = ?"_s, {u"200"_s});
    EXPECT_TRUE(plain.startsWith(u"run1 run2 "_s));
    EXPECT_TRUE(plain.endsWith(u"run20000 "_s));
    QTextDocument notiz;
    ASSERT_TRUE(RtfCodec::fromRtf(wert(u"select NotizStyled from Modelle where ID = ?"_s, {u"200"_s}), &notiz));
    EXPECT_EQ(notiz.toPlainText(), plain);
    int fett = 0;
    // Counts bold fragments in the first block only. With the plain-text match above, this checks
    // that the whole note lands in one block with every run's weight kept.
    for (auto it = notiz.begin().begin(); !it.atEnd(); ++it)
        fett += it.fragment().charFormat().fontWeight() == QFont::Bold;
    EXPECT_EQ(fett, runs / 2);
}

TEST_P(Migration, FromSchema14KeepsExistingColumns)
{
    // The column already added by hand keeps its value 2020-02-02 through the migration. The
    // Geaendert column the migration adds gets 1715-01-01.
    baue(14);
    // A mark column an earlier, interrupted attempt already added, with a value.
    ASSERT_TRUE(m_db->execute(u"ALTER TABLE ErsatzTeile ADD COLUMN Eingearbeitet Date"_s));
    ASSERT_TRUE(m_db->execute(u"UPDATE ErsatzTeile SET Eingearbeitet = ?"_s, {QDateTime(QDate(2020, 2, 2), QTime(0, 0))}));
    ASSERT_TRUE(m_db->commit());
    migriereZweimal();
    EXPECT_EQ(m_db->select(u"select Eingearbeitet from ErsatzTeile"_s)->date(u"Eingearbeitet"_s).date(), QDate(2020, 2, 2));
    EXPECT_EQ(m_db->select(u"select Geaendert from ErsatzTeile"_s)->date(u"Geaendert"_s).date(), QDate(1715, 1, 1));
    EXPECT_EQ(wert(u"select Art from Vorgabewerte where ID = ?"_s, {u"203"_s}), u"Ort"_s);
    EXPECT_EQ(wert(u"select count(*) from ListenAusgabe"_s), u"93"_s);
}

TEST_P(Migration, RefusesNewerSchema)
{
    // A database stamped with schema 16, above the 15 this code reaches, is refused with a
    // message. The stamp is left at 16 and no new table such as Geloescht is made.
    baue(14, false);
    ASSERT_TRUE(m_db->execute(u"UPDATE Voreinstellung SET Wert = ? WHERE Feld = ?"_s, {u"16"_s, u"Schema"_s}));
    ASSERT_TRUE(m_db->commit());
    QString meldung;
    EXPECT_FALSE(migriere(&meldung));
    EXPECT_FALSE(meldung.isEmpty());
    EXPECT_EQ(wert(u"select Wert from Voreinstellung where Feld = ?"_s, {u"Schema"_s}), u"16"_s);
    EXPECT_FALSE(m_db->tableNames().contains(u"Geloescht"_s, Qt::CaseInsensitive));
}

TEST_P(Migration, FailedStepRollsBackAndKeepsTheStampOfTheLastCompletedStep)
{
    // A table named ErsatzTeileAHAAPT stands in the way of step 11's index, so step 11 fails.
    baue(10);
    // An object in the way of step 11's index makes that step fail.
    ASSERT_TRUE(m_db->execute(u"Create Table ErsatzTeileAHAAPT (ID VarChar)"_s));
    ASSERT_TRUE(m_db->commit());
    QString meldung;
    EXPECT_FALSE(migriere(&meldung));
    // The message names the failing step and the stamp left behind, and contains no '^'.
    EXPECT_TRUE(meldung.contains(u"step 11"_s) && meldung.contains(u"schema 12"_s) && !meldung.contains(u'^'))
        << meldung.toStdString();
    // The stamp stays at 12, the value written when step 10 completed. Step 10's column stands,
    // while step 11's column and the dropped Notiz table are rolled back.
    EXPECT_EQ(wert(u"select Wert from Voreinstellung where Feld = ?"_s, {u"Schema"_s}), u"12"_s);
    EXPECT_TRUE(spalten(u"ListenAusgabe"_s).contains(u"iphone"_s)); // step 10 stands
    EXPECT_FALSE(spalten(u"Modelle"_s).contains(u"notizplain"_s)); // step 11 rolled back
    EXPECT_TRUE(m_db->tableNames().contains(u"Notiz"_s, Qt::CaseInsensitive));

    // Once the blocker is dropped, the same database migrates to the end, and the second run of
    // migriereZweimal still changes nothing.
    ASSERT_TRUE(m_db->execute(u"Drop Table ErsatzTeileAHAAPT"_s));
    ASSERT_TRUE(m_db->commit());
    migriereZweimal();
    EXPECT_EQ(wert(u"select NotizPlain from Modelle where ID = ?"_s, {u"O'Brien"_s}), u"Irish"_s);
}

TEST_P(Migration, Step04OpensCataloguePlaces25And26Once)
{
    // Thirty list rows numbered 1 to 30 on schema 5. Step 4 runs twice to show it is idempotent.
    baue(5, false);
    for (int n = 1; n <= 30; ++n)
        ASSERT_TRUE(AlteSchemata::Zeile(*m_db, u"ListenAusgabe"_s,
                                        {{u"ID"_s, QString::number(n)}, {u"Nummer"_s, n}, {u"FeldDeutsch"_s, u"F"_s}}));
    ASSERT_TRUE(m_db->commit());
    ASSERT_TRUE(schritt(4));
    ASSERT_TRUE(schritt(4));
    // Numbers from 25 upward move up by 2 and only once: 24 stays, 25 becomes 27 and 30 becomes
    // 32. The freed places 25 and 26 receive "First Year" and "Last Year".
    EXPECT_EQ(column(u"select Nummer from ListenAusgabe where ID = ? or ID = ? order by Nummer"_s, {u"24"_s, u"25"_s}),
              (QStringList{u"24"_s, u"27"_s}));
    EXPECT_EQ(wert(u"select Nummer from ListenAusgabe where ID = ?"_s, {u"30"_s}), u"32"_s);
    EXPECT_EQ(column(u"select FeldEnglisch from ListenAusgabe where Nummer in (25, 26) order by Nummer"_s),
              (QStringList{u"First Year"_s, u"Last Year"_s}));
}

TEST_P(Migration, Step09CapitalisesEnglishTitles)
{
    baue(10);
    // Expected titles after step 9 on the schema-10 sample. "price list Prices" stays as it is
    // while the other two are capitalised.
    ASSERT_TRUE(schritt(9));
    EXPECT_EQ(column(u"select FeldEnglisch from ListenAusgabe order by Nummer"_s),
              (QStringList{u"Purchase Price"_s, u"price list Prices"_s, u"Smoke Generator (Digital)"_s}));
}

TEST_P(Migration, OpeningCheckRefusesFileWhoseMigrationFailed)
{
    // The check is made on a database file through its path, so it runs only on the local kind.
    if (isServer())
        GTEST_SKIP() << "a server database has no opening check of a file";
    baue(10);
    ASSERT_TRUE(m_db->execute(u"Create Table ErsatzTeileAHAAPT (ID VarChar)"_s));
    ASSERT_TRUE(m_db->commit());
    // Versionspruefung receives the file path, the version and two callbacks, one returning true
    // and one returning false.
    const DBAktualisieren::Dateirechte rechte{[](const QString &) { return true; }, [](const QString &) { return false; }};
    const DBAktualisieren::Pruefung p = DBAktualisieren::Versionspruefung(m_db->path(), Version, rechte);
    // With step 11 blocked the check fails. The stamp stays at 12 and no Version row is written.
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(wert(u"select Wert from Voreinstellung where Feld = ?"_s, {u"Schema"_s}), u"12"_s);
    EXPECT_TRUE(column(u"select Wert from Voreinstellung where Feld = ?"_s, {u"Version"_s}).isEmpty());

    ASSERT_TRUE(m_db->execute(u"Drop Table ErsatzTeileAHAAPT"_s));
    ASSERT_TRUE(m_db->commit());
    // After the blocker is dropped, the same check passes and the database reaches schema 15.
    EXPECT_TRUE(DBAktualisieren::Versionspruefung(m_db->path(), Version, rechte).ok());
    EXPECT_EQ(wert(u"select Wert from Voreinstellung where Feld = ?"_s, {u"Schema"_s}), u"15"_s);
}

// Every Migration test runs once locally and once on PostgreSQL, and testKindName names the cases.
INSTANTIATE_TEST_SUITE_P(Kinds, Migration, ::testing::Values(TestKind::Local, TestKind::Postgres), testKindName);
