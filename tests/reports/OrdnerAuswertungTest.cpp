// The two lists with folder rows on a collection of either kind: the
// category distribution with its Total row, purchase-date range and "+" and
// "-", and the train list with its trains opening to their models.
#include "AuswertungsFixture.h"

#include "DialogPruefung.h"
#include "reports/Kategorienverteilung.h"
#include "reports/OrdnerListe.h"
#include "reports/Zugbildung.h"
#include "widgets/ListenModell.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

class OrdnerAuswertungTest : public AuswertungsTest
{
protected:
    void SetUp() override
    {
        AuswertungsTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // M1: 3 pieces at 10.00 catalogue price, bought 1 March 2005; M2: none counted.
        ASSERT_TRUE(db().execute(u"UPDATE Modelle SET Anzahl = 3, KatalogPreis = 1000, KaufDatum = ? WHERE ID = 'M1'"_s,
                                 {QDateTime(QDate(2005, 3, 1), QTime(12, 0))}));
        ASSERT_TRUE(db().execute(u"UPDATE Modelle SET Anzahl = 0 WHERE ID = 'M2'"_s));
        db().commit();
    }
    // The row whose first visible title cell is that text; -1 when none.
    static int Zeile(const QAbstractItemModel *m, const QString &titel)
    {
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < 5; ++c)
                if (m->index(r, c).data().toString() == titel)
                    return r;
        return -1;
    }
};

TEST_P(OrdnerAuswertungTest, DistributionCountsEachCategoryAndEndsWithTheTotal)
{
    Kategorienverteilung *f = Kategorienverteilung::Instanz();
    EXPECT_EQ(f->windowTitle(), u"Categories"_s);
    EXPECT_EQ(f->ListenModell()->rowCount(), 0) << "the open sequence builds nothing";
    EXPECT_FALSE(f->Veraltet());
    f->Aktualisiere();
    const QAbstractItemModel *m = f->Hauptliste()->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), u"Categorie 1"_s);
    // Level 1 and level 2 both top rows; M2 counts nowhere.
    ASSERT_EQ(m->rowCount(), 3);
    const int lok = Zeile(m, u"AAA Lok"_s), dampf = Zeile(m, u"AAA Dampf"_s), gesamt = m->rowCount() - 1;
    ASSERT_GE(lok, 0);
    ASSERT_GE(dampf, 0);
    EXPECT_EQ(m->index(lok, 5).data().toString(), u"3"_s);
    EXPECT_EQ(m->index(lok, 6).data().toString(), u"30.00"_s);
    EXPECT_EQ(m->index(lok, 7).data().toString(), u"0.00"_s) << "a zero sum shows as an amount";
    EXPECT_EQ(m->index(gesamt, 0).data().toString(), u"Total"_s);
    EXPECT_EQ(m->index(gesamt, 5).data().toString(), u"6"_s) << "a model counts once per level";
    EXPECT_EQ(m->index(gesamt, 6).data().toString(), u"60.00"_s);
    EXPECT_TRUE(m->index(lok, 3).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->index(dampf, 3).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(m->index(gesamt, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->index(gesamt, 0).data(ListenModell::IdRolle).isValid());

    // "+" opens every level, "-" leaves the top rows and the Total.
    f->AufKlappen()->click();
    SpeichereBildschirmfoto(f, u"Kategorien"_s);
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_EQ(m->index(lok + 1, 1).data().toString(), u"AAA Dampf"_s);
    f->ZuKlappen()->click();
    EXPECT_EQ(m->rowCount(), 3);
    PruefeKeinTextAbgeschnitten(f);
}

TEST_P(OrdnerAuswertungTest, DistributionRangeMarksTheListStaleOnlyWithValidDates)
{
    Kategorienverteilung *f = Kategorienverteilung::Instanz();
    f->Aktualisiere();
    f->DatumVon()->setText(u"02.03.2005"_s);
    EXPECT_TRUE(f->Veraltet());
    EXPECT_TRUE(f->Hinweis()->isVisible());
    f->DatumVon()->setText(u"kein Datum"_s);
    EXPECT_FALSE(f->Veraltet()) << "a text that is no date keeps the fresh look";
    f->DatumVon()->setText(u"01.03.2005"_s);
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_FALSE(f->Veraltet());
    EXPECT_EQ(f->Hauptliste()->model()->rowCount(), 3) << "bought on the first day: counted";
    f->DatumVon()->setText(u"02.03.2005"_s);
    f->Aktualisieren()->click();
    EXPECT_EQ(f->Hauptliste()->model()->rowCount(), 1) << "only the Total";
    // A build from outside with a bound that is no date leaves that side open.
    f->DatumVon()->setText(u"kein Datum"_s);
    f->Aktualisiere();
    EXPECT_EQ(f->Hauptliste()->model()->rowCount(), 3);
    f->close();
    QString wert;
    ASSERT_TRUE(einstellungen.GetFensterWert(u"Kategorien"_s, 2, wert));
    EXPECT_EQ(wert, u"kein Datum"_s);
}

TEST_P(OrdnerAuswertungTest, TrainsOpenToTheirModelsThatPassTheFilters)
{
    for (const auto &[id, wert] : {std::pair{"tZ1", "AAA Nachtzug"}, {"tZ2", "AAA Leerzug"}})
        Fuege(u"Vorgabewerte"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"Art"_s, u"Zugbildung"_s},
                                  {u"Wert"_s, QString::fromUtf8(wert)}});
    for (const auto &[id, modell, nr] : {std::tuple{"Z10", "M1", "1"}, {"Z9", "M2", "2"}, {"Z11", "M1", "3"},
                                         {"Z12", "weg", "4"}})
        Fuege(u"Zugbildung"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"ModellID"_s, QString::fromUtf8(modell)},
                                {u"Zug"_s, u"tZ1"_s}, {u"WagenNr"_s, QString::fromUtf8(nr)}});
    ASSERT_TRUE(db().execute(u"UPDATE Modelle SET Beleuchtung = ? WHERE ID = 'M1'"_s, {true}));
    db().commit();

    Zugbildung *f = Zugbildung::Instanz();
    OrdnerListenModell *m = f->ListenModell();
    const int nacht = Zeile(m, u"AAA Nachtzug"_s), leer = Zeile(m, u"AAA Leerzug"_s);
    ASSERT_GE(nacht, 0);
    ASSERT_GE(leer, 0);
    EXPECT_TRUE(m->index(nacht, 0).data(Qt::FontRole).value<QFont>().bold());
    const int zuege = m->rowCount();
    m->Oeffne(leer);
    EXPECT_EQ(m->rowCount(), zuege) << "an empty train is a folder that opens to nothing";
    m->Oeffne(nacht);
    SpeichereBildschirmfoto(f, u"Zugbildung"_s);
    // Text order of the entry IDs; M1 twice; the entry of a deleted model left out.
    ASSERT_EQ(m->rowCount(), zuege + 3);
    QStringList nummern;
    for (int r = nacht + 1; r <= nacht + 3; ++r)
        nummern.append(m->index(r, 8).data().toString());
    EXPECT_EQ(nummern, (QStringList{u"1"_s, u"3"_s, u"2"_s}));
    EXPECT_EQ(m->index(nacht + 1, 0).data().toString(), u"AAA Lok"_s);
    EXPECT_EQ(m->index(nacht + 1, 10).data().toString(), u"AAA Maker B"_s);
    EXPECT_EQ(m->index(nacht + 1, 17).data().toString(), u"X"_s);
    EXPECT_EQ(m->index(nacht + 3, 17).data().toString(), QString());

    // A filter acts at the next opening, the trains stay.
    Waehle(f->Kategorie(1), u"AAA Lok"_s);
    EXPECT_TRUE(f->Veraltet());
    f->Aktualisieren()->click();
    EXPECT_EQ(m->rowCount(), zuege);
    f->AufKlappen()->click();
    EXPECT_EQ(m->rowCount(), zuege + 2);
    f->ZuKlappen()->click();
    EXPECT_EQ(m->rowCount(), zuege);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), u"Categorie 1"_s);
    PruefeKeinTextAbgeschnitten(f);
}

TEST_P(OrdnerAuswertungTest, TrainFiltersComeFromTheNewCollectionAfterASwitch)
{
    Zugbildung *f = Zugbildung::Instanz();
    Waehle(f->Kategorie(1), u"AAA Lok"_s);
    f->Aktualisieren()->click();
    const int position = f->Kategorie(1)->currentIndex();
    ASSERT_TRUE(db().execute(u"DELETE FROM Kategorien WHERE Nummer = 'T1'"_s));
    ASSERT_TRUE(db().execute(u"INSERT INTO Vorgabewerte (ID, Art, Wert) VALUES ('tG', 'Gesellschaft', 'AAA Bahn')"_s));
    db().commit();
    f->FuelleFilterNeu();
    EXPECT_GE(f->Vorgabe(0)->findText(u"AAA Bahn"_s), 0);
    EXPECT_EQ(f->Kategorie(1)->findText(u"AAA Lok"_s), -1);
    EXPECT_EQ(f->Kategorie(1)->currentIndex(), position) << "the position is kept where it exists";
    EXPECT_TRUE(f->Veraltet());
}

INSTANTIATE_TEST_SUITE_P(Arten, OrdnerAuswertungTest, ::testing::Values(DbKind::Local, DbKind::PostgreSql),
                         OffeneSammlung::Name);

} // namespace
