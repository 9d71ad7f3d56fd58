// Input field tests, colours, keyboard stepping and select-all.
#include "DialogHilfsroutinen.h"

#include "core/FormatEinstellungen.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "core/ZeitUtils.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace DialogHilfsroutinen {

QColor Weiss() { return QColor(255, 255, 255); }
QColor HellRot() { return QColor(255, 220, 200); }
QColor HellGelb() { return QColor(255, 246, 162); }
QColor Schwarz() { return QColor(0, 0, 0); }

QFont Schrift(int designedSize, bool bold)
{
    QFont font = QApplication::font();
    font.setPixelSize(designedSize);
    font.setBold(bold);
    return font;
}

void DatumTesten(const QLineEdit *field, bool &valid)
{
    QDate unused;
    // An empty date field counts as valid, and the parsed date is discarded.
    valid = field->text().isEmpty() || ZeitUtils::ParseDatum(field->text(), unused);
}

void ZahlTesten(const QLineEdit *field, bool &valid, bool emptyResult)
{
    // The caller's emptyResult decides whether an empty field passes.
    valid = field->text().isEmpty() ? emptyResult : StringUtils::IstFlieskomma(field->text());
}

void PositivZahlTesten(const QLineEdit *field, bool &valid, bool emptyResult)
{
    valid = field->text().isEmpty() ? emptyResult : StringUtils::IstPositivZahl(field->text());
}

void PreisTesten(const QLineEdit *field, bool &valid)
{
    // Unlike the other tests, an empty text gets no special case here; IstBetrag alone decides.
    valid = StringUtils::IstBetrag(field->text(), false, false);
}

namespace {

void SetzeHintergrund(QLineEdit *field, const QColor &colour)
{
    QPalette palette = field->palette();
    // Skipping an unchanged colour avoids setting the palette again, and the change events that
    // follow, on every call.
    if (palette.color(QPalette::Base) == colour)
        return;
    palette.setColor(QPalette::Base, colour);
    field->setPalette(palette);
}

// Up = +1, Down = -1, 0 for a key that does not step; Ctrl must be held.
int Schritt(int key, Qt::KeyboardModifiers modifiers)
{
    // Without Ctrl every key gives 0, so the arrow keys keep their usual behaviour in the field.
    if (!(modifiers & Qt::ControlModifier))
        return 0;
    if (key == Qt::Key_Up)
        return 1;
    if (key == Qt::Key_Down)
        return -1;
    return 0;
}

class SchrittFilter : public QObject
{
public:
    using Stepper = bool (*)(int, Qt::KeyboardModifiers, QLineEdit *);
    // Parented to the field, the filter is deleted together with it.
    SchrittFilter(QLineEdit *field, Stepper stepper) : QObject(field), m_field(field), m_stepper(stepper) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field && event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Returning the stepper's result consumes only Ctrl+Up and Ctrl+Down; other keys reach
            // the field.
            return m_stepper(key->key(), key->modifiers(), m_field);
        }
        return false;
    }

private:
    QLineEdit *m_field;
    Stepper m_stepper;
};

} // namespace

void SetzeTextFehler(QLineEdit *field, bool valid)
{
    SetzeHintergrund(field, valid ? Weiss() : HellRot());
}

QString ResKeinDatum()
{
    return Lokalisiert("DialogHilfsroutinen.ResKeinDatum", u"The value \"^1\" is not a date of the form ^2"_s);
}

QString DatumFehler(const QString &text)
{
    // Picks the date form numbered by the preference from the list separated by carriage returns;
    // an index beyond that list gives an empty form.
    const QString form = Resourcen::ResDatumFormate().split(u'\r').value(Formate().GetDatumFormat());
    return StringUtils::ErsetzeText(ResKeinDatum(), text, form);
}

void SetzeDatumFehler(QLineEdit *field, bool valid)
{
    SetzeTextFehler(field, valid);
    // The tooltip is cleared once the text is valid, so the refusal text does not linger.
    field->setToolTip(valid ? QString() : DatumFehler(field->text()));
}

void SetzeTextFormel(QLineEdit *field)
{
    SetzeHintergrund(field, HellGelb());
}

bool AendereDatum(int key, Qt::KeyboardModifiers modifiers, QLineEdit *field)
{
    const int step = Schritt(key, modifiers);
    if (step == 0)
        return false;
    if (field->text().isEmpty()) {
        // An empty field takes today's date as it is, without applying the step.
        field->setText(StringUtils::Date2Text(QDate::currentDate()));
        return true;
    }
    // A text that is no date counts as the first day of the seconds scale.
    QDate date;
    if (!ZeitUtils::ParseDatum(field->text(), date))
        date = QDate(1904, 1, 1);
    // addDays applies +1 or -1; for example, an unparsable text stepped down gives 31 December
    // 1903.
    field->setText(StringUtils::Date2Text(date.addDays(step)));
    return true;
}

bool AendereAnzahl(int key, Qt::KeyboardModifiers modifiers, QLineEdit *field)
{
    const int step = Schritt(key, modifiers);
    if (step == 0)
        return false;
    if (field->text().isEmpty()) {
        field->setText(u"1"_s);
        return true;
    }
    field->setText(AnzahlSchritt(field->text(), step));
    return true;
}

QString AnzahlSchritt(const QString &text, int step)
{
    // The value is clamped before formatting: 9999 + 1 stays 9999 and 0 - 1 stays 0, while 'f'
    // with no decimals rounds 2.6 + 1 to 4.
    const double value = std::clamp(StringUtils::Text2Double(text) + step, 0.0, 9999.0);
    return QString::number(value, 'f', 0);
}

void InstalliereDatumSchritt(QLineEdit *field)
{
    // Both installers leave stepping to SchrittFilter, which calls the given routine on each key
    // press.
    field->installEventFilter(new SchrittFilter(field, &AendereDatum));
}

void InstalliereAnzahlSchritt(QLineEdit *field)
{
    field->installEventFilter(new SchrittFilter(field, &AendereAnzahl));
}

bool IsGeaendertDatum(const QDateTime &stored, const QLineEdit *field)
{
    // With no stored date, the field counts as changed only if it shows any text.
    if (!stored.isValid() || stored.date().year() < 1716)
        return !field->text().isEmpty();
    // Compares the stored date in its display form with the field text, ignoring case.
    return StringUtils::Date2Text(stored.date()).compare(field->text(), Qt::CaseInsensitive) != 0;
}

void AllesSelektieren(QLineEdit *field)
{
    // Focus comes first so the selection is visible and typing replaces it.
    field->setFocus();
    field->selectAll();
}

void AllesSelektieren(QAbstractItemView *list)
{
    list->selectAll();
}

void AllesSelektieren(QTextEdit *area)
{
    area->setFocus();
    area->selectAll();
}

} // namespace DialogHilfsroutinen
