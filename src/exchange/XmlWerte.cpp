/*
 * Decodes the hex coding of the XML texts and reads the small values of a field or root element.
 * DekodierHex walks the text in pairs, taking a code point wherever "00" is followed by six hex
 * digits and one character code elsewhere, and hands each code to Haenge, which drops what no text
 * may hold.
 */
#include "XmlWerte.h"

#include "core/FormatEinstellungen.h"
#include "core/StringUtils.h"

namespace XmlWerte {

namespace {

// The value of a hex digit, -1 for any other character.
int Ziffer(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// A pair read as a number up to its first non-hex character.
int Paar(QChar a, QChar b)
{
    const int hoch = Ziffer(a);
    if (hoch < 0)
        return 0;
    const int tief = Ziffer(b);
    return tief < 0 ? hoch : hoch * 16 + tief;
}

// Appends the code point unless it is a surrogate, past U+10FFFF, or a C0/C1 control other than
// tab, CR and LF.
void Haenge(QString &text, char32_t code)
{
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return;
    if (code != u'\t' && code != u'\r' && code != u'\n'
        && (code < 0x20 || (code >= 0x7F && code <= 0x9F)))
        return;
    if (QChar::requiresSurrogates(code)) {
        text.append(QChar(QChar::highSurrogate(code)));
        text.append(QChar(QChar::lowSurrogate(code)));
    } else {
        text.append(QChar(char16_t(code)));
    }
}

} // namespace

QString DekodierHex(QStringView kodiert)
{
    QString text;
    const qsizetype paare = kodiert.size() / 2;
    for (qsizetype i = 0; i < paare; ++i) {
        const qsizetype p = 2 * i;
        // The long form is taken only with all six digits present: "0041" is too short, so it is
        // read as the pairs "00" (dropped) and "41" ("A").
        if (kodiert[p] == u'0' && kodiert[p + 1] == u'0' && p + 8 <= kodiert.size()) {
            char32_t code = 0;
            bool hex = true;
            for (qsizetype k = p + 2; k < p + 8 && hex; ++k) {
                const int z = Ziffer(kodiert[k]);
                hex = z >= 0;
                code = code * 16 + char32_t(std::max(z, 0));
            }
            if (hex) {
                Haenge(text, code);
                // Together with the loop's own step this skips the four pairs just read;
                // "0001F600" becomes U+1F600, appended as a surrogate pair.
                i += 3;
                continue;
            }
        }
        Haenge(text, char32_t(Paar(kodiert[p], kodiert[p + 1])));
    }
    return text;
}

QString ElementName(const QString &titel)
{
    return StringUtils::EntferneXMLSonder(titel);
}

bool IstName(const XmlElement &element, const QString &name)
{
    return !name.isEmpty() && element.name.compare(name, Qt::CaseInsensitive) == 0;
}

QString Wert(const XmlElement &element)
{
    return element.kinder.empty() ? element.text : QString();
}

std::optional<int> DatumsformVon(QStringView text)
{
    // The indexes are tried from 0 up to the first with an empty notation.
    for (int format = 0; !FormatEinstellungen::DatumMuster(format).isEmpty(); ++format)
        if (text.compare(FormatEinstellungen::DatumMuster(format), Qt::CaseInsensitive) == 0)
            return format;
    return std::nullopt;
}

} // namespace XmlWerte
