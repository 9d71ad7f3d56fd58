// Money amounts, plain numbers and years as texts, and the tests of typed texts.
#include "StringUtils.h"

#include "FormatEinstellungen.h"
#include "Hilfsroutinen_Kern.h"
#include "ZahlLesen.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace StringUtils {

namespace {

// The money format of the moment.
struct Geldformat {
    int n;      // decimals
    qint64 f;   // minor units per whole unit
    QString trenn;
    QString tausender;
};

Geldformat LeseGeldformat()
{
    FormatEinstellungen &formate = Formate();
    const int n = std::clamp(formate.GetWaehrungNachstellen(), 0, 18);
    return {n, Hilfsroutinen::Faktorisieren(n), formate.GetWaehrungTrenn(),
            formate.GetWaehrungTausender()};
}

// A money text split into whole and fraction text: thousands separators
// removed, the first decimal separator (or ".") as the split point.
struct Betragsteile {
    QString ganz;
    QString bruch;
};

Betragsteile Zerlege(const QString &text, const Geldformat &format)
{
    QString t = text;
    if (!format.tausender.isEmpty())
        t.remove(format.tausender);
    if (!format.trenn.isEmpty()) {
        const qsizetype trenn = t.indexOf(format.trenn);
        if (trenn >= 0)
            t.replace(trenn, format.trenn.size(), u"."_s);
    }
    const qsizetype punkt = t.indexOf(u'.');
    if (punkt < 0)
        return {t, {}};
    return {t.left(punkt), t.mid(punkt + 1)};
}

// The minor units of a fraction text: its leading digits scaled to n digits;
// further digits round half away from zero (so the result may reach f).
qint64 Bruchteil(QStringView bruch, const Geldformat &format)
{
    qsizetype ziffern = 0;
    while (ziffern < bruch.size() && bruch[ziffern] >= u'0' && bruch[ziffern] <= u'9')
        ++ziffern;
    qint64 wert = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(ziffern, format.n); ++i)
        wert = wert * 10 + (bruch[i].unicode() - u'0');
    for (qsizetype i = ziffern; i < format.n; ++i)
        wert *= 10;
    if (ziffern > format.n && bruch[format.n] >= u'5')
        ++wert;
    return wert;
}

// The amount of the text; nothing when it lies beyond 64 bits.
std::optional<qint64> LeseBetrag(const QString &text, const Geldformat &format)
{
    if (text.isEmpty())
        return 0;
    const Betragsteile teile = Zerlege(text, format);
    const std::optional<qint64> ganz = ZahlLesen::Ganzzahl(teile.ganz);
    if (!ganz)
        return std::nullopt;
    const qint64 bruch = Bruchteil(teile.bruch, format);
    // The fraction takes the sign of the whole part; "-0,50" and "-,50" are negative.
    const bool negativ = *ganz < 0 || (*ganz == 0 && teile.ganz.trimmed().startsWith(u'-'));
    qint64 betrag = 0;
    if (qMulOverflow(*ganz, format.f, &betrag)
        || (negativ ? qSubOverflow(betrag, bruch, &betrag) : qAddOverflow(betrag, bruch, &betrag)))
        return std::nullopt;
    return betrag;
}

// Writes the decimal digits of the number right-aligned into the 20 places
// (the most a 64-bit number has); returns how many there are.
int Ziffern(quint64 zahl, char16_t (&ziffern)[20])
{
    int n = 0;
    do {
        ziffern[19 - n++] = char16_t(u'0' + zahl % 10);
        zahl /= 10;
    } while (zahl != 0);
    return n;
}

bool NurZeichen(const QString &text, bool minusErlaubt)
{
    return std::all_of(text.cbegin(), text.cend(), [minusErlaubt](QChar c) {
        return (c >= u'0' && c <= u'9') || (minusErlaubt && c == u'-');
    });
}

} // namespace

QString Betrag2Text(qint64 betrag, bool zeigeNull, bool tausender)
{
    if (!zeigeNull && betrag == 0)
        return {};
    const Geldformat format = LeseGeldformat();
    const qint64 ganz = betrag / format.f;
    const qint64 rest = betrag - ganz * format.f;
    // Lists format a whole column of amounts: the text is written straight
    // into its one allocation, a minus before the separated digits (also
    // for "-0,50").
    char16_t ganzZiffern[20];
    char16_t bruchZiffern[20];
    const int g = Ziffern(ganz < 0 ? 0 - quint64(ganz) : quint64(ganz), ganzZiffern);
    const int b = format.f > 1 ? Ziffern(quint64(qAbs(rest)), bruchZiffern) : 0;
    const QStringView trenner = tausender ? QStringView(format.tausender) : QStringView();
    const qsizetype laenge = (betrag < 0 ? 1 : 0) + g + (g - 1) / 3 * trenner.size()
                             + (format.f > 1 ? format.trenn.size() + format.n : 0);
    QString text(laenge, Qt::Uninitialized);
    QChar *z = text.data();
    const auto schreibe = [&z](QStringView teil) { z = std::copy(teil.begin(), teil.end(), z); };
    if (betrag < 0)
        *z++ = u'-';
    for (int i = 0; i < g; ++i) {
        if (i > 0 && (g - i) % 3 == 0)
            schreibe(trenner);
        *z++ = ganzZiffern[20 - g + i];
    }
    if (format.f > 1) {
        schreibe(format.trenn);
        z = std::fill_n(z, format.n - b, u'0');
        schreibe(QStringView(bruchZiffern + 20 - b, b));
    }
    return text;
}

qint64 Text2Betrag(const QString &text)
{
    return LeseBetrag(text, LeseGeldformat()).value_or(0);
}

qint64 FixText2Betrag(const QString &text)
{
    return Text2Betrag(text);
}

bool IstBetrag(const QString &text, bool erforderlich, bool nichtNull)
{
    if (text.isEmpty())
        return !erforderlich;
    const Geldformat format = LeseGeldformat();
    const Betragsteile teile = Zerlege(text, format);
    if (teile.bruch.size() > format.n || !IstZahl(teile.ganz) || !IstZahl(teile.bruch))
        return false;
    const std::optional<qint64> betrag = LeseBetrag(text, format);
    return betrag && (!nichtNull || *betrag != 0);
}

bool IstZahl(const QString &text)
{
    return NurZeichen(text, true);
}

bool IstPositivZahl(const QString &text)
{
    return NurZeichen(text, false);
}

bool IstFlieskomma(const QString &text)
{
    if (text.isEmpty())
        return false;
    int punkte = 0;
    for (const QChar c : text) {
        if (c == u'.' || c == u',')
            ++punkte;
        else if (!(c >= u'0' && c <= u'9') && c != u'-')
            return false;
    }
    return punkte <= 1;
}

QString Double2Text(double wert, bool zeigeNull)
{
    if ((!zeigeNull && wert == 0) || !std::isfinite(wert))
        return {};
    // A whole number, the usual quantity, has no decimals to cut off.
    if (wert == std::trunc(wert) && std::abs(wert) < 1e15) {
        char16_t ziffern[20];
        const int n = Ziffern(quint64(std::abs(wert)), ziffern);
        if (wert < 0)
            ziffern[19 - n] = u'-';
        const int laenge = n + (wert < 0 ? 1 : 0);
        return QString(reinterpret_cast<const QChar *>(ziffern + 20 - laenge), laenge);
    }
    // At most five decimals, no trailing zeros, no point after a whole value.
    QString text = QString::number(wert, 'f', 5);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text == u"-0")
        return u"0"_s;
    return text.replace(u'.', GetKommaZeichen());
}

double Text2Double(const QString &text)
{
    QString t = text;
    t.replace(u',', u'.');
    return ZahlLesen::Zahl(t).value_or(0.0);
}

QString Jahr2Text(int jahr)
{
    if (jahr == Hilfsroutinen::JahrUnbekannt)
        return {};
    const QString ziffern = u"%1"_s.arg(qAbs(qint64(jahr)), 4, 10, QChar(u'0'));
    return jahr < 0 ? u'-' + ziffern : ziffern;
}

int Text2Jahr(const QString &text)
{
    if (text.isEmpty())
        return Hilfsroutinen::JahrUnbekannt;
    const double wert = std::trunc(ZahlLesen::Zahl(text).value_or(0.0));
    return wert >= -2147483648.0 && wert <= 2147483647.0 ? int(wert) : 0;
}

QString GetKommaZeichen()
{
    return Formate().GetSystemKomma();
}

QString SetzeTausenderZeichen(const QString &text, bool gruppieren)
{
    const QString trenn = Formate().GetWaehrungTausender();
    if (!gruppieren || trenn.isEmpty() || text.size() <= 3)
        return text;
    QString ergebnis;
    qsizetype ende = text.size();
    while (ende > 0) {
        const qsizetype anfang = std::max<qsizetype>(0, ende - 3);
        ergebnis.prepend(text.mid(anfang, ende - anfang));
        if (anfang > 0)
            ergebnis.prepend(trenn);
        ende = anfang;
    }
    // "-'123'456" becomes "-123'456".
    if (ergebnis.startsWith(u'-') && QStringView(ergebnis).mid(1).startsWith(trenn))
        ergebnis.remove(1, trenn.size());
    return ergebnis;
}

} // namespace StringUtils
