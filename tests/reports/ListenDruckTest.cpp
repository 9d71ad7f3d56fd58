// List printing into PDF files, on a printer writing a file and as spooler
// pages, read back from outside: document information, page sizes, the
// page frame, page breaks, cut columns and the printer's page range.
#include "DruckHilfen.h"

#include "core/GlobaleDaten.h"
#include "core/StringUtils.h"
#include "db/Voreinstellungen.h"
#include "reports/Drucken.h"
#include "reports/ListenDruck.h"
#include "reports/PageGraphics.h"
#include "reports/PdfDocument.h"

#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture for list printing, with helpers that export through the PDF dialog and measure how many
// rows fit a page.
class ListenDruckTest : public DruckTest
{
protected:
    // Exports the list as a PDF with the dialog's choice; the path written.
    QString Exportiere(QTableView *liste, const PdfWahl &wahl = {}, const QString &titel = u"Models"_s)
    {
        dialoge.datei = PdfPfad(u"Liste.pdf"_s);
        // Removing an earlier file first means the later read sees only what this export wrote.
        QFile::remove(dialoge.datei);
        // The answer is queued before the export, which opens the settings dialog modally.
        AntwortePdf(wahl);
        Drucken::ExportiereListePDF(liste, false, titel);
        return dialoge.datei;
    }

    // Rows on page 1 and on later pages of an A4 portrait PDF in 10 point Helvetica.
    QPair<int, int> ZeilenJeSeite(QTableView *liste)
    {
        PdfSeite seite;
        // Lays out pages directly on an A4 PdfSeite without dialogs; the margins 50 and 20 match
        // PdfWahl's defaults, so the counts agree with an export using the default choice.
        Drucken::ListenDruck druck(liste, {}, seite.ausgabe, 1, 10);
        druck.LinkerRandSkaliert = 50;
        druck.DruckRandSkaliert = 20;
        druck.DruckeSeite(1);
        // AktZeile is the next row to print, so after page 1 it is page 1's row count and after
        // page 2 the difference is a later page's count, e.g. 55 and 120 give {55, 65}.
        const int erste = druck.AktZeile;
        druck.DruckeSeite(2);
        return {erste, druck.AktZeile - erste};
    }
};

INSTANTIATE_TEST_SUITE_P(Sqlite, ListenDruckTest, ::testing::Values(int(DbKind::Local)), OffeneSammlung::Name);

struct PapierFall {
    int papier;
    int ausrichtung;
    double breite, hoehe; // points
};

TEST_P(ListenDruckTest, PaperSizesOrientationsAndDocumentInformation)
{
    // Paper rows 0 to 4 in both orientations with the expected size in points; orientation row 1
    // swaps width and height.
    const PapierFall faelle[] = {
        {0, 0, 842, 1191}, {0, 1, 1191, 842}, {1, 0, 595, 842}, {1, 1, 842, 595}, {2, 0, 420, 595},
        {2, 1, 595, 420},  {3, 0, 612, 792},  {3, 1, 792, 612}, {4, 0, 612, 1008}, {4, 1, 1008, 612},
    };
    QTableView *liste = Liste(3, {u"Class"_s, u"Maker"_s});
    for (const PapierFall &fall : faelle) {
        SCOPED_TRACE(testing::Message() << "paper " << fall.papier << " orientation " << fall.ausrichtung);
        PdfWahl wahl;
        wahl.papier = fall.papier;
        wahl.ausrichtung = fall.ausrichtung;
        const QString pfad = Exportiere(liste, wahl, u"My Trains"_s);
        const auto info = PdfLesen::Info(pfad);
        // Page size is read as width x height in points; the 1 point tolerance allows for
        // fractional sizes.
        static const QRegularExpression groesse(uR"(([\d.]+) x ([\d.]+) pts)"_s);
        const auto treffer = groesse.match(info.value(u"Page size"_s));
        ASSERT_TRUE(treffer.hasMatch()) << info.value(u"Page size"_s).toStdString();
        EXPECT_NEAR(treffer.captured(1).toDouble(), fall.breite, 1.0);
        EXPECT_NEAR(treffer.captured(2).toDouble(), fall.hoehe, 1.0);
        EXPECT_EQ(info.value(u"Title"_s), u"My Trains"_s);
        EXPECT_EQ(info.value(u"Creator"_s), u"Mac-Quil"_s);
        EXPECT_EQ(info.value(u"Pages"_s), u"1"_s);
    }
}

TEST_P(ListenDruckTest, FrameHasTitleOnPageOneAndFooterOnEveryPage)
{
    // 1000 rows give at least 12 pages, so a late page can be checked for the footer.
    QTableView *liste = Liste(1000, {u"Class"_s, u"Maker"_s});
    const QString pfad = Exportiere(liste, {}, u"My Trains"_s);
    ASSERT_GE(PdfLesen::Seiten(pfad), 12);
    const QString erste = PdfLesen::Text(pfad, 1);
    const QString zwoelfte = PdfLesen::Text(pfad, 12);
    EXPECT_TRUE(erste.contains(u"My Trains"_s));
    // The title is printed only on page 1.
    EXPECT_FALSE(PdfLesen::Text(pfad, 2).contains(u"My Trains"_s));
    EXPECT_TRUE(zwoelfte.contains(u"Page:12"_s)) << zwoelfte.toStdString();
    EXPECT_TRUE(zwoelfte.contains(u"Created by Mac-Quil"_s));
    EXPECT_TRUE(zwoelfte.contains(StringUtils::Date2Text(QDate::currentDate())));
    // The header row is on every page, bold text of the column titles.
    EXPECT_TRUE(zwoelfte.contains(u"Class"_s));
}

TEST_P(ListenDruckTest, EmptyListGivesOnePageAndAnExactFillOneMore)
{
    // An empty list still prints one page with the header row.
    const QString leer = Exportiere(Liste(0, {u"Class"_s}));
    EXPECT_EQ(PdfLesen::Seiten(leer), 1);
    EXPECT_TRUE(PdfLesen::Text(leer).contains(u"Class"_s));

    // Counts measured on the page rather than fixed numbers keep the test tied to the actual
    // layout.
    const auto [erste, weitere] = ZeilenJeSeite(Liste(500, {u"Class"_s}));
    ASSERT_GT(erste, 10);
    EXPECT_GT(weitere, erste); // page 1 gives room to the title
    const QString genau = Exportiere(Liste(erste, {u"Class"_s}));
    // A list that fills page 1 exactly still gets a second page with header and footer, while one
    // row fewer fits on one page.
    EXPECT_EQ(PdfLesen::Seiten(genau), 2);
    const QString zweite = PdfLesen::Text(genau, 2);
    EXPECT_TRUE(zweite.contains(u"Class"_s));
    EXPECT_TRUE(zweite.contains(u"Page:2"_s));
    EXPECT_FALSE(zweite.contains(u"0.0"_s));
    EXPECT_EQ(PdfLesen::Seiten(Exportiere(Liste(erste - 1, {u"Class"_s}))), 1);
}

TEST_P(ListenDruckTest, ColumnsPastTheRightMarginAreCut)
{
    // Seven columns of 120 give 7 x 120 = 840, more than fits between the margins, so the later
    // columns must be cut.
    QTableView *liste = Liste(2, {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"G"_s}, 120);
    // A single row replaces the generated ones, with a long text in column E.
    m_modell.SetzeZeilen({{{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"A very long text in the fifth column"_s,
                            u"never shown"_s, u"g"_s},
                           u"1"_s}});
    PdfSeite seite;
    Drucken::ListenDruck druck(liste, {}, seite.ausgabe, 1, 10);
    druck.LinkerRandSkaliert = 50;
    druck.DruckRandSkaliert = 20;
    // Gives each column's left edge plus the right end, so 7 columns give 8 positions, from the
    // left margin 50 to 595 - 20 = 575.
    const QList<int> spalten = druck.CalcSpaltenPos();
    ASSERT_EQ(spalten.size(), 8);
    EXPECT_EQ(spalten.first(), 50);
    EXPECT_EQ(spalten.back(), 595 - 20);
    // Equal widths up to the column that crosses the margin, none after it.
    const int breite = spalten[1] - spalten[0];
    EXPECT_GT(breite, 10);
    // Counts the columns of full width; the next one is narrowed to end at the margin.
    int gekappt = 1;
    while (spalten[gekappt + 1] - spalten[gekappt] == breite)
        ++gekappt;
    EXPECT_LT(spalten[gekappt + 1] - spalten[gekappt], breite);
    // Every column after the narrowed one has zero width.
    for (int c = gekappt + 1; c < 7; ++c)
        EXPECT_EQ(spalten[c + 1], spalten[c]) << c;

    const QString text = PdfLesen::Text(Exportiere(liste));
    EXPECT_FALSE(text.contains(u"never shown"_s));
    EXPECT_FALSE(text.contains(u"fifth column"_s));
    // Text that does not fit its column is shortened with an ellipsis.
    EXPECT_TRUE(text.contains(u"..."_s));
}

TEST_P(ListenDruckTest, PrinterPageRangePrintsThosePagesNumberedSo)
{
    dialoge.druckDatei = PdfPfad(u"Drucker.pdf"_s);
    // The print dialog's range 3 to 4 gives a two-page file whose pages carry the numbers 3 and 4.
    dialoge.von = 3;
    dialoge.bis = 4;
    // Nothing stored yet: the page setup first, where a printer is installed.
    const int seitenDialoge = QPrinter(QPrinter::HighResolution).outputFormat() == QPrinter::NativeFormat ? 1 : 0;
    Drucken::DruckeListe(Liste(1000, {u"Class"_s}), false, u"Models"_s);
    EXPECT_EQ(dialoge.seitenDialoge, seitenDialoge);
    EXPECT_EQ(dialoge.druckDialoge, 1);
    ASSERT_EQ(PdfLesen::Seiten(dialoge.druckDatei), 2);
    EXPECT_TRUE(PdfLesen::Text(dialoge.druckDatei, 1).contains(u"Page:3"_s));
    EXPECT_TRUE(PdfLesen::Text(dialoge.druckDatei, 2).contains(u"Page:4"_s));
    EXPECT_FALSE(PdfLesen::Text(dialoge.druckDatei).contains(u"Models"_s)); // the title is page 1's

    // A confirmed page setup is stored and not asked for again.
    EXPECT_EQ(GlobaleDaten::VorEin->GetPapierformat().isEmpty(), seitenDialoge == 0);
    // This time the print dialog is declined, and the page setup is still not shown again.
    dialoge.druckAntwort = false;
    Drucken::DruckeListe(Liste(3, {u"Class"_s}), false, u"Models"_s);
    EXPECT_EQ(dialoge.seitenDialoge, seitenDialoge);
    EXPECT_EQ(dialoge.druckDialoge, 2);
}

TEST_P(ListenDruckTest, ExportWritesPdfWithThePreferenceOffAndPrintWithItOn)
{
    // With PDF printing off, exporting writes the file directly and never opens the print dialog.
    GlobaleDaten::VorEin->SetDruckenPDF(false);
    EXPECT_EQ(PdfLesen::Seiten(Exportiere(Liste(3, {u"Class"_s}))), 1);
    EXPECT_EQ(dialoge.druckDialoge, 0);
    EXPECT_EQ(geoeffnet, QStringList{dialoge.datei}); // opened once written

    // A name typed without the suffix gets it.
    dialoge.datei = PdfPfad(u"OhneEndung"_s);
    AntwortePdf({});
    Drucken::ExportiereListePDF(Liste(3, {u"Class"_s}), false, u"Models"_s);
    EXPECT_EQ(PdfLesen::Seiten(PdfPfad(u"OhneEndung.pdf"_s)), 1);

    // With it on, printing goes through the PDF settings and save dialogs instead of the print
    // dialog.
    GlobaleDaten::VorEin->SetDruckenPDF(true);
    dialoge.datei = PdfPfad(u"Gedruckt.pdf"_s);
    AntwortePdf({});
    Drucken::DruckeListe(Liste(3, {u"Class"_s}), false, u"Models"_s);
    EXPECT_EQ(PdfLesen::Seiten(dialoge.datei), 1);
    EXPECT_EQ(dialoge.druckDialoge, 0);

    // Cancelling the settings or the save dialog writes nothing.
    dialoge.datei = PdfPfad(u"Abgebrochen.pdf"_s);
    PdfWahl abbrechen;
    abbrechen.ok = false;
    AntwortePdf(abbrechen);
    Drucken::DruckeListe(Liste(3, {u"Class"_s}), false, u"Models"_s);
    EXPECT_FALSE(QFile::exists(dialoge.datei));
    // An empty path answers the save dialog as cancelled: nothing is written and no message is
    // shown, and only the three files written before were opened.
    dialoge.datei.clear();
    AntwortePdf({});
    Drucken::DruckeListe(Liste(3, {u"Class"_s}), false, u"Models"_s);
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
    EXPECT_EQ(geoeffnet.size(), 3);
}

TEST_P(ListenDruckTest, StopKeysEndTheRunAndOtherInputIsSwallowed)
{
    QTableView *liste = Liste(50000, {u"Class"_s}); // about 870 pages
    liste->show();
    int klicks = 0;
    QPushButton knopf(u"Other"_s);
    QObject::connect(&knopf, &QPushButton::clicked, [&] { ++klicks; });
    knopf.show();
    // At the run's first look at the event queue: a click, then Escape.
    QTimer::singleShot(0, [&] {
        const QPoint mitte = knopf.rect().center();
        QCoreApplication::postEvent(&knopf, new QMouseEvent(QEvent::MouseButtonPress, mitte, knopf.mapToGlobal(mitte),
                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(&knopf, new QMouseEvent(QEvent::MouseButtonRelease, mitte,
                                                            knopf.mapToGlobal(mitte), Qt::LeftButton, Qt::NoButton,
                                                            Qt::NoModifier));
        QCoreApplication::postEvent(liste, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    // The export blocks until the run ends, and the timer fires during it.
    const QString pfad = Exportiere(liste);
    // The pages so far are still offered and written.
    const int seiten = PdfLesen::Seiten(pfad);
    EXPECT_GE(seiten, 1);
    // Fewer than 600 pages shows the run stopped well before its end.
    EXPECT_LT(seiten, 600);
    EXPECT_EQ(klicks, 0);
    // Afterwards input reaches the windows again.
    QTest::mouseClick(&knopf, Qt::LeftButton);
    EXPECT_EQ(klicks, 1);
}

} // namespace
