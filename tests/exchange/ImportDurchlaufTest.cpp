// What the import passes of the text-file, spreadsheet and XML imports share,
// on both kinds and through both passes: an automatic serial number is never
// one the collection or the same file already holds, and "Update existing
// entries" replaces only models that were there before the import, so two
// equal models of one file are both kept.
#include "OffeneSammlung.h"

#include "db/Arbeitsanzeige.h"
#include "db/Voreinstellungen.h"
#include "exchange/ImportNachschlagen.h"
#include "exchange/TabellenImport.h"
#include "exchange/TextQuelle.h"
#include "exchange/XmlImport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Weg { Tabelle, Xml };

// One model to import: class, item number and serial number; empty texts
// are left out of the row or element.
struct Zeile {
    QString klasse, artikel, serie;
};

class ImportDurchlaufTest : public OffeneSammlung
{
protected:
    // The rows through the passes the window of that way runs, into a
    // collection that holds only the model given.
    ImportBericht Importiere(Weg weg, const QList<Zeile> &zeilen, bool ueberschreiben, const Zeile &alt)
    {
        EXPECT_TRUE(db().execute(u"delete from Modelle"_s));
        DatabaseRecord r;
        r.setColumn(u"ID"_s, u"ALT"_s);
        r.setColumn(u"Baureihe"_s, alt.klasse);
        r.setColumn(u"ArtikelNummer"_s, alt.artikel);
        r.setColumn(u"SerienNummer"_s, alt.serie);
        EXPECT_TRUE(db().insertRecord(u"Modelle"_s, r));
        db().commit();
        if (weg == Weg::Tabelle) {
            QString text;
            for (const Zeile &z : zeilen)
                text += z.klasse + u';' + z.artikel + u';' + z.serie + u'\n';
            Vorschau v;
            v.spaltenNummer = {7, 13, 18};
            v.spaltenZuordnung = {1, 2, 3};
            v.Fuelle(TextQuelle::Zerlege(text, u';'));
            EXPECT_TRUE(TabellenImport::Teste(v, ueberschreiben, false, {}));
            return TabellenImport::Importiere(v, ueberschreiben, {}, KeineAnzeige());
        }
        QString xml = u"<R><Liste>"_s;
        for (const Zeile &z : zeilen) {
            xml += u"<Zeile><Class>"_s + z.klasse + u"</Class>"_s;
            if (!z.artikel.isEmpty())
                xml += u"<ItemNumber>"_s + z.artikel + u"</ItemNumber>"_s;
            if (!z.serie.isEmpty())
                xml += u"<SerialNumber>"_s + z.serie + u"</SerialNumber>"_s;
            xml += u"</Zeile>"_s;
        }
        XmlImport imp;
        QString fehler;
        EXPECT_TRUE(imp.LadeDaten((xml + u"</Liste></R>"_s).toUtf8(), {}, fehler)) << fehler.toStdString();
        DbNachschlagen nachschlagen(&db());
        EXPECT_TRUE(imp.Teste(nachschlagen, false, KeineAnzeige()).isEmpty());
        return imp.Importiere(ueberschreiben, KeineAnzeige());
    }
    // The rows of a select of two columns as "first=second".
    QStringList Paare(const QString &sql)
    {
        QStringList werte;
        for (const QVariantList &z : DbTest::Zeilen(db(), sql))
            werte.append(z.value(0).toString() + u'=' + z.value(1).toString());
        return werte;
    }
};

TEST_P(ImportDurchlaufTest, AutomaticSerialNumbersAreUnusedWhenGiven)
{
    GlobaleDaten::VorEin->SetAutoSeriennummer(true);
    for (const Weg weg : {Weg::Tabelle, Weg::Xml}) {
        const ImportBericht b = Importiere(weg,
                                           {{u"A"_s, {}, {}}, {u"B"_s, {}, u"43"_s}, {u"C"_s, {}, {}},
                                            {u"D"_s, {}, u"7"_s}, {u"E"_s, {}, {}}},
                                           false, {u"S"_s, {}, u"41"_s});
        ASSERT_TRUE(b.festgeschrieben);
        EXPECT_EQ(b.importiert, 5);
        EXPECT_EQ(Paare(u"select Baureihe, SerienNummer from Modelle order by Baureihe"_s),
                  (QStringList{u"A=42"_s, u"B=43"_s, u"C=44"_s, u"D=7"_s, u"E=45"_s, u"S=41"_s}))
            << (weg == Weg::Xml ? "XML" : "text file");
    }
}

TEST_P(ImportDurchlaufTest, EqualModelsOfOneFileAreAllKept)
{
    for (const Weg weg : {Weg::Tabelle, Weg::Xml}) {
        // Two equal wagons replace the one there was; the pair of engines
        // has none to replace.
        const ImportBericht b = Importiere(weg,
                                           {{u"Wagen"_s, u"4711"_s, {}}, {u"Wagen"_s, u"4711"_s, {}},
                                            {u"Lok"_s, u"1"_s, {}}, {u"Lok"_s, u"1"_s, {}}},
                                           true, {u"Wagen"_s, u"4711"_s, {}});
        ASSERT_TRUE(b.festgeschrieben);
        EXPECT_EQ(b.importiert, 4);
        EXPECT_EQ(Paare(u"select case when ID = 'ALT' then 'alt' else 'neu' end, Baureihe from Modelle "
                        "order by Baureihe"_s),
                  (QStringList{u"neu=Lok"_s, u"neu=Lok"_s, u"neu=Wagen"_s, u"neu=Wagen"_s}))
            << (weg == Weg::Xml ? "XML" : "text file");
    }
}

INSTANTIATE_TEST_SUITE_P(Arten, ImportDurchlaufTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);

} // namespace
