// The chart windows offscreen on a small collection: opened through their
// menu command, up to date and outdated, Return and Escape, the filters and
// their cascade, stored settings, the layout at its limits, and the output
// to a PDF, a printer file and a picture.
#include "DruckHilfen.h"
#include "GraphikSammlung.h"
#include "DialogPruefung.h"

#include "core/GlobaleDaten.h"
#include "core/MenuHandlers.h"
#include "db/Voreinstellungen.h"
#include "menus/AppBefehle.h"
#include "reports/Graphiken.h"
#include "widgets/DBVorgabeQuelle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QThread>

using namespace Graphik;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture for the chart windows: on top of the printing fixture it installs a settings store, a
// menu recorder and database defaults, fills the collection with chart data for the current date,
// and registers a menu handler for each chart type, so charts open through the same commands as
// the Reports menu.
class GraphikFensterTest : public DruckTest
{
protected:
    void SetUp() override
    {
        DruckTest::SetUp();
        // After a failed or skipped base setup none of the chart hooks are installed.
        if (HasFatalFailure() || IsSkipped())
            return;
        WidgetDienste::SetzeEinstellungen(&einstellungen);
        WidgetDienste::SetzeMenue(&menue);
        WidgetDienste::SetzeVorgaben(&vorgaben);
        // Window state saving is switched on, so closing a chart writes its selections, which the
        // settings test reads back.
        GlobaleDaten::FensterStatusSpeichern = true;
        // The colours the start-up sets.
        GlobaleDaten::Weiss = {255, 255, 255};
        GlobaleDaten::HellGrau = {200, 200, 200};
        GlobaleDaten::Schwarz = {0, 0, 0};
        // The current date is passed so the seed data lines up with the chart periods; a failure
        // prints the database's message.
        ASSERT_TRUE(GraphikSammlung::Fuelle(db(), QDate::currentDate())) << db().errorMessage().toStdString();
        AppDienste dienste;
        // Each chart type's key maps to its access object, so the menu handlers can open the
        // window for it or raise it.
        for (const GraphikTyp &typ : Typen())
            dienste.fenster.insert(QString::fromLatin1(typ.schluessel), Graphiken::Zugang(typ.art));
        // dienste is moved in; the handlers registered here are the ones Oeffne runs.
        AppBefehle::ApplicationAddMenuHandlers(handlers, std::move(dienste));
    }
    void TearDown() override
    {
        // Each chart still open is deleted before the hooks are cleared; Offen gives null for a
        // kind with no window, and deleting null does nothing.
        for (const GraphikTyp &typ : Typen())
            delete Graphiken::Offen(typ.art);
        WidgetDienste::SetzeEinstellungen(nullptr);
        WidgetDienste::SetzeMenue(nullptr);
        WidgetDienste::SetzeVorgaben(nullptr);
        DruckTest::TearDown();
    }

    // The chart as its Reports item opens it.
    Graphiken *Oeffne(Art art)
    {
        // Maps each chart kind to its menu command; at() throws for a kind without an entry.
        static const std::map<Art, QString> punkte = {
            {Art::Ausgaben, u"BalkenAusgaben"_s},      {Art::Einnahmen, u"BalkenEinnahmen"_s},
            {Art::AktWert, u"BalkenAktuellerWert"_s},  {Art::KatPreis, u"BalkenKatalogpreis"_s},
            {Art::KaufPreis, u"BalkenKaufpreis"_s}};
        handlers.Ausfuehren(punkte.at(art));
        // The handler opens or raises the window, and the window now open for that kind is
        // returned, or null if none opened.
        return Graphiken::Offen(art);
    }
    static void Taste(Graphiken *f, Qt::Key taste)
    {
        // sendEvent delivers the key at once, so its effect is visible on return; a window it
        // closes may still wait for a deferred delete.
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
        QApplication::sendEvent(f, &druck);
    }
    // The row of the maker or category of that tag (the seed data has more).
    static int Zeile(const QComboBox *pop, const char16_t *tag) { return pop->findData(QString::fromUtf16(tag)); }
    static bool Aktuell(const Graphiken *f)
    {
        // Up to date means Refresh off, Close on and the outdated note hidden; Veraltet checks the
        // opposite of all three, so a state in between satisfies neither.
        return !f->Aktualisieren()->isEnabled() && f->Schliessen()->isEnabled() && f->Hinweis()->isHidden();
    }
    static bool Veraltet(const Graphiken *f)
    {
        return f->Aktualisieren()->isEnabled() && !f->Schliessen()->isEnabled() && !f->Hinweis()->isHidden();
    }
    static std::vector<qint64> Balken(const Graphiken *f)
    {
        // Copies the bar values into a std::vector so gtest can compare them with an expected
        // vector and print both.
        const auto b = f->Daten().Balken();
        return {b.begin(), b.end()};
    }

    // These are fixture members, so they outlive every chart opened in a test; TearDown unhooks
    // them before they are destroyed.
    SpeicherEinstellungen einstellungen;
    MenueProtokoll menue;
    DBVorgabeQuelle vorgaben;
    MenuHandlers handlers;
};

} // namespace

TEST_P(GraphikFensterTest, MenuCommandOpensComputesAndLaterOnlyBringsForward)
{
    // Opening through the menu computes at once, so the chart is up to date without a refresh.
    Graphiken *f = Oeffne(Art::Ausgaben);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), u"Costs"_s);
    EXPECT_TRUE(Aktuell(f));
    EXPECT_TRUE(f->InArbeit()->isHidden());
    EXPECT_EQ(f->Daten().anzahl, 39);
    EXPECT_EQ(f->Daten().werte[0], 3500);
    // Opening registers the window in the settings store and adds its title to the menu recorder.
    EXPECT_TRUE(einstellungen.IstOffen(u"AusgabenGraph"_s));
    EXPECT_TRUE(menue.eintraege.contains(u"Costs"_s));

    // Open again while outdated: brought forward, nothing computed.
    f->Ersatzteile()->setChecked(true);
    EXPECT_TRUE(Veraltet(f));
    EXPECT_EQ(Oeffne(Art::Ausgaben), f);
    EXPECT_TRUE(Veraltet(f));
    EXPECT_EQ(f->Daten().anzahl, 39);

    // The refresh after a saved model reaches only live charts.
    Graphiken::Zugang(Art::Einnahmen).aktualisiere();
    EXPECT_EQ(Graphiken::Offen(Art::Einnahmen), nullptr);
    Graphiken::Zugang(Art::Ausgaben).aktualisiere();
    EXPECT_TRUE(Aktuell(f));
    EXPECT_EQ(f->Daten().anzahl, 44); // the spare part of price 0 in period 5
}

TEST_P(GraphikFensterTest, FilterChangesMarkTheChartOutdatedAndKeysFollowTheState)
{
    Graphiken *f = Oeffne(Art::Ausgaben);
    ASSERT_NE(f, nullptr);
    // Each case moves one filter away from its computed value and back.
    struct Fall {
        const char *was;
        std::function<void(bool)> aendere; // true: away from the computed state, false: back
    };
    const Fall faelle[] = {
        {"maker", [f](bool weg) { f->Hersteller()->setCurrentIndex(weg ? Zeile(f->Hersteller(), u"h2") : 0); }},
        {"view", [f](bool weg) { f->Ansicht()->setCurrentIndex(weg ? 1 : 0); }},
        {"spare parts", [f](bool weg) { f->Ersatzteile()->setChecked(weg); }},
        {"category", [f](bool weg) { f->Kategorie(1)->setCurrentIndex(weg ? Zeile(f->Kategorie(1), u"k1") : 0); }},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        fall.aendere(true);
        EXPECT_TRUE(Veraltet(f));
        Taste(f, Qt::Key_Escape); // Close is off while outdated
        EXPECT_TRUE(f->isVisible());
        fall.aendere(false);
        // Going back to the computed selection makes the chart up to date again, so the state
        // follows a comparison with the computed filters, not a flag set on any change.
        EXPECT_TRUE(Aktuell(f));
    }
    // Return updates an outdated chart with the filters as they stand.
    f->Hersteller()->setCurrentIndex(Zeile(f->Hersteller(), u"h2")); // only C and D, nothing bought in the chart
    Taste(f, Qt::Key_Return);
    EXPECT_TRUE(Aktuell(f));
    EXPECT_EQ(Balken(f), std::vector<qint64>{0});
    // Up to date, Escape closes (Return does the same).
    Taste(f, Qt::Key_Escape);
    // The window goes through a deferred delete, so those events are run before checking that it
    // is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Graphiken::Offen(Art::Ausgaben), nullptr);
}

TEST_P(GraphikFensterTest, KeysAndRefreshesDuringAComputationWaitForItsEnd)
{
    // 600 extra models make the computation long enough for the timer below to fire during it.
    for (int i = 0; i < 600; ++i)
        db().execute(u"insert into Modelle (ID, Anzahl, KaufPreis, KaufDatum) values (?, 1, 1, ?)"_s,
                     {u"X%1"_s.arg(i), QDateTime(QDate::currentDate(), QTime(0, 0))});
    // Committed before opening so the chart's query sees the new rows.
    db().commit();
    Graphiken *f = Oeffne(Art::KaufPreis);
    ASSERT_NE(f, nullptr);
    bool gesehen = false;
    // The single-shot timer runs while the window is computing, checks the busy state and then
    // sends Escape, a close and another refresh to show that none of them cuts the running
    // computation short.
    QTimer::singleShot(0, f, [&] {
        gesehen = true;
        EXPECT_TRUE(f->Rechnet());
        EXPECT_TRUE(f->InArbeit()->isVisible());
        EXPECT_FALSE(f->Aktualisieren()->isEnabled());
        EXPECT_TRUE(f->Schliessen()->isEnabled());
        Taste(f, Qt::Key_Escape);
        f->close();
        f->Aktualisiere();
    });
    QThread::msleep(60); // the next yield of the computation lets the timer run
    // This refresh starts the computation in which the timer fires; the close takes effect only
    // after it and the refresh asked for meanwhile have ended.
    f->Aktualisiere();
    // gesehen proves that the checks inside the timer ran at all.
    EXPECT_TRUE(gesehen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closed only once the computation (and the one asked for meanwhile) ended.
    EXPECT_EQ(Graphiken::Offen(Art::KaufPreis), nullptr);
}

TEST_P(GraphikFensterTest, FiltersComeFromTheCollectionAndCascade)
{
    Graphiken *f = Oeffne(Art::AktWert);
    ASSERT_NE(f, nullptr);
    // The current-value chart has no dealer or spare-parts filter, so those accessors give null;
    // the maker list starts with an empty row.
    EXPECT_EQ(f->Haendler(), nullptr);
    EXPECT_EQ(f->Ersatzteile(), nullptr);
    EXPECT_EQ(f->Hersteller()->itemText(0), QString());
    EXPECT_EQ(f->Hersteller()->itemText(Zeile(f->Hersteller(), u"h1")), u"Alpha"_s);
    EXPECT_GT(Zeile(f->Kategorie(1), u"k1"), 0);
    // A category level stays disabled until the level above it has a selection.
    EXPECT_FALSE(f->Kategorie(2)->isEnabled());
    f->Kategorie(1)->setCurrentIndex(Zeile(f->Kategorie(1), u"k1"));
    // Selecting k1 fills level 2 with three rows.
    EXPECT_EQ(f->Kategorie(2)->count(), 3);
    EXPECT_EQ(f->Kategorie(2)->itemText(1), u"Tender"_s);
    EXPECT_TRUE(f->Kategorie(2)->isEnabled());
    EXPECT_FALSE(f->Kategorie(3)->isEnabled());
    f->Aktualisieren()->click();
    // Only A is of Dampf: 2 x 1000 from period 10 on.
    EXPECT_EQ(f->Daten().anzahl, 39);
    EXPECT_EQ(f->Daten().werte[0], 2000);
    f->Kategorie(1)->setCurrentIndex(0);
    EXPECT_FALSE(f->Kategorie(2)->isEnabled());
}

TEST_P(GraphikFensterTest, SettingsAreStoredAtCloseAndRestoredAtOpen)
{
    Graphiken *f = Oeffne(Art::Ausgaben);
    ASSERT_NE(f, nullptr);
    const int alpha = Zeile(f->Hersteller(), u"h1"), dampf = Zeile(f->Kategorie(1), u"k1");
    // Several filters change without a refresh, so the window is outdated when it is closed.
    f->Ansicht()->setCurrentIndex(1);
    f->Hersteller()->setCurrentIndex(alpha);
    f->Kategorie(1)->setCurrentIndex(dampf);
    f->Kategorie(2)->setCurrentIndex(2);
    f->Ersatzteile()->setChecked(true);
    f->close(); // outdated: the selections as shown are stored
    // Running deferred deletes finishes the close, after which the store no longer marks the
    // window open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(einstellungen.IstOffen(u"AusgabenGraph"_s));
    QString wert;
    // Pairs of stored index and expected number, e.g. index 2 holds the maker row alpha and index
    // 4 the category row dampf.
    const std::pair<int, int> gespeichert[] = {{1, 1}, {2, alpha}, {3, 0}, {4, dampf}, {5, 2},
                                               {6, 0},  {9, 1},     {10, 0}, {11, 0}};
    for (const auto &[index, zahl] : gespeichert) {
        ASSERT_TRUE(einstellungen.GetFensterWert(u"AusgabenGraph"_s, index, wert)) << index;
        EXPECT_EQ(wert, QString::number(zahl)) << index;
    }
    // A place row the list no longer has falls back to the empty row.
    einstellungen.SetFensterWert(u"AusgabenGraph"_s, 3, u"999"_s);

    f = Oeffne(Art::Ausgaben);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Ansicht()->currentIndex(), 1);
    EXPECT_EQ(f->Hersteller()->currentIndex(), alpha);
    EXPECT_EQ(f->Ort()->currentIndex(), 0);
    EXPECT_EQ(f->Kategorie(2)->currentIndex(), 2);
    EXPECT_TRUE(f->Ersatzteile()->isChecked());
    // Reopening computes with the restored filters, so the chart is up to date and view row 1
    // gives jaehrlich data.
    EXPECT_TRUE(Aktuell(f));
    EXPECT_TRUE(f->Daten().jaehrlich);
}

TEST_P(GraphikFensterTest, LayoutAtItsLimits)
{
    // Each chart kind is opened, checked for clipped text, shrunk to a fixed size and closed
    // before the next kind.
    for (const GraphikTyp &typ : Typen()) {
        SCOPED_TRACE(typ.schluessel);
        Graphiken *f = Oeffne(typ.art);
        ASSERT_NE(f, nullptr);
        PruefeKeinTextAbgeschnitten(f);
        // rahmen is the height taken outside the central widget, so the resize gives the central
        // area exactly 295 pixels.
        const int rahmen = f->height() - f->centralWidget()->height();
        f->resize(852, 295 + rahmen);
        // Charts with the costs filters give the drawing area 30 pixels less height, 160 instead
        // of 190, and their vertical scroll range grows by the same 30, from 110 to 140.
        EXPECT_EQ(f->Anzeige()->size(), QSize(837, typ.ausgabenFilter ? 160 : 190));
        EXPECT_EQ(f->ScrollVert()->maximum(), typ.ausgabenFilter ? 140 : 110);
        // At this small size the buttons must not overlap the progress indicator or the last
        // category box.
        EXPECT_FALSE(f->Aktualisieren()->geometry().intersects(f->InArbeit()->geometry()));
        EXPECT_FALSE(f->Schliessen()->geometry().intersects(f->Kategorie(5)->geometry()));
        f->close();
    }
}

TEST_P(GraphikFensterTest, FortyEightBarsScrollSidewaysAndCapTheWidth)
{
    Graphiken *f = Oeffne(Art::KaufPreis); // D, bought before the chart, fills all 48 periods
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Daten().anzahl, 48);
    // 48 bars draw 2475 pixels wide; the view shows 885 of them, so the horizontal range is 2475 -
    // 885 = 1590.
    EXPECT_EQ(f->GraphikBreite(), 2475);
    EXPECT_EQ(f->Anzeige()->width(), 885);
    EXPECT_EQ(f->ScrollHori()->maximum(), 1590);
    EXPECT_EQ(f->ScrollVert()->maximum(), 20);
    // The window may grow no wider than the chart plus 15, 2490 here.
    EXPECT_EQ(f->maximumWidth(), 2490);
    SpeichereBildschirmfoto(f, u"KaufPreisGraph"_s);
    // Only when MQ_SCREENSHOT_DIR is set is the rendered picture also saved there.
    if (const QString ordner = qEnvironmentVariable("MQ_SCREENSHOT_DIR"); !ordner.isEmpty())
        f->Bild().save(ordner + u"/KaufPreisGraph-Bild.png"_s);
    // Scrolling alone, even to the far end, keeps the chart up to date.
    f->ScrollHori()->setValue(1590);
    EXPECT_TRUE(f->Hinweis()->isHidden());
    f->Ansicht()->setCurrentIndex(1);
    f->ScrollHori()->setValue(50);
    // A changed view makes the chart outdated, and a later scroll repaints without hiding the
    // note.
    EXPECT_FALSE(f->Hinweis()->isHidden()); // redrawn, still outdated
}

TEST_P(GraphikFensterTest, AFailedSelectLeavesTheChartOutdated)
{
    Graphiken *f = Oeffne(Art::Einnahmen);
    ASSERT_NE(f, nullptr);
    const auto vorher = Balken(f);
    // Renaming the table makes the chart's query fail while the database stays open.
    ASSERT_TRUE(db().execute(u"alter table Modelle rename to ModelleAlt"_s));
    db().commit();
    f->Aktualisiere();
    EXPECT_TRUE(Veraltet(f));
    // The failed refresh keeps the previous bars and leaves the chart outdated.
    EXPECT_EQ(Balken(f), vorher);
}

TEST_P(GraphikFensterTest, PdfHoldsOnePageWithOnePicture)
{
    Graphiken *f = Oeffne(Art::AktWert);
    ASSERT_NE(f, nullptr);
    // The save dialog answers with this path, and AntwortePdf queues OK with default choices for
    // the PDF settings dialog.
    dialoge.datei = PdfPfad(u"Chart.pdf"_s);
    AntwortePdf({});
    ASSERT_TRUE(f->MenueBefehl(u"ExportierenPDF"_s, 0));
    const auto info = PdfLesen::Info(dialoge.datei);
    EXPECT_EQ(info.value(u"Pages"_s), u"1"_s);
    EXPECT_EQ(info.value(u"Title"_s), u"Price"_s);
    EXPECT_EQ(info.value(u"Creator"_s), GlobaleDaten::ProgName());
    QProcess bilder;
    bilder.start(u"pdfimages"_s, {u"-list"_s, dialoge.datei});
    // Without an argument waitForFinished waits up to 30 seconds.
    bilder.waitForFinished();
    const QStringList zeilen = QString::fromUtf8(bilder.readAllStandardOutput()).trimmed().split(u'\n');
    EXPECT_EQ(zeilen.size(), 3); // two heading lines and one picture
    // The written file is handed once to the file opener, which the fixture records.
    EXPECT_EQ(geoeffnet, QStringList{dialoge.datei});
}

TEST_P(GraphikFensterTest, PrinterPageScaleFitsTheChart)
{
    // The chart width is fitted to the page, e.g. 540 / 2475 = 0.218 for the 48-bar chart; the
    // 125-wide chart gets 2.0, less than 540 / 125 = 4.32, and a page too short gives zero or
    // less.
    EXPECT_DOUBLE_EQ(Graphiken::DruckSkala(540, 720, 12, 2475, 10), 540.0 / 2475);
    EXPECT_DOUBLE_EQ(Graphiken::DruckSkala(540, 720, 12, 125, 10), 2.0);
    EXPECT_LE(Graphiken::DruckSkala(540, 100, 12, 125, 10), 0.0); // a short page draws no chart

    Graphiken *f = Oeffne(Art::KaufPreis);
    ASSERT_NE(f, nullptr);
    // A PDF-format QPrinter with a 540 x 720 point page and no margins writes to a file, so the
    // printed page can be read back.
    QPrinter drucker;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(PdfPfad(u"Drucker.pdf"_s));
    drucker.setPageLayout(QPageLayout(QPageSize(QSizeF(540, 720), QPageSize::Point), QPageLayout::Portrait,
                                      QMarginsF()));
    // The page returns the scale it drew at, the width-fitting one here.
    EXPECT_DOUBLE_EQ(f->DruckeSeite(drucker), 540.0 / 2475);
    EXPECT_EQ(PdfLesen::Seiten(PdfPfad(u"Drucker.pdf"_s)), 1);
    EXPECT_TRUE(PdfLesen::Text(PdfPfad(u"Drucker.pdf"_s)).contains(u"Purchase Price"_s));

    // File > Print through the print dialog into a file.
    dialoge.druckDatei = PdfPfad(u"Menue.pdf"_s);
    ASSERT_TRUE(f->MenueBefehl(u"AblageDrucken"_s, 0));
    EXPECT_EQ(dialoge.druckDialoge, 1);
    EXPECT_EQ(PdfLesen::Seiten(dialoge.druckDatei), 1);
}

// The lowest pixel row in that colour; -1 when there is none.
static int UntersteZeile(const QImage &bild, QRgb farbe)
{
    // Scans from the bottom row upward and returns at the first match, so a row is read only until
    // the colour is found.
    for (int y = bild.height() - 1; y >= 0; --y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) == farbe)
                return y;
    return -1;
}

TEST_P(GraphikFensterTest, SpoolerPageLowersTheChartByTwoLinesAtItsScale)
{
    // A wide chart at 600 dpi (scale near 2) and a narrow one at 300 dpi,
    // whose drop would push it past the footer at the plain height scale.
    const struct {
        Art art;
        int faktor;
    } faelle[] = {{Art::KaufPreis, 8}, {Art::AktWert, 4}};
    for (const auto &fall : faelle) {
        Graphiken *f = Oeffne(fall.art);
        ASSERT_NE(f, nullptr);
        SCOPED_TRACE(f->windowTitle().toStdString());
        // The bar fill colour as an RGB value, compared with pixels in both images.
        const QRgb fuellung = f->ZeichenFarbe().rgb();
        const int boden1 = UntersteZeile(f->Bild(), fuellung); // the bars' foot at scale 1
        ASSERT_GT(boden1, 0);
        // A page image in pixels: 595 x 842 multiplied by faktor, e.g. 4760 x 6736 for faktor 8,
        // with the third argument scaled the same way.
        QImage seite = Drucken::NeuesSeitenBild(595 * fall.faktor, 842 * fall.faktor, 75 * fall.faktor);
        // The returned scale maps chart units to page pixels; zero or less means nothing was drawn
        // and ends this case.
        const double skala = f->ZeichneSpoolerSeite(seite, fall.faktor);
        ASSERT_GT(skala, 0);
        // Measures the printer font's line height at the page's factor, the unit the chart is
        // lowered by; End finishes painting before the page is scanned.
        PageGraphics mass(&seite);
        mass.SetTextFont(GlobaleDaten::VorEin->GetSchriftArtDrucker());
        mass.SetTextSize(GlobaleDaten::VorEin->GetSchriftGroesseDrucker() * fall.faktor);
        const int t = mass.TextHeight();
        mass.End();
        const int boden = UntersteZeile(seite, fuellung);
        // The expected foot is the foot at scale 1 lowered by two lines and then scaled, e.g. foot
        // 280, t 100 and scale 2 give 960, with a tolerance of scale + 3 = 5 pixels.
        EXPECT_NEAR(boden, (boden1 + 2 * t) * skala, skala + 3) << "two text lines of chart units lower";
        // The lowered chart, Hoehe plus two lines at the scale, must end within the page height
        // less eight lines, the room left for the footer.
        EXPECT_LE((Graphik::Hoehe + 2 * t) * skala, seite.height() - 8 * t + 1) << "the chart ends above the footer";
    }
}

TEST_P(GraphikFensterTest, PictureExportWritesTheChartAtScaleOne)
{
    Graphiken *f = Oeffne(Art::Einnahmen);
    ASSERT_NE(f, nullptr);
    f->Hersteller()->setCurrentIndex(Zeile(f->Hersteller(), u"h2")); // sold nothing: the current period alone
    f->Aktualisiere();
    ASSERT_EQ(f->Daten().anzahl, 1);
    // One bar gives a 125 x 300 picture, and each file written below has that size.
    EXPECT_EQ(f->Bild().size(), QSize(125, 300));
    // The suffix picks the format, .jpg for JPEG and .bmp for BMP, checked by reading the file
    // back.
    const std::pair<const char16_t *, QByteArray> faelle[] = {{u"Bild.jpg", "jpeg"}, {u"Bild.bmp", "bmp"}};
    for (const auto &[name, format] : faelle) {
        dialoge.datei = m_ordner.filePath(QString::fromUtf16(name));
        ASSERT_TRUE(f->MenueBefehl(u"ExportierenDatei"_s, 0));
        QImageReader leser(dialoge.datei);
        EXPECT_EQ(leser.format(), format);
        EXPECT_EQ(leser.size(), QSize(125, 300));
    }
    // A path inside a folder that does not exist makes the write fail, which gives exactly one
    // message naming the path.
    dialoge.datei = m_ordner.filePath(u"fehlt/Bild.jpg"_s);
    f->MenueBefehl(u"ExportierenDatei"_s, 0);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_TRUE(dialoge.meldungen[0].contains(dialoge.datei));
}

// One instance, on a local SQLite collection.
INSTANTIATE_TEST_SUITE_P(Sqlite, GraphikFensterTest, ::testing::Values(int(DbKind::Local)), OffeneSammlung::Name);
