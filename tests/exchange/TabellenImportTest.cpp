// The tabular test and import passes on SQLite and the PostgreSQL server:
// the values of unassigned fields, the verdicts and marks of the test pass,
// a three-line file that replaces a model, and a failing row that rolls back
// alone and keeps the model it was to replace.
#include "OffeneSammlung.h"

#include "core/Hilfsroutinen_Kern.h"
#include "db/Arbeitsanzeige.h"
#include "db/Voreinstellungen.h"
#include "exchange/TabellenImport.h"
#include "exchange/TextQuelle.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

class TabellenImportTest : public OffeneSammlung
{
protected:
    // Returns the first column of the first row, or an invalid QVariant when the query finds no
    // rows.
    QVariant Wert(const QString &sql, const QVariantList &p = {})
    {
        const auto z = DbTest::Zeilen(db(), sql, p);
        return z.isEmpty() ? QVariant() : z.first().value(0);
    }
    int Anzahl(const QString &sql, const QVariantList &p = {}) { return DbTest::Anzahl(db(), sql, p); }
    // Commits at once, so a rollback later in a test leaves this value in place.
    void Vorgabe(const QString &id, const QString &art, const QString &wert)
    {
        DatabaseRecord r;
        r.setColumn(u"ID"_s, id);
        r.setColumn(u"Art"_s, art);
        r.setColumn(u"Wert"_s, wert);
        ASSERT_TRUE(db().insertRecord(u"Vorgabewerte"_s, r));
        db().commit();
    }
    // Inserts a model together with one Historie row whose ID is the model's ID with H appended,
    // then commits. The replacement tests check that this row goes or stays with its model.
    void Modell(const QString &id, const QString &baureihe, const QString &hersteller, const QString &artikel)
    {
        DatabaseRecord r;
        r.setColumn(u"ID"_s, id);
        r.setColumn(u"Baureihe"_s, baureihe);
        r.setColumn(u"Hersteller"_s, hersteller);
        r.setColumn(u"ArtikelNummer"_s, artikel);
        ASSERT_TRUE(db().insertRecord(u"Modelle"_s, r));
        DatabaseRecord h;
        h.setColumn(u"ID"_s, QString(id + u"H"_s));
        h.setColumn(u"ModellID"_s, id);
        ASSERT_TRUE(db().insertRecord(u"Historie"_s, h));
        db().commit();
    }
    // Builds a preview whose n-th text column feeds the n-th field number given, then fills it
    // from the text split at semicolons. Aus({7, 43}, ...) thus sends the first column to field 7
    // and the second to field 43.
    static Vorschau Aus(const QList<int> &felder, const QString &text)
    {
        Vorschau v;
        v.spaltenNummer = felder;
        for (int i = 1; i <= felder.size(); ++i)
            v.spaltenZuordnung.append(i);
        v.Fuelle(TextQuelle::Zerlege(text, u';'));
        return v;
    }
};

TEST_P(TabellenImportTest, UnassignedFieldsTakeTheEmptyModelValues)
{
    // Only fields 7 and 43 are mapped. Every other checked column of the new model must take the
    // value expected for an empty model, including today's date on both change dates, an empty
    // maker and a non-empty generated ID.
    Vorschau v = Aus({7, 43}, u"BR 01;Text"_s);
    ASSERT_TRUE(TabellenImport::Teste(v, false, false, {}));
    const ImportBericht b = TabellenImport::Importiere(v, false, {}, KeineAnzeige());
    ASSERT_TRUE(b.festgeschrieben);
    EXPECT_EQ(b.importiert, 1);
    const auto z = DbTest::Zeilen(db(), u"select Anzahl, Kategorie1, Kategorie5, Laenge, ErstProduktJahr, Sound, "
                                        "KaufDatum, KaufPreis, Eingearbeitet, Geaendert, Bild1Geaendert, "
                                        "Bild1Eingearbeitet, Bild1Pfad, Textfeld, ID, Hersteller "
                                        "from Modelle where Baureihe = 'BR 01'"_s);
    ASSERT_EQ(z.size(), 1);
    const QVariantList &r = z.first();
    EXPECT_EQ(r[0].toInt(), 1);
    EXPECT_EQ(r[1].toString(), u"Top"_s);
    EXPECT_EQ(r[2].toString(), u"Top"_s);
    EXPECT_EQ(r[3].toDouble(), 0.0);
    EXPECT_EQ(r[4].toInt(), 10000);
    EXPECT_FALSE(r[5].toBool());
    EXPECT_EQ(r[6].toDate().year(), 1715);
    EXPECT_EQ(r[7].toInt(), 0);
    EXPECT_EQ(r[8].toDate().year(), 1715);
    EXPECT_EQ(r[9].toDate(), QDate::currentDate());
    EXPECT_EQ(r[10].toDate(), QDate::currentDate());
    EXPECT_EQ(r[11].toDate().year(), 1715);
    EXPECT_EQ(r[12].toString(), u""_s);
    EXPECT_EQ(r[13].toString(), u"Text"_s);
    EXPECT_FALSE(r[14].toString().isEmpty());
    EXPECT_EQ(r[15].toString(), u""_s);
}

TEST_P(TabellenImportTest, TestPassVerdictsAndMarks)
{
    Vorgabe(u"V1"_s, u"Hersteller"_s, u"Alpha"_s);
    Modell(u"A1"_s, u"BR 50"_s, u"V1"_s, u"X1"_s);
    Modell(u"A2"_s, u"BR 52"_s, u"V1"_s, u"X2"_s);
    Modell(u"A3"_s, u"BR 52"_s, u"V1"_s, u"X2"_s);

    Vorschau eine = Aus({7}, u"BR 50"_s);
    EXPECT_FALSE(TabellenImport::Teste(eine, true, false, {})); // one column never passes

    // Row 1 matches exactly one model, A1, and row 2 matches both A2 and A3. Row 3 has an unknown
    // maker and a count that is no number, which the error flags of its second and fourth cells
    // show.
    Vorschau v = Aus({7, 11, 13, 17}, u"BR 50;Alpha;X1;2\nBR 52;Alpha;X2;1\nBR 99;Beta;X9;zwei"_s);
    EXPECT_FALSE(TabellenImport::Teste(v, true, false, {}));
    EXPECT_TRUE(v.zeilen[0].ersetzen);
    EXPECT_FALSE(v.zeilen[1].ersetzen); // two models match: no mark
    EXPECT_EQ(v.zeilen[2].fehler, (QList<bool>{false, true, false, true}));

    // Supplement mode adds "Beta"; the value stays without an import.
    v.zeilen[2].zellen[3] = u"2"_s;
    // With the third argument set, the test pass stores the missing maker Beta itself, and that
    // row survives the rollback right after, though nothing is imported.
    EXPECT_TRUE(TabellenImport::Teste(v, true, true, {}));
    db().rollback();
    EXPECT_EQ(Anzahl(u"select count(*) from Vorgabewerte where Art = 'Hersteller' and Wert = 'Beta'"_s), 1);
    EXPECT_FALSE(v.zeilen[2].ersetzen);

    // Overwrite off marks nothing.
    Vorschau aus = Aus({7, 11, 13}, u"BR 50;Alpha;X1"_s);
    EXPECT_TRUE(TabellenImport::Teste(aus, false, false, {}));
    EXPECT_FALSE(aus.zeilen[0].ersetzen);
}

TEST_P(TabellenImportTest, ThreeLineFileReplacesTheModelWithTheSameKeys)
{
    Vorgabe(u"V1"_s, u"Hersteller"_s, u"Alpha"_s);
    Modell(u"ALT"_s, u"BR 01"_s, u"V1"_s, u"4711"_s);
    QFile datei(m_ordner.filePath(u"liste.txt"_s));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // The file has CRLF line ends, a decimal comma and an apostrophe as thousands mark. The price
    // 12,50 is stored as 1250 and 1'000 as 100000, so prices are kept in hundredths.
    datei.write("BR 01;Alpha;4711;12,50\r\nBR 03;Alpha;4712;\r\nBR 10;;4713;1'000\r\n");
    datei.close();
    QString text, fehler;
    ASSERT_TRUE(TextQuelle::LeseDatei(datei.fileName(), text, fehler));
    Vorschau v = Aus({7, 11, 13, 39}, text);
    ASSERT_EQ(v.zeilen.size(), 3);
    // With overwrite on, the first line's class, maker (Alpha resolves to V1) and article number
    // equal those of model ALT. The import therefore deletes ALT and its history, records the
    // deletion in Geloescht and inserts three new models.
    ASSERT_TRUE(TabellenImport::Teste(v, true, false, m_ordner.path()));
    const ImportBericht b = TabellenImport::Importiere(v, true, m_ordner.path(), KeineAnzeige());
    EXPECT_TRUE(b.festgeschrieben);
    EXPECT_EQ(b.importiert, 3);
    EXPECT_TRUE(b.fehler.isEmpty());
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle"_s), 3);
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where ID = 'ALT'"_s), 0);
    EXPECT_EQ(Anzahl(u"select count(*) from Historie"_s), 0);
    EXPECT_EQ(Anzahl(u"select count(*) from Geloescht where LoeschID = 'ALT'"_s), 1);
    EXPECT_EQ(Wert(u"select KaufPreis from Modelle where ArtikelNummer = '4711'"_s).toInt(), 1250);
    EXPECT_EQ(Wert(u"select KaufPreis from Modelle where ArtikelNummer = '4713'"_s).toInt(), 100000);
    EXPECT_EQ(Wert(u"select Hersteller from Modelle where ArtikelNummer = '4712'"_s).toString(), u"V1"_s);
}

TEST_P(TabellenImportTest, AFailingRowRollsBackAloneAndKeepsTheModelItReplaces)
{
    Modell(u"ALT"_s, u"BR 50"_s, QString(), u"X1"_s);
    // The new row of the replacement collides with the old model it replaces.
    ASSERT_TRUE(db().execute(u"create unique index artikel_einmal on Modelle (ArtikelNummer)"_s));
    db().commit();
    Vorschau v = Aus({7, 13}, u"BR 01;A\nBR 50;X1\nBR 03;C"_s);
    ASSERT_TRUE(TabellenImport::Teste(v, true, false, {}));
    ASSERT_TRUE(v.zeilen[1].ersetzen);
    const ImportBericht b = TabellenImport::Importiere(v, true, {}, KeineAnzeige());
    EXPECT_TRUE(b.festgeschrieben);
    EXPECT_EQ(b.importiert, 2);
    ASSERT_EQ(b.fehler.size(), 1);
    EXPECT_TRUE(b.fehler.first().startsWith(u"Line 2 was not imported: "_s)) << b.fehler.first().toStdString();
    // ALT, its history row and an empty Geloescht show that the deletion of the replaced model was
    // undone together with the failing row.
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where ID = 'ALT'"_s), 1);
    EXPECT_EQ(Anzahl(u"select count(*) from Historie where ModellID = 'ALT'"_s), 1);
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where ArtikelNummer in ('A', 'C')"_s), 2);
    EXPECT_EQ(Anzahl(u"select count(*) from Geloescht"_s), 0);
}

TEST_P(TabellenImportTest, SerialNumbersCountUpAndPicturesComeFromTheBaseFolder)
{
    // With automatic serial numbers on, empty serial cells continue from the existing 41 in row
    // order, giving 42 and 43, while the given 7 is kept.
    GlobaleDaten::VorEin->SetAutoSeriennummer(true);
    FuegeModellEin(u"S"_s, u"41"_s);
    ASSERT_TRUE(TestBild(8, 6).save(m_ordner.filePath(u"lok.png"_s)));
    Vorschau v = Aus({7, 18, 20}, u"BR 01;;lok.png\nBR 02;;\nBR 03;7;"_s);
    ASSERT_TRUE(TabellenImport::Teste(v, false, false, m_ordner.path()));
    ASSERT_TRUE(TabellenImport::Importiere(v, false, m_ordner.path(), KeineAnzeige()).festgeschrieben);
    EXPECT_EQ(Wert(u"select SerienNummer from Modelle where Baureihe = 'BR 01'"_s).toString(), u"42"_s);
    EXPECT_EQ(Wert(u"select SerienNummer from Modelle where Baureihe = 'BR 02'"_s).toString(), u"43"_s);
    EXPECT_EQ(Wert(u"select SerienNummer from Modelle where Baureihe = 'BR 03'"_s).toString(), u"7"_s);
    // A bare picture name is resolved against the base folder passed in and stored as its
    // canonical path, and the picture data itself lands in Bild1Pict.
    EXPECT_EQ(Wert(u"select Bild1Pfad from Modelle where Baureihe = 'BR 01'"_s).toString(),
              QDir(m_ordner.path()).canonicalPath() + u"/lok.png"_s);
    const auto bild = DbTest::Zeilen(db(), u"select Bild1Pict from Modelle where Baureihe = 'BR 01'"_s);
    ASSERT_EQ(bild.size(), 1);
    EXPECT_FALSE(bild.first().value(0).isNull());
}

// Each test of the suite runs once per database kind, named by OffeneSammlung::Name.
INSTANTIATE_TEST_SUITE_P(Arten, TabellenImportTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);

} // namespace
