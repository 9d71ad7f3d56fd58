// The two lists with folder rows on a collection of either kind: the
// category distribution with its Total row, purchase-date range and "+" and
// "-", and the train list with its trains opening to their models.
#include "AuswertungsFixture.h"
#include "DruckHilfen.h"

#include "DialogPruefung.h"
#include "reports/Kategorienverteilung.h"
#include "reports/OrdnerListe.h"
#include "reports/Zugbildung.h"
#include "widgets/Fortschritt.h"
#include "widgets/ListenModell.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture shared by every test in this file, run once per collection kind. Its SetUp leaves M1 as
// the only model with pieces, and the counts and sums the tests expect depend on that.
class OrdnerAuswertungTest : public AuswertungsTest
{
protected:
    void SetUp() override
    {
        AuswertungsTest::SetUp();
        // The updates below need the database the base set-up opens, so nothing more happens once
        // it failed or skipped the test.
        if (HasFatalFailure() || IsSkipped())
            return;
        // M1: 3 pieces at 10.00 catalogue price, bought 1 March 2005; M2: none counted.
        ASSERT_TRUE(db().execute(u"UPDATE Modelle SET Anzahl = 3, KatalogPreis = 1000, KaufDatum = ? WHERE ID = 'M1'"_s,
                                 {QDateTime(QDate(2005, 3, 1), QTime(12, 0))}));
        // With no pieces, M2 drops out of every count in the distribution; the train list still
        // shows it.
        ASSERT_TRUE(db().execute(u"UPDATE Modelle SET Anzahl = 0 WHERE ID = 'M2'"_s));
        // Committed before any list is built, so the rows a list reads include both updates.
        db().commit();
    }
    // The row whose first visible title cell is that text; -1 when none.
    static int Zeile(const QAbstractItemModel *m, const QString &titel)
    {
        // A title can stand in a later column than the first: an opened level-2 child shows its
        // title in column 1. So columns 0 to 4 are searched, and the first matching row wins.
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < 5; ++c)
                if (m->index(r, c).data().toString() == titel)
                    return r;
        // Callers check this with ASSERT_GE(r, 0) before using the row as an index.
        return -1;
    }
};

TEST_P(OrdnerAuswertungTest, DistributionCountsEachCategoryAndEndsWithTheTotal)
{
    // Instanz hands back the one window, and every test here reaches it the same way.
    Kategorienverteilung *f = Kategorienverteilung::Instanz();
    EXPECT_EQ(f->windowTitle(), u"Categories"_s);
    // Until Aktualisiere runs the model stays empty and the list is not marked stale.
    EXPECT_EQ(f->ListenModell()->rowCount(), 0) << "the open sequence builds nothing";
    EXPECT_FALSE(f->Veraltet());
    f->Aktualisiere();
    const QAbstractItemModel *m = f->Hauptliste()->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), u"Categorie 1"_s);
    // Level 1 and level 2 both top rows; M2 counts nowhere.
    ASSERT_EQ(m->rowCount(), 3);
    // The Total is always the last row, so its index follows from the row count.
    const int lok = Zeile(m, u"AAA Lok"_s), dampf = Zeile(m, u"AAA Dampf"_s), gesamt = m->rowCount() - 1;
    ASSERT_GE(lok, 0);
    ASSERT_GE(dampf, 0);
    // Column 5 holds the pieces and column 6 the catalogue-price sum: KatalogPreis 1000 is 10.00,
    // times 3 pieces gives 30.00.
    EXPECT_EQ(m->index(lok, 5).data().toString(), u"3"_s);
    EXPECT_EQ(m->index(lok, 6).data().toString(), u"30.00"_s);
    EXPECT_EQ(m->index(lok, 7).data().toString(), u"0.00"_s) << "a zero sum shows as an amount";
    EXPECT_EQ(m->index(gesamt, 0).data().toString(), u"Total"_s);
    // M1 sits under both level 1 and level 2. The Total is 3, not 3 + 3, so each model counts
    // once.
    EXPECT_EQ(m->index(gesamt, 5).data().toString(), u"3"_s) << "a model counts once, not once per level";
    EXPECT_EQ(m->index(gesamt, 6).data().toString(), u"30.00"_s);
    // Level-1 rows and the Total are bold; a level-2 row is not.
    EXPECT_TRUE(m->index(lok, 3).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->index(dampf, 3).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(m->index(gesamt, 0).data(Qt::FontRole).value<QFont>().bold());
    // The Total carries no record ID, so it leads to no model.
    EXPECT_FALSE(m->index(gesamt, 0).data(ListenModell::IdRolle).isValid());

    // "+" opens every level, "-" leaves the top rows and the Total.
    f->AufKlappen()->click();
    SpeichereBildschirmfoto(f, u"Kategorien"_s);
    // "+" puts the level-2 row a second time, beneath its parent, as a child with its title in
    // column 1. That makes 3 + 1 = 4 rows.
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_EQ(m->index(lok + 1, 1).data().toString(), u"AAA Dampf"_s);
    f->ZuKlappen()->click();
    EXPECT_EQ(m->rowCount(), 3);
    PruefeKeinTextAbgeschnitten(f);
}

// Only a date that parses marks the list stale. Bounds are inclusive, and a bound that is no date
// leaves its side open.
TEST_P(OrdnerAuswertungTest, DistributionRangeMarksTheListStaleOnlyWithValidDates)
{
    Kategorienverteilung *f = Kategorienverteilung::Instanz();
    f->Aktualisiere();
    f->DatumVon()->setText(u"02.03.2005"_s);
    // The stale state shows up as a visible hint.
    EXPECT_TRUE(f->Veraltet());
    EXPECT_TRUE(f->Hinweis()->isVisible());
    f->DatumVon()->setText(u"kein Datum"_s);
    EXPECT_FALSE(f->Veraltet()) << "a text that is no date keeps the fresh look";
    f->DatumVon()->setText(u"01.03.2005"_s);
    // Return in the window rebuilds the list, as the Refresh button does.
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_FALSE(f->Veraltet());
    // M1 was bought on 01.03.2005, so a From date of that same day still counts it.
    EXPECT_EQ(f->Hauptliste()->model()->rowCount(), 3) << "bought on the first day: counted";
    f->DatumVon()->setText(u"02.03.2005"_s);
    f->Aktualisieren()->click();
    EXPECT_EQ(f->Hauptliste()->model()->rowCount(), 1) << "only the Total";
    // A build from outside with a bound that is no date leaves that side open.
    f->DatumVon()->setText(u"kein Datum"_s);
    f->Aktualisiere();
    EXPECT_EQ(f->Hauptliste()->model()->rowCount(), 3);
    // Closing stores the field's text as typed, an invalid one included, as value 2 of the
    // "Kategorien" window.
    f->close();
    QString wert;
    ASSERT_TRUE(einstellungen.GetFensterWert(u"Kategorien"_s, 2, wert));
    EXPECT_EQ(wert, u"kein Datum"_s);
}

TEST_P(OrdnerAuswertungTest, DistributionSumsStandWithinTheWindow)
{
    // Prices are stored in hundredths, so 123456789 is 1,234,567.89. Times 3 pieces that gives the
    // 3,703,703.67 checked below.
    ASSERT_TRUE(db().execute(u"UPDATE Modelle SET KatalogPreis = ?, AktuellerWert = ?, KaufPreis = ?, "
                             "VerkaufsPreis = ? WHERE ID = 'M1'"_s,
                             {123456789, 123456789, 123456789, 123456789}));
    db().commit();
    Kategorienverteilung *f = Kategorienverteilung::Instanz();
    f->Aktualisiere();
    QTableView *liste = f->Hauptliste();
    const QAbstractItemModel *m = liste->model();
    const int gesamt = m->rowCount() - 1;
    ASSERT_EQ(m->index(gesamt, 6).data().toString(), u"3,703,703.67"_s);
    // Columns 5 to 9 are the count and the four sums, each checked on the widest row, the Total.
    for (int c = 5; c < 10; ++c) {
        SCOPED_TRACE(c);
        const QString summe = m->index(gesamt, c).data().toString();
        const QFontMetrics schrift(m->index(gesamt, c).data(Qt::FontRole).value<QFont>());
        EXPECT_GT(liste->columnWidth(c), schrift.horizontalAdvance(summe)) << "the figure fits its column";
        EXPECT_LE(liste->columnViewportPosition(c) + liste->columnWidth(c), liste->viewport()->width())
            << "the column stands within the window";
    }
    // Every category still a top row with its title in the first column.
    EXPECT_GE(Zeile(m, u"AAA Lok"_s), 0);
    // Unopened, a level-2 category is its own top row with its title in column 0.
    EXPECT_EQ(m->index(Zeile(m, u"AAA Dampf"_s), 0).data().toString(), u"AAA Dampf"_s);
}

TEST_P(OrdnerAuswertungTest, DistributionTotalCountsEachModelOnceWhateverItsLevels)
{
    // A branch of five levels under "AAA Lok" > "AAA Dampf".
    const std::tuple<int, const char *, const char *> zweig[] = {
        {3, "T11", "T111"}, {4, "T111", "T1111"}, {5, "T1111", "T11111"}};
    // Builds levels 3 to 5 under T11, each level's number becoming the parent number of the next.
    for (const auto &[ebene, mutter, nummer] : zweig)
        ASSERT_TRUE(db().execute(u"INSERT INTO Kategorien (ID, Ebene, MotherNummer, Nummer, Wert) "
                                 "VALUES (?, ?, ?, ?, ?)"_s,
                                 {QString(u"k"_s + QString::fromLatin1(nummer)), ebene, QString::fromLatin1(mutter),
                                  QString::fromLatin1(nummer), QString(u"Ebene "_s + QString::number(ebene))}));
    // Three models of 299.00 bought in 2026, on one, three and five levels;
    // one without a category; M1 (3 pieces at 10.00, two levels) from 2005.
    const QDateTime kauf(QDate(2026, 3, 15), QTime(12, 0));
    // Models E1, E3 and E5 carry that many category levels; E0 has none and is counted in no row
    // and not in the Total.
    const std::tuple<const char *, int> modelle[] = {{"E1", 1}, {"E3", 3}, {"E5", 5}, {"E0", 0}};
    const QString nummern[] = {u"T1"_s, u"T11"_s, u"T111"_s, u"T1111"_s, u"T11111"_s};
    for (const auto &[id, ebenen] : modelle) {
        QVariantList werte{QString::fromLatin1(id), kauf};
        // Kategorie1 to KategorieN get the first N numbers of the chain, and the later columns get
        // empty strings.
        for (int e = 0; e < 5; ++e)
            werte.append(e < ebenen ? nummern[e] : QString());
        ASSERT_TRUE(db().execute(u"INSERT INTO Modelle (ID, Anzahl, KatalogPreis, KaufDatum, Kategorie1, Kategorie2, "
                                 "Kategorie3, Kategorie4, Kategorie5) VALUES (?, 1, 29900, ?, ?, ?, ?, ?, ?)"_s,
                                 werte));
    }
    db().commit();

    Kategorienverteilung *f = Kategorienverteilung::Instanz();
    const QAbstractItemModel *m = f->Hauptliste()->model();
    // pruefe checks the Total and then only the listed rows, each found by its title wherever it
    // stands.
    const auto pruefe = [&](const char *anzahl, const char *preis, const QList<std::pair<QString, QString>> &zeilen) {
        const int gesamt = m->rowCount() - 1;
        ASSERT_EQ(m->index(gesamt, 0).data().toString(), u"Total"_s);
        EXPECT_EQ(m->index(gesamt, 5).data().toString(), QString::fromLatin1(anzahl));
        EXPECT_EQ(m->index(gesamt, 6).data().toString(), QString::fromLatin1(preis));
        // The top rows stay one per category of any level.
        for (const auto &[titel, n] : zeilen) {
            const int r = Zeile(m, titel);
            ASSERT_GE(r, 0) << titel.toStdString();
            EXPECT_EQ(m->index(r, 5).data().toString(), n) << titel.toStdString();
        }
    };
    f->Aktualisiere();
    {
        SCOPED_TRACE("every purchase date");
        // All dates: AAA Lok has M1's 3 plus E1, E3 and E5, which is 6. The price is 30.00 + 3 ×
        // 299.00 = 927.00. AAA Dampf has 3 + 2 = 5, Ebene 3 has E3 and E5, and Ebene 5 has E5
        // only.
        pruefe("6", "927.00", {{u"AAA Lok"_s, u"6"_s}, {u"AAA Dampf"_s, u"5"_s}, {u"Ebene 3"_s, u"2"_s},
                               {u"Ebene 5"_s, u"1"_s}});
    }
    // The 2026 range excludes M1, bought in 2005. That leaves 3 pieces at 897.00, with AAA Dampf
    // at 2 and Ebene 4 at 1 (E5).
    f->DatumVon()->setText(u"01.01.2026"_s);
    f->DatumBis()->setText(u"31.12.2026"_s);
    f->Aktualisieren()->click();
    {
        SCOPED_TRACE("bought in 2026");
        pruefe("3", "897.00", {{u"AAA Lok"_s, u"3"_s}, {u"AAA Dampf"_s, u"2"_s}, {u"Ebene 4"_s, u"1"_s}});
    }
}

TEST_P(OrdnerAuswertungTest, DistributionChildrenStandInThePopUpsOrder)
{
    // Letter case and characters beyond the basic plane order differently
    // by code unit than by title in the database.
    const std::pair<const char *, const char16_t *> kinder[] = {
        {"T1b", u"AAA b"}, {"T1c", u"AAA C"}, {"T1f", u"AAA \uFF21"}, {"T1e", u"AAA \U0001F682"}};
    // The counter gives each category and model an ID of its own.
    int n = 0;
    for (const auto &[nummer, wert] : kinder) {
        const QString id = QString::number(++n);
        ASSERT_TRUE(db().execute(u"INSERT INTO Kategorien (ID, Ebene, MotherNummer, Nummer, Wert) "
                                 "VALUES (?, 2, 'T1', ?, ?)"_s,
                                 {QString(u"tK1"_s + id), QString::fromUtf8(nummer), QString::fromUtf16(wert)}));
        // Each child gets a model, so it has something to count and shows in the distribution.
        ASSERT_TRUE(db().execute(u"INSERT INTO Modelle (ID, Anzahl, Kategorie1, Kategorie2) VALUES (?, 1, 'T1', ?)"_s,
                                 {QString(u"MK"_s + id), QString::fromUtf8(nummer)}));
    }
    db().commit();
    QStringList titel;
    for (const auto &k : kinder)
        titel.append(QString::fromUtf16(k.second));

    Zugbildung *zuege = Zugbildung::Instanz();
    // Choosing level 1 fills the level-2 pop-up with that category's children, in the order the
    // test compares against.
    Waehle(zuege->Kategorie(1), u"AAA Lok"_s);
    QStringList imPopUp;
    // Only the four test titles are collected, so the children of the fixture data don't disturb
    // the comparison.
    for (int i = 0; i < zuege->Kategorie(2)->count(); ++i)
        if (titel.contains(zuege->Kategorie(2)->itemText(i)))
            imPopUp.append(zuege->Kategorie(2)->itemText(i));
    ASSERT_EQ(imPopUp.size(), titel.size());

    Kategorienverteilung *f = Kategorienverteilung::Instanz();
    f->Aktualisiere();
    OrdnerListenModell *m = f->ListenModell();
    const int lok = Zeile(m, u"AAA Lok"_s);
    ASSERT_GE(lok, 0);
    m->Oeffne(lok);
    QStringList geoeffnet;
    // Rows of depth greater than 0 after AAA Lok are its children, and the scan stops at the next
    // top row.
    for (int r = lok + 1; r < m->rowCount() && m->ZeileAn(r).tiefe > 0; ++r)
        if (titel.contains(m->index(r, 1).data().toString()))
            geoeffnet.append(m->index(r, 1).data().toString());
    EXPECT_EQ(geoeffnet, imPopUp);
}

TEST_P(OrdnerAuswertungTest, PlusOpensEveryFolderAndRedrawsItsProgressOnATimeBudget)
{
    // Forty categories of level 1, each with one of level 2 and a model in it.
    for (int i = 0; i < 40; ++i) {
        const QString n = QString::number(i);
        ASSERT_TRUE(db().execute(u"INSERT INTO Kategorien (ID, Ebene, MotherNummer, Nummer, Wert) "
                                 "VALUES (?, 1, 'Top', ?, ?), (?, 2, ?, ?, ?)"_s,
                                 {QString(u"kA"_s + n), QString(u"A"_s + n), QString(u"Oben "_s + n), QString(u"kB"_s + n),
                                  QString(u"A"_s + n), QString(u"B"_s + n), QString(u"Unten "_s + n)}));
        ASSERT_TRUE(db().execute(u"INSERT INTO Modelle (ID, Anzahl, Kategorie1, Kategorie2) VALUES (?, 1, ?, ?)"_s,
                                 {QString(u"MP"_s + n), QString(u"A"_s + n), QString(u"B"_s + n)}));
    }
    db().commit();
    Kategorienverteilung *f = Kategorienverteilung::Instanz();
    f->Aktualisiere();
    OrdnerListenModell *m = f->ListenModell();
    const int oben = m->rowCount();
    // The 3 fixture rows plus 40 level-1 and 40 level-2 top rows.
    ASSERT_EQ(oben, 3 + 80);

    // QPointer turns to null if the progress window is deleted, which the ASSERT_TRUE at 261
    // checks before the window is used.
    QPointer<Fortschritt> fortschritt = Fortschritt::Fenster();
    const int vorher = fortschritt->Neuzeichnungen();
    QElapsedTimer uhr;
    uhr.start();
    f->AufKlappen()->click();
    const qint64 dauer = uhr.elapsed();
    ASSERT_TRUE(fortschritt);
    // Redraws are allowed at 2 plus one per 50 ms spent. A 120 ms run, for example, may redraw up
    // to 4 times, however many rows it opened.
    EXPECT_LE(fortschritt->Neuzeichnungen() - vorher, 2 + dauer / 50) << "not after every row";
    // Each level-1 row opened to its child, and "AAA Lok" to "AAA Dampf".
    ASSERT_EQ(m->rowCount(), oben + 41);
    const int erste = Zeile(m, u"Oben 7"_s);
    ASSERT_GE(erste, 0);
    EXPECT_TRUE(m->ZeileAn(erste).offen);
    EXPECT_EQ(m->index(erste + 1, 1).data().toString(), u"Unten 7"_s);
    EXPECT_EQ(m->ZeileAn(erste + 1).tiefe, 1);
    f->ZuKlappen()->click();
    EXPECT_EQ(m->rowCount(), oben);
    EXPECT_FALSE(m->ZeileAn(erste).offen);
}

TEST_P(OrdnerAuswertungTest, TrainsOpenToTheirModelsThatPassTheFilters)
{
    for (const auto &[id, wert] : {std::pair{"tZ1", "AAA Nachtzug"}, {"tZ2", "AAA Leerzug"}})
        Fuege(u"Vorgabewerte"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"Art"_s, u"Zugbildung"_s},
                                  {u"Wert"_s, QString::fromUtf8(wert)}});
    // Z12 points to a model that does not exist, and Z9 to M2, which has no pieces but is still
    // listed.
    for (const auto &[id, modell, nr] : {std::tuple{"Z10", "M1", "1"}, {"Z9", "M2", "2"}, {"Z11", "M1", "3"},
                                         {"Z12", "weg", "4"}})
        Fuege(u"Zugbildung"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"ModellID"_s, QString::fromUtf8(modell)},
                                {u"Zug"_s, u"tZ1"_s}, {u"WagenNr"_s, QString::fromUtf8(nr)}});
    // Lighting on M1 is shown as "X" in column 17.
    ASSERT_TRUE(db().execute(u"UPDATE Modelle SET Beleuchtung = ? WHERE ID = 'M1'"_s, {true}));
    db().commit();

    Zugbildung *f = Zugbildung::Instanz();
    OrdnerListenModell *m = f->ListenModell();
    // The trains come from Vorgabewerte entries of kind Zugbildung and are listed without any
    // Aktualisiere call.
    const int nacht = Zeile(m, u"AAA Nachtzug"_s), leer = Zeile(m, u"AAA Leerzug"_s);
    ASSERT_GE(nacht, 0);
    ASSERT_GE(leer, 0);
    EXPECT_TRUE(m->index(nacht, 0).data(Qt::FontRole).value<QFont>().bold());
    const int zuege = m->rowCount();
    m->Oeffne(leer);
    // Opening a train with no entries adds no rows.
    EXPECT_EQ(m->rowCount(), zuege) << "an empty train is a folder that opens to nothing";
    m->Oeffne(nacht);
    SpeichereBildschirmfoto(f, u"Zugbildung"_s);
    // Text order of the entry IDs; M1 twice; the entry of a deleted model left out.
    ASSERT_EQ(m->rowCount(), zuege + 3);
    QStringList nummern;
    for (int r = nacht + 1; r <= nacht + 3; ++r)
        nummern.append(m->index(r, 8).data().toString());
    // Entry IDs sort as text, Z10 < Z11 < Z9, so the wagon numbers read 1, 3, 2.
    EXPECT_EQ(nummern, (QStringList{u"1"_s, u"3"_s, u"2"_s}));
    EXPECT_EQ(m->index(nacht + 1, 0).data().toString(), u"AAA Lok"_s);
    EXPECT_EQ(m->index(nacht + 1, 10).data().toString(), u"AAA Maker B"_s);
    EXPECT_EQ(m->index(nacht + 1, 17).data().toString(), u"X"_s);
    // nacht + 3 is Z9's model, M2, which has no lighting set.
    EXPECT_EQ(m->index(nacht + 3, 17).data().toString(), QString());

    // A filter acts at the next opening, the trains stay.
    Waehle(f->Kategorie(1), u"AAA Lok"_s);
    EXPECT_TRUE(f->Veraltet());
    // Rebuilding closes every train; only the train rows remain.
    f->Aktualisieren()->click();
    EXPECT_EQ(m->rowCount(), zuege);
    f->AufKlappen()->click();
    // With the category filter, the opened train holds 2 of its 3 entries.
    EXPECT_EQ(m->rowCount(), zuege + 2);
    f->ZuKlappen()->click();
    EXPECT_EQ(m->rowCount(), zuege);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), u"Categorie 1"_s);
    PruefeKeinTextAbgeschnitten(f);
}

TEST_P(OrdnerAuswertungTest, PrintingWithoutAPrinterReachesThePrintDialogAndKeepsTheFoldersIndent)
{
    Fuege(u"Vorgabewerte"_s, {{u"ID"_s, u"tZ1"_s}, {u"Art"_s, u"Zugbildung"_s}, {u"Wert"_s, u"AAA Nachtzug"_s}});
    Fuege(u"Zugbildung"_s, {{u"ID"_s, u"Z10"_s}, {u"ModellID"_s, u"M1"_s}, {u"Zug"_s, u"tZ1"_s}, {u"WagenNr"_s, u"1"_s}});
    Zugbildung *f = Zugbildung::Instanz();
    OrdnerListenModell *m = f->ListenModell();
    const int nacht = Zeile(m, u"AAA Nachtzug"_s);
    ASSERT_GE(nacht, 0);
    m->Oeffne(nacht);
    ASSERT_EQ(m->index(nacht + 1, 0).data().toString(), u"AAA Lok"_s);

    // File > Print: with no printer installed the page setup cannot open;
    // the print dialog comes all the same and prints into its file.
    dialoge.druckDatei = m_ordner.filePath(u"Zuege.pdf"_s);
    f->MenueAktion(u"AblageDrucken"_s);
    EXPECT_EQ(dialoge.druckDialoge, 1);
    ASSERT_EQ(PdfLesen::Seiten(dialoge.druckDatei), 1);

    // The model under its train stands one step of depth further right: the
    // first word of each row, found by the start of the row's second word
    // (the narrow column cuts it).
    const QList<PdfWort> woerter = PdfLesen::Woerter(dialoge.druckDatei);
    // Finds the line by the word that starts with the given text, then takes the leftmost "AAA"
    // within 1 point of that line's height. The result is -1 when nothing is found.
    const auto zeilenAnfang = [&woerter](const QString &zweites) {
        double y = -1, x = -1;
        for (const PdfWort &w : woerter)
            if (w.text.startsWith(zweites))
                y = w.yMin;
        for (const PdfWort &w : woerter)
            if (w.text == u"AAA"_s && std::abs(w.yMin - y) < 1 && (x < 0 || w.xMin < x))
                x = w.xMin;
        return x;
    };
    // "Nac" marks the train row, AAA Nachtzug, and "Lok" the model row, AAA Lok.
    const double zug = zeilenAnfang(u"Nac"_s), modell = zeilenAnfang(u"Lok"_s);
    ASSERT_GE(zug, 0);
    ASSERT_GE(modell, 0);
    // The model row starts one Einzug further right than its train, within 8 points.
    EXPECT_NEAR(modell - zug, OrdnerListenModell::Einzug, 8);
}

TEST_P(OrdnerAuswertungTest, TrainFiltersComeFromTheNewCollectionAfterASwitch)
{
    Zugbildung *f = Zugbildung::Instanz();
    Waehle(f->Kategorie(1), u"AAA Lok"_s);
    f->Aktualisieren()->click();
    // The combo's position is remembered before AAA Lok's category is deleted from under it.
    const int position = f->Kategorie(1)->currentIndex();
    ASSERT_TRUE(db().execute(u"DELETE FROM Kategorien WHERE Nummer = 'T1'"_s));
    ASSERT_TRUE(db().execute(u"INSERT INTO Vorgabewerte (ID, Art, Wert) VALUES ('tG', 'Gesellschaft', 'AAA Bahn')"_s));
    db().commit();
    // Refilling reads the collection anew: the new company appears, the deleted category goes, and
    // the list turns stale.
    f->FuelleFilterNeu();
    EXPECT_GE(f->Vorgabe(0)->findText(u"AAA Bahn"_s), 0);
    EXPECT_EQ(f->Kategorie(1)->findText(u"AAA Lok"_s), -1);
    EXPECT_EQ(f->Kategorie(1)->currentIndex(), position) << "the position is kept where it exists";
    EXPECT_TRUE(f->Veraltet());
}

// Every test runs once on a local collection and once on a PostgreSQL one, named by
// OffeneSammlung::Name.
INSTANTIATE_TEST_SUITE_P(Arten, OrdnerAuswertungTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);

} // namespace
