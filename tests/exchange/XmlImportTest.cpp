// The XML import on SQLite and the PostgreSQL server: fault rows, every
// block, pictures beside the file, the tested document imported (not the
// file as changed since), an element that fails rolling back alone, files
// in other encodings, and hostile files refused by rule and line.
#include "OffeneSammlung.h"

#include "db/Arbeitsanzeige.h"
#include "exchange/ImportKopie.h"
#include "exchange/ImportNachschlagen.h"
#include "exchange/XmlBloecke.h"
#include "exchange/XmlImport.h"
#include "exchange/XmlVorpruefung.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

using namespace Qt::Literals::StringLiterals;

namespace {

// Hex form of a text as the export writes it (six digits above U+00FF).
QString Hex(const QString &text)
{
    // Each code point becomes two uppercase hex digits up to U+00FF, and "00" plus six digits
    // above it, so a character takes 2 or 8 digits: "A" gives "41" and "€" (U+20AC) gives
    // "000020AC". Going through toUcs4 makes a character outside the BMP one code point rather
    // than two surrogate halves.
    QString h;
    for (char32_t c : text.toUcs4())
        h += c > 0xFF ? u"00"_s + QString::number(uint(c), 16).rightJustified(6, u'0').toUpper()
                      : QString::number(uint(c), 16).rightJustified(2, u'0').toUpper();
    return h;
}

// The fixture runs against the database that OffeneSammlung opens for the DbKind parameter. Before
// each test it seeds six default values that the XML below names by their text: maker Alpha,
// action Wartung, spare part Radsatz, function Licht, train Rheingold and paint Grün. A lookup
// through these values must find a match or the check reports a fault.
class XmlImportTest : public OffeneSammlung
{
protected:
    void SetUp() override
    {
        OffeneSammlung::SetUp();
        // A fatal failure or a skip in the base setup leaves no usable db(), so the seeding is
        // left out.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The IDs V1 to V6 are what the import stores in the model columns. Text() maps those IDs
        // back to the words so that the tests can compare words.
        for (const auto &[id, art, wert] : {std::tuple{u"V1"_s, u"Hersteller"_s, u"Alpha"_s},
                                            {u"V2"_s, u"Aktion"_s, u"Wartung"_s},
                                            {u"V3"_s, u"Ersatzteil"_s, u"Radsatz"_s},
                                            {u"V4"_s, u"Funktion"_s, u"Licht"_s},
                                            {u"V5"_s, u"Zugbildung"_s, u"Rheingold"_s},
                                            {u"V6"_s, u"Lackierung"_s, u"Grün"_s}}) {
            DatabaseRecord r;
            r.setColumn(u"ID"_s, id);
            r.setColumn(u"Art"_s, art);
            r.setColumn(u"Wert"_s, wert);
            // ASSERT_TRUE returns from SetUp at the first insert that fails, so later rows are not
            // attempted.
            ASSERT_TRUE(db().insertRecord(u"Vorgabewerte"_s, r));
        }
        // The seeded rows are committed before any test loads or imports.
        db().commit();
    }
    QVariant Wert(const QString &sql, const QVariantList &p = {})
    {
        // The result is the first column of the first row. An empty result gives a null QVariant,
        // which later converts to 0, an empty string or false instead of failing.
        const auto z = DbTest::Zeilen(db(), sql, p);
        return z.isEmpty() ? QVariant() : z.first().value(0);
    }
    int Anzahl(const QString &sql) { return DbTest::Anzahl(db(), sql); }
    // The text of the default value whose ID the select gives.
    QString Text(const QString &sql, const QVariantList &p = {})
    {
        // The inner select yields an ID, which becomes the parameter of the outer lookup. If the
        // inner select finds no row, the parameter is null, no Vorgabewerte row matches, and the
        // result is an empty string.
        return Wert(u"select Wert from Vorgabewerte where ID = ?"_s, {Wert(sql, p)}).toString();
    }
    QString Datei(const QString &name, const QString &inhalt)
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that
        // return void.
        QFile f(m_ordner.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MacQuil>"_s.toUtf8() + inhalt.toUtf8()
                + "</MacQuil>");
        return f.fileName();
    }
    // The file of that name holding the bytes as they are.
    QString Bytes(const QString &name, const QByteArray &inhalt)
    {
        // No declaration or root is added here, so the encoding tests control every byte, marks
        // included.
        QFile f(m_ordner.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return f.fileName();
    }
    QList<XmlFehler> Teste(XmlImport &imp, bool ergaenzen = false)
    {
        // The check resolves names through a DbNachschlagen over the fixture's database. When
        // ergaenzen is true, values that are missing are added there; the fault test shows this
        // for the maker.
        DbNachschlagen n(&db());
        return imp.Teste(n, ergaenzen, KeineAnzeige());
    }
};

// One model carries every field and every block in the forms the export writes: decimal commas,
// dd.MM.yyyy dates, hex for the maker and the note texts, and picture names relative to the file.
TEST_P(XmlImportTest, EveryFieldAndBlockArrives)
{
    // The pictures are written into the same folder as export.xml, under the names that Picture1
    // and Picture give.
    ASSERT_TRUE(TestBild(8, 6).save(m_ordner.filePath(u"m1.png"_s)));
    ASSERT_TRUE(TestBild(4, 4).save(m_ordner.filePath(u"doku.png"_s)));
    // "&amp;" has to arrive as "&". The maker is given in hex, while the action, the spare part,
    // the function, the train and the paint are plain words. The second SpareParts row is empty,
    // and it still yields a row.
    const QString modell =
        u"<Zeile><Class>BR 01 &amp; Co</Class><Maker>"_s + Hex(u"Alpha"_s) + u"</Maker><ItemNumber>4711</ItemNumber>"
        u"<Quantity>0</Quantity><PurchasePrice>125,50</PurchasePrice><PurchaseDate>24.12.2020</PurchaseDate>"
        u"<Sound>x</Sound><FirstYear>1990</FirstYear><Length>26,4</Length><Picture1>m1.png</Picture1>"
        u"<TextOriginal></TextOriginal>"
        u"<Notice>"_s + Hex(u"Preis 12 € – Жук"_s) + u"</Notice><NoticeRTF>"_s + Hex(u"{\\rtf1 x}"_s) + u"</NoticeRTF>"
        u"<History><Zeile><Action>Wartung</Action><Date>01.02.2021</Date><Title>Öl</Title><Text>"_s + Hex(u"geölt"_s)
        + u"</Text><SpareParts><Zeile><Item>Radsatz</Item><Maker>Alpha</Maker><Number>2</Number>"
          u"<Totalprice>3,50</Totalprice></Zeile><Zeile/></SpareParts></Zeile></History>"
          u"<Functions><Zeile><Function>Licht</Function><Number>F0</Number><Value>5</Value></Zeile></Functions>"
          u"<Marshaling><Zeile><Train>Rheingold</Train><Number>3</Number><RTF>"_s + Hex(u"{x}"_s)
        + u"</RTF></Zeile></Marshaling>"
          u"<LifeCycle><Zeile><Home>Bw Hof</Home><From>01.01.1950</From><Painting>Grün</Painting></Zeile></LifeCycle>"
          u"<Documents><Zeile><Type>2</Type><Titel>Anleitung</Titel><URL>https://example.org/a</URL>"
          u"<Picture>doku.png</Picture><PathAbs>/gegeben</PathAbs></Zeile></Documents></Zeile>"_s;
    XmlImport imp;
    QString fehler;
    ASSERT_TRUE(imp.Lade(Datei(u"export.xml"_s, u"<Liste>"_s + modell + u"</Liste>"_s), fehler));
    // The import only runs after the check has come back with no faults.
    ASSERT_EQ(Teste(imp), QList<XmlFehler>());
    const ImportBericht b = imp.Importiere(false, KeineAnzeige());
    ASSERT_TRUE(b.festgeschrieben);
    // On failure, the streamed text shows the reasons the report gives.
    ASSERT_EQ(b.importiert, 1) << b.fehler.join(u'\n').toStdString();
    const QString id = Wert(u"select ID from Modelle"_s).toString();
    EXPECT_EQ(Wert(u"select Baureihe from Modelle"_s).toString(), u"BR 01 & Co"_s);
    EXPECT_EQ(Text(u"select Hersteller from Modelle"_s), u"Alpha"_s);
    EXPECT_EQ(Wert(u"select Anzahl from Modelle"_s).toInt(), 0);
    // Prices are stored in cents: "125,50" is stored as 12550, and the spare part's "3,50" as 350
    // below.
    EXPECT_EQ(Wert(u"select KaufPreis from Modelle"_s).toInt(), 12550);
    EXPECT_EQ(Wert(u"select KaufDatum from Modelle"_s).toDate(), QDate(2020, 12, 24));
    // The Sound field holds "x", which is stored as true.
    EXPECT_TRUE(Wert(u"select Sound from Modelle"_s).toBool());
    EXPECT_EQ(Wert(u"select ErstProduktJahr from Modelle"_s).toInt(), 1990);
    EXPECT_DOUBLE_EQ(Wert(u"select Laenge from Modelle"_s).toDouble(), 26.4);
    EXPECT_EQ(Wert(u"select NotizPlain from Modelle"_s).toString(), u"Preis 12 € – Жук"_s);
    EXPECT_EQ(Wert(u"select NotizStyled from Modelle"_s).toString(), u"{\\rtf1 x}"_s);
    // The path stored for the picture ends with the name found beside the file.
    EXPECT_TRUE(Wert(u"select Bild1Pfad from Modelle"_s).toString().endsWith(u"/m1.png"_s));
    // The picture itself is stored as well, not only its path.
    EXPECT_FALSE(Wert(u"select Bild1Pict from Modelle"_s).isNull());
    EXPECT_EQ(Text(u"select Aktion from Historie where ModellID = ?"_s, {id}), u"Wartung"_s);
    EXPECT_EQ(Wert(u"select Textfeld from Historie"_s).toString(), u"geölt"_s);
    // The history row gets both spare part rows: the filled one and the one from the empty
    // <Zeile/>.
    EXPECT_EQ(Anzahl(u"select count(*) from ErsatzTeile where HistorieID = (select ID from Historie)"_s), 2);
    EXPECT_EQ(Text(u"select Art from ErsatzTeile where Preis = 350"_s), u"Radsatz"_s);
    EXPECT_EQ(Wert(u"select Anzahl from ErsatzTeile where Preis = 350"_s).toInt(), 2);
    // The empty spare part row is stored with Art '' and Anzahl 1.
    EXPECT_EQ(Wert(u"select Anzahl from ErsatzTeile where Art = ''"_s).toInt(), 1);
    EXPECT_EQ(Text(u"select Funktion from Funktionen where ModellID = ?"_s, {id}), u"Licht"_s);
    EXPECT_EQ(Text(u"select Zug from Zugbildung"_s), u"Rheingold"_s);
    EXPECT_EQ(Wert(u"select TextStyled from Zugbildung"_s).toString(), u"{x}"_s);
    EXPECT_EQ(Text(u"select Lackierung from Lebenslauf"_s), u"Grün"_s);
    EXPECT_EQ(Wert(u"select VonDatum from Lebenslauf"_s).toDate(), QDate(1950, 1, 1));
    EXPECT_EQ(Wert(u"select Art from Dokumente"_s).toInt(), 2);
    EXPECT_EQ(Wert(u"select URL from Dokumente"_s).toString(), u"https://example.org/a"_s);
    // PathAbs says "/gegeben", but the stored path is the one of doku.png beside the file.
    EXPECT_TRUE(Wert(u"select DateiPfadAbs from Dokumente"_s).toString().endsWith(u"/doku.png"_s));
}

TEST_P(XmlImportTest, FaultRowsNameTheElementAsWrittenAndTheLine)
{
    const QString inhalt =
        u"<Liste><Zeile><Class>ok</Class></Zeile>"
        u"<Zeile><MAKER>"_s + Hex(u"Beta"_s) + u"</MAKER><Quantity>zwei</Quantity><Category2>Nirgends</Category2>"
        u"<Empty/><History><Zeile><title>"_s + QString(251, u'x') + u"</title>"
        u"<SpareParts><Zeile><Number>2,5</Number></Zeile><Zeile><Number>2</Number></Zeile></SpareParts></Zeile>"
        u"</History><Documents><Zeile><Type>0</Type><Text>"_s + Hex(QString(1100, u'Ж'))
        + u"</Text></Zeile></Documents></Zeile></Liste>"
        u"<Andere><Zeile><Quantity>x</Quantity></Zeile></Andere>"
        u"<liste><Zeile><Quantity>y</Quantity></Zeile></liste>"_s;
    XmlImport imp;
    QString fehler;
    ASSERT_TRUE(imp.Lade(Datei(u"f.xml"_s, inhalt), fehler));
    const QList<XmlFehler> erwartet = {
        {2, u"MAKER"_s, u"Value \""_s + Hex(u"Beta"_s) + u"\" doesn't exist"_s},
        {2, u"Quantity"_s, u"The value \"zwei\" ist not a number"_s},
        {2, u"Category2"_s, u"Category \"Nirgends\" doesn't exist"_s},
        {2, u"title"_s, u"The text may contain up to 250 characters"_s},
        {2, u"Number"_s, u"The value \"2,5\" ist not a number"_s}, // quantities are whole numbers
        {1, u"Quantity"_s, u"The value \"y\" ist not a number"_s},
    };
    // The MAKER fault quotes the value in hex, as written, and not decoded.
    EXPECT_EQ(Teste(imp), erwartet);
    // With supplement on, the maker is added and no longer a fault.
    EXPECT_EQ(Teste(imp, true).size(), 5);
    EXPECT_EQ(Anzahl(u"select count(*) from Vorgabewerte where Wert = 'Beta'"_s), 1);
    // A list that is never closed makes Lade itself fail.
    EXPECT_FALSE(imp.Lade(Datei(u"kaputt.xml"_s, u"<Liste>"_s), fehler));
}

// Lade works on a copy of the file; the load test below finds that copy in ImportKopie::Ordner().
TEST_P(XmlImportTest, TheTestedDocumentIsImportedNotTheFileAsChangedSince)
{
    XmlImport imp;
    QString fehler;
    const QString pfad = Datei(u"e.xml"_s, u"<Liste><Zeile><Class>BR 01</Class></Zeile></Liste>"_s);
    ASSERT_TRUE(imp.Lade(pfad, fehler));
    ASSERT_TRUE(Teste(imp).isEmpty());
    // The file is overwritten with a bad quantity and two models. If the import read the file
    // again, it would bring two rows instead of the one checked.
    Datei(u"e.xml"_s, u"<Liste><Zeile><Quantity>kaputt</Quantity></Zeile><Zeile/></Liste>"_s);
    const ImportBericht b = imp.Importiere(true, KeineAnzeige());
    EXPECT_EQ(b.importiert, 1);
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where Baureihe = 'BR 01'"_s), 1);
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle"_s), 1);
}

// The unique index makes the second element collide with the existing row ALT at insert time. The
// check cannot see this and passes. The elements before and after the failing one are still
// committed.
TEST_P(XmlImportTest, AFailingElementRollsBackAloneWithItsBlocks)
{
    DatabaseRecord alt;
    alt.setColumn(u"ID"_s, u"ALT"_s);
    alt.setColumn(u"Baureihe"_s, u"BR 50"_s);
    alt.setColumn(u"ArtikelNummer"_s, u"X1"_s);
    ASSERT_TRUE(db().insertRecord(u"Modelle"_s, alt));
    // The index is created after ALT is inserted, so ALT itself is stored under it.
    ASSERT_TRUE(db().execute(u"create unique index artikel_einmal on Modelle (ArtikelNummer)"_s));
    db().commit();
    const QString inhalt =
        u"<Liste><Zeile><Class>BR 01</Class><ItemNumber>A</ItemNumber></Zeile>"
        u"<Zeile><Class>BR 50</Class><ItemNumber>X1</ItemNumber>"
        u"<History><Zeile><Title>weg</Title></Zeile></History></Zeile>"
        u"<Zeile><Class>BR 03</Class><ItemNumber>C</ItemNumber></Zeile></Liste>"_s;
    XmlImport imp;
    QString fehler;
    ASSERT_TRUE(imp.Lade(Datei(u"r.xml"_s, inhalt), fehler));
    ASSERT_TRUE(Teste(imp).isEmpty());
    const ImportBericht b = imp.Importiere(true, KeineAnzeige());
    EXPECT_TRUE(b.festgeschrieben);
    EXPECT_EQ(b.importiert, 2);
    ASSERT_EQ(b.fehler.size(), 1);
    // The report names the failing element by its position in the list, the same numbering the
    // fault rows use.
    EXPECT_TRUE(b.fehler.first().startsWith(u"Element 2 was not imported: "_s));
    EXPECT_GT(b.fehler.first().size(), qsizetype(std::strlen("Element 2 was not imported: "))); // with its reason
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle where ID = 'ALT'"_s), 1);
    // The history row of the failed element is rolled back together with the element.
    EXPECT_EQ(Anzahl(u"select count(*) from Historie"_s), 0);
    // The 3 rows are ALT plus elements 1 and 3.
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle"_s), 3);
}

// The text of a field is joined from all of its pieces. A comment is dropped and the text on both
// sides of it is joined, so "1<!-- zwei -->2" reads 12. CDATA and entities are joined with their
// neighbours. A field holding only a space keeps that space.
TEST_P(XmlImportTest, AFieldIsItsWholeTextWithoutCommentsOrControlCharacters)
{
    const QString inhalt =
        u"<Liste><Zeile><Class>BR<!--x--> 1</Class><ItemNumber><![CDATA[A<B]]> &amp; C</ItemNumber>"
        u"<Number> </Number><Quantity>1<!-- zwei -->2</Quantity>"
        u"<Notice>41014200000001431F0D0A09</Notice></Zeile>" // A, 1, B, 1 in the long form, C, 31, CR, LF, tab
        u"<Zeile><Quantity>zw<!-- -->ei</Quantity></Zeile></Liste>"_s;
    XmlImport imp;
    QString fehler;
    ASSERT_TRUE(imp.Lade(Datei(u"k.xml"_s, inhalt), fehler));
    // Only the second model fails, because its quantity joins up to "zwei".
    ASSERT_EQ(Teste(imp), (QList<XmlFehler>{{2, u"Quantity"_s, u"The value \"zwei\" ist not a number"_s}}));
    ASSERT_EQ(imp.Importiere(false, KeineAnzeige()).importiert, 2);
    EXPECT_EQ(Wert(u"select ArtikelNummer from Modelle where Baureihe = 'BR 1'"_s).toString(), u"A<B & C"_s);
    EXPECT_EQ(Wert(u"select BetriebsNr from Modelle where Baureihe = 'BR 1'"_s).toString(), u" "_s);
    EXPECT_EQ(Wert(u"select Anzahl from Modelle where Baureihe = 'BR 1'"_s).toInt(), 12);
    // No control character but tab, CR and LF reaches a stored text; the
    // file cannot name one as a character of its own.
    EXPECT_EQ(Wert(u"select NotizPlain from Modelle where Baureihe = 'BR 1'"_s).toString(), u"ABC\r\n\t"_s);
    // A character reference to a control character makes the load fail, with the generic XML
    // message.
    EXPECT_FALSE(imp.Lade(Datei(u"c.xml"_s, u"<Liste><Zeile><Class>A&#1;B</Class></Zeile></Liste>"_s), fehler));
    EXPECT_EQ(fehler, XmlBloecke::ResXMLFehler());
}

// What the progress window of a load is told; stops the run at the
// stopAt-th question whether to stop (0: never).
struct Aufzeichnung : Arbeitsanzeige {
    // The hint and the maximum of every StartAbbrechbar call are recorded; the load test expects a
    // single call.
    void StartAbbrechbar(const QString &hinweis, int max) override
    {
        hinweise << hinweis;
        maximum = max;
    }
    void Weiter() override { ++schritte; }
    void Ende() override { ++enden; }
    // Pre-incrementing counts every question. fragen is at least 1 when it is compared, so a
    // stopAt of 0 never matches. With stopAt 3, the first two questions answer false and the third
    // answers true.
    bool Gestoppt() override { return ++fragen == stopAt; }
    QStringList hinweise;
    // A maximum of -1 means StartAbbrechbar was never called.
    int maximum = -1, schritte = 0, enden = 0, fragen = 0, stopAt = 0;
};

// A load shows its progress with Cancel and asks whether to stop after each
// MB copied and each model read; stopped, it leaves nothing behind.
TEST_P(XmlImportTest, ALoadShowsItsProgressAndAStopLeavesNothingBehind)
{
    // The file holds three models and is well under 1 MB, so it is copied in a single MB.
    const QString pfad = Datei(u"drei.xml"_s, u"<Liste>"_s + u"<Zeile><Class>BR 01</Class></Zeile>"_s.repeated(3)
                                                  + u"</Liste>"_s);
    // Lists the files that currently sit in the import's copy folder.
    const auto kopien = [] { return QDir(ImportKopie::Ordner()).entryList(QDir::Files); };
    {
        XmlImport imp;
        QString fehler;
        Aufzeichnung anzeige;
        ASSERT_TRUE(imp.Lade(pfad, fehler, anzeige)) << fehler.toStdString();
        EXPECT_EQ(anzeige.hinweise, QStringList{u"Reading the file..."_s});
        // schritte equal to maximum means the bar reached its end.
        EXPECT_EQ(anzeige.maximum, 2); // a MB or less, copied and read through
        EXPECT_EQ(anzeige.schritte, 2);
        EXPECT_EQ(anzeige.enden, 1);
        EXPECT_EQ(anzeige.fragen, 1 + 3); // after the copy's only MB and after each model
        EXPECT_EQ(kopien().size(), 2) << "the copy and its lock, in the cache folder";
    }
    EXPECT_TRUE(kopien().isEmpty()) << "the import's end removes its copy";
    // Stopped while copying, and while reading the second model through.
    for (const int stopAt : {1, 3}) {
        XmlImport imp;
        QString fehler;
        Aufzeichnung anzeige;
        anzeige.stopAt = stopAt;
        EXPECT_FALSE(imp.Lade(pfad, fehler, anzeige)) << stopAt;
        EXPECT_TRUE(imp.Abgebrochen()) << stopAt;
        // A stop is not an error: Abgebrochen is true and fehler stays empty.
        EXPECT_TRUE(fehler.isEmpty()) << stopAt << fehler.toStdString();
        EXPECT_EQ(anzeige.fragen, stopAt);
        // Ende is called once even when the run stops.
        EXPECT_EQ(anzeige.enden, 1) << stopAt;
        EXPECT_FALSE(imp.Geladen()) << stopAt;
        EXPECT_EQ(kopien(), QStringList()) << stopAt;
        // A stopped load leaves nothing to check and nothing to import.
        EXPECT_TRUE(Teste(imp).isEmpty()) << stopAt;
        EXPECT_EQ(imp.Importiere(false, KeineAnzeige()).importiert, 0) << stopAt;
    }
    EXPECT_EQ(Anzahl(u"select count(*) from Modelle"_s), 0);
}

// Files from elsewhere are bounded before the stream reader expands them:
// what is refused never reaches a pass, with a message that names the rule
// and the line.
TEST_P(XmlImportTest, HostileFilesAreRefusedByRuleAndLine)
{
    const auto tief = [](int ebenen) -> QByteArray {
        return QByteArray("<a>").repeated(ebenen) + "x" + QByteArray("</a>").repeated(ebenen);
    };
    const auto attribute = [](int anzahl) -> QByteArray {
        QByteArray tag = "<R>\n<a";
        for (int i = 0; i < anzahl; ++i)
            tag += " b" + QByteArray::number(i) + "=\"1\"";
        return tag + "/></R>";
    };
    const auto regel = [](const char *text, int zeile) -> QString {
        // The heading and the rule are separated by two CRs; the line number closes the message.
        return u"The XML file cannot be read.\r\rIt "_s + QString::fromUtf8(text) + u" (line %1)."_s.arg(zeile);
    };
    // "<", ">", "=" and quotes as UTF-7 writes them.
    const auto utf7 = [](QByteArray text) -> QByteArray {
        return text.replace("<", "+ADw-").replace(">", "+AD4-").replace("=", "+AD0-").replace("\"", "+ACI-");
    };
    const QByteArray gross(4000, 'x');
    // One model element of that many elements; one of that many bytes of text.
    const auto elemente = [](qint64 anzahl) -> QByteArray {
        return "<R><Liste>\n<Zeile>" + QByteArray("<a>x</a>").repeated(anzahl - 1) + "</Zeile></Liste></R>";
    };
    const auto text = [](int laenge) -> QByteArray {
        // 14 bytes of opening tags and 16 of closing tags. text(70) is therefore exactly 100
        // bytes, the bound the text cases pass, and text(71) is 101.
        return "<Zeile><Class>" + QByteArray(laenge, 'x') + "</Class></Zeile>"; // 30 bytes of markup
    };
    // The bound is read from XmlVorpruefung, so the boundary cases follow it if it changes.
    constexpr qint64 modellElemente = XmlVorpruefung::MaxModellElemente;
    const std::tuple<const char *, QByteArray, qint64, QString> faelle[] = {
        {"an entity used many times",
         "<!DOCTYPE R [<!ENTITY e \"" + gross + "\">]><R><Liste><Zeile><Class>" + QByteArray("&e;").repeated(200)
             + "</Class></Zeile></Liste></R>",
         XmlImport::MaxText, regel("declares a document type", 1)},
        {"an entity declared only", "<!DOCTYPE R [<!ENTITY e \"x\">]><R/>", XmlImport::MaxText,
         regel("declares a document type", 1)},
        {"a document type without entities", "<?xml version=\"1.0\"?>\n<!DOCTYPE R><R><Liste/></R>",
         XmlImport::MaxText, regel("declares a document type", 2)},
        {"65 levels", tief(65), XmlImport::MaxText, regel("nests deeper than 64 levels", 1)},
        {"64 levels", tief(64), XmlImport::MaxText, {}},
        {"20,000 levels", tief(20000), XmlImport::MaxText, regel("nests deeper than 64 levels", 1)},
        {"65 attributes", attribute(65), XmlImport::MaxText, regel("has more than 64 attributes on one element", 2)},
        {"64 attributes", attribute(64), XmlImport::MaxText, {}},
        {"a Latin-1 letter", "<R>\n\n<a>Gr\xFCn</a></R>", XmlImport::MaxText, regel("is not valid UTF-8", 3)},
        {"lines ended by CR", "<R>\r\r<a>Gr\xFCn</a></R>", XmlImport::MaxText, regel("is not valid UTF-8", 3)},
        {"lines ended by CRLF", "<R>\r\n\r\n<a>Gr\xFCn</a></R>", XmlImport::MaxText, regel("is not valid UTF-8", 3)},
        {"a surrogate in UTF-8", "<R>\xED\xA0\x80</R>", XmlImport::MaxText, regel("is not valid UTF-8", 1)},
        {"a cut last character", "<R/>\xC3", XmlImport::MaxText, regel("is not valid UTF-8", 1)},
        {"a mark of UTF-16", QByteArray("\xFF\xFE<\0R\0/\0>\0", 10), XmlImport::MaxText, {}},
        {"UTF-16 cut in a character", QByteArray("\xFF\xFE<\0R\0/\0>\0\n", 11), XmlImport::MaxText,
         regel("is not valid UTF-16", 1)},
        {"a lone surrogate in UTF-16", QByteArray("\xFE\xFF\0<\0R\0>\0\r\0\n\0\r\xD8\0\0<\0/\0R\0>", 24),
         XmlImport::MaxText, regel("is not valid UTF-16", 3)},
        {"a mark of UTF-8", "\xEF\xBB\xBF<R>Gr\xC3\xBCn</R>", XmlImport::MaxText, {}},
        // Names no converter knows.
        {"ISO-8859-12 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-12\"?><R/>", XmlImport::MaxText,
         regel("declares the encoding ISO-8859-12, which the import does not read", 1)},
        {"ISO-8859-12 after a mark of UTF-8", "\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-12'?><R/>",
         XmlImport::MaxText, regel("declares the encoding ISO-8859-12, which the import does not read", 1)},
        {"ISO-8859-12 declared last, on line 2",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"\r encoding = 'iso-8859-12' ?><R/>", XmlImport::MaxText,
         regel("declares the encoding iso-8859-12, which the import does not read", 2)},
        {"a name with an option", "<?xml version=\"1.0\" encoding=\"UTF-8,swaplfnl\"?><R/>", XmlImport::MaxText,
         regel("declares the encoding UTF-8,swaplfnl, which the import does not read", 1)},
        // US-ASCII is read as UTF-8 without a byte above 127.
        {"US-ASCII declared", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><R>Gruen</R>", XmlImport::MaxText, {}},
        {"ascii declared, a byte above 127", "<?xml version='1.0' encoding='ascii'?>\n<R>Gr\xC3\xBCn</R>",
         XmlImport::MaxText, regel("is not valid US-ASCII", 2)},
        // The converter's encodings are judged as the reader reads them.
        {"UTF-7 declared", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-R/+AD4-", XmlImport::MaxText, {}},
        {"UTF-7 holding 65 attributes", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n" + utf7(attribute(65)),
         XmlImport::MaxText, regel("has more than 64 attributes on one element", 3)},
        {"Shift_JIS cut in a character", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<R>\x82\xA0</R>\n\x82",
         XmlImport::MaxText, regel("is not valid Shift_JIS", 3)},
        {"Shift_JIS not valid", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<R>\r\x82\x20</R>",
         XmlImport::MaxText, regel("is not valid Shift_JIS", 3)},
        {"a declaration that does not end", "<?xml version=\"1.0\" encoding=\"UTF-8\"" + gross + "<R/>",
         XmlImport::MaxText, XmlBloecke::ResXMLFehler()},
        {"Latin-1 declared", "<?xml version=\"1.0\" encoding=\"latin1\"?><R>Gr\xFCn</R>", XmlImport::MaxText, {}},
        {"UTF-16 declared on UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><R>Gr\xC3\xBCn</R>",
         XmlImport::MaxText, {}},
        {"20,000 empty elements", "<R><Liste>\n" + QByteArray("<a/>").repeated(20000) + "</Liste></R>",
         XmlImport::MaxText, regel("holds more elements than a file of its size can honestly hold", 2)},
        {"a model at its bound of elements", elemente(modellElemente), XmlImport::MaxText, {}},
        {"a model past its bound of elements", elemente(modellElemente + 1), XmlImport::MaxText,
         regel("holds a model with more elements than an honest model has", 2)},
        {"markup in comments and sections", "<R><!-- <a b=\"1\" --><![CDATA[<!DOCTYPE x>]]><?p <a ?></R>",
         XmlImport::MaxText, {}},
        // Text is bounded per model element: two models at the bound are read.
        {"two models at the text bound", "<R><Liste>\n" + text(70) + text(70) + "</Liste></R>", 100, {}},
        {"a model past the text bound", "<R><Liste>\n" + text(70) + "\n" + text(71) + "</Liste></R>", 100,
         regel("holds a model (or text between models) larger than an honest model", 3)},
        {"text between models past the bound", "<R><Liste>" + text(10) + QByteArray(101, ' ') + "</Liste></R>", 100,
         regel("holds a model (or text between models) larger than an honest model", 1)},
    };
    // Each case gets a fresh import. The return value, Geladen() and the message all have to agree
    // with whether a message is expected.
    for (const auto &[fall, daten, maxText, erwartet] : faelle) {
        XmlImport imp;
        QString fehler;
        EXPECT_EQ(imp.LadeDaten(daten, m_ordner.path(), fehler, maxText), erwartet.isEmpty()) << fall;
        EXPECT_EQ(imp.Geladen(), erwartet.isEmpty()) << fall;
        EXPECT_EQ(fehler, erwartet) << fall;
    }
}

// A backup an editor has converted comes back as it was: UTF-16 and UTF-32
// by their mark, other encodings by their declaration.
TEST_P(XmlImportTest, FilesInOtherEncodingsAreReadAsTheySay)
{
    // The declaration names kodierung while the bytes are encoded as art. WriteBom puts the mark
    // of the Unicode encodings in front, so the mark, not the declaration, decides for them.
    const auto datei = [](const char *kodierung, QStringConverter::Encoding art, const QString &klasse) -> QByteArray {
        const QString xml = u"<?xml version=\"1.0\" encoding=\"%1\"?>\n<MacQuil><Liste><Zeile><Class>%2</Class>"
                            u"</Zeile></Liste></MacQuil>"_s.arg(QString::fromLatin1(kodierung), klasse);
        return QStringEncoder(art, QStringConverter::Flag::WriteBom).encode(xml);
    };
    // The bytes are written as is, so the reader has to convert them according to the windows-1252
    // declaration.
    const QByteArray cp1252 = "<?xml version='1.0' encoding='windows-1252'?>"
                              "<R><Liste><Zeile><Class>\x80 \x84Gr\xFCn\x93</Class></Zeile></Liste></R>";
    const std::pair<QByteArray, QString> faelle[] = {
        {datei("UTF-16", QStringConverter::Utf16LE, u"Grün 中"_s), u"Grün 中"_s},
        // An editor converts the bytes and leaves the declaration as it was.
        {datei("UTF-8", QStringConverter::Utf16BE, u"Grün 16"_s), u"Grün 16"_s},
        {datei("UTF-32", QStringConverter::Utf32LE, u"Grün 32"_s), u"Grün 32"_s},
        {datei("ISO-8859-1", QStringConverter::Latin1, u"Grün Äß"_s), u"Grün Äß"_s},
        {cp1252, u"€ „Grün“"_s},
        // Any encoding the converter knows; plain ASCII under another name.
        {"<?xml version='1.0' encoding='ISO-8859-15'?><R><Liste><Zeile><Class>\xA4 Gr\xFCn</Class></Zeile></Liste></R>",
         u"€ Grün"_s},
        {"<?xml version='1.0' encoding='Shift_JIS'?><R><Liste><Zeile><Class>\x82\xA0 JIS</Class></Zeile></Liste></R>",
         u"あ JIS"_s},
        {"<?xml version='1.0' encoding='ISO-8859-15'?><R><Liste><Zeile><Class>BR 15</Class></Zeile></Liste></R>",
         u"BR 15"_s},
        {"<?xml version='1.0' encoding='US-ASCII'?><R><Liste><Zeile><Class>BR 01</Class></Zeile></Liste></R>",
         u"BR 01"_s},
    };
    // The same file name is rewritten for every case; Bytes truncates the earlier content.
    for (const auto &[inhalt, klasse] : faelle) {
        XmlImport imp;
        QString fehler;
        ASSERT_TRUE(imp.Lade(Bytes(u"kodiert.xml"_s, inhalt), fehler)) << klasse.toStdString() << ": " << fehler.toStdString();
        EXPECT_EQ(Teste(imp), QList<XmlFehler>()) << klasse.toStdString();
        EXPECT_EQ(imp.Importiere(false, KeineAnzeige()).importiert, 1) << klasse.toStdString();
        // The class is bound as a parameter, so the decoded text is compared exactly, non-ASCII
        // characters included.
        EXPECT_EQ(Wert(u"select count(*) from Modelle where Baureihe = ?"_s, {klasse}).toInt(), 1)
            << klasse.toStdString();
    }
}

// The bounds count the copy the reader reads: a file in a single-byte
// encoding grows as it is transcoded, one in UTF-16 shrinks. A file refused
// for its copy alone is told so.
TEST_P(XmlImportTest, TheCapAndTheElementRuleCountTheCopy)
{
    constexpr qint64 mb = 1024 * 1024;
    // Every 0x80 byte becomes three bytes in the UTF-8 copy, so a body of mb/2 bytes grows to 1.5
    // MB.
    const auto cp1252 = [](qint64 bytes) -> QByteArray {
        return "<?xml version='1.0' encoding='windows-1252'?><R><Liste><Zeile><Class>" + QByteArray(bytes, '\x80')
               + "</Class></Zeile></Liste></R>";
    };
    // The text goes through UTF-8 into UTF-16LE with its mark. ASCII input doubles in size, so the
    // UTF-8 copy is about half the file.
    const auto utf16 = [](const QByteArray &text) -> QByteArray {
        QStringEncoder kodierer(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return QByteArray(kodierer.encode(QString::fromUtf8(text)));
    };
    // A file that is already past the cap in its own bytes gets the general too-large message. One
    // that only passes the cap once converted gets the second message.
    const QString zuGross = XmlVorpruefung::ResZuGross(mb);
    const QString umgewandeltZuGross = u"The XML file cannot be read.\r\rConverted to UTF-8 it would be larger than "
                                       u"1 MB. You reduce the size, if you don't include pictures into the file."_s;
    const QString zuViele = u"The XML file cannot be read.\r\rIt holds more elements than a file of its size can "
                            u"honestly hold (line 2)."_s;
    // With a cap of 1 MB: mb/2 bytes grow to 1.5 MB in the copy and are refused; mb bytes are
    // refused before conversion; mb/4 bytes grow to 0.75 MB and pass.
    const std::tuple<const char *, QByteArray, QString> faelle[] = {
        // Three bytes of UTF-8 for each byte of the file.
        {"Windows-1252 whose copy passes the cap", cp1252(mb / 2), umgewandeltZuGross},
        {"Windows-1252 itself past the cap", cp1252(mb), zuGross},
        {"Windows-1252 whose copy stays below the cap", cp1252(mb / 4), {}},
        {"UTF-8 below the cap", "<R>" + QByteArray(mb - 100, 'x') + "</R>", {}},
        // Half the bytes as UTF-8, which hold too many elements.
        {"UTF-16 of 9,000 empty elements", utf16("<R><Liste>\n" + QByteArray("<a/>").repeated(9000) + "</Liste></R>"),
         zuViele},
        {"UTF-16 of 8,000 empty elements", utf16("<R><Liste>\n" + QByteArray("<a/>").repeated(8000) + "</Liste></R>"),
         {}},
    };
    // The fifth argument sets the cap for this call to 1 MB.
    for (const auto &[fall, daten, erwartet] : faelle) {
        XmlImport imp;
        QString fehler;
        EXPECT_EQ(imp.LadeDaten(daten, m_ordner.path(), fehler, XmlImport::MaxText, mb), erwartet.isEmpty()) << fall;
        EXPECT_EQ(fehler, erwartet) << fall;
    }
}

// A surrogate without its pair is refused wherever it falls, at the end of
// a MB the file is copied by, after it, or at the end of the file; a pair
// cut by the end of a MB is read.
TEST_P(XmlImportTest, ALoneSurrogateInUtf16IsRefusedWhereverItFalls)
{
    // In UTF-16LE with its mark: "<R>", a line end and spaces up to byte
    // offset stelle, there mitte, then "</R>" and nachher.
    const auto utf16 = [](qsizetype stelle, std::u16string_view mitte, std::u16string_view nachher) {
        // The mark and "<R>\n" take 10 bytes, and stelle/2 - 5 spaces take stelle - 10 more. Mitte
        // therefore starts exactly at byte stelle, for example at mb - 2, the last unit of the
        // first MB. stelle must be at least 10.
        const QString text = u"<R>\n"_s + QString(stelle / 2 - 5, u' ') + QStringView(mitte) + u"</R>"_s
                             + QStringView(nachher);
        QByteArray bytes("\xFF\xFE");
        for (const QChar c : text)
            bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        return bytes;
    };
    constexpr qsizetype mb = 1024 * 1024;
    const QString ungueltig = u"The XML file cannot be read.\r\rIt is not valid UTF-16 (line 2)."_s;
    const std::tuple<const char *, QByteArray, QString> faelle[] = {
        {"a high surrogate ending the first MB", utf16(mb - 2, u"\xD800x", {}), ungueltig},
        {"a low surrogate starting the second MB", utf16(mb - 2, u"x\xDC00", {}), ungueltig},
        {"a high surrogate ending the file", utf16(100, u"x", u"\xD800"), ungueltig},
        {"a pair cut by the end of the first MB", utf16(mb - 2, u"\xD83D\xDE82", {}), {}},
    };
    for (const auto &[fall, inhalt, erwartet] : faelle) {
        XmlImport imp;
        QString fehler;
        // The file goes through Lade, so the MB-by-MB copy is exercised, with the surrogate placed
        // at and around the MB boundary.
        EXPECT_EQ(imp.Lade(Bytes(u"surrogat.xml"_s, inhalt), fehler), erwartet.isEmpty()) << fall;
        EXPECT_EQ(fehler, erwartet) << fall;
    }
}

// Every test runs once on the local SQLite database and once on the PostgreSQL server, with the
// instances named by OffeneSammlung::Name.
INSTANTIATE_TEST_SUITE_P(Arten, XmlImportTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);

} // namespace
