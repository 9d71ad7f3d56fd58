// Escaping of field texts for the HTML and XML export and for the texts the
// companion sends, with one fixed replacement table for both directions.
#include "StringUtils.h"

#include <algorithm>
#include <iterator>
#include <optional>

using namespace Qt::StringLiterals;

namespace StringUtils {

namespace {

// Characters written as a numeric reference whose number is not their code
// point (and "&", "<", ">", the square root). U+00A1 to U+00FF are written
// with their own code point; see Referenz().
struct Referenzzeile {
    char16_t zeichen;
    int nummer;
};

constexpr Referenzzeile referenzen[] = {
    {u'&', 38},       {u'<', 60},       {u'>', 62},       {u'\u2021', 131}, {u'\u2020', 134},
    {u'\u2030', 135}, {u'\u00AF', 137}, {u'\u0152', 140}, {u'\u2018', 145}, {u'\u2019', 146},
    {u'\u201C', 147}, {u'\u201D', 148}, {u'\u2022', 149}, {u'\u2013', 150}, {u'\u2014', 151},
    {u'\u2122', 153}, {u'\u0153', 156}, {u'\u0178', 159}, {u'\u221A', 8730},
};

// Characters simplified to plain ASCII in both directions.
struct Vereinfachung {
    char16_t zeichen;
    const char16_t *text;
};

constexpr Vereinfachung vereinfachungen[] = {
    {u'\u2260', u"<>"}, {u'\u2026', u"..."}, {u'\u2018', u"'"},
    {u'\u2019', u"'"},  {u'\uFB01', u"fi"},  {u'\uFB02', u"fl"},
};

// Below it no character is simplified.
constexpr char16_t ersteVereinfachung =
    std::min_element(std::begin(vereinfachungen), std::end(vereinfachungen),
                     [](const Vereinfachung &a, const Vereinfachung &b) { return a.zeichen < b.zeichen; })
        ->zeichen;

constexpr char16_t latin1Anfang = u'\u00A1';
constexpr char16_t latin1Ende = u'\u00FF';

// The reference number of a character, if the table codes it. The first row
// wins: the macron is 137, never 175.
std::optional<int> Referenz(char16_t c)
{
    for (const Referenzzeile &zeile : referenzen) {
        if (zeile.zeichen == c)
            return zeile.nummer;
    }
    if (c >= latin1Anfang && c <= latin1Ende)
        return int(c);
    return std::nullopt;
}

// The character a reference number stands for (both 137 and 175 are the macron).
std::optional<char16_t> ZeichenVon(int nummer)
{
    for (const Referenzzeile &zeile : referenzen) {
        if (zeile.nummer == nummer)
            return zeile.zeichen;
    }
    if (nummer >= latin1Anfang && nummer <= latin1Ende)
        return char16_t(nummer);
    return std::nullopt;
}

const char16_t *Vereinfacht(char16_t c)
{
    for (const Vereinfachung &zeile : vereinfachungen) {
        if (zeile.zeichen == c)
            return zeile.text;
    }
    return nullptr;
}

void SchreibeReferenz(QString &ausgabe, int nummer)
{
    ausgabe += u"&#"_s + QString::number(nummer) + u';';
}

// The character of a reference "&#N;" at position i, and its length; only
// the exact texts of the table count ("&#060;" or "&#233" stay text).
std::optional<std::pair<char16_t, qsizetype>> LeseReferenz(QStringView text, qsizetype i)
{
    if (!text.mid(i).startsWith(u"&#"))
        return std::nullopt;
    qsizetype j = i + 2;
    int nummer = 0;
    while (j < text.size() && j - i - 2 < 5 && text[j] >= u'0' && text[j] <= u'9')
        nummer = nummer * 10 + (text[j++].unicode() - u'0');
    const qsizetype ziffern = j - i - 2;
    if (ziffern == 0 || text[i + 2] == u'0' || j >= text.size() || text[j] != u';')
        return std::nullopt;
    const std::optional<char16_t> zeichen = ZeichenVon(nummer);
    if (!zeichen)
        return std::nullopt;
    return std::pair{*zeichen, j + 1 - i};
}

void SchreibeDekodiert(QString &ausgabe, char16_t c)
{
    if (const char16_t *einfach = Vereinfacht(c))
        ausgabe += QString::fromUtf16(einfach);
    else
        ausgabe += QChar(c);
}

} // namespace

QString ConvertToXML(const QString &text)
{
    QString ausgabe;
    ausgabe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (const std::optional<int> nummer = Referenz(c)) {
            SchreibeReferenz(ausgabe, *nummer);
        } else if (const char16_t *einfach = Vereinfacht(c)) {
            // Only "<>" holds markup characters; they are escaped like any other.
            for (const char16_t *p = einfach; *p; ++p) {
                if (const std::optional<int> n = Referenz(*p))
                    SchreibeReferenz(ausgabe, *n);
                else
                    ausgabe += QChar(*p);
            }
        } else if (c == u'\r' || c == u'\n') {
            // CR LF, a lone CR and a lone LF each end one line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            ausgabe += u"<br>"_s;
        } else if (c >= 32 && c <= 128) {
            ausgabe += QChar(c);
        }
        // Everything else (controls, the no-break space, characters the table
        // does not cover) is dropped.
    }
    return ausgabe;
}

QString ConvertFromXML(const QString &text)
{
    // Most texts hold neither a reference nor a character to simplify: they
    // stay as they are, without a copy.
    const auto bleibt = [](QChar c) {
        return c != u'&' && (c.unicode() < ersteVereinfachung || !Vereinfacht(c.unicode()));
    };
    if (!text.isEmpty() && std::all_of(text.cbegin(), text.cend(), bleibt))
        return text;
    // One pass: a decoded "&" never starts another reference.
    QString ausgabe;
    ausgabe.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (const auto referenz = LeseReferenz(text, i)) {
            SchreibeDekodiert(ausgabe, referenz->first);
            i += referenz->second;
        } else {
            SchreibeDekodiert(ausgabe, text[i].unicode());
            ++i;
        }
    }
    return ausgabe;
}

QString EntferneXMLSonder(const QString &titel)
{
    QString name = titel;
    name.removeIf([](QChar c) {
        return QStringView(u"<>:/;,. ()").contains(c) || (c >= latin1Anfang && c <= latin1Ende);
    });
    return name;
}

QString Integer2Hex(int wert)
{
    if (wert < 0 || wert > 255)
        return {};
    return u"%1"_s.arg(wert, 2, 16, QChar(u'0')).toUpper();
}

} // namespace StringUtils
