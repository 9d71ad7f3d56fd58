/*
 * Builds a frameless modal date picker from absolutely placed widgets and keeps its state in them:
 * the year label's text, the checked month button and the checked visible day button. SetzeDatum
 * places the pop-up and loads a date. The arrow, month and day buttons change that state, and
 * AktualisiereTage rebuilds the day grid from it. OK formats the chosen date into m_ausgabeText,
 * which LeseDatum hands to the field; otherwise LeseDatum writes back the text that SetzeDatum
 * copied from the field.
 */
#include "KalenderPopUp.h"

#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "core/ZeitUtils.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A translation key with its English fallback; Lokal passes both to Lokalisiert.
struct Text {
    const char *name;
    const char16_t *english;
};

// Month captions; the first nine end in a carriage return, as translators have them.
constexpr Text Monate[12] = {
    {"KalenderPopUp.ResJan", u"Jan\r"}, {"KalenderPopUp.ResFeb", u"Feb\r"}, {"KalenderPopUp.ResMae", u"Mar\r"},
    {"KalenderPopUp.ResApr", u"Apr\r"}, {"KalenderPopUp.ResMai", u"May\r"}, {"KalenderPopUp.ResJun", u"Jun\r"},
    {"KalenderPopUp.ResJul", u"Jul\r"}, {"KalenderPopUp.ResAug", u"Aug\r"}, {"KalenderPopUp.ResSep", u"Sep\r"},
    {"KalenderPopUp.ResOkt", u"Oct"},   {"KalenderPopUp.ResNov", u"Nov"},   {"KalenderPopUp.ResDez", u"Dec"},
};
// Monday comes first, in the same order as QDate::dayOfWeek (Monday 1 to Sunday 7), which decides
// the grid column of each day.
constexpr Text Wochentage[7] = {
    {"KalenderPopUp.ResMo", u"Mo"}, {"KalenderPopUp.ResDi", u"Tu"}, {"KalenderPopUp.ResMi", u"We"},
    {"KalenderPopUp.ResDo", u"Th"}, {"KalenderPopUp.ResFr", u"Fr"}, {"KalenderPopUp.ResSa", u"Sa"},
    {"KalenderPopUp.ResSo", u"Su"},
};

QString Lokal(const Text &text)
{
    return Lokalisiert(text.name, QString::fromUtf16(text.english));
}

// Grid of the weekday labels and day buttons: seven columns 23 pixels apart.
constexpr int SpalteLinks = 5;
constexpr int SpaltenAbstand = 23;
// The first row of days starts at y 81, below the weekday labels at y 65; each of the six rows
// lies 19 pixels below the one before.
constexpr int TageOben = 81;
constexpr int ZeilenAbstand = 19;

// Checkable tool buttons without focus: the checked state marks the selected month or day, and no
// button takes keyboard focus.
QToolButton *Knopf(QWidget *parent, const QString &name, const QRect &geometry, int textSize)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(DialogHilfsroutinen::Schrift(textSize));
    return button;
}

} // namespace

KalenderPopUp::KalenderPopUp(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setFixedSize(171, 239);
    setFont(DialogHilfsroutinen::Schrift(10));
    BaueKopf();
    BaueTage();

    const auto buttons = DialogHilfsroutinen::NeueOkAbbrechen(this, {119, 213, 47, 20}, {5, 213, 80, 20}, u"Cancel"_s);
    connect(buttons.ok, &QPushButton::clicked, this, &KalenderPopUp::OK_Action);
    DialogHilfsroutinen::DialogPrepare(this);
}

void KalenderPopUp::BaueKopf()
{
    auto *links = Knopf(this, u"Links"_s, {39, 4, 18, 18}, 10);
    // The arrows are plain buttons, not selections, so they drop the checkable state that Knopf
    // sets.
    links->setCheckable(false);
    links->setArrowType(Qt::LeftArrow);
    links->setAccessibleName(u"Previous year"_s);
    // The year is read back from the label's text, changed by one and written through SetzeJahr,
    // which also rebuilds the days.
    connect(links, &QToolButton::clicked, this, [this] { SetzeJahr(GetJahr() - 1); });
    m_jahr = new QLabel(this);
    m_jahr->setObjectName(u"Jahr"_s);
    m_jahr->setGeometry(59, 4, 53, 18);
    m_jahr->setAlignment(Qt::AlignCenter);
    m_jahr->setFont(DialogHilfsroutinen::Schrift(12, true));
    auto *rechts = Knopf(this, u"Rechts"_s, {114, 4, 18, 18}, 10);
    rechts->setCheckable(false);
    rechts->setArrowType(Qt::RightArrow);
    rechts->setAccessibleName(u"Next year"_s);
    connect(rechts, &QToolButton::clicked, this, [this] { SetzeJahr(GetJahr() + 1); });

    for (int m = 1; m <= 12; ++m) {
        // Two rows of six buttons, 27 pixels apart: month 7 starts the second row at x 5, y 45.
        const QRect geometry(SpalteLinks + (m - 1) % 6 * 27, 26 + (m - 1) / 6 * 19, 26, 18);
        m_monat[m] = Knopf(this, u"Monat%1"_s.arg(m), geometry, 10);
        // The carriage return is stripped, so captions with and without one look alike.
        m_monat[m]->setText(Lokal(Monate[m - 1]).remove(u'\r'));
        connect(m_monat[m], &QToolButton::clicked, this, [this, m] { Monat_Action(m); });
    }
}

void KalenderPopUp::BaueTage()
{
    for (int d = 0; d < 7; ++d) {
        auto *label = new QLabel(Lokal(Wochentage[d]), this);
        label->setObjectName(u"Wochentag%1"_s.arg(d));
        label->setGeometry(SpalteLinks + d * SpaltenAbstand, 65, 22, 13);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(DialogHilfsroutinen::Schrift(11, true));
        // Indexes 5 and 6 are Saturday and Sunday, shown in red.
        if (d >= 5)
            label->setStyleSheet(u"color: rgb(255, 0, 0)"_s);
    }
    // Six weeks of seven days give 42 buttons, indexed from 1 like m_tag. A month that starts on a
    // Sunday (column 7) and has 31 days ends at button 37, so every month fits.
    for (int i = 1; i <= 42; ++i) {
        const QRect geometry(SpalteLinks + (i - 1) % 7 * SpaltenAbstand, TageOben + (i - 1) / 7 * ZeilenAbstand, 22, 18);
        m_tag[i] = Knopf(this, u"Tag%1"_s.arg(i), geometry, 10);
        connect(m_tag[i], &QToolButton::clicked, this, [this, i] { Tag_Action(i); });
    }
}

void KalenderPopUp::SetzeDatum(const QLineEdit *field, int x, int y)
{
    const auto screens = QGuiApplication::screens();
    // The edge flip runs only when there is exactly one screen. If the pop-up would reach the
    // right or bottom edge, it opens to the left of or above the point: x 1800 on a screen 1920
    // wide, with the width of 171, becomes 1629.
    if (screens.size() == 1) {
        const QSize screen = screens.first()->geometry().size();
        y = y + height() >= screen.height() ? y - height() : y;
        x = x + width() >= screen.width() ? x - width() : x;
    }
    move(x, y);

    // The field's text is kept as the result until OK replaces it, so LeseDatum after Cancel
    // writes it back unchanged.
    m_ausgabeText = field->text();
    QDate date;
    // An empty or unreadable field starts the calendar on today.
    if (!ZeitUtils::ParseDatum(field->text(), date))
        date = QDate::currentDate();
    // The year lives only in this label, zero-padded to four digits; GetJahr parses it back.
    m_jahr->setText(u"%1"_s.arg(date.year(), 4, 10, QChar(u'0')));
    for (int m = 1; m <= 12; ++m)
        m_monat[m]->setChecked(m == date.month());
    SetzeTage(date.day(), date.month(), date.year());
}

void KalenderPopUp::LeseDatum(QLineEdit *field) const
{
    field->setText(m_ausgabeText);
}

int KalenderPopUp::GetJahr() const
{
    return m_jahr->text().toInt();
}

int KalenderPopUp::GetMonat() const
{
    for (int m = 1; m <= 12; ++m)
        if (m_monat[m]->isChecked())
            return m;
    // With no month checked, January is assumed.
    return 1;
}

int KalenderPopUp::GetTagIndex() const
{
    for (int i = 1; i <= 42; ++i)
        if (m_tag[i]->isChecked() && m_tag[i]->isVisibleTo(this))
            return i;
    return 1;
}

int KalenderPopUp::GetTag() const
{
    // The day number is the button's caption, not its index.
    return m_tag[GetTagIndex()]->text().toInt();
}

void KalenderPopUp::SetzeTage(int day, int month, int year)
{
    const QDate first(year, month, 1);
    // dayOfWeek doubles as the grid index of the 1st: a month that starts on a Wednesday (3) puts
    // day d at button 3 + d - 1.
    const int firstColumn = first.dayOfWeek(); // Monday 1 .. Sunday 7
    const int count = ZeitUtils::LetztTagVonMonat(month, year);
    // A day past the month's end falls back to its last day: 31 carried into a 30-day month
    // selects the 30th.
    day = std::min(day, count);
    TageVerbergen(firstColumn, count);
    m_tag[firstColumn + day - 1]->setChecked(true);
}

void KalenderPopUp::TageVerbergen(int first, int count)
{
    for (int i = 1; i <= 42; ++i) {
        // With first at 3, buttons 1 and 2 map to days -1 and 0 and are hidden; the shown buttons
        // get their number and lose their check.
        const int day = i - first + 1;
        const bool shown = day >= 1 && day <= count;
        m_tag[i]->setVisible(shown);
        if (shown) {
            m_tag[i]->setText(QString::number(day));
            m_tag[i]->setChecked(false);
        }
    }
}

void KalenderPopUp::AktualisiereTage()
{
    const int year = GetJahr();
    const int month = GetMonat();
    // The day is read from the grid before SetzeTage relabels it; read afterwards, it would come
    // from the new layout.
    const int day = GetTag();
    SetzeTage(day, month, year);
}

void KalenderPopUp::SetzeJahr(int year)
{
    // Years before 1 have no calendar of their own; the arrows stop there.
    m_jahr->setText(u"%1"_s.arg(std::max(1, year), 4, 10, QChar(u'0')));
    // The rebuild keeps the checked month and day: 29 February moved to a year without that day
    // becomes the 28th.
    AktualisiereTage();
}

void KalenderPopUp::Monat_Action(int index)
{
    // The month buttons act as a radio group. The clicked one is set checked again, since a click
    // on a checked toggle would otherwise uncheck it.
    for (int m = 1; m <= 12; ++m)
        m_monat[m]->setChecked(m == index);
    AktualisiereTage();
}

void KalenderPopUp::Tag_Action(int index)
{
    // A day click only moves the check; the grid stays as it is.
    for (int i = 1; i <= 42; ++i)
        m_tag[i]->setChecked(i == index);
}

void KalenderPopUp::OK_Action()
{
    // Year, month and day are read from the widgets and formatted by StringUtils::Date2Text before
    // the dialog is accepted.
    m_ausgabeText = StringUtils::Date2Text(QDate(GetJahr(), GetMonat(), GetTag()));
    accept();
}
