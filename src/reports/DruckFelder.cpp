/*
 * Builds the labelled controls shared by the print settings dialogs and moves their values between
 * those controls and the window values of the settings store. Label, Popup and Feld create
 * children of the given parent at a fixed geometry. Wert and Pruefe read and check a field's
 * number. LadePopup, LadeFeld and Speichere go through GlobaleDaten::VorEin and leave the control
 * or the store untouched when no preferences exist.
 */
#include "DruckFelder.h"

#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace DruckFelder {

QLabel *Label(QWidget *eltern, const QString &text, const QRect &ort, QWidget *feld)
{
    auto *label = new QLabel(text, eltern);
    label->setGeometry(ort);
    // A null field, the default, leaves the label without a buddy.
    label->setBuddy(feld);
    return label;
}

QComboBox *Popup(QWidget *eltern, const QStringList &zeilen, const QRect &ort, const QString &name)
{
    auto *pop = new QComboBox(eltern);
    pop->addItems(zeilen);
    pop->setGeometry(ort);
    pop->setObjectName(name);
    pop->setFocusPolicy(Qt::StrongFocus); // the wheel changes no row by passing over it
    return pop;
}

QLineEdit *Feld(QWidget *eltern, const QRect &ort, const QString &name)
{
    auto *feld = new QLineEdit(eltern);
    feld->setGeometry(ort);
    feld->setObjectName(name);
    // The validator is parented to the field, so it is deleted together with the field.
    feld->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,250}")), feld));
    return feld;
}

int Wert(const QLineEdit *feld)
{
    return FuehrendeZahl(feld->text());
}

bool Pruefe(QLineEdit *feld, int von, int bis)
{
    const int wert = Wert(feld);
    // Both bounds are inclusive: with 0..20000, 20000 passes and 20001 fails.
    const bool ok = wert >= von && wert <= bis;
    DialogHilfsroutinen::SetzeTextFehler(feld, ok);
    return ok;
}

void LadePopup(const QString &key, int n, QComboBox *pop, int standard)
{
    QString text;
    int zeile = standard;
    if (GlobaleDaten::VorEin && GlobaleDaten::VorEin->GetFensterWert(key, n, text)) {
        const int gespeichert = FuehrendeZahl(text);
        // A stored row outside the pop-up falls back to the default row, for example 7 with five
        // rows, or a negative number.
        if (gespeichert >= 0 && gespeichert < pop->count())
            zeile = gespeichert;
    }
    // The default row is also set when no preferences exist.
    pop->setCurrentIndex(zeile);
}

void LadeFeld(const QString &key, int n, QLineEdit *feld)
{
    QString text;
    if (GlobaleDaten::VorEin && GlobaleDaten::VorEin->GetFensterWert(key, n, text))
        feld->setText(text);
}

void Speichere(const QString &key, int n, const QString &text)
{
    // Without preferences the value is simply not kept.
    if (GlobaleDaten::VorEin)
        GlobaleDaten::VorEin->SetFensterWert(key, n, text);
}

} // namespace DruckFelder
