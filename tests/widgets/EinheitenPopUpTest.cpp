// The unit conversion pop-up driven as the model editor's unit buttons use it.
#include "WidgetTestHilfen.h"

#include "DialogPruefung.h"
#include "widgets/EinheitenPopUp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

class EinheitenTest : public WidgetTest
{
protected:
    // The pop-up's input field, its unit choice and its result label are found by object name.
    QLineEdit *Von() { return popup.findChild<QLineEdit *>(u"VonWert"_s); }
    QComboBox *Pop() { return popup.findChild<QComboBox *>(u"VonPop"_s); }
    QString Nach() { return popup.findChild<QLabel *>(u"NachWert"_s)->text(); }
    // Types key by key into the emptied field, as a user would, so the result label updates.
    void Tippe(const QString &text)
    {
        Von()->clear();
        QTest::keyClicks(Von(), text);
    }
    // exec() blocks until the pop-up closes, so the closing key is handed to WennModal before the
    // call. LeseWert then writes the result into feld: Return accepts and Escape cancels (see
    // CancelWritesTheFieldsOwnTextBack).
    void Beende(Qt::Key key)
    {
        WennModal([this, key] { QTest::keyClick(Von(), key); });
        popup.exec();
        popup.LeseWert(&feld);
    }

    QLineEdit feld;
    EinheitenPopUp popup;
};

TEST_F(EinheitenTest, OpensWithTheFieldsValueInItsUnit)
{
    feld.setText(u"120"_s);
    popup.SetzeGeschwindigkeit(&feld, 40, 50, u"KM/H"_s);
    // The unit "KM/H" selects the entry "km/h". The result label keeps the unit's spelling as
    // passed in.
    EXPECT_EQ(Pop()->currentText(), u"km/h"_s);
    EXPECT_EQ(Von()->text(), u"120"_s);
    EXPECT_EQ(Nach(), u"120 KM/H"_s);
    EXPECT_EQ(popup.pos(), QPoint(40, 50));
    Beende(Qt::Key_Return);
    EXPECT_EQ(feld.text(), u"120"_s);
}

// open is one of the pop-up's opening methods. target is the field's unit, from is the unit picked
// in the pop-up, and shown is the expected converted text.
struct UmrechnungFall {
    void (EinheitenPopUp::*open)(const QLineEdit *, int, int, const QString &);
    const char *target, *from, *typed, *shown;
};

// Readable test names instead of the bytes of the case.
inline void PrintTo(const UmrechnungFall &c, std::ostream *out)
{
    *out << c.from << " to " << c.target << " " << c.typed;
}

class UmrechnungTest : public EinheitenTest, public ::testing::WithParamInterface<UmrechnungFall>
{
};

TEST_P(UmrechnungTest, TypedValueInAnotherUnit)
{
    const auto c = GetParam();
    (popup.*c.open)(&feld, 0, 0, QString::fromUtf8(c.target));
    Pop()->setCurrentText(QString::fromUtf8(c.from));
    Tippe(QString::fromUtf8(c.typed));
    // The label shows the converted number followed by the target unit, e.g. 100 mph becomes
    // "160.934 km/h".
    EXPECT_EQ(Nach(), QString::fromUtf8(c.shown) + u' ' + QString::fromUtf8(c.target));
    Beende(Qt::Key_Return);
    EXPECT_EQ(feld.text(), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, UmrechnungTest,
    ::testing::Values(UmrechnungFall{&EinheitenPopUp::SetzeGeschwindigkeit, "km/h", "mph", "100", "160.934"},
                      UmrechnungFall{&EinheitenPopUp::SetzeAnzug, "Nm", "kpm", "1", "9.80665"},
                      UmrechnungFall{&EinheitenPopUp::SetzeGeschwindigkeit, "mph", "km/h", "120", "74.56473"},
                      UmrechnungFall{&EinheitenPopUp::SetzeLeistung, "W", "kcal/h", "1000", "1163"},
                      UmrechnungFall{&EinheitenPopUp::SetzeGewicht, "kg", "lb", "2", "0.90718"},
                      UmrechnungFall{&EinheitenPopUp::SetzeLaenge, "mm", "in", "1,5", "38.1"}));

TEST_F(EinheitenTest, ChangingTheUnitReexpressesTheInput)
{
    feld.setText(u"120"_s);
    popup.SetzeGeschwindigkeit(&feld, 0, 0, u"km/h"_s);
    // Switching the unit converts what is already typed: 120 km/h is shown as about 74.5647 mph,
    // while the result label stays "120 km/h".
    Pop()->setCurrentText(u"mph"_s);
    EXPECT_NEAR(Von()->text().toDouble(), 74.5647, 1e-4);
    EXPECT_EQ(Nach(), u"120 km/h"_s);
    Pop()->setCurrentText(u"km/h"_s);
    // Switching back gives exactly 120 again.
    EXPECT_EQ(Von()->text(), u"120"_s);
}

TEST_F(EinheitenTest, CancelWritesTheFieldsOwnTextBack)
{
    feld.setText(u"7,5"_s);
    popup.SetzeLaenge(&feld, 0, 0, u"m"_s);
    // What was typed in the pop-up is dropped when it is cancelled.
    Tippe(u"999"_s);
    Beende(Qt::Key_Escape);
    EXPECT_EQ(feld.text(), u"7,5"_s);
}

TEST_F(EinheitenTest, DesignedSizeWithoutClippedText)
{
    feld.setText(u"1234.56789"_s);
    popup.SetzeLeistung(&feld, 0, 0, u"kcal/h"_s);
    // The pop-up keeps its designed size whatever the length of the value.
    EXPECT_EQ(popup.size(), QSize(367, 95));
    PruefeKeinTextAbgeschnitten(&popup);
    SpeichereBildschirmfoto(&popup, u"EinheitenPopUp"_s);
}
