// The spare-parts and history evaluation windows on a collection of either
// kind: headings and cell forms, the filters, sorting, the fresh and stale
// looks with Return and Escape, and the stored window values.
#include "AuswertungsFixture.h"

#include "DialogPruefung.h"
#include "modellist/ModellListenModell.h"
#include "reports/Ersatzteile.h"
#include "reports/Historie.h"
#include "widgets/Finden.h"
#include "widgets/ListenModell.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

class AuswertungsListenTest : public AuswertungsTest
{
};

// Columns of the spare-parts list.
enum { Art, Hersteller, Nummer, Anzahl, Preis, Datum = 7, Betriebsnr = 11, ModellHersteller = 12 };

QStringList Ueberschriften(const QAbstractItemModel *m)
{
    QStringList t;
    for (int c = 0; c < m->columnCount(); ++c)
        t.append(m->headerData(c, Qt::Horizontal).toString());
    return t;
}

TEST_P(AuswertungsListenTest, SparePartsShowEveryPartWithItsEntryAndModel)
{
    Ersatzteile *f = Ersatzteile::Instanz();
    const QAbstractItemModel *m = f->Hauptliste()->model();
    EXPECT_EQ(Ueberschriften(m).join(u'|'), u"Item|Maker|Item Number|Number|Price|Text|Action|Date|Title|Text|Class|"
                                            "Number|Maker|Text"_s);
    ASSERT_EQ(m->rowCount(), 4);
    f->Hauptliste()->sortByColumn(Nummer, Qt::AscendingOrder);
    EXPECT_EQ(Spalte(m, Nummer), (QStringList{u"E1"_s, u"E2"_s, u"E3"_s, u"E4"_s}));
    // Count and price 0 empty; prices grouped; the no-date value empty.
    EXPECT_EQ(Spalte(m, Anzahl), (QStringList{QString(), u"3"_s, u"10"_s, u"9"_s}));
    EXPECT_EQ(Spalte(m, Preis), (QStringList{QString(), u"1,234.56"_s, u"5.00"_s, u"0.99"_s}));
    EXPECT_EQ(Spalte(m, Datum), (QStringList{u"01.05.1920"_s, u"01.01.2010"_s, QString(), u"01.06.1990"_s}));
    EXPECT_EQ(Spalte(m, Art).first(), u"AAA Motor"_s);
    EXPECT_EQ(Spalte(m, Hersteller).first(), u"AAA Maker A"_s);
    EXPECT_EQ(Spalte(m, ModellHersteller).first(), u"AAA Maker B"_s);
    // The rows name no model for the HTML export.
    EXPECT_FALSE(m->index(0, 0).data(ListenModell::IdRolle).isValid());
    EXPECT_FALSE(f->Veraltet());
    PruefeKeinTextAbgeschnitten(f);
    SpeichereBildschirmfoto(f, u"Ersatzteile"_s);
}

TEST_P(AuswertungsListenTest, SortingByDateCountAndText)
{
    Ersatzteile *f = Ersatzteile::Instanz();
    const QAbstractItemModel *m = f->Hauptliste()->model();
    const struct {
        int spalte;
        Qt::SortOrder richtung;
        QStringList nummern;
    } faelle[] = {
        // Dates by value across the centuries; the empty date after every date, either way.
        {Datum, Qt::AscendingOrder, {u"E1"_s, u"E4"_s, u"E2"_s, u"E3"_s}},
        {Datum, Qt::DescendingOrder, {u"E2"_s, u"E4"_s, u"E1"_s, u"E3"_s}},
        // Counts and amounts by value.
        {Anzahl, Qt::AscendingOrder, {u"E1"_s, u"E2"_s, u"E4"_s, u"E3"_s}},
        {Preis, Qt::DescendingOrder, {u"E2"_s, u"E3"_s, u"E4"_s, u"E1"_s}},
        // A text column as text: "10" before "9".
        {Betriebsnr, Qt::AscendingOrder, {u"E4"_s, u"E2"_s, u"E3"_s, u"E1"_s}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.spalte);
        f->Hauptliste()->sortByColumn(fall.spalte, fall.richtung);
        EXPECT_EQ(Spalte(m, Nummer), fall.nummern);
    }
}

TEST_P(AuswertungsListenTest, TheMakerFilterIsTheModelsAndAChangeOnlyMarksTheListStale)
{
    Ersatzteile *f = Ersatzteile::Instanz();
    const QAbstractItemModel *m = f->Hauptliste()->model();
    ASSERT_FALSE(f->Hinweis()->isVisible());
    Waehle(f->Vorgabe(0), u"AAA Maker B"_s);
    EXPECT_TRUE(f->Veraltet());
    EXPECT_TRUE(f->Hinweis()->isVisible());
    EXPECT_FALSE(f->Hauptliste()->isEnabled());
    EXPECT_EQ(m->rowCount(), 4) << "the rows stay until the update";
    // Back to the choice of the shown list: fresh without a build.
    f->Vorgabe(0)->setCurrentIndex(0);
    EXPECT_FALSE(f->Veraltet());
    EXPECT_FALSE(f->Hinweis()->isVisible());

    Waehle(f->Vorgabe(0), u"AAA Maker B"_s);
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_FALSE(f->Veraltet());
    // E1 is a part of maker A used on a model of maker B: listed for B.
    f->Hauptliste()->sortByColumn(Nummer, Qt::AscendingOrder);
    EXPECT_EQ(Spalte(m, Nummer), (QStringList{u"E1"_s, u"E2"_s, u"E3"_s}));
    Waehle(f->Vorgabe(1), u"AAA Radsatz"_s);
    f->Aktualisieren()->click();
    EXPECT_EQ(Spalte(m, Nummer), (QStringList{u"E2"_s}));

    // Category cascade: level 1 fills level 2 below the chosen category.
    Waehle(f->Vorgabe(1), QString());
    Waehle(f->Kategorie(1), u"AAA Lok"_s);
    EXPECT_TRUE(f->Kategorie(2)->isEnabled());
    Waehle(f->Kategorie(2), u"AAA Dampf"_s);
    f->Aktualisieren()->click();
    EXPECT_EQ(m->rowCount(), 3);
    Waehle(f->Kategorie(1), QString());
    EXPECT_FALSE(f->Kategorie(2)->isEnabled());
    EXPECT_TRUE(f->Veraltet());

    // Return in the fresh look closes, as does Escape in the stale one.
    QTest::keyClick(f, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Ersatzteile::Offen(), nullptr);
    f = Ersatzteile::Instanz();
    QTest::keyClick(f, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Ersatzteile::Offen(), nullptr);
}

TEST_P(AuswertungsListenTest, ClosingStoresTheChoicesOnScreenAndOpeningBuildsFromThem)
{
    Ersatzteile *f = Ersatzteile::Instanz();
    Waehle(f->Vorgabe(0), u"AAA Maker A"_s);
    Waehle(f->Kategorie(1), u"AAA Lok"_s);
    Waehle(f->Kategorie(2), u"AAA Dampf"_s);
    const int hersteller = f->Vorgabe(0)->currentIndex();
    const int lok = f->Kategorie(1)->currentIndex();
    f->close(); // stale: the positions on screen are stored
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QString wert;
    const struct {
        int nummer;
        QString wert;
    } werte[] = {{2, QString::number(hersteller)}, {3, u"0"_s}, {4, QString::number(lok)}, {5, u"1"_s}, {6, u"0"_s}};
    for (const auto &w : werte) {
        ASSERT_TRUE(einstellungen.GetFensterWert(u"Ersatzteile"_s, w.nummer, wert));
        EXPECT_EQ(wert, w.wert) << w.nummer;
    }
    ASSERT_TRUE(einstellungen.GetFensterWert(u"Ersatzteile"_s, 1, wert));
    EXPECT_EQ(wert.split(u',').size(), 14);

    f = Ersatzteile::Instanz();
    EXPECT_EQ(f->Vorgabe(0)->currentIndex(), hersteller);
    EXPECT_EQ(f->Kategorie(2)->currentText(), u"AAA Dampf"_s);
    EXPECT_FALSE(f->Veraltet());
    EXPECT_EQ(f->Hauptliste()->model()->rowCount(), 0) << "maker A has no model in that category";
}

TEST_P(AuswertungsListenTest, HistoryListsEveryEntryWithItsModel)
{
    Historie *f = Historie::Instanz();
    const QAbstractItemModel *m = f->Hauptliste()->model();
    EXPECT_EQ(Ueberschriften(m).join(u'|'), u"Action|Date|Title|Text|Class|Number|Maker|Text"_s);
    f->Hauptliste()->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(Spalte(m, 2), (QStringList{u"Titel H1"_s, u"Titel H4"_s, u"Titel H2"_s, u"Titel H3"_s}));
    EXPECT_EQ(Spalte(m, 0).first(), u"AAA Wartung"_s);
    EXPECT_EQ(Spalte(m, 4), (QStringList{u"BR 01"_s, u"V 200"_s, u"BR 01"_s, u"BR 01"_s}));
    Waehle(f->Vorgabe(1), u"AAA Wartung"_s);
    Waehle(f->Vorgabe(0), u"AAA Maker B"_s);
    f->Aktualisieren()->click();
    EXPECT_EQ(Spalte(m, 2), (QStringList{u"Titel H1"_s, u"Titel H3"_s}));
    PruefeKeinTextAbgeschnitten(f);
}

TEST_P(AuswertungsListenTest, FindNextRunsDownASortedListWithMatchesInSeveralColumns)
{
    // "BR 01" stands in three rows sorted by date, one of them twice (the
    // text column holds it as well).
    ASSERT_TRUE(db().execute(u"UPDATE Historie SET Textfeld = 'BR 01' WHERE ID = 'H2'"_s));
    db().commit();
    Historie *f = Historie::Instanz();
    f->Aktualisiere();
    QTableView *liste = f->Hauptliste();
    liste->sortByColumn(1, Qt::AscendingOrder);
    WennModal([] {
        auto *dialog = qobject_cast<Finden *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Text()->setText(u"BR 01"_s);
        dialog->OK()->click();
    });
    f->MenueAktion(u"BearbeitenFinden"_s);
    QList<int> zeilen{liste->currentIndex().row()};
    for (int i = 0; i < 3; ++i) {
        f->MenueAktion(u"BearbeitenErneutfinden"_s);
        zeilen.append(liste->currentIndex().row());
    }
    EXPECT_EQ(zeilen, (QList<int>{0, 2, 3, 3}));
    f->MenueAktion(u"BearbeitenErneutfinden"_s);
    EXPECT_EQ(liste->currentIndex().row(), 0) << "after the end it starts at the top again";
}

INSTANTIATE_TEST_SUITE_P(Arten, AuswertungsListenTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);

} // namespace

