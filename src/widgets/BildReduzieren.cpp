/*
 * A modal dialog asks which lists to treat and for a maximum width and height, and then runs
 * BildReduktion::Reduzieren with those choices. It always opens with no list ticked and with 1024
 * by 768 as the sizes. Each edit of a size field reruns DimOK, which marks any invalid field and
 * enables OK only when both sizes are valid. OK reports progress either to a display a test has
 * set or to a window-based display built for the run, and then accepts the dialog.
 */
#include "BildReduzieren.h"

#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterAnzeige.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a size field together with its "pixel" label to its right; both belong to the given group
// box.
QLineEdit *GroessenFeld(QWidget *parent, const QString &text, int top, const QString &name)
{
    auto *feld = new QLineEdit(text, parent);
    feld->setGeometry(120, top, 50, 22);
    // Up to five digits; a validator, so a value set by code is never cut.
    feld->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,5}"_s), feld));
    feld->setAccessibleName(name);
    auto *nach = new QLabel(Resourcen::ResPixel(), parent);
    nach->setGeometry(176, top + 2, 40, 20);
    return feld;
}

} // namespace

QString BildReduzieren::ResListen()
{
    return Lokalisiert("BildReduzieren.ResListen", u"Lists:"_s);
}

QString BildReduzieren::ResMaxGroesseDP()
{
    return Lokalisiert("BildReduzieren.ResMaxGroesseDP", u"Max size:"_s);
}

QString BildReduzieren::ResMaxBreiteDP()
{
    return Lokalisiert("BildReduzieren.ResMaxBreiteDP", u"Maximum width:"_s);
}

QString BildReduzieren::ResMaxHoeheDP()
{
    return Lokalisiert("BildReduzieren.ResMaxHoeheDP", u"Maximum heigth:"_s);
}

BildReduzieren::BildReduzieren(QWidget *parent)
    : QDialog(parent)
{
    setFixedSize(401, 173);
    // With CustomizeWindowHint plus the title hint only, the title bar has no close button, so the
    // dialog is left through Cancel or OK.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto *listen = new QGroupBox(ResListen(), this);
    listen->setGeometry(20, 14, 140, 110);
    ListeModelle = new QCheckBox(BildReduktion::ResModelle(), listen);
    ListeModelle->setGeometry(12, 24, 120, 20);
    ListeLebenslauf = new QCheckBox(Resourcen::ResLebenslauf(), listen);
    ListeLebenslauf->setGeometry(12, 50, 120, 20);
    ListeDokumente = new QCheckBox(Resourcen::ResDokumente(), listen);
    ListeDokumente->setGeometry(12, 76, 120, 20);

    auto *groesse = new QGroupBox(ResMaxGroesseDP(), this);
    groesse->setGeometry(170, 14, 211, 110);
    auto *breiteText = new QLabel(ResMaxBreiteDP(), groesse);
    breiteText->setGeometry(8, 30, 110, 20);
    MaxBreite = GroessenFeld(groesse, u"1024"_s, 28, ResMaxBreiteDP());
    auto *hoeheText = new QLabel(ResMaxHoeheDP(), groesse);
    hoeheText->setGeometry(8, 66, 110, 20);
    MaxHoehe = GroessenFeld(groesse, u"768"_s, 64, ResMaxHoeheDP());

    Abbrechen = new QPushButton(Resourcen::ResAbbrechen(), this);
    Abbrechen->setGeometry(201, 138, 80, 20);
    OK = new QPushButton(u"OK"_s, this);
    OK->setGeometry(301, 138, 80, 20);
    OK->setDefault(true);

    connect(MaxBreite, &QLineEdit::textChanged, this, &BildReduzieren::DimOK);
    connect(MaxHoehe, &QLineEdit::textChanged, this, &BildReduzieren::DimOK);
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(OK, &QPushButton::clicked, this, &BildReduzieren::OK_Action);
    DialogHilfsroutinen::DialogPrepare(this, OK, Abbrechen);
    // Runs once here, so the state of OK already matches the default sizes before anything is
    // typed.
    DimOK();
}

BildReduktion::Optionen BildReduzieren::Optionen() const
{
    BildReduktion::Optionen o;
    o.modelle = ListeModelle->isChecked();
    o.lebenslauf = ListeLebenslauf->isChecked();
    o.dokumente = ListeDokumente->isChecked();
    // An empty field gives 0 through toInt, and GroesseGueltig decides whether that is allowed.
    o.maxBreite = MaxBreite->text().toInt();
    o.maxHoehe = MaxHoehe->text().toInt();
    return o;
}

void BildReduzieren::DimOK()
{
    const BildReduktion::Optionen o = Optionen();
    const bool breite = BildReduktion::GroesseGueltig(o.maxBreite);
    const bool hoehe = BildReduktion::GroesseGueltig(o.maxHoehe);
    OK->setEnabled(breite && hoehe);
    DialogHilfsroutinen::SetzeTextFehler(MaxBreite, breite);
    DialogHilfsroutinen::SetzeTextFehler(MaxHoehe, hoehe);
}

// Returns at once while the sizes are invalid, whatever way the action was triggered.
void BildReduzieren::OK_Action()
{
    if (!OK->isEnabled())
        return;
    // The window display lives on the stack for the whole run and is used only when SetzeAnzeige
    // has given no display.
    FensterAnzeige fenster(this);
    BildReduktion::Reduzieren(Optionen(), m_anzeige ? *m_anzeige : fenster);
    // Accepts only after Reduzieren has returned.
    accept();
}
