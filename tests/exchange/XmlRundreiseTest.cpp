// The collector's backup on both kinds: a collection with every field kind of
// the model field list, every block, pictures, texts in several scripts and
// with every line end is exported as XML and imported into a new collection
// by the code File > Export and File > Import run; every column of every row
// comes back, but for new IDs, marks and picture files (pictures by size).
#include "ExportTestHilfen.h"

#include "db/Arbeitsanzeige.h"
#include "db/BildSpeicher.h"
#include "db/Nachschlagen.h"
#include "exchange/ImportFelder.h"
#include "exchange/ImportNachschlagen.h"
#include "exchange/XmlBloecke.h"
#include "exchange/XmlExport.h"
#include "exchange/XmlImport.h"
#include "sql/RecordSet.h"
#include "sql/TransactionScope.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

// What a user may type: several scripts, a character outside the BMP, tabs,
// every line end, blanks around.
const QString Texte[] = {
    u"Köf II – 12 €"_s, u"Паровоз ВЛ80к"_s, u"Dampf \U0001F682 Zug"_s, u"Spalte\tzwei\tdrei"_s,
    u"alt\rMac"_s,      u"zwei\r\nZeilen"_s, u"eine\nZeile mehr"_s,   u"  Rand\t"_s,
};
const QString Rtf = u"{\\rtf1\\ansi Ж \\u8364?}"_s;

// A long note of every kind of character, cut at a whole character.
QString LangerText(qsizetype laenge)
{
    // Each chunk starts with the text's length so far, so no two chunks are alike and a dropped or
    // moved piece changes the comparison.
    QString text;
    while (text.size() < laenge)
        text += u"Zeile "_s + QString::number(text.size()) + u" € Жук \U0001F682\r\n\t"_s;
    // The cut can fall between the two UTF-16 halves of the emoji. A lone high surrogate left at
    // the end is then replaced by 'x', which keeps the length at laenge and the string valid.
    text.truncate(laenge);
    if (text.back().isHighSurrogate())
        text.back() = u'x';
    return text;
}

// The same five-level category chain in a collection.
void LegeKategorienAn(Connection &db)
{
    // Builds Top → RT1 → … → RT5: each row's MotherNummer is the previous row's Nummer and its ID
    // is "K" plus its Nummer, e.g. level 3 is KRT3 under RT2.
    QString mutter = u"Top"_s;
    for (int ebene = 1; ebene <= 5; ++ebene) {
        const QString nummer = u"RT"_s + QString::number(ebene);
        DatabaseRecord r;
        r.setColumn(u"ID"_s, QString(u"K"_s + nummer));
        r.setColumn(u"Ebene"_s, ebene);
        r.setColumn(u"MotherNummer"_s, mutter);
        r.setColumn(u"Nummer"_s, nummer);
        r.setColumn(u"Wert"_s, u"Ebene %1 Ж"_s.arg(ebene));
        ASSERT_TRUE(db.insertRecord(u"Kategorien"_s, r)) << db.errorMessage().toStdString();
        mutter = nummer;
    }
    // The rows are committed before LeerePuffer is called.
    db.commit();
    Hilfsroutinen::LeerePuffer();
}

// The columns (lower case) that hold a pick-list value's ID, per table.
QHash<QString, QSet<QString>> VorgabeSpalten()
{
    // Keys and column names are lower case because LiesStand compares lower-cased field names.
    QHash<QString, QSet<QString>> spalten;
    for (const ImportFelder::Feld &f : ImportFelder::Felder())
        if (f.art == ImportFelder::Art::Vorgabe)
            spalten[u"modelle"_s].insert(QString::fromUtf16(f.spalte).toLower());
    // Each block is visited with its sub-block; a null unterBlock yields an empty span, so it adds
    // nothing.
    for (const XmlBloecke::Block *b : XmlBloecke::Bloecke())
        for (const XmlBloecke::Block *block : {b, b->unterBlock})
            for (const XmlBloecke::Feld &f : block ? block->felder : std::span<const XmlBloecke::Feld>())
                if (f.wandlung == XmlBloecke::Wandlung::VorgabeID)
                    spalten[QString::fromUtf16(block->tabelle).toLower()].insert(QString::fromUtf16(f.spalte).toLower());
    return spalten;
}

// Turns a column value into comparable text. A QDate gets "T00:00:00", so QDate(2001,2,3) reads
// "2001-02-03T00:00:00", like a QDateTime at midnight. A double keeps 15 significant digits
// (-12.125 stays "-12.125"). A bool becomes "1" or "0", like an integer column holding the same
// value.
QString Text(const QVariant &wert)
{
    switch (wert.metaType().id()) {
    case QMetaType::QDateTime:
        return wert.toDateTime().toString(Qt::ISODate);
    case QMetaType::QDate:
        return wert.toDate().toString(Qt::ISODate) + u"T00:00:00"_s;
    case QMetaType::Double:
        return QString::number(wert.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return wert.toBool() ? u"1"_s : u"0"_s;
    default:
        return wert.toString();
    }
}

// Every row of the model tables as text, by table: IDs and marks left out,
// a parent by the model's class (and the history entry's title), pick-list
// values and categories by their texts, pictures by their size.
using Stand = QMap<QString, QStringList>;
Stand LiesStand(Connection &db)
{
    const auto vorgabe = VorgabeSpalten();
    // Filled while reading. A table can therefore resolve only IDs of tables listed before it.
    QHash<QString, QString> eltern; // ID to the text that names the row
    Stand stand;
    // The order matters. Modelle names its rows by Baureihe before Historie reads ModellID, and
    // Historie names its rows before ErsatzTeile reads HistorieID. Only tables with a name column
    // add to eltern.
    const std::pair<const char16_t *, const char16_t *> tabellen[] = {
        {u"Modelle", u"Baureihe"},  {u"Historie", u"Titel"}, {u"ErsatzTeile", nullptr}, {u"Funktionen", nullptr},
        {u"Lebenslauf", nullptr}, {u"Zugbildung", nullptr}, {u"Dokumente", nullptr}};
    for (const auto &[tabelle, name] : tabellen) {
        const QString t = QString::fromUtf16(tabelle);
        // A failed select is recorded and the table gets no rows, so the size check later reports
        // it.
        const auto rs = db.select(u"select * from "_s + t);
        EXPECT_TRUE(rs) << t.toStdString();
        for (; rs && !rs->eof(); rs->moveNext()) {
            QStringList zeile;
            // Only documents of Art 3 carry a picture. Their DateiPfad columns differ after
            // import, so they are skipped like the picture columns.
            const bool bildDoku = t == u"Dokumente" && rs->integer(u"Art"_s) == 3;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QString spalte = rs->fieldName(i).toLower();
                const QString wert = Text(rs->value(i));
                if (spalte == u"id" || spalte == u"eingearbeitet" || spalte == u"geaendert" || spalte.startsWith(u"bild")
                    || (bildDoku && spalte.startsWith(u"dateipfad")))
                    continue; // new IDs and marks; a picture's file is the copy beside the XML file
                // A parent ID that eltern does not know is written as "?" plus the ID, so it can
                // never match the parent's text from the other collection.
                if (spalte == u"modellid" || spalte == u"historieid")
                    zeile.append(spalte + u'=' + eltern.value(wert, u"?"_s + wert));
                else if (vorgabe.value(t.toLower()).contains(spalte))
                    zeile.append(spalte + u'=' + Hilfsroutinen::ID2Vorgabe(wert));
                else if (spalte.startsWith(u"kategorie"))
                    zeile.append(spalte + u'=' + Hilfsroutinen::Nummer2Kategorie(wert));
                else
                    zeile.append(spalte + u'=' + wert);
            }
            // Models have four picture slots, the other tables one. A table without a …Pict column
            // is skipped.
            for (const QString &bild : t == u"Modelle" ? QStringList{u"Bild1"_s, u"Bild2"_s, u"Bild3"_s, u"Bild4"_s}
                                                       : QStringList{u"Bild"_s}) {
                if (rs->fieldIndex(bild + u"Pict"_s) < 0)
                    continue;
                // Pictures are compared by size only, as "Bild2=WxH", because the picture files
                // are new after import.
                const QSize groesse = Hilfsroutinen::BildLaden(*rs, bild, t == u"Dokumente").size();
                zeile.append(u"%1=%2x%3"_s.arg(bild).arg(groesse.width()).arg(groesse.height()));
            }
            // A Historie row is named by its model's name, a slash and its Titel. E1 under H1 thus
            // shows historieid as "<M1's Baureihe>/Spalte\tzwei\tdrei".
            if (name) {
                const QString elternName = rs->fieldIndex(u"ModellID"_s) >= 0
                                               ? eltern.value(rs->text(u"ModellID"_s)) + u'/'
                                               : QString();
                eltern.insert(rs->text(u"ID"_s), elternName + rs->text(QString::fromUtf16(name)));
            }
            // Rows are sorted per table, so the database's row order and the new IDs do not affect
            // the comparison.
            stand[t].append(zeile.join(u" | "_s));
        }
        stand[t].sort();
    }
    return stand;
}

// Fills the fixture's collection with the test data; m_ziel later holds the collection the XML is
// imported into.
class XmlRundreiseTest : public ExportTest
{
protected:
    // A model with every field of the list set, pictures, notes and every
    // block; and one with the values of a new model, empty dates and years.
    void FuelleSammlung()
    {
        LegeKategorienAn(db());
        // Starts from the values a new model gets. setze only replaces columns already in this
        // list and never adds one.
        QList<QPair<QString, QVariant>> leer;
        for (const ImportFelder::LeerWert &w : ImportFelder::LeerModell())
            leer.append({w.spalte, w.wert});
        QList<QPair<QString, QVariant>> voll = leer;
        const auto setze = [](QList<QPair<QString, QVariant>> &zeile, const QString &spalte, const QVariant &wert) {
            for (auto &[name, alt] : zeile)
                if (name == spalte)
                    alt = wert;
        };
        // Text fields take the eight sample texts in turn, so the ninth text field gets Texte[0]
        // again.
        qsizetype text = 0;
        for (const ImportFelder::Feld &f : ImportFelder::Felder()) {
            const QString spalte = QString::fromUtf16(f.spalte);
            using A = ImportFelder::Art;
            switch (f.art) {
            case A::Kategorie:
                // A category field of index n points to the chain's "RTn", so LiesStand shows it
                // by that level's text.
                setze(voll, spalte, QString(u"RT"_s + QString::number(f.index)));
                break;
            case A::Vorgabe:
                // The column name is part of each pick-list text, so a value that lands in the
                // wrong column shows up in the comparison.
                setze(voll, spalte, Vorgabe(QString::fromUtf16(f.vorgabeArt), spalte + u" Ж € \U0001F682"_s));
                break;
            case A::Text:
                setze(voll, spalte, Texte[text++ % std::size(Texte)]);
                break;
            case A::Anzahl:
                // Zero, negative amounts and fractions check that signs and empty-looking numbers
                // are kept.
                setze(voll, spalte, 0);
                break;
            case A::Jahr:
                setze(voll, spalte, 1957);
                break;
            case A::Flieskomma:
                setze(voll, spalte, -12.125);
                break;
            case A::Betrag:
                setze(voll, spalte, -123456);
                break;
            case A::Datum:
                setze(voll, spalte, Tag(2001, 2, 3));
                break;
            case A::Schalter:
                setze(voll, spalte, true);
                break;
            case A::SerienNummer:
                setze(voll, spalte, u"SN 7/Ж"_s);
                break;
            case A::Notiz:
                setze(voll, spalte, LangerText(3000));
                break;
            // Pictures are not columns of the list; they are stored below with SpeichereBild.
            case A::Bild:
                break;
            }
        }
        setze(voll, u"NotizStyled"_s, Rtf);
        // M2 keeps the new-model values but gets a Baureihe of its own, so eltern names its rows
        // apart from M1's.
        setze(leer, u"Baureihe"_s, u"Neu"_s);
        Modell(u"M1"_s, voll);
        Modell(u"M2"_s, leer);
        // Four pictures of different sizes, so swapped slots would change the size texts.
        for (int n = 1; n <= 4; ++n)
            SpeichereBild(u"Modelle"_s, u"M1"_s, u"Bild"_s + QString::number(n), TestBild(4 + n, 9 - n));
        FuelleBloecke();
    }

    void FuelleBloecke()
    {
        const QDateTime keinDatum(QDate(1715, 1, 1), QTime(0, 0));
        const QString hersteller = Vorgabe(u"Hersteller"_s, u"Hersteller Жук"_s);
        Fuege(u"Historie"_s, {{u"ID"_s, u"H1"_s}, {u"ModellID"_s, u"M1"_s},
                              {u"Aktion"_s, Vorgabe(u"Aktion"_s, u"Wartung Ж"_s)}, {u"Datum"_s, Tag(2020, 5, 6)},
                              {u"Titel"_s, Texte[3]}, {u"Textfeld"_s, Texte[5]}, {u"TextStyled"_s, Rtf}});
        // H2 sets only a few columns, so empty values in a history entry must also survive.
        Fuege(u"Historie"_s, {{u"ID"_s, u"H2"_s}, {u"ModellID"_s, u"M1"_s}, {u"Datum"_s, keinDatum},
                              {u"Titel"_s, u"ohne Datum"_s}});
        // Both parts hang under H1; E2 has count 0 and a negative price.
        for (const auto &[id, anzahl, preis] : {std::tuple{u"E1"_s, 3, 350}, {u"E2"_s, 0, -20}})
            Fuege(u"ErsatzTeile"_s, {{u"ID"_s, id}, {u"HistorieID"_s, u"H1"_s},
                                     {u"Art"_s, Vorgabe(u"Ersatzteil"_s, QString(u"Radsatz "_s + id))},
                                     {u"Hersteller"_s, hersteller}, {u"ArtikelNummer"_s, Texte[2]},
                                     {u"Anzahl"_s, anzahl}, {u"Preis"_s, preis}, {u"Textfeld"_s, Texte[4]},
                                     {u"TextStyled"_s, Rtf}});
        Fuege(u"Funktionen"_s, {{u"ID"_s, u"F1"_s}, {u"ModellID"_s, u"M1"_s},
                                {u"Funktion"_s, Vorgabe(u"Funktion"_s, u"Licht \U0001F4A1"_s)}, {u"Nummer"_s, u"F0"_s},
                                {u"Wert"_s, u"5 €"_s}, {u"Textfeld"_s, Texte[6]}, {u"TextStyled"_s, Rtf}});
        Fuege(u"Lebenslauf"_s, {{u"ID"_s, u"L1"_s}, {u"ModellID"_s, u"M1"_s}, {u"Dienststelle"_s, Texte[1]},
                                {u"VonDatum"_s, Tag(1950, 1, 1)}, {u"BisDatum"_s, keinDatum},
                                {u"Lackierung"_s, Vorgabe(u"Lackierung"_s, u"Grün Ж"_s)}, {u"Einsatz"_s, Texte[7]},
                                {u"Umbauten"_s, Texte[0]}, {u"Textfeld"_s, Texte[4]}, {u"TextStyled"_s, Rtf}});
        SpeichereBild(u"Lebenslauf"_s, u"L1"_s, u"Bild"_s, TestBild(6, 5));
        Fuege(u"Zugbildung"_s, {{u"ID"_s, u"Z1"_s}, {u"ModellID"_s, u"M1"_s},
                                {u"Zug"_s, Vorgabe(u"Zugbildung"_s, u"Rheingold"_s)}, {u"WagenNr"_s, u"3"_s},
                                {u"Titel"_s, Texte[5]}, {u"Textfeld"_s, Texte[6]}, {u"TextStyled"_s, Rtf}});
        // Every kind of document, 0 (none) to 4 (note), with long texts.
        for (int art = 0; art <= 4; ++art) {
            const QString id = u"D"_s + QString::number(art);
            Fuege(u"Dokumente"_s, {{u"ID"_s, id}, {u"ModellID"_s, u"M1"_s}, {u"Art"_s, art},
                                   {u"Titel"_s, Texte[art]}, {u"Textfeld"_s, LangerText(5000 + art)},
                                   {u"TextStyled"_s, Rtf}, {u"URL"_s, u"https://example.org/?a=1&b=Ж"_s},
                                   {u"DateiPfadAbs"_s, QString(u"/daten/Doku "_s + id)},
                                   {u"DateiPfadShell"_s, QString(u"Doku\t"_s + id)}});
        }
        // Only D3 (Art 3) gets a picture; this matches the bildDoku case in LiesStand.
        SpeichereBild(u"Dokumente"_s, u"D3"_s, u"Bild"_s, TestBild(7, 3));
    }

    DbTest::LeereDatenbank m_ziel; // outlives the fixture's own collection
};

// Each test runs once on a local collection and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Arten, XmlRundreiseTest, ::testing::Values(int(DbKind::Local), int(DbKind::PostgreSql)),
                         OffeneSammlung::Name);

TEST_P(XmlRundreiseTest, ExportedCollectionComesBackWhole)
{
    FuelleSammlung();
    const Stand vorher = LiesStand(db());
    // Checks that all five documents were stored before anything is exported.
    ASSERT_EQ(vorher.value(u"Dokumente"_s).size(), 5);
    XmlExport format;
    ExportQuelle quelle;
    quelle.modellIds = {u"M1"_s, u"M2"_s};
    const QString datei = Pfad(u"Sammlung.xml"_s);
    ASSERT_TRUE(format.run(quelle, datei, KeineAnzeige())) << format.lastError().toStdString();

    // The new collection replaces the filled one, so the import cannot see the source rows.
    m_ziel = NeueSammlung(GetParam(), u"Neu.rsd"_s);
    ASSERT_TRUE(m_ziel.db);
    EntferneDatenbank();
    InstalliereDatenbank(std::move(m_ziel.db));
    // The target needs the same category chain so imported category numbers resolve to the same
    // texts.
    LegeKategorienAn(db());
    XmlImport imp;
    QString fehler;
    ASSERT_TRUE(imp.Lade(datei, fehler)) << fehler.toStdString();
    {
        // As the window's test pass: the pick-list values are added and kept.
        TransactionScope scope(&db());
        DbNachschlagen nachschlagen(&db());
        QStringList fehlerZeilen;
        // Problems are turned into "line field: text" strings, so a failure lists them.
        for (const XmlFehler &f : imp.Teste(nachschlagen, true, KeineAnzeige()))
            fehlerZeilen.append(u"%1 %2: %3"_s.arg(f.zeile).arg(f.feld, f.text));
        EXPECT_EQ(fehlerZeilen, QStringList());
        scope.end();
    }
    const ImportBericht bericht = imp.Importiere(false, KeineAnzeige());
    ASSERT_TRUE(bericht.festgeschrieben);
    EXPECT_EQ(bericht.fehler, QStringList());
    // Exactly the two exported models, M1 and M2, must be imported.
    EXPECT_EQ(bericht.importiert, 2);

    const Stand nachher = LiesStand(db());
    // Only tables in the source state are checked. The sizes are asserted first, so every index
    // used below exists in both lists.
    for (auto it = vorher.cbegin(); it != vorher.cend(); ++it) {
        const QStringList &zeilen = nachher.value(it.key());
        ASSERT_EQ(zeilen.size(), it.value().size()) << it.key().toStdString();
        for (qsizetype i = 0; i < zeilen.size(); ++i)
            EXPECT_EQ(zeilen[i], it.value()[i]) << it.key().toStdString();
    }
}

} // namespace
