// Fact sheets on both kinds: the page-break boundary, captions and the value
// column, the kinds of model fields, the layout of the dependent sections,
// picture sizes, note sizes on the three targets, and a deleted model.
#include "DruckHilfen.h"

#include "core/GlobaleDaten.h"
#include "db/BildSpeicher.h"
#include "db/DBInterface.h"
#include "db/Voreinstellungen.h"
#include "reports/PageGraphics.h"
#include "reports/DruckPDF.h"
#include "reports/PdfDocument.h"
#include "reports/Steckbrief.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// Midnight of the given day, the form the date columns are stored in here.
QDateTime Tag(int j, int m, int t)
{
    return QDateTime(QDate(j, m, t), QTime(0, 0));
}

// Fixture for the fact sheet tests, built on DruckTest. Its helpers write rows straight into the
// collection and commit each time, so the printing code reads them through the same database. They
// then choose which catalogue fields appear and print either one model or a list of models to a
// PDF file.
class SteckbriefTest : public DruckTest
{
protected:
    // Builds one record from the column and value pairs and inserts it. A failed insert stops the
    // test and reports the database error. The commit is what makes the row visible to the
    // printing code.
    void Fuege(const QString &tabelle, const QList<QPair<QString, QVariant>> &spalten)
    {
        DatabaseRecord zeile;
        for (const auto &[name, wert] : spalten)
            zeile.setColumn(name, wert);
        ASSERT_TRUE(db().insertRecord(tabelle, zeile)) << db().errorMessage().toStdString();
        db().commit();
    }
    // Only these catalogue fields are on the fact sheet.
    void Waehle(const QStringList &schluessel)
    {
        // First clears the flag on every catalogue row and then sets it only for the given
        // FeldDeutsch keys. Each call therefore replaces the previous selection instead of adding
        // to it.
        ASSERT_TRUE(db().execute(u"update ListenAusgabe set Steckbrief = ?"_s, {false}));
        for (const QString &s : schluessel)
            ASSERT_TRUE(db().execute(u"update ListenAusgabe set Steckbrief = ? where FeldDeutsch = ?"_s, {true, s}));
        db().commit();
    }
    void SpeichereBild(const QString &tabelle, const QString &id, const QString &gruppe, const QImage &bild)
    {
        // Finds the row by its ID, stores the picture in the named picture group of that row, and
        // commits. A missing row fails the test before anything is stored.
        auto zeile = db().select(u"select * from %1 where ID = ?"_s.arg(tabelle), {id});
        ASSERT_TRUE(zeile && !zeile->eof());
        ASSERT_TRUE(Hilfsroutinen::BildSpeichern(*zeile, gruppe, bild, QString()));
        db().commit();
    }
    // The fact sheet of the models as a PDF in 10 point Helvetica, margins 20 and 50.
    QString PdfVon(const QStringList &ids)
    {
        // Switches printing to PDF and points the file answer at a fresh path. The old file is
        // removed first, so a file left over from an earlier print cannot satisfy the checks.
        GlobaleDaten::VorEin->SetDruckenPDF(true);
        dialoge.datei = PdfPfad(u"Steckbrief.pdf"_s);
        QFile::remove(dialoge.datei);
        AntwortePdf({});
        // A single ID uses the print-by-ID entry point. Several IDs go through a filled list view,
        // which is the other entry point.
        if (ids.size() == 1) {
            Steckbrief::DruckeSteckbrief(ids.first());
        } else {
            ListeMitIds(ids);
        }
        return dialoge.datei;
    }
    void ListeMitIds(const QStringList &ids)
    {
        // Builds a table view with one row per ID; each row shows the ID in its Class column and
        // carries the ID as its key. Printing then runs over the list with nothing selected.
        QTableView *liste = Liste(int(ids.size()), {u"Class"_s});
        std::vector<ListenZeile> zeilen;
        for (const QString &id : ids)
            zeilen.push_back({{id}, id});
        m_modell.SetzeZeilen(std::move(zeilen));
        Steckbrief::DruckeSteckbrief(liste);
    }
};

// Runs every test once against each database kind, local and PostgreSQL, and names the runs by
// kind.
INSTANTIATE_TEST_SUITE_P(Arten, SteckbriefTest,
                         ::testing::Values(int(DbKind::Local), int(DbKind::PostgreSql)), OffeneSammlung::Name);

// A run over a measuring page, as the PDF target has it.
struct PdfLauf : PdfSeite {
    // The 50 and the 20 come back in the expected values below. The 50 is the left edge of the
    // value column formula, and the 20 is the margin subtracted from the page width (595) and the
    // page height (842).
    Steckbrief::SteckbriefLauf lauf{ausgabe, 50, 20, 1, u"Helvetica"_s};
};

TEST_P(SteckbriefTest, PageBreakBeginsAtTheBoundary)
{
    // Worked case {12, 12, 0}: ZeilPos = 842 - 36 - 20 - 12 + 12 - 0 = 786. Then 786 + 0 reaches
    // 842 - 36 - 20 = 786, so a new page begins. With abstand 1 the position is one point short
    // and no page is added. For {10, 40, -5}: ZeilPos = 767, and 767 + 30 = 797 lies past the
    // boundary of 792.
    const struct {
        int a, b, abstand; // ZeilPos = boundary - abstand
        bool neu;
    } faelle[] = {{12, 12, 0, true}, {12, 12, 1, false}, {12, 24, 0, true}, {12, 24, 1, false}, {10, 40, -5, true}};
    for (const auto &fall : faelle) {
        PdfLauf p;
        // New when ZeilPos + b - a reaches H - 3a - margin.
        p.lauf.ZeilPos = 842 - 3 * fall.a - 20 - fall.b + fall.a - fall.abstand;
        EXPECT_EQ(p.lauf.Seitenvorschub(fall.a, fall.b), fall.neu) << fall.a << ' ' << fall.b << ' ' << fall.abstand;
        // A break must move to page 2, add exactly one page to the PDF, and restart ZeilPos at
        // three times the first height.
        EXPECT_EQ(p.lauf.AktSeite, fall.neu ? 2 : 1);
        EXPECT_EQ(p.pdf.PageCount(), fall.neu ? 2 : 1);
        if (fall.neu) {
            EXPECT_EQ(p.lauf.ZeilPos, 3 * fall.a);
        }
    }
    // An empty line that does not fit starts the next page at 3 unit heights.
    PdfLauf p;
    const int h = p.g.TextHeight();
    // Puts ZeilPos exactly on the boundary for a = b = h, so the line feed must open a new page
    // rather than write into the bottom margin.
    p.lauf.ZeilPos = 842 - 3 * h - 20;
    p.lauf.DruckeZeilenVorschub();
    EXPECT_EQ(p.lauf.ZeilPos, 3 * h);
}

TEST_P(SteckbriefTest, CaptionsDropAreaSuffixesAndSetTheValueColumn)
{
    const struct {
        const char16_t *titel, *erwartet;
    } faelle[] = {
        {u"Item (Spare part)", u"Item"},
        {u"Wagen Nr. (Zugbildung)", u"Wagen Nr."},
        {u"Text (Modell)", u"Text (Modell)"},
        {u"A (History) B (History)", u"A B (History)"},
        {u"Home (Asset History)", u"Home"},
    };
    for (const auto &fall : faelle) {
        QString titel = QString::fromUtf16(fall.titel);
        // The cases show that a known area suffix is removed wherever it stands, and only its
        // first occurrence: "A (History) B (History)" keeps its second suffix. An area the code
        // does not know, such as (Modell), is left in place.
        Steckbrief::EntferneBereich(titel);
        EXPECT_EQ(titel, QString::fromUtf16(fall.erwartet));
    }

    // Renames category 2 and applies the preferences, so the caption must come from the user's
    // name. The fixture's own formats are restored at the end of the test.
    GlobaleDaten::VorEin->SetKategorienName(2, u"Railway company"_s);
    SetzeFormatEinstellungen(GlobaleDaten::VorEin.get()); // the user's category names
    Waehle({u"Kategorie 2"_s, u"Baureihe"_s, u"Wagen Nr. (Zugbildung)"_s, u"Art (Ersatzteil)"_s});
    PdfLauf p;
    // Sorts the chosen fields into their areas. namen keeps the catalogue keys and ausgabe the
    // printed captions; for example "Art (Ersatzteil)" is printed as "Item" once its suffix is
    // gone. An area with no chosen field, here History, stays empty.
    p.lauf.ErstelleFeldNamen();
    EXPECT_EQ(p.lauf.namen[Steckbrief::Modell], (QStringList{u"Kategorie 2"_s, u"Baureihe"_s}));
    EXPECT_EQ(p.lauf.ausgabe[Steckbrief::Modell], (QStringList{u"Railway company"_s, u"Class"_s}));
    EXPECT_EQ(p.lauf.namen[Steckbrief::Zugbildung], (QStringList{u"Wagen Nr. (Zugbildung)"_s}));
    EXPECT_EQ(p.lauf.ausgabe[Steckbrief::Zugbildung], (QStringList{u"Number"_s}));
    EXPECT_EQ(p.lauf.ausgabe[Steckbrief::Ersatzteil], (QStringList{u"Item"_s}));
    EXPECT_TRUE(p.lauf.namen[Steckbrief::Historie].isEmpty());
    // Right of the widest caption, as the PDF measures it, plus a tenth.
    const double breit = p.pdf.GetStringWidth(u"Railway company: "_s);
    // The widest caption is "Railway company: " as measured by the PDF. The value column starts at
    // 50 + 1.1 × that width + 1, within one point, and it runs to the right margin at 595 - 20.
    EXPECT_NEAR(p.lauf.WertSpalteStart, 50 + 1.1 * breit + 1, 1);
    EXPECT_EQ(p.lauf.WertSpalteBreite, 595 - 20 - p.lauf.WertSpalteStart);
    // Measuring the captions must leave bold switched off for the text that follows.
    EXPECT_FALSE(p.g.Bold());

    // The title flag belongs to index 0 of an area, only with the preference.
    EXPECT_FALSE(p.lauf.IsTitelFeld(0));
    // Only index 0 of an area becomes a title, and only while this preference is on.
    GlobaleDaten::VorEin->SetSteckbriefTitel(true);
    EXPECT_TRUE(p.lauf.IsTitelFeld(0));
    EXPECT_FALSE(p.lauf.IsTitelFeld(1));
    SetzeFormatEinstellungen(&formate);
}

TEST_P(SteckbriefTest, ModelFieldsPrintByTheirKind)
{
    // The model's Tender column holds the key T1. The sheet must print that default value's Wert,
    // "2'2'T34", instead of the key.
    Fuege(u"Vorgabewerte"_s, {{u"ID"_s, u"T1"_s}, {u"Art"_s, u"Tender"_s}, {u"Wert"_s, u"2'2'T34"_s}});
    // The values target the edge cases in the table below. A zero price or length prints no line.
    // A sales price of 250000 prints as 2,500.00. Years 10000 and 1715 print nothing, while 1980
    // prints. A date prints as day.month.year, and a true switch prints X.
    Fuege(u"Modelle"_s, {{u"ID"_s, u"M1"_s}, {u"Baureihe"_s, u"BR 01"_s}, {u"Tender"_s, u"T1"_s},
                         {u"Bauart"_s, u"Schnellzuglok"_s}, {u"Anzahl"_s, 1234}, {u"KaufPreis"_s, 0},
                         {u"VerkaufsPreis"_s, 250000}, {u"Laenge"_s, 0.0}, {u"Gewicht"_s, 1.5},
                         {u"Baujahr"_s, 10000}, {u"LetztBaujahr"_s, 1980}, {u"Abnahme"_s, Tag(2020, 3, 4)},
                         {u"Verkaufsdatum"_s, Tag(1715, 1, 1)}, {u"Sound"_s, false}, {u"Gesupert"_s, true}});
    Waehle({u"Baureihe"_s, u"Tender"_s, u"Bauart"_s, u"Anzahl"_s, u"Kaufpreis"_s, u"Verkaufspreis"_s, u"Länge"_s,
            u"Gewicht"_s, u"Baujahr"_s, u"Letztes Baujahr"_s, u"Abnahme"_s, u"Kaufdatum"_s, u"Verkaufsdatum"_s,
            u"Sound"_s, u"Gesupert"_s});
    const QString text = PdfLesen::Text(PdfVon({u"M1"_s}));
    const struct {
        const char *caption;
        const char *wert; // nullptr: no line
    } faelle[] = {
        {"Class", "BR 01"},        {"Tender", "2'2'T34"},   {"Type", "Schnellzuglok"},
        {"Number", "1234"},        {"Purchase Price", nullptr}, {"Sales Price", "2,500.00"},
        {"Length", nullptr},       {"Weight", "1.5"},       {"Year", nullptr},
        {"Last Year", "1980"},     {"Acceptance", "04.03.2020"}, {"Purchase Date", nullptr},
        {"Sales Date", nullptr},   {"Optimized", "X"},
    };
    for (const auto &fall : faelle) {
        // Matches a whole line that begins with the caption and a colon. Group 3 is the value
        // after it, and it stays empty when the value is blank.
        const QRegularExpression zeile(u"(^|\\n)\\s*%1:(\\s+(\\S.*))?\\n"_s.arg(QRegularExpression::escape(
                                           QString::fromLatin1(fall.caption))));
        const auto treffer = zeile.match(text);
        if (!fall.wert) {
            EXPECT_FALSE(treffer.hasMatch()) << fall.caption;
            continue;
        }
        ASSERT_TRUE(treffer.hasMatch()) << fall.caption << "\n" << text.toStdString();
        EXPECT_EQ(treffer.captured(3).trimmed(), QString::fromLatin1(fall.wert)) << fall.caption;
    }
    // A switch that is off still prints its caption.
    EXPECT_TRUE(text.contains(QRegularExpression(u"Sound:\\s*\\n"_s))) << text.toStdString();
}

TEST_P(SteckbriefTest, SectionsLayOutEntriesAndTheirSpareParts)
{
    Fuege(u"Modelle"_s, {{u"ID"_s, u"M1"_s}, {u"Baureihe"_s, u"BR 01"_s}});
    Fuege(u"Modelle"_s, {{u"ID"_s, u"M2"_s}, {u"Baureihe"_s, u"BR 02"_s}});
    Fuege(u"Historie"_s, {{u"ID"_s, u"H1"_s}, {u"ModellID"_s, u"M1"_s}, {u"Titel"_s, u"First"_s}});
    Fuege(u"Historie"_s, {{u"ID"_s, u"H2"_s}, {u"ModellID"_s, u"M1"_s}, {u"Titel"_s, u"Second"_s}});
    Fuege(u"ErsatzTeile"_s, {{u"ID"_s, u"E1"_s}, {u"HistorieID"_s, u"H1"_s}, {u"ArtikelNummer"_s, u"PartOne"_s}});
    Fuege(u"ErsatzTeile"_s, {{u"ID"_s, u"E2"_s}, {u"HistorieID"_s, u"H1"_s}, {u"ArtikelNummer"_s, u"PartTwo"_s}});
    Fuege(u"Zugbildung"_s, {{u"ID"_s, u"Z1"_s}, {u"ModellID"_s, u"M1"_s}, {u"WagenNr"_s, u"Wagon7"_s}});
    Waehle({u"Baureihe"_s, u"Titel (Historie)"_s, u"Artikelnummer (Ersatzteil)"_s, u"Wagen Nr. (Zugbildung)"_s});
    const QList<PdfWort> woerter = PdfLesen::Woerter(PdfVon({u"M1"_s}));
    // Position of the first word with that text. A missing word records a failure and yields 0, so
    // the checks that follow fail rather than crash.
    auto y = [&](const QString &wort) {
        for (const PdfWort &w : woerter)
            if (w.text == wort)
                return w.yMax;
        ADD_FAILURE() << "missing " << wort.toStdString();
        return 0.0;
    };
    // One line pitch, taken from the two spare parts printed one after the other. yMax grows down
    // the page, as every comparison below assumes.
    const double zeile = y(u"PartTwo"_s) - y(u"PartOne"_s);
    EXPECT_GT(zeile, 8);
    EXPECT_NEAR(y(u"PartOne"_s) - y(u"First"_s), 1.5 * zeile, 1.5);  // half a line before the spare parts
    EXPECT_NEAR(y(u"Second"_s) - y(u"PartTwo"_s), 2 * zeile, 1.5);   // one empty line between entries
    // Each heading must lie between the last line before its section and the section's first
    // entry.
    EXPECT_GT(y(u"History:"_s), y(u"01"_s));
    EXPECT_LT(y(u"History:"_s), y(u"First"_s));
    EXPECT_GT(y(u"Marshaling:"_s), y(u"Second"_s));
    EXPECT_LT(y(u"Marshaling:"_s), y(u"Wagon7"_s));

    // A model without dependent rows has no section headings.
    const QString ohne = PdfLesen::Text(PdfVon({u"M2"_s}));
    EXPECT_TRUE(ohne.contains(u"BR 02"_s));
    EXPECT_FALSE(ohne.contains(u"History:"_s));
    EXPECT_FALSE(ohne.contains(u"Marshaling:"_s));
}

// Dependent rows are read for many models at once: across such blocks each
// model keeps its own rows, and a model without any gets no other's.
TEST_P(SteckbriefTest, DependentRowsStayWithTheirModelInALongRun)
{
    QStringList ids;
    // Every third model (i = 3, 6, …) gets no dependent rows at all, so a row leaking from a
    // neighbour would show up as a count of 1 where 0 is expected.
    for (int i = 1; i <= 53; ++i) {
        // Pads to three digits, so searching for "Bau001" cannot also hit "Bau010" the way an
        // unpadded "Bau1" would.
        const QString n = u"%1"_s.arg(i, 3, 10, QChar(u'0'));
        ids.append(u"M"_s + n);
        Fuege(u"Modelle"_s, {{u"ID"_s, ids.last()}, {u"Baureihe"_s, QString(u"Bau"_s + n)}});
        if (i % 3 == 0)
            continue;
        Fuege(u"Historie"_s, {{u"ID"_s, QString(u"H"_s + n)}, {u"ModellID"_s, ids.last()},
                              {u"Titel"_s, QString(u"Eintrag"_s + n)}});
        Fuege(u"ErsatzTeile"_s, {{u"ID"_s, QString(u"E"_s + n)}, {u"HistorieID"_s, QString(u"H"_s + n)},
                                 {u"ArtikelNummer"_s, QString(u"Teil"_s + n)}});
        Fuege(u"Zugbildung"_s, {{u"ID"_s, QString(u"Z"_s + n)}, {u"ModellID"_s, ids.last()},
                                {u"WagenNr"_s, QString(u"Wagen"_s + n)}});
    }
    Waehle({u"Baureihe"_s, u"Titel (Historie)"_s, u"Artikelnummer (Ersatzteil)"_s, u"Wagen Nr. (Zugbildung)"_s});
    const QString text = PdfLesen::Text(PdfVon(ids));
    for (int i = 1; i <= 53; ++i) {
        SCOPED_TRACE(i);
        const QString n = u"%1"_s.arg(i, 3, 10, QChar(u'0'));
        const qsizetype bau = text.indexOf(u"Bau"_s + n);
        // A model's section runs from its class to the next model's class. The last model's
        // section runs to the end of the text.
        const qsizetype naechster = i < 53 ? text.indexOf(u"Bau%1"_s.arg(i + 1, 3, 10, QChar(u'0'))) : text.size();
        ASSERT_GE(bau, 0);
        ASSERT_GT(naechster, bau);
        const QString abschnitt = text.mid(bau, naechster - bau);
        EXPECT_EQ(abschnitt.count(u"Eintrag"_s), i % 3 ? 1 : 0);
        EXPECT_EQ(abschnitt.count(u"Teil"_s), i % 3 ? 1 : 0);
        EXPECT_EQ(abschnitt.count(u"Wagen"_s), i % 3 ? 1 : 0);
        if (i % 3) {
            // Within a section, the history entry must come before the spare part that belongs to
            // it.
            EXPECT_LT(abschnitt.indexOf(u"Eintrag"_s + n), abschnitt.indexOf(u"Teil"_s + n));
        }
    }
}

TEST_P(SteckbriefTest, ModelDeletedSinceTheListWasFilledIsSkipped)
{
    Fuege(u"Modelle"_s, {{u"ID"_s, u"M1"_s}, {u"Baureihe"_s, u"BR 01"_s}});
    Fuege(u"Modelle"_s, {{u"ID"_s, u"M3"_s}, {u"Baureihe"_s, u"BR 03"_s}});
    Waehle({u"Baureihe"_s});
    // M2 was never inserted, so the list names a model the database does not have.
    const QString text = PdfLesen::Text(PdfVon({u"M1"_s, u"M2"_s, u"M3"_s}));
    EXPECT_TRUE(text.contains(u"BR 01"_s));
    EXPECT_TRUE(text.contains(u"BR 03"_s));
    // Exactly two Class captions appear: the missing model prints nothing at all, not even an
    // empty sheet. The file's document title is still set.
    EXPECT_EQ(text.count(u"Class:"_s), 2);
    EXPECT_EQ(PdfLesen::Info(dialoge.datei).value(u"Title"_s), u"Abstract"_s);
}

TEST_P(SteckbriefTest, SelectedRowsOrTheWholeListAsTheUserAnswers)
{
    for (const char *id : {"M1", "M2", "M3"})
        Fuege(u"Modelle"_s, {{u"ID"_s, QString::fromLatin1(id)}, {u"Baureihe"_s, QString(u"BR "_s + QLatin1StringView(id))}});
    Waehle({u"Baureihe"_s});
    GlobaleDaten::VorEin->SetDruckenPDF(true);
    const struct {
        const char *knopf; // the answer to the question, nullptr: no selection, no question
        const char *erwartet;
    } faelle[] = {{"Selected", "BR M1|BR M3"}, {"List", "BR M1|BR M2|BR M3"}, {nullptr, "BR M1|BR M2|BR M3"},
                  {"Cancel", ""}};
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.knopf ? fall.knopf : "none");
        QTableView *liste = Liste(3, {u"Class"_s});
        m_modell.SetzeZeilen({{{u"1"_s}, u"M1"_s}, {{u"2"_s}, u"M2"_s}, {{u"3"_s}, u"M3"_s}});
        // Multi-selection keeps rows 0 and 2 selected together. Without it the second selectRow
        // would replace the first.
        liste->setSelectionMode(QAbstractItemView::MultiSelection);
        if (fall.knopf) {
            liste->selectRow(0);
            liste->selectRow(2);
        }
        dialoge.datei = PdfPfad(u"Auswahl.pdf"_s);
        QFile::remove(dialoge.datei);
        // Answers the question (if one comes), then the PDF settings.
        QTimer antwort;
        QString knopf = fall.knopf ? QString::fromLatin1(fall.knopf) : QString();
        // Every 5 ms the handler looks for a modal dialog. It clicks the button with the expected
        // text, or the button named OK once knopf is empty. Clearing knopf after the first click
        // sends the next dialog to OK.
        QObject::connect(&antwort, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            for (QPushButton *b : modal->findChildren<QPushButton *>())
                if ((!knopf.isEmpty() && b->text() == knopf) || (knopf.isEmpty() && b->objectName() == u"OK"_s)) {
                    knopf.clear();
                    b->click();
                    return;
                }
        });
        // Started before the blocking print call. Its timeouts are then handled inside the event
        // loops of the modal dialogs that call opens.
        antwort.start(5);
        Steckbrief::DruckeSteckbrief(liste);
        const QString text = PdfLesen::Text(dialoge.datei);
        QStringList gedruckt;
        for (const char *id : {"BR M1", "BR M2", "BR M3"})
            if (text.contains(QLatin1StringView(id)))
                gedruckt.append(QString::fromLatin1(id));
        EXPECT_EQ(gedruckt.join(u'|'), QString::fromLatin1(fall.erwartet));
    }
}

TEST_P(SteckbriefTest, OneModelPerPageStartsEachModelOnANewPage)
{
    for (const char *id : {"M1", "M2", "M3"})
        Fuege(u"Modelle"_s, {{u"ID"_s, QString::fromLatin1(id)}, {u"Baureihe"_s, QString(u"BR "_s + QLatin1StringView(id))}});
    Waehle({u"Baureihe"_s});
    GlobaleDaten::VorEin->SetSteckbriefSeite(true);
    const QString pfad = PdfVon({u"M1"_s, u"M2"_s, u"M3"_s});
    // One model per page gives three pages. Each page carries its own model and its own page
    // number.
    ASSERT_EQ(PdfLesen::Seiten(pfad), 3);
    for (int seite = 1; seite <= 3; ++seite) {
        const QString text = PdfLesen::Text(pfad, seite);
        EXPECT_TRUE(text.contains(u"BR M%1"_s.arg(seite)));
        EXPECT_TRUE(text.contains(u"Page:%1"_s.arg(seite)));
    }
    // Without it the models follow one another on one page.
    GlobaleDaten::VorEin->SetSteckbriefSeite(false);
    // Turns off one model per page and turns on SteckbriefTrenn; the three short sheets must then
    // fit on a single page.
    GlobaleDaten::VorEin->SetSteckbriefTrenn(true);
    EXPECT_EQ(PdfLesen::Seiten(PdfVon({u"M1"_s, u"M2"_s, u"M3"_s})), 1);
}

// The bounding box of the pixels of that colour.
QRect Flaeche(const QImage &bild, QRgb farbe)
{
    // A pixel counts when each channel is within 40 of the colour, which allows for edge smoothing
    // and scaling. The result is the union of all such pixels, and an empty QRect when none match.
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qAbs(qRed(bild.pixel(x, y)) - qRed(farbe)) < 40 && qAbs(qGreen(bild.pixel(x, y)) - qGreen(farbe)) < 40
                && qAbs(qBlue(bild.pixel(x, y)) - qBlue(farbe)) < 40)
                r |= QRect(x, y, 1, 1);
    return r;
}

// A spooler page of its own, not handed over.
struct SeitenLauf {
    // The members are declared in dependency order: the painter draws on the image, the target
    // refers to both, and the run uses the target. C++ constructs members in declaration order, so
    // reordering them would hand on objects that are not yet built.
    QImage seite;
    PageGraphics g;
    Drucken::Ausgabe ausgabe;
    Steckbrief::SteckbriefLauf lauf;
    explicit SeitenLauf(int skala)
        : seite(595 * skala, 842 * skala, QImage::Format_RGB32)
        , g(&seite)
        , ausgabe{Drucken::Ziel::Spooler, &g, nullptr, &seite, nullptr, u"A4"_s}
        , lauf(ausgabe, 90 * skala, 5 * skala, skala, QString())
    {
        seite.fill(Qt::white);
        g.SetTextFont(u"Helvetica"_s);
        g.SetTextSize(10 * skala);
        // Fixed value column, so a picture's left edge is known exactly: 200 at scale 1.
        lauf.WertSpalteStart = 200 * skala;
        lauf.WertSpalteBreite = 300 * skala;
    }
};

TEST_P(SteckbriefTest, PicturesAreScaledBetweenTheirLineBounds)
{
    const struct {
        int breite, hoehe, von, bis;
        // The bounds are in text lines. In the last two cases the lower bound exceeds the upper
        // one: the 30×30 picture comes out at 4 lines and the 30×500 one at 2.
        int zeilenHoch; // expected height in text lines, -1: the picture's own height
    } faelle[] = {{20, 10, 3, 3, 3}, {50, 100, 3, 3, 3}, {60, 0, 3, 3, -1}, {30, 30, 4, 2, 4}, {30, 500, 4, 2, 2}};
    for (const auto &fall : faelle) {
        SeitenLauf s(1);
        const int u = s.g.TextHeight();
        GlobaleDaten::VorEin->SetSteckbriefBildGroesseVon(fall.von);
        GlobaleDaten::VorEin->SetSteckbriefBildGroesseBis(fall.bis);
        const int hoehe = fall.hoehe ? fall.hoehe : 3 * u; // exactly the bounds: kept
        QImage bild(fall.breite, hoehe, QImage::Format_RGB32);
        bild.fill(qRgb(220, 0, 0));
        const int vorher = s.lauf.ZeilPos;
        s.lauf.DruckeZeileBild(false, u"Pic"_s, bild);
        // Ends the painting so that every pixel is on the image before it is read back.
        s.g.End();
        const int h = fall.zeilenHoch < 0 ? hoehe : fall.zeilenHoch * u;
        const QRect r = Flaeche(s.seite, qRgb(220, 0, 0));
        SCOPED_TRACE(testing::Message() << fall.breite << 'x' << hoehe);
        EXPECT_NEAR(r.height(), h, 1);
        // Width scales with height. For example, 20×10 scaled to 3u lines becomes 20 × 3u / 10 =
        // 6u wide.
        EXPECT_NEAR(r.width(), fall.breite * h / double(hoehe), 1);
        EXPECT_EQ(r.left(), 200);
        // The row advances by the taller of one text line and the picture, plus 0.7 × 10 = 7
        // points.
        EXPECT_EQ(s.lauf.ZeilPos, int(vorher + std::max(u, h) + 0.7 * 10));
    }
    // A row without a picture prints no caption and takes no room.
    SeitenLauf s(1);
    const int vorher = s.lauf.ZeilPos;
    s.lauf.DruckeZeileBild(false, u"Pic"_s, QImage());
    EXPECT_EQ(s.lauf.ZeilPos, vorher);
}

// RTF sizes are in half points: \fs40 gives a 20 point "HHHH", and \fs20 gives 10 point words long
// enough to wrap inside the value column.
const QString GrosseNotiz = uR"({\rtf1\ansi{\fonttbl{\f0 Helvetica;}}\f0\fs40 HHHH\par\fs20 small words that wrap around the column again and again}
)"_s;

TEST_P(SteckbriefTest, NotesKeepTheirSizeOnEveryTarget)
{
    // Spooler at 4 pixels per point: a 20 point run is 80 pixels, its
    // capitals about 58 pixels high.
    SeitenLauf s(4);
    s.lauf.DruckeZeileStyled(false, u"Note"_s, QString(), GrosseNotiz);
    s.g.End();
    // At scale 4 the value column starts at x = 800. Black taller than 100 pixels means the note
    // used at least two lines.
    const QRect schrift = Flaeche(s.seite.copy(800, 0, 1200, 600), qRgb(0, 0, 0));
    ASSERT_GT(schrift.height(), 100); // two lines
    // Cut 70 pixels below the top of the text, so only the "HHHH" line is left. Capitals are about
    // 0.72 of the 80 pixel size, roughly 58 pixels.
    const QRect hhhh = Flaeche(s.seite.copy(800, 0, 1200, schrift.top() + 70), qRgb(0, 0, 0));
    EXPECT_NEAR(hhhh.height(), 0.72 * 80, 8);

    // PDF and printer: the run is 20 points in the file.
    Fuege(u"Modelle"_s, {{u"ID"_s, u"M1"_s}, {u"NotizStyled"_s, GrosseNotiz}, {u"NotizPlain"_s, u"x"_s}});
    Waehle({u"Notiz"_s});
    // Height of the first word with that text in the PDF, or 0 when the word is missing.
    auto hoehe = [](const QString &pfad, const QString &wort) {
        for (const PdfWort &w : PdfLesen::Woerter(pfad))
            if (w.text == wort)
                return w.yMax - w.yMin;
        return 0.0;
    };
    const QString pdf = PdfVon({u"M1"_s});
    const double imPdf = hoehe(pdf, u"HHHH"_s);
    // A ratio of 2 to the 10 point caption means the 20 point run kept its size in the PDF.
    EXPECT_NEAR(imPdf / hoehe(pdf, u"Notice:"_s), 2, 0.2); // the caption is 10 points
    // The printer path writes to its own file, and its sizes must match the PDF within 3 points.
    GlobaleDaten::VorEin->SetDruckenPDF(false);
    dialoge.druckDatei = PdfPfad(u"Drucker.pdf"_s);
    Steckbrief::DruckeSteckbrief(u"M1"_s);
    EXPECT_NEAR(hoehe(dialoge.druckDatei, u"HHHH"_s), imPdf, 3);
    EXPECT_NEAR(hoehe(dialoge.druckDatei, u"small"_s), imPdf / 2, 3);
}

TEST_P(SteckbriefTest, LifeEventPicturesComeWithTheirOwnEvent)
{
    for (const char16_t *id : {u"M1", u"M2"})
        Fuege(u"Modelle"_s, {{u"ID"_s, QString::fromUtf16(id)}, {u"Baureihe"_s, u"BR 01"_s}});
    // L1 has no picture. L2 belongs to M1, and L3 belongs to M2.
    const std::tuple<const char16_t *, const char16_t *, const char16_t *> ereignisse[] = {
        {u"L1", u"M1", u"DepotOne"}, {u"L2", u"M1", u"DepotTwo"}, {u"L3", u"M2", u"DepotThree"}};
    for (const auto &[id, modell, stelle] : ereignisse)
        Fuege(u"Lebenslauf"_s, {{u"ID"_s, QString::fromUtf16(id)}, {u"ModellID"_s, QString::fromUtf16(modell)},
                                {u"Dienststelle"_s, QString::fromUtf16(stelle)}});
    SpeichereBild(u"Lebenslauf"_s, u"L2"_s, u"Bild"_s, TestBild(400, 300));
    SpeichereBild(u"Lebenslauf"_s, u"L3"_s, u"Bild"_s, TestBild(300, 400));
    Waehle({u"Dienststelle (Lebenslauf)"_s, u"Bild (Lebenslauf)"_s});
    const auto bilder = [](const QString &pfad) {
        QProcess liste;
        liste.start(u"pdfimages"_s, {u"-list"_s, pfad});
        liste.waitForFinished();
        // pdfimages -list prints two heading lines, so the count of output lines minus 2 is the
        // number of embedded images.
        return QString::fromUtf8(liste.readAllStandardOutput()).trimmed().split(u'\n').size() - 2;
    };
    const QString beide = PdfVon({u"M1"_s, u"M2"_s});
    // Both models print both pictures once each. Printing M1 alone must embed only L2's picture.
    EXPECT_EQ(bilder(beide), 2);
    EXPECT_TRUE(PdfLesen::Text(beide).contains(u"DepotThree"_s));
    // A model's own event pictures only.
    EXPECT_EQ(bilder(PdfVon({u"M1"_s})), 1);
}

TEST_P(SteckbriefTest, ANoteOfBlanksKeepsItsCaptionAnEmptyOneHasNone)
{
    const struct {
        const char16_t *id, *styled, *plain;
        bool caption;
    } faelle[] = {
        {u"B1", uR"({\rtf1\ansi{\fonttbl{\f0 Helvetica;}}\f0\fs20    \par})", u"   ", true},
        {u"B2", u"", u"   ", true},
        {u"B3", uR"({\rtf1\ansi{\fonttbl{\f0 Helvetica;}}\f0\fs20 \par\par})", u"", false},
        {u"B4", u"", u"", false},
    };
    Waehle({u"Notiz"_s});
    for (const auto &fall : faelle) {
        const QString id = QString::fromUtf16(fall.id);
        SCOPED_TRACE(id.toStdString());
        Fuege(u"Modelle"_s, {{u"ID"_s, id},
                             {u"NotizStyled"_s, QString::fromUtf16(fall.styled)},
                             {u"NotizPlain"_s, QString::fromUtf16(fall.plain)}});
        // A fresh model per case, printed on its own.
        EXPECT_EQ(PdfLesen::Text(PdfVon({id})).contains(u"Notice:"_s), fall.caption);
    }
}

TEST_P(SteckbriefTest, PicturesComeFromTheCollection)
{
    Fuege(u"Modelle"_s, {{u"ID"_s, u"M1"_s}, {u"Baureihe"_s, u"BR 01"_s}});
    SpeichereBild(u"Modelle"_s, u"M1"_s, u"Bild1"_s, TestBild(400, 300));
    // Picture 2 is chosen but nothing is stored for it, so it must print neither a caption nor a
    // picture.
    Waehle({u"Baureihe"_s, u"Bild 1"_s, u"Bild 2"_s});
    const QString pfad = PdfVon({u"M1"_s});
    const QString text = PdfLesen::Text(pfad);
    EXPECT_TRUE(text.contains(u"Picture 1:"_s));
    EXPECT_FALSE(text.contains(u"Picture 2:"_s));
}

} // namespace
