// Locale-free reading of leading numbers.
#include "ZahlLesen.h"

#include <QByteArray>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace ZahlLesen {

namespace {

bool IstZiffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype UeberspringeLeer(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    return i;
}

qsizetype UeberspringeZiffern(QStringView text, qsizetype i)
{
    while (i < text.size() && IstZiffer(text[i]))
        ++i;
    return i;
}

} // namespace

std::optional<qint64> Ganzzahl(QStringView text)
{
    qsizetype i = UeberspringeLeer(text);
    // The sign is noted before it is skipped; "+" is accepted too.
    const bool negativ = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    qint64 wert = 0;
    // Stops at the first non-digit: "12abc" gives 12, "abc" gives 0.
    for (; i < text.size() && IstZiffer(text[i]); ++i) {
        // Accumulate toward the sign, so the most negative value fits too.
        const int ziffer = text[i].unicode() - u'0';
        // "-9223372036854775808" reaches the minimum exactly, while "9223372036854775808"
        // overflows and gives nothing.
        if (qMulOverflow(wert, qint64(10), &wert)
            || (negativ ? qSubOverflow(wert, qint64(ziffer), &wert)
                        : qAddOverflow(wert, qint64(ziffer), &wert)))
            return std::nullopt;
    }
    return wert;
}

std::optional<double> Zahl(QStringView text)
{
    // Only spaces and tabs are skipped, not line breaks.
    const qsizetype anfang = UeberspringeLeer(text);
    qsizetype i = anfang;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const qsizetype ziffernAnfang = i;
    i = UeberspringeZiffern(text, i);
    // Digits on both sides of the point count, so "." or "-" alone gives 0 without calling
    // strtod_l.
    qsizetype ziffern = i - ziffernAnfang;
    if (i < text.size() && text[i] == u'.') {
        const qsizetype nachPunkt = UeberspringeZiffern(text, i + 1);
        ziffern += nachPunkt - i - 1;
        i = nachPunkt;
    }
    if (ziffern == 0)
        return 0.0;
    // The exponent is taken only when digits follow, so "1e" and "1e+" read as 1.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'-' || text[j] == u'+'))
            ++j;
        const qsizetype ende = UeberspringeZiffern(text, j);
        if (ende > j)
            i = ende;
    }
    // strtod_l with the C locale: the same digits read the same everywhere,
    // and a value beyond the range shows as infinity, a tiny one as 0.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    // Only ASCII characters lie in this span, so the Latin-1 conversion loses nothing.
    const QByteArray latin = text.mid(anfang, i - anfang).toLatin1();
    const double wert = strtod_l(latin.constData(), nullptr, c);
    if (!std::isfinite(wert))
        return std::nullopt;
    return wert;
}

} // namespace ZahlLesen
