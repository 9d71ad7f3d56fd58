/*
 * Implements the conversions declared for the shared widgets. They all read one process-wide
 * Formate, which SetzeFormate replaces. Dates are formatted and parsed in the preference order and
 * separator, with an eight-digit shorthand and two-digit years. Numbers and money amounts are
 * checked and converted character by character, and ErsetzeText fills numbered placeholders.
 */
#include "Konvertierung.h"

#include "core/GlobaleDaten.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace Konvertierung {

namespace {

// A function-local static, built with the defaults on first use and shared by every function here.
Formate &Aktuell()
{
    static Formate formate;
    return formate;
}

// Positions of day, month and year among the three parts of a date text.
struct Teile {
    int tag, monat, jahr;
};

Teile Reihenfolge(DatumsFolge folge)
{
    switch (folge) {
    // Each entry gives the index of day, month and year in the split text: a month-first text
    // holds the day at index 1.
    case DatumsFolge::MonatTagJahr: return {1, 0, 2};
    case DatumsFolge::JahrMonatTag: return {2, 1, 0};
    default: return {0, 1, 2};
    }
}

int VierstelligesJahr(const QString &text)
{
    const int year = text.toInt();
    if (text.size() > 2)
        return year;
    // Up to two digits count as a short year: "49" becomes 2049, "50" becomes 1950 and "7" becomes
    // 2007; three or four digits are taken as they stand.
    return year < 50 ? 2000 + year : 1900 + year; // two-digit years
}

// "31012011" → {"31","01","2011"} in the order of the preference format.
QStringList Kurzform(const QString &digits, DatumsFolge folge)
{
    // The year-first shorthand "20110131" splits as 2011, 01, 31. The other orders take two, two
    // and four digits, so the month-first "01312011" gives 01, 31, 2011.
    if (folge == DatumsFolge::JahrMonatTag)
        return {digits.left(4), digits.mid(4, 2), digits.mid(6, 2)};
    return {digits.left(2), digits.mid(2, 2), digits.mid(4, 4)};
}

} // namespace

const Formate &AktuelleFormate()
{
    return Aktuell();
}

void SetzeFormate(const Formate &formate)
{
    Aktuell() = formate;
}

QString Date2Text(const QDate &date)
{
    if (!date.isValid() || date.year() < 1716)
        return {};
    const Formate &f = Aktuell();
    const QString d = u"%1"_s.arg(date.day(), 2, 10, QChar(u'0'));
    const QString m = u"%1"_s.arg(date.month(), 2, 10, QChar(u'0'));
    const QString y = u"%1"_s.arg(date.year(), 4, 10, QChar(u'0'));
    switch (f.folge) {
    // With "." as separator, 5 March 2011 gives "03.05.2011" here and "05.03.2011" in the default
    // order.
    case DatumsFolge::MonatTagJahr: return QStringList{m, d, y}.join(f.datumsTrenner);
    case DatumsFolge::JahrMonatTag: return QStringList{y, m, d}.join(f.datumsTrenner);
    default: return QStringList{d, m, y}.join(f.datumsTrenner);
    }
}

bool ParseDatum(const QString &text, QDate &date)
{
    const QString &t = text;
    if (t.isEmpty())
        return false;
    const Formate &f = Aktuell();
    QStringList parts;
    static const QRegularExpression digitsOnly(u"^\\d{8}$"_s);
    // Eight digits without separators are read as the shorthand; any other text is split at the
    // date separator.
    if (digitsOnly.match(t).hasMatch())
        parts = Kurzform(t, f.folge);
    else
        parts = t.split(f.datumsTrenner);
    if (parts.size() > 3)
        return false;
    for (const QString &p : parts)
        if (p.isEmpty() || p.size() > 4 || !IstPositivZahl(p))
            return false;
    const QDate today = QDate::currentDate();
    const Teile pos = Reihenfolge(f.folge);
    // Missing parts come from today: the year first, then the month.
    const int day = pos.tag < parts.size() ? parts[pos.tag].toInt() : today.day();
    const int month = pos.monat < parts.size() ? parts[pos.monat].toInt() : today.month();
    const int year = pos.jahr < parts.size() ? VierstelligesJahr(parts[pos.jahr]) : today.year();
    // This check runs after the parts are read but before date is written. On every false return,
    // date keeps its old value.
    if (f.folge == DatumsFolge::JahrMonatTag && parts.size() < 3)
        return false; // a year-first text needs all three parts
    // QDate checks the combination: "31.02" in the default order gives 31 February of the current
    // year and is refused.
    const QDate candidate(year, month, day);
    if (!candidate.isValid())
        return false;
    date = candidate;
    return true;
}

int LetztTagVonMonat(int month, int year)
{
    switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    case 2: return QDate::isLeapYear(year) ? 29 : 28;
    default: return 31;
    }
}

double Text2Double(const QString &text)
{
    QString t = text.trimmed();
    // The comma becomes a point first, so " 3,5kg" reads as 3.5. Only the leading number counts,
    // and text without one gives 0.
    t.replace(u',', u'.');
    static const QRegularExpression leading(u"^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"_s);
    const auto match = leading.match(t);
    return match.hasMatch() ? match.captured(0).toDouble() : 0.0;
}

QString Double2Text(double value, bool showZero)
{
    if (value == 0.0 && !showZero)
        return {};
    // Five fixed decimals are written, then trailing zeros and a bare point are cut. 2.5 gives
    // "2.5" and 3.0 gives "3". -0.000001 rounds to "-0.00000", ends as "-0" and is shown as "0".
    QString text = QString::number(value, 'f', 5);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text == u"-0"_s)
        text = u"0"_s;
    return text;
}

bool IstFlieskomma(const QString &text)
{
    if (text.isEmpty())
        return false;
    int separators = 0;
    // Only ASCII digits, the minus sign and at most one point or comma pass; isDigit alone would
    // also accept the digits of other scripts.
    for (QChar c : text) {
        if (c == u'.' || c == u',')
            ++separators;
        else if (!(c.isDigit() && c.unicode() < 128) && c != u'-')
            return false;
    }
    return separators <= 1;
}

bool IstPositivZahl(const QString &text)
{
    // An empty text passes, since no character fails; a caller that needs a digit checks for
    // emptiness itself, as ParseDatum does.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool IstBetrag(const QString &text, bool emptyRefused, bool zeroRefused)
{
    if (text.isEmpty())
        return !emptyRefused;
    const Formate &f = Aktuell();
    QString t = text;
    // Grouping separators are dropped wherever they stand, and the text is split at the first
    // decimal separator.
    t.remove(f.tausenderTrenner);
    const int dec = t.indexOf(f.dezimalTrenner);
    QString whole = dec < 0 ? t : t.left(dec);
    const QString fraction = dec < 0 ? QString() : t.mid(dec + 1);
    // Under the default formats, "1,234.56" becomes whole part "1234" and fraction "56" and
    // passes, while "1.234" has three decimals and fails.
    if (fraction.size() > f.nachkommastellen)
        return false;
    auto digitsAndMinus = [](const QString &s) {
        for (QChar c : s)
            if (!((c >= u'0' && c <= u'9') || c == u'-'))
                return false;
        return true;
    };
    if (!digitsAndMinus(whole) || !digitsAndMinus(fraction))
        return false;
    // Zero is refused when both parts read as 0 once the minus signs are removed, so "-0.00"
    // counts as zero too.
    if (zeroRefused && whole.remove(u'-').toLongLong() == 0 && QString(fraction).remove(u'-').toLongLong() == 0)
        return false;
    return true;
}

bool IsFormel(const QString &text)
{
    // A minus counts only after the first character, so "-5" is a plain number and "5-3" is a
    // formula.
    return text.contains(u'+') || text.contains(u'*') || text.contains(u'/') || text.indexOf(u'-', 1) > 0;
}

QString ErsetzeText(const QString &text, const QString &a1, const QString &a2, const QString &a3, const QString &a4,
                    const QString &a5)
{
    QString result = text;
    const QString args[] = {a1, a2, a3, a4, a5};
    // Placeholders are replaced in order, so a text given for ^1 that contains ^2 is replaced
    // again by a2; an empty argument simply removes its placeholder.
    for (int i = 0; i < 5; ++i)
        result.replace(u"^"_s + QString::number(i + 1), args[i]);
    result.replace(u"^P"_s, GlobaleDaten::ProgName());
    return result;
}

} // namespace Konvertierung
