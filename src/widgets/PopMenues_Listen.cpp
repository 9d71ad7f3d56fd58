// Pop-ups of fixed lists: units, fonts, font sizes, PDF base fonts and the
// placeholders of web picture sources.
#include "PopMenues.h"

#include "core/Lokalisierung.h"
#include "core/FormatEinstellungen.h"
#include "core/StringUtils.h"
#include "widgets/Einheiten.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace PopMenues {

namespace {

// Fills the rows of a pop-up, then chooses one row once.
void Fuelle(QComboBox *pop, const QStringList &rows, int selected)
{
    {
        // The blocker keeps clear, addItems and the reset to -1 from emitting currentIndexChanged,
        // so listeners see only the final setCurrentIndex below, once.
        const QSignalBlocker blocker(pop);
        pop->clear();
        pop->addItems(rows);
        // addItems on an emptied pop-up already makes row 0 current. Resetting to -1 makes the
        // later setCurrentIndex(0) a real change, so the handlers still run for row 0.
        pop->setCurrentIndex(-1);
    }
    pop->setCurrentIndex(selected);
}

// Splits the comma list and picks the first row that equals current, ignoring case, or the first
// row when none does. For example, units "mm,cm,m" with current "CM" selects 1, and with current
// "km" selects 0.
void ErstellePopEinheiten(QComboBox *pop, const QString &units, const QString &current)
{
    const QStringList rows = units.split(u',');
    int selected = -1;
    for (int i = 0; i < rows.size() && selected < 0; ++i)
        if (rows[i].compare(current, Qt::CaseInsensitive) == 0)
            selected = i;
    Fuelle(pop, rows, selected < 0 && !rows.isEmpty() ? 0 : selected);
}

// Returns the first row whose text equals text, ignoring case, or fallback. Rows added by
// insertSeparator have empty text, which is why an empty text returns early.
int SucheText(const QComboBox *pop, const QString &text, int fallback)
{
    if (text.isEmpty())
        return fallback; // never the separator row
    for (int i = 0; i < pop->count(); ++i)
        if (pop->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return fallback;
}

} // namespace

QString ResFetchVariablen()
{
    // The ^1 to ^5 rows are placeholders that ErstellePopWebFetchVariablen replaces with the five
    // category names. Rows are separated by ';'.
    return Lokalisiert("PopMenues.ResFetchVariablen",
                       u"^1;^2;^3;^4;^5;Railway;Class;Number;Maker;Epoch;Item Number;Serial Number;Dealer"_s);
}

void ErstellePopAnzugEinheitenKN(QComboBox *pop, const QString &current)
{
    ErstellePopEinheiten(pop, Einheiten::AnzugEinheitenKN(), current);
}

void ErstellePopGeschwEinheiten(QComboBox *pop, const QString &current)
{
    ErstellePopEinheiten(pop, Einheiten::GeschwEinheiten(), current);
}

void ErstellePopGewichtEinheiten(QComboBox *pop, const QString &current)
{
    ErstellePopEinheiten(pop, Einheiten::GewichtEinheiten(), current);
}

void ErstellePopLaengenEinheiten(QComboBox *pop, const QString &current)
{
    ErstellePopEinheiten(pop, Einheiten::LaengenEinheiten(), current);
}

void ErstellePopLeistungEinheiten(QComboBox *pop, const QString &current)
{
    ErstellePopEinheiten(pop, Einheiten::LeistungEinheiten(), current);
}

// Built on the first call from the families the font database lists, sorted without regard to
// case, and kept for the rest of the run. Later calls return the same list, so fonts installed
// after that first call do not appear.
const QStringList &SchriftArten()
{
    static const QStringList names = [] {
        QStringList families = QFontDatabase::families();
        std::sort(families.begin(), families.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        return families;
    }();
    return names;
}

QStringList SchriftGroessen()
{
    // The fallbacks in ErstellePopSchriftGroessen depend on these positions: "11" is the third
    // entry.
    return u"9;10;11;13;12;14;16;18;24;36;48;72"_s.split(u';');
}

// Row 0 is "System", row 1 is the separator and the fonts start at row 2. An empty or unknown
// current selects "System".
void ErstellePopSchriftArten(QComboBox *pop, const QString &current)
{
    {
        const QSignalBlocker blocker(pop);
        pop->clear();
        pop->addItem(u"System"_s);
        pop->insertSeparator(1);
        pop->addItems(SchriftArten());
        pop->setCurrentIndex(-1);
    }
    pop->setCurrentIndex(SucheText(pop, current, 0));
}

void ErstellePopSchriftGroessen(QComboBox *pop, int current, bool withSystem)
{
    {
        const QSignalBlocker blocker(pop);
        pop->clear();
        if (withSystem) {
            pop->addItem(u"System"_s);
            pop->insertSeparator(1);
        }
        pop->addItems(SchriftGroessen());
        pop->setCurrentIndex(-1);
    }
    // Without the system row the default is "11", the third row.
    const int fallback = withSystem ? 0 : 2;
    // With the system row, current 14 finds "14" at index 7 (System, separator, 9, 10, 11, 13, 12,
    // 14). Current 15 finds nothing and falls back to 0.
    pop->setCurrentIndex(SucheText(pop, QString::number(current), fallback));
}

void ErstellePopPDFSchriftArten(QComboBox *pop)
{
    // Appends to whatever rows the pop-up already holds. It neither clears the pop-up nor blocks
    // signals.
    pop->addItems(u"Arial;Courier;Helvetica;Times;Symbol;ZapfDingbats"_s.split(u';'));
}

void ErstellePopWebFetchVariablen(QComboBox *pop)
{
    FormatEinstellungen &formats = Formate();
    // Category names 1 to 5 from the format settings are passed in the order of the placeholders
    // ^1 to ^5.
    const QString text = StringUtils::ErsetzeText(ResFetchVariablen(), formats.GetKategorienName(1),
                                                  formats.GetKategorienName(2), formats.GetKategorienName(3),
                                                  formats.GetKategorienName(4), formats.GetKategorienName(5));
    // Index -1 after the reset inside Fuelle is no change, so no row is selected and no change
    // signal is sent.
    Fuelle(pop, text.split(u';'), -1);
}

} // namespace PopMenues
