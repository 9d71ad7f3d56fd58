// The XML export on both kinds: the encodings of its texts, the document
// frame and line layout byte for byte, the blocks of dependent records,
// pictures beside the file, record IDs that try to leave the folder, a
// picture that cannot be written, and a model deleted meanwhile.
#include "ExportTestHilfen.h"

#include "core/GlobaleDaten.h"
#include "db/Arbeitsanzeige.h"
#include "db/DBInterface.h"
#include "db/Nachschlagen.h"
#include "exchange/XmlAusgabe.h"
#include "exchange/XmlExport.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace {

class XmlExportTest : public ExportTest
{
protected:
    // Exports the given model IDs to a file under the test folder, expects success and returns the
    // file's bytes; the ExportQuelle carries only the ID list.
    QByteArray Export(const QStringList &ids, const QString &name = u"Export.xml"_s)
    {
        XmlExport format;
        ExportQuelle quelle;
        quelle.modellIds = ids;
        const QString pfad = Pfad(name);
        EXPECT_TRUE(format.run(quelle, pfad, KeineAnzeige())) << format.lastError().toStdString();
        return Lies(pfad);
    }
    // The texts of every element of that name, in file order; fails on a
    // file that is not well-formed.
    static QStringList Elemente(const QByteArray &xml, const QString &name)
    {
        QStringList texte;
        QXmlStreamReader leser(xml);
        while (!leser.atEnd()) {
            // IncludeChildElements makes a block element yield the text of all its nested elements
            // run together.
            if (leser.readNext() == QXmlStreamReader::StartElement && leser.name() == name)
                texte.append(leser.readElementText(QXmlStreamReader::IncludeChildElements));
        }
        EXPECT_FALSE(leser.hasError()) << leser.errorString().toStdString();
        return texte;
    }
};

// The database kinds are passed as int, one run of every test per kind.
INSTANTIATE_TEST_SUITE_P(Arten, XmlExportTest, ::testing::Values(int(DbKind::Local), int(DbKind::PostgreSql)),
                         OffeneSammlung::Name);

TEST_P(XmlExportTest, TextsAndHexCoding)
{
    // KodierHex writes each character below 256 as two hex digits and every other one as eight. In
    // "5 €", 5 gives 35, the blank gives 20 and the euro sign gives 000020AC.
    const std::pair<QString, QString> hex[] = {
        {u"DB"_s, u"4442"_s}, {u"ü"_s, u"FC"_s},           {u"\t"_s, u"09"_s},
        {u""_s, u""_s},       {u"5 €"_s, u"3520000020AC"_s}, {u"—Ж"_s, u"0000201400000416"_s},
    };
    for (const auto &[text, kode] : hex)
        EXPECT_EQ(XmlExport::KodierHex(text), kode) << text.toStdString();
    // XmlText writes &, <, >, line ends, tab and every non-ASCII character as decimal references,
    // keeps the double quote as it is and drops other control characters. A character beyond the
    // 16-bit range becomes one reference, not two.
    const std::pair<QString, QString> texte[] = {
        {u"a & <b>"_s, u"a &#38; &#60;b&#62;"_s},
        {u"zwei\r\nZeilen\rund\ndrei"_s, u"zwei&#13;&#10;Zeilen&#13;und&#10;drei"_s},
        {u"ü é"_s, u"&#252; &#233;"_s},
        {u"5 € † — Жук"_s, u"5 &#8364; &#8224; &#8212; &#1046;&#1091;&#1082;"_s},
        {u"\"Tab\there\x01\""_s, u"\"Tab&#9;here\""_s},
        {u"\U0001F682"_s, u"&#128642;"_s},
    };
    for (const auto &[text, xml] : texte)
        EXPECT_EQ(XmlExport::XmlText(text), xml) << text.toStdString();
}

// Texts go from the database's UTF-8 straight into the file; what that path
// cannot decode takes the general one, so every text gives the same bytes.
TEST(XmlAusgabeTest, TextsFromUtf8AsFromTheirDecodedText)
{
    // Valid, control, byte-order-mark and broken UTF-8 alike: for each, the byte path, the
    // decoded-text path and the hex path must equal XmlText and KodierHex of what
    // QString::fromUtf8 makes of the bytes.
    const QByteArray faelle[] = {
        "plain ASCII", "a & <b> \"q\"", "tab\tcr\rlf\n\x01\x1f\x7f", "K\xC3\xB6" "f",
        "\xE2\x82\xAC \xF0\x9F\x9A\x82", "\xC2\x85 C1", "\xEF\xBF\xBE\xEF\xBF\xBF non-characters",
        "\xEF\xBB\xBF" "BOM", "mid\xEF\xBB\xBF", "\xC0\xAF overlong", "\xED\xA0\x80 surrogate",
        "\xF4\x90\x80\x80 past U+10FFFF", "cut \xE2\x82", "\xFF lone", QByteArray("nul\0inside", 10), "",
    };
    for (const QByteArray &utf8 : faelle) {
        const QString text = QString::fromUtf8(utf8);
        std::string ausBytes, ausText, hex;
        XmlAusgabe::Text(ausBytes, QByteArrayView(utf8));
        XmlAusgabe::Text(ausText, QStringView(text));
        XmlAusgabe::Hex(hex, QByteArrayView(utf8));
        EXPECT_EQ(ausBytes, XmlExport::XmlText(text).toStdString()) << utf8.toHex().toStdString();
        EXPECT_EQ(ausText, XmlExport::XmlText(text).toStdString()) << utf8.toHex().toStdString();
        EXPECT_EQ(hex, XmlExport::KodierHex(text).toStdString()) << utf8.toHex().toStdString();
    }
}

TEST_P(XmlExportTest, FrameAndLineLayoutByteForByte)
{
    // The root element names the form of the file's dates.
    EXPECT_EQ(Export({}),
              R"(<?xml version="1.0" encoding="UTF-8" ?><Mac-Quil Datumsform="dd.mm.yyyy"><Liste></Liste></Mac-Quil>)"_ba);

    // The model stores what Vorgabe returns, yet the file carries the text DB, hex-coded as 4442.
    const QString db = Vorgabe(u"Gesellschaft"_s, u"DB"_s);
    Modell(u"A1"_s, {{u"Gesellschaft"_s, db}, {u"Baureihe"_s, u"Köf II & Co"_s}, {u"Anzahl"_s, 0},
                     {u"Laenge"_s, 12.5}, {u"Sound"_s, true}, {u"ErstProduktJahr"_s, 985},
                     {u"KaufPreis"_s, 123456}, {u"KaufDatum"_s, Tag(2001, 2, 3)}, {u"Textfeld"_s, u"a\nb"_s}});
    Modell(u"A2"_s, {{u"Anzahl"_s, 3}, {u"NotizPlain"_s, u"Hi"_s}, {u"NotizStyled"_s, u"R"_s}});
    // Each field element ends in a line break, and each Zeile opens directly with its first field.
    // Fields a model leaves empty are not written, while A1's Quantity of 0 is. True becomes x,
    // the year 985 is padded to 0985, the price 123456 reads 1234,56, the date follows the
    // Datumsform, and both notes are hex-coded (Hi as 4869, R as 52).
    const QByteArray erwartet = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><Mac-Quil Datumsform=\"dd.mm.yyyy\"><Liste><Zeile>"
                                "<Railway>4442</Railway>\n"
                                "<Class>K&#246;f II &#38; Co</Class>\n"
                                "<Quantity>0</Quantity>\n"
                                "<Length>12.5</Length>\n"
                                "<Sound>x</Sound>\n"
                                "<FirstYear>0985</FirstYear>\n"
                                "<PurchasePrice>1234,56</PurchasePrice>\n"
                                "<PurchaseDate>03.02.2001</PurchaseDate>\n"
                                "<TextModell>a&#10;b</TextModell>\n"
                                "</Zeile>\n"
                                "<Zeile><Quantity>3</Quantity>\n"
                                "<Notice>4869</Notice>\n"
                                "<NoticeRTF>52</NoticeRTF>\n"
                                "</Zeile>\n"
                                "</Liste></Mac-Quil>";
    EXPECT_EQ(Export({u"A1"_s, u"A2"_s}), erwartet);
    // A model deleted since the list was filled is left out; the frame stays whole.
    EXPECT_EQ(Export({u"A1"_s, u"weg"_s, u"A2"_s}), erwartet);
}

TEST_P(XmlExportTest, HistoryBlockWithItsSpareParts)
{
    Modell(u"H1"_s);
    Fuege(u"Historie"_s, {{u"ID"_s, u"E1"_s}, {u"ModellID"_s, u"H1"_s},
                          {u"Aktion"_s, Vorgabe(u"Aktion"_s, u"Purchase"_s)}, {u"Datum"_s, Tag(2010, 6, 5)},
                          {u"Textfeld"_s, u"Hi"_s}});
    Fuege(u"ErsatzTeile"_s, {{u"ID"_s, u"T1"_s}, {u"HistorieID"_s, u"E1"_s},
                             {u"Art"_s, Vorgabe(u"Ersatzteil"_s, u"Wheel"_s)}, {u"Anzahl"_s, 2}, {u"Preis"_s, 0}});
    const QByteArray xml = Export({u"H1"_s});
    // The texts Purchase and Wheel stored through Vorgabe come out plain here, while the entry's
    // text Hi is hex-coded. The part's Preis of 0 leaves no element, and each nested block closes
    // its own Zeile and line.
    EXPECT_TRUE(xml.contains("<Zeile><Quantity>1</Quantity>\n"
                             "<History><Zeile><Action>Purchase</Action>\n"
                             "<Date>05.06.2010</Date>\n"
                             "<Text>4869</Text>\n"
                             "<SpareParts><Zeile><Item>Wheel</Item>\n"
                             "<Number>2</Number>\n"
                             "</Zeile>\n"
                             "</SpareParts>\n"
                             "</Zeile>\n"
                             "</History>\n"
                             "</Zeile>\n"))
        << xml.toStdString();
}

// The models are read in blocks: across a block's end every model keeps its
// own history entries (by date) and spare parts, in the list's order.
TEST_P(XmlExportTest, ModelsAcrossReadBlocksKeepTheirOwnRecordsInTheListsOrder)
{
    QStringList ids;
    // There are ExportBlock + 1 models, prepended so the list runs from the highest ID down to
    // B000, which as the last of the list falls in the second read block.
    for (int i = 0; i <= DBInterface::ExportBlock; ++i) {
        ids.prepend(u"B%1"_s.arg(i, 3, 10, QChar(u'0')));
        Modell(ids.first(), {{u"Baureihe"_s, ids.first()}});
    }
    // The last model of the list stands in the second block; entries are
    // stored out of date order.
    for (const auto &[modell, eintrag, jahr, anzahl] :
         {std::tuple{"B000", "E1", 2001, 1}, {"B500", "E2", 2002, 2}, {"B000", "E3", 1999, 3}, {"B001", "E4", 2000, 4}}) {
        const QString id = QString::fromLatin1(eintrag);
        Fuege(u"Historie"_s, {{u"ID"_s, id}, {u"ModellID"_s, QString::fromLatin1(modell)},
                              {u"Datum"_s, Tag(jahr, 1, 1)}, {u"Titel"_s, id}});
        Fuege(u"ErsatzTeile"_s, {{u"ID"_s, QString(u"T"_s + id)}, {u"HistorieID"_s, id}, {u"Anzahl"_s, anzahl}});
    }
    const QByteArray xml = Export(ids);
    QStringList folge;
    // Only Class, Title and Number elements are collected, in file order, so the list shows which
    // entries and parts follow which model.
    QXmlStreamReader leser(xml);
    while (!leser.atEnd()) {
        if (leser.readNext() == QXmlStreamReader::StartElement &&
            (leser.name() == "Class"_L1 || leser.name() == "Title"_L1 || leser.name() == "Number"_L1))
            folge.append(leser.readElementText());
    }
    ASSERT_FALSE(leser.hasError()) << leser.errorString().toStdString();
    // Expected order: each model's Class, then its entries by date, each followed by its spare
    // part's Number. B000 thus lists E3 (1999) before E1 (2001).
    QStringList erwartet;
    for (const QString &id : ids) {
        erwartet.append(id);
        if (id == "B500"_L1)
            erwartet << u"E2"_s << u"2"_s;
        else if (id == "B001"_L1)
            erwartet << u"E4"_s << u"4"_s;
        else if (id == "B000"_L1)
            erwartet << u"E3"_s << u"3"_s << u"E1"_s << u"1"_s;
    }
    EXPECT_EQ(folge, erwartet);
}

TEST_P(XmlExportTest, BlocksPicturesAndNonLatinTextsStayWellFormed)
{
    // One text with euro, dagger, dash, Cyrillic letters and a line break, put into several model
    // fields and into the life event.
    const QString fremd = u"5 € † — Жук\nzweite Zeile"_s;
    Modell(u"M1"_s, {{u"Hersteller"_s, Vorgabe(u"Hersteller"_s, u"Жук €"_s)}, {u"Textfeld"_s, fremd},
                     {u"OrgText"_s, fremd}, {u"NotizPlain"_s, fremd}});
    SpeichereBild(u"Modelle"_s, u"M1"_s, u"Bild2"_s, TestBild(40, 30));
    Fuege(u"Funktionen"_s, {{u"ID"_s, u"F1"_s}, {u"ModellID"_s, u"M1"_s}, {u"Nummer"_s, u"F0"_s}, {u"Wert"_s, u"Licht"_s}});
    Fuege(u"Lebenslauf"_s, {{u"ID"_s, u"L1"_s}, {u"ModellID"_s, u"M1"_s}, {u"Dienststelle"_s, fremd},
                            {u"VonDatum"_s, Tag(1960, 1, 1)}, {u"BisDatum"_s, Tag(1715, 1, 1)}});
    SpeichereBild(u"Lebenslauf"_s, u"L1"_s, u"Bild"_s, TestBild(20, 10));
    Fuege(u"Zugbildung"_s, {{u"ID"_s, u"Z1"_s}, {u"ModellID"_s, u"M1"_s}, {u"Titel"_s, u"Rheingold"_s},
                            {u"TextStyled"_s, u"S"_s}});
    Fuege(u"Dokumente"_s, {{u"ID"_s, u"D1"_s}, {u"ModellID"_s, u"M1"_s}, {u"Art"_s, 1}, {u"URL"_s, u"http://a?b&c"_s}});
    Fuege(u"Dokumente"_s, {{u"ID"_s, u"D3"_s}, {u"ModellID"_s, u"M1"_s}, {u"Art"_s, 3}});
    Fuege(u"Dokumente"_s, {{u"ID"_s, u"D0"_s}, {u"ModellID"_s, u"M1"_s}, {u"Art"_s, 0}});
    SpeichereBild(u"Dokumente"_s, u"D1"_s, u"Bild"_s, TestBild(8, 8));
    SpeichereBild(u"Dokumente"_s, u"D3"_s, u"Bild"_s, TestBild(8, 8));

    const QByteArray xml = Export({u"M1"_s});
    // The maker, stored through Vorgabe, comes out hex-coded. The text field and the life event's
    // Dienststelle (element Home) read back as plain text, line break included. The BisDatum of
    // 1715 writes no Till element.
    EXPECT_EQ(Elemente(xml, u"Maker"_s), QStringList{XmlExport::KodierHex(u"Жук €"_s)});
    EXPECT_EQ(Elemente(xml, u"TextModell"_s), QStringList{u"5 € † — Жук\nzweite Zeile"_s});
    EXPECT_EQ(Elemente(xml, u"Notice"_s), QStringList{XmlExport::KodierHex(fremd)});
    EXPECT_EQ(Elemente(xml, u"Home"_s), QStringList{u"5 € † — Жук\nzweite Zeile"_s});
    EXPECT_EQ(Elemente(xml, u"Till"_s), QStringList());
    // The blocks in their order, the train's styled text under "RTF", kinds 0 too.
    const qsizetype f = xml.indexOf("<Functions>"), l = xml.indexOf("<LifeCycle>"), z = xml.indexOf("<Marshaling>"),
                    d = xml.indexOf("<Documents>");
    EXPECT_TRUE(f > 0 && f < l && l < z && z < d);
    // The train's styled text S appears hex-coded as 53. The document kinds read 0, 1, 3 though
    // inserted as 1, 3, 0, and the URL keeps its & once parsed.
    EXPECT_EQ(Elemente(xml, u"RTF"_s), QStringList{u"53"_s});
    EXPECT_EQ(Elemente(xml, u"Type"_s), (QStringList{u"0"_s, u"1"_s, u"3"_s}));
    EXPECT_EQ(Elemente(xml, u"URL"_s), QStringList{u"http://a?b&c"_s});
    // Pictures beside the file: the model's, the life event's and the picture
    // document's, not the link document's.
    EXPECT_EQ(Elemente(xml, u"Picture2"_s), QStringList{u"Picture 2M1.jpg"_s});
    EXPECT_EQ(Elemente(xml, u"Picture"_s), (QStringList{u"PictureL1.jpg"_s, u"PictureD3.jpg"_s}));
    // Each named picture file must hold JPEG data, as QImageReader detects it. D1, a kind-1
    // document, gets no file even though a picture is stored for it.
    for (const QString &name : {u"Picture 2M1.jpg"_s, u"PictureL1.jpg"_s, u"PictureD3.jpg"_s})
        EXPECT_EQ(QImageReader(Pfad(name)).format(), "jpeg") << name.toStdString();
    EXPECT_FALSE(QFile::exists(Pfad(u"PictureD1.jpg"_s)));
}

TEST_P(XmlExportTest, RecordIdsNeverLeaveTheFolder)
{
    const QString ordner = Pfad(u"ziel"_s);
    ASSERT_TRUE(QDir().mkpath(ordner));
    // Each ID holds a slash, dots or XML markup characters; the same strings serve as Baureihe, to
    // check that they survive as element text.
    for (const QString &id : {u"../x"_s, u"a\"><b"_s, u".."_s}) {
        Modell(id, {{u"Baureihe"_s, id}});
        SpeichereBild(u"Modelle"_s, id, u"Bild1"_s, TestBild(8, 8));
    }
    const QByteArray xml = Export({u"../x"_s, u"a\"><b"_s, u".."_s}, u"ziel/Export.xml"_s);
    EXPECT_EQ(Elemente(xml, u"Class"_s), (QStringList{u"../x"_s, u"a\"><b"_s, u".."_s}));
    // In file names the slash, quote and angle brackets are percent-encoded and the lone ..
    // becomes %2E%2E, while the dots in ../x stay.
    const QStringList namen = {u"Picture 1..%2Fx.jpg"_s, u"Picture 1a%22%3E%3Cb.jpg"_s, u"Picture 1%2E%2E.jpg"_s};
    EXPECT_EQ(Elemente(xml, u"Picture1"_s), namen);
    QStringList dateien = QDir(ordner).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    dateien.removeOne(u"Export.xml"_s);
    // Sorted by name, % comes before . and . before a, hence the order 2, 0, 1. No picture may
    // appear in the parent folder.
    EXPECT_EQ(dateien, (QStringList{namen[2], namen[0], namen[1]}));
    EXPECT_FALSE(QFile::exists(Pfad(u"x.jpg"_s)));
}

TEST_P(XmlExportTest, APictureThatCannotBeWrittenStopsTheExport)
{
    Modell(u"P1"_s);
    SpeichereBild(u"Modelle"_s, u"P1"_s, u"Bild1"_s, TestBild(8, 8));
    // A directory in the picture's place makes writing Picture 1P1.jpg fail. run must then return
    // false, and its error must name that file.
    ASSERT_TRUE(QDir().mkpath(Pfad(u"Picture 1P1.jpg"_s)));
    XmlExport format;
    ExportQuelle quelle;
    quelle.modellIds = {u"P1"_s};
    EXPECT_FALSE(format.run(quelle, Pfad(u"Export.xml"_s), KeineAnzeige()));
    EXPECT_TRUE(format.lastError().contains(u"Picture 1P1.jpg"_s)) << format.lastError().toStdString();
    // No XML file that would name a picture not written.
    EXPECT_FALSE(QFile::exists(Pfad(u"Export.xml"_s)));
}

} // namespace
