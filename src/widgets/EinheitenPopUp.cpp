/*
 * Converts a value typed in any unit of a quantity into the calling field's unit, with units and
 * factors given as parallel comma-separated lists. One of the Setze methods must run first: it
 * fills the unit pop-up, selects the field's unit and keeps that unit's factor as the divisor.
 * Typing recomputes the shown result as the value times the chosen unit's factor divided by the
 * target factor. Changing the unit rescales the typed value so the quantity stays the same. OK
 * stores the result without its unit for LeseWert; otherwise LeseWert writes back the field's own
 * text.
 */
#include "EinheitenPopUp.h"

#include "core/StringUtils.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/Einheiten.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

using namespace Qt::StringLiterals;

EinheitenPopUp::EinheitenPopUp(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setFixedSize(367, 95);
    setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));

    m_vonWert = new QLineEdit(this);
    m_vonWert->setObjectName(u"VonWert"_s);
    m_vonWert->setGeometry(14, 20, 95, 22);
    m_vonWert->setAccessibleName(u"Value"_s);
    connect(m_vonWert, &QLineEdit::textChanged, this, &EinheitenPopUp::CalcNachWert);

    m_vonPop = new QComboBox(this);
    m_vonPop->setObjectName(u"VonPop"_s);
    m_vonPop->setGeometry(115, 20, 85, 22);
    m_vonPop->setAccessibleName(u"Unit"_s);
    connect(m_vonPop, &QComboBox::currentIndexChanged, this, &EinheitenPopUp::VonPop_Change);

    auto *pfeil = new QLabel(this);
    pfeil->setObjectName(u"Pfeil"_s);
    pfeil->setGeometry(206, 21, 20, 20);
    pfeil->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(16, 16));
    pfeil->setAlignment(Qt::AlignCenter);

    m_nachWert = new QLabel(this);
    m_nachWert->setObjectName(u"NachWert"_s);
    m_nachWert->setGeometry(232, 22, 125, 18);

    const auto buttons = DialogHilfsroutinen::NeueOkAbbrechen(this, {277, 60, 80, 20}, {187, 60, 80, 20}, u"Abbrechen"_s);
    connect(buttons.ok, &QPushButton::clicked, this, &EinheitenPopUp::OK_Action);
    setTabOrder(m_vonWert, m_vonPop);
    DialogHilfsroutinen::DialogPrepare(this, buttons.ok, buttons.abbrechen);
}

void EinheitenPopUp::SetzeGeschwindigkeit(const QLineEdit *field, int x, int y, const QString &unit)
{
    Setze(field, x, y, unit, Einheiten::GeschwEinheiten(), u"1,3.6,1.60934,1.852"_s);
}

void EinheitenPopUp::SetzeAnzug(const QLineEdit *field, int x, int y, const QString &unit)
{
    Setze(field, x, y, unit, Einheiten::AnzugEinheiten(), u"0.101971621,1"_s);
}

void EinheitenPopUp::SetzeLaenge(const QLineEdit *field, int x, int y, const QString &unit)
{
    Setze(field, x, y, unit, Einheiten::LaengenEinheiten(), u"1,0.1,0.01,0.001,0.3048,0.0254"_s);
}

void EinheitenPopUp::SetzeGewicht(const QLineEdit *field, int x, int y, const QString &unit)
{
    Setze(field, x, y, unit, Einheiten::GewichtEinheiten(), Einheiten::GewichtFaktoren());
}

void EinheitenPopUp::SetzeLeistung(const QLineEdit *field, int x, int y, const QString &unit)
{
    // hp and hpi share one factor.
    Setze(field, x, y, unit, Einheiten::LeistungEinheiten(),
          u"1,0.73549875,0.73549875,0.001,0.00980665,0.001163"_s);
}

void EinheitenPopUp::Setze(const QLineEdit *field, int x, int y, const QString &unit, const QString &units,
                           const QString &factors)
{
    move(x, y);
    const QStringList names = units.split(u',');
    const QStringList values = factors.split(u',');
    {
        // Choosing the target unit here is no change of unit by the user.
        const QSignalBlocker blocker(m_vonPop);
        // Signals are blocked so clearing and refilling cannot call VonPop_Change and rescale the
        // old value.
        m_vonPop->clear();
        m_faktoren.clear();
        for (int i = 0; i < names.size(); ++i) {
            const double factor = StringUtils::Text2Double(values.value(i));
            m_vonPop->addItem(names[i]);
            // The match ignores case, and its factor becomes the divisor for every result.
            if (names[i].compare(unit, Qt::CaseInsensitive) == 0) {
                m_vonPop->setCurrentIndex(i);
                m_nachFaktor = factor;
            }
            m_faktoren.append(factor);
        }
    }
    // Taken after the signals are unblocked, so the user's first change knows which unit it
    // leaves.
    m_vorherZeile = m_vonPop->currentIndex();
    m_nachEinheit = unit;
    // Preset to the field text so that LeseWert after Cancel leaves the field as it was.
    m_ausgabeText = field->text();
    m_vonWert->setText(field->text());
    CalcNachWert();
}

void EinheitenPopUp::LeseWert(QLineEdit *field) const
{
    field->setText(m_ausgabeText);
}

void EinheitenPopUp::CalcNachWert()
{
    const int row = m_vonPop->currentIndex();
    // Nothing is shown while the pop-up holds no unit.
    if (row < 0 || row >= m_faktoren.size())
        return;
    const double value = StringUtils::Text2Double(m_vonWert->text());
    // For a kg field (factor 1) with t chosen (factor 1000), typing 2 shows 2000 followed by the
    // unit.
    m_nachWert->setText(StringUtils::Double2Text(value * m_faktoren[row] / m_nachFaktor, true) + u' ' +
                        m_nachEinheit);
}

void EinheitenPopUp::VonPop_Change(int row)
{
    // The factor of the unit being left, or 0 when there was none, which ReCalcVonWert treats as
    // no rescaling.
    m_altFaktor = m_vorherZeile >= 0 && m_vorherZeile < m_faktoren.size() ? m_faktoren[m_vorherZeile] : 0;
    m_vorherZeile = row;
    ReCalcVonWert();
}

void EinheitenPopUp::ReCalcVonWert()
{
    const int row = m_vonPop->currentIndex();
    if (row >= 0 && row < m_faktoren.size() && m_altFaktor != 0) {
        const double value = StringUtils::Text2Double(m_vonWert->text());
        // For example, 2 in t switched to kg becomes 2 × 1000 ÷ 1 = 2000, so the result stays
        // unchanged; ten significant digits are kept.
        m_vonWert->setText(QString::number(value * m_altFaktor / m_faktoren[row], 'g', 10));
    }
    CalcNachWert();
}

void EinheitenPopUp::OK_Action()
{
    m_ausgabeText = m_nachWert->text();
    // Drops the space and unit name that CalcNachWert appended, leaving only the number.
    m_ausgabeText.chop(m_nachEinheit.size() + 1);
    accept();
}
