// The HTML site: sizes, titles and styled text; the index page byte for byte
// with its shading; sub pages, pictures, thumbnails and their links; names
// that would coincide; record IDs that try to leave the folder; a page that
// cannot be written; and a list whose rows name no models.
#include "ExportTestHilfen.h"

#include "core/GlobaleDaten.h"
#include "core/RtfCodec.h"
#include "db/Arbeitsanzeige.h"
#include "db/Voreinstellungen.h"
#include "exchange/HtmlExport.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

namespace {

// Narrows the exported fields, runs one HTML export into the test folder, and compares pages
// against the head and foot that pages carry.
class HtmlExportTest : public ExportTest
{
protected:
    // Only these catalogue fields are exported.
    void Waehle(const QStringList &schluessel) { ASSERT_TRUE(DbTest::NurHtmlFelder(db(), schluessel)); }
    // Runs without a progress display and keeps the last error text in fehler, so a failing ASSERT
    // can print it.
    bool Exportiere(const ExportQuelle &quelle, const QString &name = u"Index.html"_s)
    {
        HtmlExport format;
        const bool ok = format.run(quelle, Pfad(name), KeineAnzeige());
        fehler = format.lastError();
        return ok;
    }
    // A page that was not written reads back as an empty string.
    QString Seite(const QString &name) const { return QString::fromUtf8(Lies(Pfad(name))); }
    static QString Kopf()
    {
        // Compared byte for byte, newlines included.
        return u"<HTML>\n<HEAD>\n<META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
               "<META NAME=\"generator\" CONTENT=\"Created by Mac-Quil\">\n<TITLE>Mac-Quil</TITLE>\n"
               "</HEAD>\n"_s;
    }
    static QString Fuss()
    {
        // The foot names the day of the run, formatted as dd.MM.yyyy.
        return u"<br>\n<b>Diese Liste wurde am "_s + QDate::currentDate().toString(u"dd.MM.yyyy"_s) +
               u" mit Mac-Quil erstellt.</b>\n</HTML>\n"_s;
    }
    QString fehler;
};

// Each test runs once per database kind, passed as an int, and OffeneSammlung::Name labels each
// instance.
INSTANTIATE_TEST_SUITE_P(Arten, HtmlExportTest, ::testing::Values(int(DbKind::Local), int(DbKind::PostgreSql)),
                         OffeneSammlung::Name);

TEST_P(HtmlExportTest, SizesTitlesAndStyledText)
{
    // Point sizes fall into HTML sizes 1 to 7: up to 12 gives 1 (negative sizes too), 13–15 give
    // 2, 16–17 give 3, 18–21 give 4, 22–26 give 5, 27–38 give 6, and from 39 on 7.
    const std::pair<int, int> groessen[] = {{-3, 1}, {0, 1}, {11, 1}, {12, 1}, {13, 2}, {15, 2}, {16, 3}, {17, 3},
                                            {18, 4}, {21, 4}, {22, 5}, {26, 5}, {27, 6}, {38, 6}, {39, 7}, {300, 7}};
    for (const auto &[punkte, html] : groessen)
        EXPECT_EQ(HtmlExport::PointsToHTMLSize(punkte), html) << punkte;
    // The width follows the aspect ratio at the given height: 800*100/600 = 133.33, truncated to
    // 133. The small 40x30 picture is enlarged to the same size.
    EXPECT_EQ(HtmlExport::VorschauGroesse({800, 600}, 100), QSize(133, 100));
    EXPECT_EQ(HtmlExport::VorschauGroesse({40, 30}, 100), QSize(133, 100));
    EXPECT_EQ(HtmlExport::VorschauGroesse({800, 600}, 10), QSize(13, 10));
    // A zero width gives an invalid size, so there is no preview.
    EXPECT_FALSE(HtmlExport::VorschauGroesse({0, 600}, 10).isValid());
    // Extreme shapes and heights: the aspect ratio kept within the bound.
    EXPECT_EQ(HtmlExport::VorschauGroesse({10000, 1}, 100), QSize(2000, 1));
    EXPECT_EQ(HtmlExport::VorschauGroesse({1, 10000}, 10), QSize(1, 10));
    // A requested height of 6000 is capped as well: 800x600 at a width of 2000 gives 2000*600/800
    // = 1500.
    EXPECT_EQ(HtmlExport::VorschauGroesse({800, 600}, 6000), QSize(2000, 1500));

    // These bracketed names are removed together with the blank before them, also in mid-title.
    // "(Modell)" is kept, and of two equal suffixes only one is removed.
    const std::pair<QString, QString> titel[] = {
        {u"Aktion (Historie)"_s, u"Aktion"_s},       {u"Item (Spare part)"_s, u"Item"_s},
        {u"Home (Asset History)"_s, u"Home"_s},      {u"Text (Modell)"_s, u"Text (Modell)"_s},
        {u"A (Historie) (Historie)"_s, u"A (Historie)"_s}, {u"X (Zugbildung) Y"_s, u"X Y"_s},
    };
    for (const auto &[roh, ohne] : titel)
        EXPECT_EQ(HtmlExport::EntferneBereich(roh), ohne);

    // Plain text is escaped as numeric references (< becomes &#60;), and a line break becomes
    // <br>.
    EXPECT_EQ(HtmlExport::HTMLStyledSchreiben(u"a<b\nc"_s, {}), u"a&#60;b<br>c"_s);
    // Black 12 points without a font: no font tag; green 14 points in Times.
    const QString rtf = uR"({\rtf1\ansi{\fonttbl{\f0\fnil Times;}}{\colortbl;\red0\green128\blue0;})"
                        uR"(\b\i\ul x\b0\i0\ulnone\f0\fs28\cf1 g&})"_s;
    // When styled text is given, the plain argument is ignored. Bold, italic and underline nest as
    // B, I, U. \fs28 is 28 half-points, i.e. 14 points, which PointsToHTMLSize maps to size 2.
    EXPECT_EQ(HtmlExport::HTMLStyledSchreiben(u"plain"_s, rtf),
              u"<B><I><U>x</U></I></B><font face='Times' size='2' color='#008000'>g&#38;</font>"_s);
    // A styled text without text: the plain text rather than an empty page.
    QTextDocument leer;
    EXPECT_EQ(HtmlExport::HTMLStyledSchreiben(u"plain"_s, RtfCodec::toRtf(leer)), u"plain"_s);
}

TEST_P(HtmlExportTest, IndexPageHeadTitleRowShadingAndFoot)
{
    Waehle({u"Baureihe"_s, u"Anzahl"_s, u"Kaufpreis"_s, u"Kategorie 1"_s, u"Titel (Historie)"_s});
    // The level name is user text and is escaped in the header as &#60;1&#62;.
    formate.kategorienName[0] = u"Ebene <1>"_s;
    for (int i = 0; i < 5; ++i)
        Modell(u"M%1"_s.arg(i), {{u"Baureihe"_s, u"B&%1"_s.arg(i)}, {u"Anzahl"_s, i}, {u"KaufPreis"_s, 100000 * i}});
    // Only M3 has a history, so only its row links to a history page.
    Fuege(u"Historie"_s, {{u"ID"_s, u"H1"_s}, {u"ModellID"_s, u"M3"_s}, {u"Titel"_s, u"Öl"_s}});
    ExportQuelle quelle = Liste({u"x"_s}, {{}, {}, {}, {}, {}}, {u"M0"_s, u"M1"_s, u"M2"_s, u"M3"_s, u"M4"_s});
    // With nurMarkierte only rows 0, 3 and 4 are exported, and the shading alternates, starting
    // with the first exported row.
    Markiere({0, 3, 4});
    quelle.nurMarkierte = true;
    ASSERT_TRUE(Exportiere(quelle, u"Übersicht.html"_s)) << fehler.toStdString();
    const QString erwartet =
        Kopf() + u"<h1><DIV align=center>Overview</DIV></h1>\n<TABLE border=0>\n"
                 "<TR><TD><B>Ebene &#60;1&#62;</B></TD><TD><B>Class</B></TD><TD><B>Number</B></TD>"
                 "<TD><B>Purchase Price</B></TD><TD><B>History</B></TD></TR>"
                 "<TR bgColor=#eeeeee >\n<TD></TD>\n<TD>B&#38;0</TD>\n<TD></TD>\n<TD><DIV align=right></DIV></TD>\n"
                 "<TD></TD></TR>\n"
                 "<TR>\n<TD></TD>\n<TD>B&#38;3</TD>\n<TD><DIV align=right>3</DIV></TD>\n"
                 "<TD><DIV align=right>3'000,00</DIV></TD>\n<TD><A href=\"HistoryM3.html\">Detail...</A></TD></TR>\n"
                 "<TR bgColor=#eeeeee >\n<TD></TD>\n<TD>B&#38;4</TD>\n<TD><DIV align=right>4</DIV></TD>\n"
                 "<TD><DIV align=right>4'000,00</DIV></TD>\n<TD></TD></TR>\n"
                 "</TABLE>\n"_s + Fuss();
    // The index file keeps the name it was given. Sub pages end with the foot minus its leading
    // "<br>\n", hence mid(5), and their link back is percent-encoded.
    EXPECT_EQ(Seite(u"Übersicht.html"_s), erwartet);
    // The history page links back to the index page by the name it was given.
    EXPECT_EQ(Seite(u"HistoryM3.html"_s),
              Kopf() + u"<h1><DIV align=center>History</DIV></h1>\n<TABLE border=0>\n"
                       "<TR><TD><B>Title</B></TD></TR><TR bgColor=#eeeeee >\n<TD>&#214;l</TD></TR></TABLE>\n"
                       "<br><A href=\"%C3%9Cbersicht.html\">Back</A><br><br>\n"_s +
                  Fuss().mid(5));
}

TEST_P(HtmlExportTest, SubPagesPicturesThumbnailsAndNamesThatWouldCoincide)
{
    Waehle({u"Bild 1"_s, u"Bild 2"_s, u"Notiz"_s, u"Aktion (Historie)"_s, u"Art (Ersatzteil)"_s,
            u"Bild (Lebenslauf)"_s, u"Zug (Zugbildung)"_s});
    GlobaleDaten::VorEin->SetHTMLVorschauHoehe(0); // a non-number: the default 10
    Modell(u"1"_s, {{u"NotizPlain"_s, u"a\nb"_s}});
    Modell(u"12"_s);
    // Picture files are named by model ID followed by picture number, so model 1's second picture
    // becomes Picture12.jpg and its thumbnail Preview12.jpg.
    SpeichereBild(u"Modelle"_s, u"1"_s, u"Bild2"_s, TestBild(800, 600));
    // The history row stores the ID of the default value; the page later shows its text, "Kauf".
    Fuege(u"Historie"_s, {{u"ID"_s, u"E7"_s}, {u"ModellID"_s, u"1"_s}, {u"Aktion"_s, Vorgabe(u"Aktion"_s, u"Kauf"_s)}});
    Fuege(u"ErsatzTeile"_s, {{u"ID"_s, u"T1"_s}, {u"HistorieID"_s, u"E7"_s}, {u"Anzahl"_s, 0}});
    // Live + model 1 + row 23 and Live + model 12 + row 3 are the same name.
    for (int i = 0; i < 24; ++i)
        Fuege(u"Lebenslauf"_s, {{u"ID"_s, u"L%1"_s.arg(i)}, {u"ModellID"_s, u"1"_s}, {u"VonDatum"_s, Tag(1950 + i, 1, 1)}});
    for (int i = 0; i < 4; ++i)
        Fuege(u"Lebenslauf"_s, {{u"ID"_s, u"K%1"_s.arg(i)}, {u"ModellID"_s, u"12"_s}, {u"VonDatum"_s, Tag(1950 + i, 1, 1)}});
    // Only these two rows get pictures. The second one is green, so the two picture files differ
    // in bytes.
    SpeichereBild(u"Lebenslauf"_s, u"L23"_s, u"Bild"_s, TestBild(40, 30));
    SpeichereBild(u"Lebenslauf"_s, u"K3"_s, u"Bild"_s, TestBild(40, 30, qRgb(0, 200, 0)));
    // Two rows naming models 1 and 12, in that order.
    ASSERT_TRUE(Exportiere(Liste({u"x"_s}, {{}, {}}, {u"1"_s, u"12"_s}))) << fehler.toStdString();

    const QString index = Seite(u"Index.html"_s);
    // Model 1's row: an empty first-picture cell, the thumbnail of the second picture linked to
    // the full picture, and a Detail link to each of its sub pages.
    EXPECT_TRUE(index.contains(u"<TD></TD>\n<TD><A href=\"Picture12.jpg\"><IMG src=\"Preview12.jpg\" border=0></A></TD>\n"
                               "<TD><A href=\"Notice1.html\">Detail...</A></TD>\n"
                               "<TD><A href=\"History1.html\">Detail...</A></TD><TD><A href=\"Live1.html\">Detail...</A>"
                               "</TD><TD></TD></TR>"_s))
        << index.toStdString();
    // The fallback height 10 gives 800*10/600 = 13.33, i.e. 13x10, while the full picture keeps
    // its 800x600.
    EXPECT_EQ(QImageReader(Pfad(u"Preview12.jpg"_s)).size(), QSize(13, 10));
    EXPECT_EQ(QImageReader(Pfad(u"Picture12.jpg"_s)).size(), QSize(800, 600));
    // Model 1 has no first picture, so no file is written for it.
    EXPECT_FALSE(QFile::exists(Pfad(u"Picture11.jpg"_s)));
    // Each line break of the note becomes <br>, and the note page links back to the index page.
    EXPECT_TRUE(Seite(u"Notice1.html"_s).contains(u"</DIV></h1>\na<br>b<br><br><A href=\"Index.html\">Back</A><br><br>\n"_s));
    // The history row shows the default value's text, and it links the spare parts of entry E7 by
    // that entry's ID, although the part's count is 0.
    EXPECT_TRUE(Seite(u"History1.html"_s).contains(u"<TD>Kauf</TD><TD><A href=\"SpareE7.html\">Detail...</A></TD>"_s));
    EXPECT_TRUE(Seite(u"SpareE7.html"_s).contains(u"<A href=\"History1.html\">Back</A>"_s));
    // The second picture of the name gets "_2"; each page links its own.
    EXPECT_TRUE(Seite(u"Live1.html"_s).contains(u"<A href=\"PictureLive123.jpg\"><IMG src=\"PreviewLive123.jpg\""_s));
    EXPECT_TRUE(Seite(u"Live12.html"_s).contains(u"<A href=\"PictureLive123_2.jpg\"><IMG src=\"PreviewLive123_2.jpg\""_s));
    // Different bytes show that each page links its own picture rather than a shared file.
    EXPECT_NE(Lies(Pfad(u"PictureLive123.jpg"_s)), Lies(Pfad(u"PictureLive123_2.jpg"_s)));
}

TEST_P(HtmlExportTest, IdsStayInTheFolderAndAFailedPageStopsTheExport)
{
    Waehle({u"Baureihe"_s, u"Titel (Historie)"_s});
    // One ID holding a parent-folder step, and one holding a quote and angle brackets.
    const QStringList ids = {u"../x"_s, u"a\"><b"_s};
    for (const QString &id : ids) {
        Modell(id, {{u"Baureihe"_s, id}});
        Fuege(u"Historie"_s, {{u"ID"_s, QString(id + u"H"_s)}, {u"ModellID"_s, id}, {u"Titel"_s, u"t"_s}});
    }
    ASSERT_TRUE(QDir().mkpath(Pfad(u"site"_s)));
    ASSERT_TRUE(Exportiere(Liste({u"x"_s}, {{}, {}}, ids), u"site/Index.html"_s)) << fehler.toStdString();
    const QString index = Seite(u"site/Index.html"_s);
    // File names percent-encode the ID, with / as %2F. The link encodes the file name once more,
    // so % becomes %25. The cell text is HTML-escaped instead.
    EXPECT_TRUE(index.contains(u"<TD>../x</TD>\n<TD><A href=\"History..%252Fx.html\">Detail...</A></TD>"_s)) << index.toStdString();
    EXPECT_TRUE(index.contains(u"<TD>a\"&#62;&#60;b</TD>\n<TD><A href=\"Historya%2522%253E%253Cb.html\">"_s));
    // Exactly these three files are in the folder, so no page ended up outside it.
    EXPECT_EQ(QDir(Pfad(u"site"_s)).entryList(QDir::Files, QDir::Name),
              (QStringList{u"History..%2Fx.html"_s, u"Historya%22%3E%3Cb.html"_s, u"Index.html"_s}));

    // A page that cannot be put in place: one message, and the index page
    // that would link to it is not written.
    ASSERT_TRUE(QDir().mkpath(Pfad(u"zu/Historya%22%3E%3Cb.html"_s)));
    // A folder sitting at the page's file name makes writing that page fail, and the whole export
    // answers false.
    EXPECT_FALSE(Exportiere(Liste({u"x"_s}, {{}, {}}, ids), u"zu/Index.html"_s));
    EXPECT_TRUE(fehler.contains(u"Historya%22%3E%3Cb.html"_s)) << fehler.toStdString();
    EXPECT_FALSE(QFile::exists(Pfad(u"zu/Index.html"_s)));
}

TEST_P(HtmlExportTest, ASecondExportIntoTheFolderReplacesItsFilesWhole)
{
    Waehle({u"Bild 1"_s, u"Titel (Historie)"_s});
    Modell(u"M"_s);
    SpeichereBild(u"Modelle"_s, u"M"_s, u"Bild1"_s, TestBild(40, 30));
    Fuege(u"Historie"_s, {{u"ID"_s, u"H"_s}, {u"ModellID"_s, u"M"_s}, {u"Titel"_s, u"alt"_s}});
    const ExportQuelle quelle = Liste({u"x"_s}, {{}}, {u"M"_s});
    ASSERT_TRUE(QDir().mkpath(Pfad(u"site"_s)));
    ASSERT_TRUE(Exportiere(quelle, u"site/Index.html"_s)) << fehler.toStdString();
    // The title and the picture change between the two runs, so the checks below can tell new
    // files from old ones.
    ASSERT_TRUE(db().execute(u"update Historie set Titel = ?"_s, {u"neu"_s}));
    db().commit();
    SpeichereBild(u"Modelle"_s, u"M"_s, u"Bild1"_s, TestBild(80, 30));
    ASSERT_TRUE(Exportiere(quelle, u"site/Index.html"_s)) << fehler.toStdString();
    EXPECT_TRUE(Seite(u"site/HistoryM.html"_s).contains(u"<TD>neu</TD>"_s));
    EXPECT_EQ(QImageReader(Pfad(u"site/PictureM1.jpg"_s)).size(), QSize(80, 30));
    // The wider 80x30 picture gives 80*10/30 = 26.67, truncated to 26.
    EXPECT_EQ(QImageReader(Pfad(u"site/PreviewM1.jpg"_s)).size(), QSize(26, 10));
    // Nothing left beside them.
    EXPECT_EQ(QDir(Pfad(u"site"_s)).entryList(QDir::Files, QDir::Name),
              (QStringList{u"HistoryM.html"_s, u"Index.html"_s, u"PictureM1.jpg"_s, u"PreviewM1.jpg"_s}));
}

TEST_P(HtmlExportTest, RowsWithoutModelsTakeTheEmptyForms)
{
    // An evaluation list: its rows name no models, whatever their cells hold.
    Waehle({u"Baureihe"_s, u"Länge"_s, u"Sound"_s, u"Titel (Historie)"_s});
    // Model "0" matches the cell text, yet none of its values are exported, because the list
    // carries no ID role.
    Modell(u"0"_s, {{u"Baureihe"_s, u"nicht diese"_s}, {u"Sound"_s, true}});
    ASSERT_TRUE(Exportiere(Liste({u"Ebene"_s}, {{u"0"_s}})));
    // Each selected field gives its empty form: an empty cell, a right-aligned empty cell for the
    // length, and empty cells for the switch and the history link.
    EXPECT_TRUE(Seite(u"Index.html"_s)
                    .contains(u"<TR bgColor=#eeeeee >\n<TD></TD>\n<TD><DIV align=right></DIV></TD>\n<TD></TD>\n"
                              "<TD></TD></TR>\n</TABLE>"_s))
        << Seite(u"Index.html"_s).toStdString();
}

} // namespace
