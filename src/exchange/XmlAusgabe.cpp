#include "XmlAusgabe.h"

#include "exchange/ExportDatei.h"

#include <array>
#include <charconv>

namespace {

// Hands over in pieces of this size: one write per megabyte.
constexpr qsizetype Stueck = 1024 * 1024;

enum class Ascii : quint8 { Kopie, Referenz, Weg };

// What becomes of each ASCII character in element content.
constexpr std::array<Ascii, 128> AsciiArten = [] {
    std::array<Ascii, 128> arten{};
    for (int c = 0; c < 128; ++c)
        arten[size_t(c)] = c < 32 || c == 127 ? Ascii::Weg : Ascii::Kopie;
    for (const char c : {'&', '<', '>', '\t', '\r', '\n'})
        arten[size_t(c)] = Ascii::Referenz;
    return arten;
}();

void Referenz(std::string &aus, char32_t code)
{
    char ziffern[16];
    const auto ende = std::to_chars(ziffern, ziffern + sizeof ziffern, quint32(code)).ptr;
    aus.append("&#", 2);
    aus.append(ziffern, size_t(ende - ziffern));
    aus.push_back(';');
}

// The code point of the UTF-8 sequence at `p` and its length; 0 as length
// for anything QString::fromUtf8 would not read as one whole character
// (overlong forms, surrogates, codes past U+10FFFF, cut sequences).
std::pair<char32_t, int> Zeichen(const uchar *p, const uchar *ende)
{
    const uchar b = p[0];
    const int laenge = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? (b < 0xF0 ? 3 : 0) : b >= 0xC2 ? 2 : 0;
    if (laenge == 0 || ende - p < laenge)
        return {0, 0};
    char32_t code = b & (0x7F >> laenge);
    for (int i = 1; i < laenge; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return {0, 0};
        code = code << 6 | (p[i] & 0x3F);
    }
    static constexpr char32_t kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kleinste[laenge] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0, 0};
    return {code, laenge};
}

// The two hex digits of each byte value.
constexpr std::array<char, 512> HexPaare = [] {
    constexpr char ziffern[] = "0123456789ABCDEF";
    std::array<char, 512> paare{};
    for (int b = 0; b < 256; ++b) {
        paare[size_t(2 * b)] = ziffern[b >> 4];
        paare[size_t(2 * b + 1)] = ziffern[b & 0xF];
    }
    return paare;
}();

void HexZeichen(std::string &aus, char32_t code)
{
    if (code == 0)
        return; // "00" opens the long form
    if (code > 0xFF) {
        aus.append("00", 2);
        aus.append(&HexPaare[2 * ((code >> 16) & 0xFF)], 2);
        aus.append(&HexPaare[2 * ((code >> 8) & 0xFF)], 2);
    }
    aus.append(&HexPaare[2 * (code & 0xFF)], 2);
}

// Element content from UTF-8; false (and nothing written) for bytes the
// fast path does not decode.
bool TextAusUtf8(std::string &aus, QByteArrayView utf8)
{
    const auto *p = reinterpret_cast<const uchar *>(utf8.data());
    const auto *const ende = p + utf8.size();
    // A byte-order mark leads: the general path decides what becomes of it.
    if (utf8.startsWith("\xEF\xBB\xBF"))
        return false;
    const size_t anfang = aus.size();
    while (p < ende) {
        const uchar *lauf = p;
        while (lauf < ende && *lauf < 128 && AsciiArten[*lauf] == Ascii::Kopie)
            ++lauf;
        aus.append(reinterpret_cast<const char *>(p), size_t(lauf - p));
        if (lauf == ende)
            break;
        p = lauf;
        if (*p < 128) {
            if (AsciiArten[*p] == Ascii::Referenz)
                Referenz(aus, *p);
            ++p;
            continue;
        }
        const auto [code, laenge] = Zeichen(p, ende);
        if (laenge == 0) {
            aus.resize(anfang);
            return false;
        }
        // C1 controls and the two non-characters are dropped.
        if (code > 159 && code != 0xFFFE && code != 0xFFFF)
            Referenz(aus, code);
        p += laenge;
    }
    return true;
}

} // namespace

XmlAusgabe::XmlAusgabe(TextAusgabe &datei)
    : m_datei(datei)
{
    m_puffer.reserve(size_t(Stueck + 64 * 1024));
}

void XmlAusgabe::Text(std::string &aus, QByteArrayView utf8)
{
    if (!TextAusUtf8(aus, utf8))
        Text(aus, QString::fromUtf8(utf8));
}

void XmlAusgabe::Text(std::string &aus, QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 128) {
            // Tabs and line ends as references: a reader keeps them as they
            // were, where a written line end would become a line feed.
            aus.append(ExportDatei::Referenziert(text.toString(), {}).toStdString());
            return;
        }
    }
    for (const QChar c : text) {
        const char a = char(c.unicode());
        if (AsciiArten[size_t(a)] == Ascii::Kopie)
            aus.push_back(a);
        else if (AsciiArten[size_t(a)] == Ascii::Referenz)
            Referenz(aus, char32_t(a));
    }
}

void XmlAusgabe::Hex(std::string &aus, QByteArrayView utf8)
{
    const auto *const anfang = reinterpret_cast<const uchar *>(utf8.data());
    const auto *const ende = anfang + utf8.size();
    const size_t stand = aus.size();
    for (const uchar *p = anfang; p < ende;) {
        if (*p < 128) {
            HexZeichen(aus, *p++);
            continue;
        }
        const auto [code, laenge] = Zeichen(p, ende);
        // Undecodable bytes and a leading byte-order mark take the general path.
        if (laenge == 0 || (p == anfang && code == 0xFEFF)) {
            aus.resize(stand);
            Hex(aus, QString::fromUtf8(utf8));
            return;
        }
        HexZeichen(aus, code);
        p += laenge;
    }
}

void XmlAusgabe::Hex(std::string &aus, QStringView text)
{
    // Lone surrogates become U+FFFD, as the conversion to code points has them.
    for (const char32_t code : text.toUcs4())
        HexZeichen(aus, code);
}

void XmlAusgabe::Zahl(qint64 zahl)
{
    char ziffern[24];
    const auto ende = std::to_chars(ziffern, ziffern + sizeof ziffern, zahl).ptr;
    m_puffer.append(ziffern, size_t(ende - ziffern));
}

void XmlAusgabe::Weiter()
{
    if (qsizetype(m_puffer.size()) >= Stueck)
        Leere();
}

void XmlAusgabe::Leere()
{
    // The file takes a block of a megabyte as it is; the bytes are not kept.
    m_datei.SchreibeBytes(QByteArray::fromRawData(m_puffer.data(), qsizetype(m_puffer.size())));
    m_puffer.clear();
}
