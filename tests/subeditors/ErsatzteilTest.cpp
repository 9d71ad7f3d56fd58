// The spare-part editor's figures (unit price, quantity, total) with their
// checks and formulas, what it writes, and the picker with its merged runs.
#include "SubEditorFixture.h"

#include "subeditors/EditorFelder.h"
#include "subeditors/ErsatzteilBearbeiten.h"
#include "subeditors/ErsatzteilListe.h"
#include "subeditors/HistorieBearbeiten.h"
#include "widgets/CopyListe.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

class Ersatzteil : public SubEditorFixture
{
protected:
    // Comma as the decimal separator and an apostrophe as the thousands separator. The history
    // editor is opened on H1 because new spare parts are inserted under it and the history list
    // counts them.
    void SetUp() override
    {
        SubEditorFixture::SetUp();
        formate.trenn = u","_s;
        formate.tausender = u"'"_s;
        HistorieBearbeiten::Instanz()->SetzeAendern(u"H1"_s, 0);
    }
    ErsatzteilBearbeiten *Neu()
    {
        ErsatzteilBearbeiten *e = ErsatzteilBearbeiten::Instanz();
        e->SetzeEinfuegen(u"H1"_s);
        return e;
    }
    // Leaves a price field as the focus would.
    static void Verlasse(QLineEdit *feld)
    {
        // Sending the focus events directly runs the field's leave and enter handling without a
        // visible window or a real change of focus.
        QFocusEvent aus(QEvent::FocusOut);
        QCoreApplication::sendEvent(feld, &aus);
    }
    static void Betrete(QLineEdit *feld)
    {
        QFocusEvent ein(QEvent::FocusIn);
        QCoreApplication::sendEvent(feld, &ein);
    }
};

// A new part starts with kind Kupplung, the first manufacturer, quantity 1 and no unit price, and
// can be written at once. The row holds quantity 1, price 0, kind T1 and no manufacturer.
// Excluding E1 to E3 finds exactly the new row, and the history list then counts 4.
TEST_F(Ersatzteil, ANewSparePartCanBeInsertedAtOnce)
{
    ErsatzteilBearbeiten *e = Neu();
    EXPECT_EQ(e->ArtWahl()->Pop()->currentText(), u"Kupplung"_s);
    EXPECT_EQ(e->HerstellerWahl()->Pop()->currentIndex(), 0);
    EXPECT_EQ(e->Anzahl()->text(), u"1"_s);
    EXPECT_TRUE(e->Einzel()->text().isEmpty());
    EXPECT_TRUE(e->OK()->isEnabled());
    EXPECT_TRUE(e->DatensatzID().isEmpty()); // the ID is taken when the row is written
    e->OK()->click();
    const auto zeilen = DbTest::Zeilen(db(), u"select Anzahl, Preis, Art, Hersteller from ErsatzTeile "
                                              "where HistorieID = 'H1' and ID not in ('E1', 'E2', 'E3')"_s);
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen[0][0].toInt(), 1);
    EXPECT_EQ(zeilen[0][1].toInt(), 0);
    EXPECT_EQ(zeilen[0][2].toString(), u"T1"_s);
    EXPECT_EQ(zeilen[0][3].toString(), QString());
    EXPECT_EQ(HistorieBearbeiten::Offen()->GetListAnzahl(), 4);
}

// One typed step and the three fields after it; "" leaves a field alone.
struct PreisFall {
    const char *name;
    const char16_t *einzel, *anzahl, *gesamt;       // typed in this order where not null
    // The texts expected in the three fields after all typing. ok is whether OK is enabled.
    const char16_t *sollEinzel, *sollAnzahl, *sollGesamt;
    bool ok;
};

// Worked cases: 2,50 × 3 gives 7,50. 10,00 / 3 gives 3,33, the extra digit cut off. Quantity 0
// empties the total. An empty quantity keeps the last total, 2,00 × 1 from the default quantity.
// 30000000,00 × 9 gives 270000000,00, and that is refused.
const PreisFall PreisFaelle[] = {
    {"UnitTimesQuantity", u"2,50", u"3", nullptr, u"2,50", u"3", u"7,50", true},
    {"TotalByQuantityCut", nullptr, u"3", u"10,00", u"3,33", u"3", u"10,00", true},
    {"QuantityZeroEmptiesTheTotalAndKeepsTheUnit", u"4,00", u"0", nullptr, u"4,00", u"0", u"", true},
    {"TotalWithQuantityZeroKeepsTheUnit", u"4,00", u"0", u"9,00", u"4,00", u"0", u"9,00", true},
    {"EmptyQuantityIsWrongAndKeepsTheTotal", u"2,00", u"", nullptr, u"2,00", u"", u"2,00", false},
    {"ThreeDecimalsAreWrong", u"2,505", nullptr, nullptr, u"2,505", u"1", u"", false},
    {"ALetterIsWrong", u"2a", nullptr, nullptr, u"2a", u"1", u"", false},
    {"ATotalBeyondThePriceColumnIsWrong", u"30000000,00", u"9", nullptr, u"30000000,00", u"9", u"", false},
};

class Preise : public Ersatzteil, public ::testing::WithParamInterface<PreisFall>
{
};

TEST_P(Preise, FiguresFollowEachOther)
{
    const PreisFall &f = GetParam();
    ErsatzteilBearbeiten *e = Neu();
    // The fields are set in the order unit, quantity, total, and each change recomputes the others
    // before the next one.
    if (f.einzel)
        e->Einzel()->setText(QString::fromUtf16(f.einzel));
    if (f.anzahl)
        e->Anzahl()->setText(QString::fromUtf16(f.anzahl));
    if (f.gesamt)
        e->Gesamt()->setText(QString::fromUtf16(f.gesamt));
    EXPECT_EQ(e->Einzel()->text(), QString::fromUtf16(f.sollEinzel));
    EXPECT_EQ(e->Anzahl()->text(), QString::fromUtf16(f.sollAnzahl));
    EXPECT_EQ(e->Gesamt()->text(), QString::fromUtf16(f.sollGesamt));
    EXPECT_EQ(e->OK()->isEnabled(), f.ok);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Preise, ::testing::ValuesIn(PreisFaelle),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Ersatzteil, AStoredRowLoadsItsUnitPriceAndStepsFromWhatIsShown)
{
    // Preis is held in hundredths: 1000 is 10,00.
    db().execute(u"update ErsatzTeile set Preis = 1000, Anzahl = 3 where ID = 'E1'"_s);
    db().execute(u"update ErsatzTeile set Preis = 500, Anzahl = 0 where ID = 'E2'"_s);
    db().commit();
    ErsatzteilBearbeiten *e = ErsatzteilBearbeiten::Instanz();
    e->SetzeAendern(u"E1"_s, 0);
    // The unit price is worked out from the stored total: 1000 / 3 gives 333 hundredths, shown as
    // 3,33.
    EXPECT_EQ(e->Einzel()->text(), u"3,33"_s);
    EXPECT_EQ(e->Anzahl()->text(), u"3"_s);
    EXPECT_EQ(e->Gesamt()->text(), u"10,00"_s);
    e->AnzahlSchritt(1);
    e->AnzahlSchritt(-1);
    // Stepping the quantity up and back recomputes the total from the shown unit price, 3,33 × 3 =
    // 9,99, not from the stored 10,00.
    EXPECT_EQ(e->Gesamt()->text(), u"9,99"_s);

    AntworteModal(u"Cancel"_s); // the changed quantity asks before the next row
    e->SetzeAendern(u"E2"_s, 1); // quantity 0 reads as 1
    EXPECT_EQ(e->Anzahl()->text(), u"1"_s);
    // E2's quantity 0 is read as 1, so the unit price is 500 / 1 = 5,00. That change marks the
    // record as changed.
    EXPECT_EQ(e->Einzel()->text(), u"5,00"_s);
    EXPECT_TRUE(e->IsGeaendert());
}

TEST_F(Ersatzteil, FormulasAreEvaluatedOnLeavingAndShownAgainOnEntering)
{
    ErsatzteilBearbeiten *e = Neu();
    e->Anzahl()->setText(u"2"_s);
    e->Einzel()->setText(u"3*4"_s);
    // A formula is not a number until the field is left, so OK stays disabled meanwhile.
    EXPECT_FALSE(e->OK()->isEnabled());
    Verlasse(e->Einzel());
    EXPECT_EQ(e->Einzel()->text(), u"12,00"_s);
    // On leaving, 3*4 gives 12,00 and the total 2 × 12,00 = 24,00. On entering, the field shows
    // the formula again.
    EXPECT_EQ(e->Gesamt()->text(), u"24,00"_s);
    EXPECT_TRUE(e->OK()->isEnabled());
    Betrete(e->Einzel());
    EXPECT_EQ(e->Einzel()->text(), u"3*4"_s);
    Verlasse(e->Einzel());

    e->Gesamt()->setText(u"4/0"_s);
    Verlasse(e->Gesamt());
    // Division by zero shows "Error" in the total, disables OK and leaves the unit price at 12,00.
    EXPECT_EQ(e->Gesamt()->text(), u"Error"_s);
    EXPECT_FALSE(e->GesamtOK());
    EXPECT_FALSE(e->OK()->isEnabled());
    EXPECT_EQ(e->Einzel()->text(), u"12,00"_s);

    // A plain value typed over a formula forgets it.
    e->Einzel()->setText(u"3*4"_s);
    Verlasse(e->Einzel());
    e->Einzel()->clear();
    QTest::keyClicks(e->Einzel(), u"5"_s);
    Betrete(e->Einzel());
    EXPECT_EQ(e->Einzel()->text(), u"5"_s);
}

// A remembered formula belongs to the value it gave: once the program has
// written the field (the unit price from a typed total, a row from the
// picker), entering and leaving the field keeps what it shows.
TEST_F(Ersatzteil, AFormulaIsForgottenOnceTheProgramWritesItsField)
{
    ErsatzteilBearbeiten *e = Neu();
    e->show();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    // Clicking, typing and Tab move real keyboard focus, so leaving and entering happen as they
    // would for a user.
    const auto tippe = [](QLineEdit *feld, const QString &text) {
        QTest::mouseClick(feld, Qt::LeftButton);
        feld->selectAll();
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Tab);
    };
    const auto betreteUndVerlasse = [](QLineEdit *feld) {
        QTest::mouseClick(feld, Qt::LeftButton);
        QTest::keyClick(feld, Qt::Key_Tab);
    };
    tippe(e->Anzahl(), u"2"_s);
    tippe(e->Einzel(), u"3*4"_s);
    ASSERT_EQ(e->Gesamt()->text(), u"24,00"_s);
    tippe(e->Gesamt(), u"100"_s);
    // The typed total 100 with quantity 2 gives 50,00. The program has now written the unit price,
    // so its formula 3*4 is forgotten, and entering and leaving keeps 50,00.
    EXPECT_EQ(e->Einzel()->text(), u"50,00"_s);
    betreteUndVerlasse(e->Einzel());
    EXPECT_EQ(e->Einzel()->text(), u"50,00"_s);
    EXPECT_EQ(e->Gesamt()->text(), u"100"_s);

    tippe(e->Gesamt(), u"10*3"_s);
    // The total formula 10*3 gives 30, and 30 / 2 = 15,00.
    ASSERT_EQ(e->Einzel()->text(), u"15,00"_s);
    // E1 to E3 show as one row in the picker: 1 for 3,50.
    ErsatzteilListe liste;
    liste.Hauptliste()->selectRow(0);
    liste.OK()->click();
    QString w[7];
    // The seven texts in order: kind name, manufacturer, article number, quantity, total, text and
    // styled text.
    ASSERT_TRUE(liste.GetWerte(w[0], w[1], w[2], w[3], w[4], w[5], w[6]));
    e->Uebernimm({w[0], w[1], w[2], w[3], w[4], w[5], w[6]});
    // Taking the picker row over writes the total. Its formula 10*3 is forgotten, so entering and
    // leaving keeps 3,50, and the unit price is 3,50 for quantity 1.
    ASSERT_EQ(e->Gesamt()->text(), u"3,50"_s);
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    betreteUndVerlasse(e->Gesamt());
    EXPECT_EQ(e->Gesamt()->text(), u"3,50"_s);
    EXPECT_EQ(e->Einzel()->text(), u"3,50"_s);
}

TEST_F(Ersatzteil, TheQuantityIsAWholeNumberOnBothPaths)
{
    ErsatzteilBearbeiten *e = Neu();
    e->ArtikelNr()->setText(u"Q-1"_s);
    e->Anzahl()->setText(u"2,5"_s);
    e->OK()->click();
    // The quantity 2,5 is written as 2 on insert. On update, 7,9 is written as 7: the fraction is
    // cut off, not rounded.
    EXPECT_EQ(Anzahl(u"select count(*) from ErsatzTeile where ArtikelNummer = 'Q-1' and Anzahl = 2"_s), 1);
    e = ErsatzteilBearbeiten::Instanz();
    e->SetzeAendern(u"E1"_s, 0);
    e->Anzahl()->setText(u"7,9"_s);
    ASSERT_TRUE(e->DBAenderung());
    EXPECT_EQ(Wert(u"ErsatzTeile"_s, u"E1"_s, u"Anzahl"_s).toInt(), 7);
}

TEST_F(Ersatzteil, ThePickerMergesEqualRunsAndHandsBackTheShownTexts)
{
    // Ten parts under H2 that are equal apart from G3's text in capitals, so the picker merges
    // them into one row. E1 to E3 form the second row.
    for (int i = 0; i < 10; ++i)
        Fuege(u"ErsatzTeile"_s, {{u"ID"_s, u"G%1"_s.arg(i)}, {u"HistorieID"_s, u"H2"_s}, {u"Art"_s, u"T2"_s},
                                 {u"Hersteller"_s, u"V2"_s}, {u"ArtikelNummer"_s, u"4711"_s}, {u"Anzahl"_s, 2},
                                 {u"Preis"_s, 123456}, {u"Textfeld"_s, i == 3 ? u"LEISE"_s : u"leise"_s},
                                 {u"TextStyled"_s, u"{\\rtf1 leise}"_s}});
    db().commit();
    ErsatzteilListe liste;
    // E1..E3 (one run) and the ten merged into one.
    ASSERT_EQ(liste.Modell()->rowCount(), 2);
    // The merged row is the one whose first cell shows a text.
    int zeile = liste.Modell()->Zeile(0).zellen.value(0).isEmpty() ? 1 : 0;
    QStringList zellen = liste.Modell()->Zeile(zeile).zellen;
    EXPECT_EQ(zellen.value(5).toLower(), u"leise"_s); // the first of the run, by the database's order
    zellen.removeLast();
    // The price 123456 in hundredths is shown as 1'234,56 with the fixture's separators. The
    // removed last cell is the text, already checked without regard to case.
    EXPECT_EQ(zellen, (QStringList{u"Motor"_s, u"AAA Hersteller"_s, u"4711"_s, u"2"_s, u"1'234,56"_s}));
    // OK becomes enabled only once a row is selected.
    EXPECT_FALSE(liste.OK()->isEnabled());
    liste.Hauptliste()->selectRow(zeile);
    EXPECT_TRUE(liste.OK()->isEnabled());
    liste.OK()->click();
    QString w[7];
    ASSERT_TRUE(liste.GetWerte(w[0], w[1], w[2], w[3], w[4], w[5], w[6]));
    EXPECT_EQ(w[6], u"{\\rtf1 leise}"_s);

    // Taken over: a quantity of 2 for 1'234,56 gives the unit price 617,28.
    ErsatzteilBearbeiten *e = Neu();
    e->Uebernimm({w[0], w[1], w[2], w[3], w[4], w[5], w[6]});
    EXPECT_EQ(e->ArtWahl()->Pop()->currentText(), u"Motor"_s);
    // The manufacturer choice takes the ID V2, while the kind is shown by its name.
    EXPECT_EQ(e->HerstellerWahl()->Wert(), u"V2"_s);
    EXPECT_EQ(e->Gesamt()->text(), u"1'234,56"_s);
    EXPECT_EQ(e->Einzel()->text(), u"617,28"_s);
    EXPECT_TRUE(e->OK()->isEnabled());
}

// Two parts next to each other in the select: one row when they show the
// same texts, ignoring case, two as soon as one shown text differs.
TEST_F(Ersatzteil, ThePickerMergesTwoPartsExactlyWhenTheyShowTheSameTexts)
{
    // Kind T9 is named MOTOR, which differs only in case from the name Motor shown for T2.
    Fuege(u"Vorgabewerte"_s, {{u"ID"_s, u"T9"_s}, {u"Art"_s, u"Ersatzteil"_s}, {u"Wert"_s, u"MOTOR"_s}});
    struct Fall {
        const char16_t *spalte;
        QVariant wert;
        int zeilen;
    };
    const Fall faelle[] = {
        {u"TextStyled", u"{\\rtf1 laut}"_s, 1}, // the hidden cell is not compared
        {u"Textfeld", u"LEISE"_s, 1},
        {u"Art", u"T9"_s, 1}, // another ID whose name differs in case only
        {u"Art", u"T1"_s, 2},
        {u"Hersteller", u"V1"_s, 2},
        {u"ArtikelNummer", u"4712"_s, 2},
        {u"Anzahl", 3, 2},
        {u"Preis", 123457, 2},
        {u"Textfeld", u"laut"_s, 2},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(QString::fromUtf16(fall.spalte).toStdString() + " " + fall.wert.toString().toStdString());
        // Each case starts from an empty table, so only P1 and P2 exist. P2 differs from P1 in the
        // single column the case names.
        db().execute(u"delete from ErsatzTeile"_s);
        QList<QPair<QString, QVariant>> teil{{u"HistorieID"_s, u"H1"_s}, {u"Art"_s, u"T2"_s},
                                             {u"Hersteller"_s, u"V2"_s}, {u"ArtikelNummer"_s, u"4711"_s},
                                             {u"Anzahl"_s, 2}, {u"Preis"_s, 123456},
                                             {u"Textfeld"_s, u"leise"_s}, {u"TextStyled"_s, u"{\\rtf1 leise}"_s}};
        Fuege(u"ErsatzTeile"_s, QList<QPair<QString, QVariant>>{{u"ID"_s, u"P1"_s}} + teil);
        for (auto &[spalte, wert] : teil)
            if (spalte == QString::fromUtf16(fall.spalte))
                wert = fall.wert;
        Fuege(u"ErsatzTeile"_s, QList<QPair<QString, QVariant>>{{u"ID"_s, u"P2"_s}} + teil);
        db().commit();
        ErsatzteilListe liste;
        // One row when only the hidden styled text or the case of a shown text differs. Two rows
        // for any other difference.
        EXPECT_EQ(liste.Modell()->rowCount(), fall.zeilen);
    }
}

TEST_F(Ersatzteil, APickerRowOfTwoForTenGivesFive)
{
    ErsatzteilBearbeiten *e = Neu();
    // Quantity 2 for 10,00 gives 5,00. The unknown kind name and the empty manufacturer leave both
    // choices at their defaults.
    e->Uebernimm({u"unbekannt"_s, QString(), u"9"_s, u"2"_s, u"10,00"_s, u"Text"_s, QString()});
    EXPECT_EQ(e->Einzel()->text(), u"5,00"_s);
    EXPECT_EQ(e->ArtWahl()->Pop()->currentText(), u"Kupplung"_s); // an unknown kind leaves the choice
    EXPECT_EQ(e->HerstellerWahl()->Pop()->currentIndex(), 0);
}

// Both spare-part lists show quantity and total right-aligned, and a figure
// whose 0 is not shown sorts as 0 when the user sorts by its heading.
TEST_F(Ersatzteil, BothListsAlignTheFiguresRightAndSortAnEmptyFigureAsZero)
{
    // E2's zero quantity and price are shown as empty cells. E3's price 100 shows as 1,00. The
    // article numbers 5 and 12 test the order of numbers.
    db().execute(u"update ErsatzTeile set Anzahl = 0, Preis = 0 where ID = 'E2'"_s);
    db().execute(u"update ErsatzTeile set Preis = 100, ArtikelNummer = '12' where ID = 'E3'"_s);
    db().execute(u"update ErsatzTeile set ArtikelNummer = '5' where ID = 'E1'"_s);
    db().commit();
    HistorieBearbeiten *h = HistorieBearbeiten::Offen();
    h->Aktualisiere();
    ErsatzteilListe picker;
    QTableView *listen[] = {h->Hauptliste(), picker.Hauptliste()};
    for (QTableView *liste : listen) {
        SCOPED_TRACE(liste->window()->objectName().toStdString());
        liste->window()->show();
        const QAbstractItemModel *m = liste->model();
        ASSERT_EQ(m->rowCount(), 3);
        for (int spalte = 0; spalte < 6; ++spalte) {
            const int ausrichtung = m->index(0, spalte).data(Qt::TextAlignmentRole).toInt();
            // Of the first six columns only 3 and 4, quantity and total, are right-aligned.
            EXPECT_EQ(bool(ausrichtung & Qt::AlignRight), spalte == 3 || spalte == 4) << spalte;
        }
        const auto spalteNach = [&](int sortiert, int gezeigt) {
            QHeaderView *kopf = liste->horizontalHeader();
            // If the indicator is already on this column, it is cleared first, so the click starts
            // a new ascending sort instead of reversing the current one.
            if (kopf->sortIndicatorSection() == sortiert)
                kopf->setSortIndicator(-1, Qt::AscendingOrder);
            const int x = kopf->sectionViewportPosition(sortiert) + kopf->sectionSize(sortiert) / 2;
            QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, {x, kopf->height() / 2});
            QStringList texte;
            for (int r = 0; r < m->rowCount(); ++r)
                texte.append(m->index(r, gezeigt).data().toString());
            return texte;
        };
        // The empty total sorts as 0, before 1,00 and 3,50. Article number 5 comes before 12,
        // which is number order and not text order, where "12" would come first.
        EXPECT_EQ(spalteNach(4, 4), (QStringList{QString(), u"1,00"_s, u"3,50"_s}));
        EXPECT_EQ(spalteNach(2, 2), (QStringList{QString(), u"5"_s, u"12"_s}));
        liste->window()->hide();
    }
}

TEST_F(Ersatzteil, CancellingThePickerGivesNothing)
{
    ErsatzteilListe liste;
    liste.Hauptliste()->selectRow(0);
    // Rejected after a row was selected: GetWerte still reports false, and all seven texts stay
    // empty.
    liste.reject();
    QString w[7];
    EXPECT_FALSE(liste.GetWerte(w[0], w[1], w[2], w[3], w[4], w[5], w[6]));
    for (const QString &text : w)
        EXPECT_TRUE(text.isEmpty());
}

} // namespace
