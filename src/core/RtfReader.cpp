#include "RtfReader.h"

#include "Iconv.h"

#include <QFont>
#include <QSet>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Caps on group nesting, control-word length, parameter digits, table entries and font-name
// length, so a malformed text cannot make the group stack, tables or names grow without bound.
constexpr int kMaxDepth = 200;
constexpr int kMaxWordLength = 32;
constexpr int kMaxDigits = 10;
constexpr int kMaxTableEntries = 4096;
constexpr int kMaxFontName = 256;

// Destinations whose content is no text of the document.
bool isSkippedDestination(QStringView word)
{
    static const QSet<QString> words{
        u"info"_s, u"stylesheet"_s, u"pict"_s, u"object"_s, u"header"_s, u"headerl"_s,
        u"headerr"_s, u"headerf"_s, u"footer"_s, u"footerl"_s, u"footerr"_s, u"footerf"_s,
        u"footnote"_s, u"annotation"_s, u"listtable"_s, u"listoverridetable"_s,
        u"revtbl"_s, u"rsidtbl"_s, u"filetbl"_s, u"fldinst"_s, u"themedata"_s,
        u"colorschememapping"_s, u"latentstyles"_s, u"datastore"_s, u"xmlnstbl"_s,
        u"nonshppict"_s, u"shp"_s, u"private"_s, u"bkmkstart"_s, u"bkmkend"_s,
        u"generator"_s, u"expandedcolortbl"_s};
    return words.contains(word.toString());
}

// The code page of an RTF font charset; 0 (ANSI), 1 (default) and unknown
// charsets use the document's code page.
int codePageOfCharset(int charset)
{
    // RTF charset numbers mapped to code pages, for example \fcharset204 to 1251; the value 0 for
    // the rest tells currentCharset to use the document's code page.
    static const QHash<int, int> pages{{77, 10000}, {128, 932}, {129, 949}, {134, 936},
                                       {136, 950}, {161, 1253}, {162, 1254}, {163, 1258},
                                       {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251},
                                       {222, 874},  {238, 1250}, {255, 437}};
    return pages.value(charset, 0);
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

RtfReader::RtfReader(QTextDocument *document)
    : m_cursor(document)
{
}

void RtfReader::read(QStringView rtf)
{
    m_source = rtf;
    m_pos = 0;
    // One edit block for the whole text: without it every run inserted
    // updates the document's layout, and a long note takes minutes.
    m_cursor.beginEditBlock();
    while (m_pos < m_source.size()) {
        const QChar c = m_source[m_pos];
        if (c == u'\\') {
            readControl();
            continue;
        }
        // Bytes from \'xx escapes wait in m_bytes until the next other token, so a multibyte
        // character split over two escapes is decoded in one piece and lands before the text that
        // follows.
        flushBytes();
        if (c == u'{') {
            openGroup();
            ++m_pos;
        } else if (c == u'}') {
            closeGroup();
            ++m_pos;
        } else if (c == u'\r' || c == u'\n') {
            ++m_pos;
        } else {
            readPlainRun();
        }
    }
    flushBytes();
    // The last run is inserted here, inside the edit block, since addText only inserts a run when
    // the attributes change.
    flushText();
    m_cursor.endEditBlock();
}

void RtfReader::openGroup()
{
    m_skip = 0;
    // Past 200 levels a group is only counted, not saved; closeGroup then pops nothing, so
    // attributes set inside such groups stay until a saved group closes.
    if (m_groups.size() >= kMaxDepth)
        ++m_overflowDepth;
    else
        m_groups.append(m_state);
}

void RtfReader::closeGroup()
{
    m_skip = 0;
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    // Commits a font entry whose name was not ended by ';', for example {\f1 Arial}.
    if (m_state.destination == Destination::FontTable && !m_fontName.trimmed().isEmpty())
        commitFont();
    if (m_groups.isEmpty()) {
        m_pos = m_source.size(); // an unbalanced brace ends the document
        return;
    }
    m_state = m_groups.takeLast();
    if (m_groups.isEmpty())
        m_pos = m_source.size(); // the document's own group has ended
}

void RtfReader::readPlainRun()
{
    if (m_skip > 0) {
        --m_skip;
        ++m_pos;
        return;
    }
    const qsizetype start = m_pos;
    while (m_pos < m_source.size()) {
        const QChar c = m_source[m_pos];
        if (c == u'\\' || c == u'{' || c == u'}' || c == u'\r' || c == u'\n')
            break;
        ++m_pos;
    }
    addText(m_source.mid(start, m_pos - start));
}

void RtfReader::readControl()
{
    ++m_pos; // the backslash
    if (m_pos >= m_source.size())
        return;
    const QChar first = m_source[m_pos];
    if (first == u'\'') {
        readHexByte();
        return;
    }
    // Any control other than \'xx first decodes the pending bytes, so they keep their place before
    // its effect.
    flushBytes();
    if (!isAsciiLetter(first)) {
        ++m_pos;
        controlSymbol(first);
        return;
    }
    const qsizetype start = m_pos;
    while (m_pos < m_source.size() && isAsciiLetter(m_source[m_pos]))
        ++m_pos;
    // Letters past 32 are read but not compared, so an overlong word is matched by its first 32
    // letters.
    const QStringView word = m_source.mid(start, std::min<qsizetype>(m_pos - start, kMaxWordLength));

    Param param;
    const bool negative = m_pos < m_source.size() && m_source[m_pos] == u'-';
    if (negative)
        ++m_pos;
    qint64 value = 0;
    int digits = 0;
    // QChar::isDigit also accepts non-ASCII digits, all of which lie above '9', so the second test
    // keeps the parameter to 0-9.
    while (m_pos < m_source.size() && m_source[m_pos].isDigit() && m_source[m_pos] <= u'9') {
        // Only the first 10 digits are added, which keeps value within qint64 (at most 9999999999)
        // before the clamp to int; e.g. \fs99999999999 gives INT_MAX, later clamped to 3276 half
        // points.
        if (digits++ < kMaxDigits)
            value = value * 10 + (m_source[m_pos].unicode() - u'0');
        ++m_pos;
    }
    if (digits > 0) {
        value = std::clamp<qint64>(negative ? -value : value, INT_MIN, INT_MAX);
        param = int(value);
    }
    if (m_pos < m_source.size() && m_source[m_pos] == u' ')
        ++m_pos; // the delimiter belongs to the control word
    controlWord(word, param);
}

void RtfReader::readHexByte()
{
    ++m_pos; // the quote
    const int high = m_pos < m_source.size() ? hexValue(m_source[m_pos]) : -1;
    const int low = m_pos + 1 < m_source.size() ? hexValue(m_source[m_pos + 1]) : -1;
    m_pos = std::min(m_pos + 2, m_source.size());
    if (high < 0 || low < 0)
        return;
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    m_bytes.append(char(high * 16 + low));
}

void RtfReader::controlSymbol(QChar symbol)
{
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    switch (symbol.unicode()) {
    case u'\\':
    case u'{':
    case u'}':
        addText(QStringView(&symbol, 1));
        break;
    case u'~':
        addText(u"\u00A0");
        break;
    case u'_':
        addText(u"\u2011");
        break;
    // The destination is part of the state pushed at the group's open, so skipping ends when the
    // group closes.
    case u'*': // an optional destination we don't know
        m_state.destination = Destination::Skip;
        break;
    case u'\r':
    case u'\n':
        endParagraph();
        break;
    default: // \- (optional hyphen), \: and \| carry nothing to show
        break;
    }
}

void RtfReader::controlWord(QStringView word, Param param)
{
    // Handled before the fallback count so binary data is never parsed as text; the length is
    // clamped to what remains, and a missing or negative count skips nothing.
    if (word == u"bin") {
        // Binary data: skip as many characters as it announces.
        const qsizetype length = std::clamp<qsizetype>(param.value_or(0), 0, m_source.size() - m_pos);
        m_pos += length;
        return;
    }
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    // Order matters: inside a skipped destination nothing counts, not even \fonttbl; destination
    // and document words work in any destination; the others depend on where the reader is.
    if (m_state.destination == Destination::Skip || destinationWord(word) || documentWord(word, param))
        return;
    if (m_state.destination == Destination::FontTable && fontTableWord(word, param))
        return;
    if (m_state.destination == Destination::ColorTable) {
        colorTableWord(word, param);
        return;
    }
    if (m_state.destination == Destination::Text && characterWord(word, param))
        return;
    textWord(word, param);
}

bool RtfReader::destinationWord(QStringView word)
{
    if (word == u"fonttbl")
        m_state.destination = Destination::FontTable;
    else if (word == u"colortbl")
        m_state.destination = Destination::ColorTable;
    else if (isSkippedDestination(word))
        m_state.destination = Destination::Skip;
    else
        return false;
    return true;
}

bool RtfReader::documentWord(QStringView word, Param param)
{
    if (word == u"ansi")
        m_codePage = "CP1252";
    else if (word == u"mac")
        m_codePage = "MACINTOSH";
    else if (word == u"pc")
        m_codePage = "CP437";
    else if (word == u"pca")
        m_codePage = "CP850";
    else if (word == u"ansicpg" && param && *param > 0 && *param < 100000)
        m_codePage = Iconv::CodePageName(*param);
    else if (word == u"deff" && param)
        m_defaultFont = *param;
    else if (word == u"uc" && param)
        m_state.unicodeSkip = std::clamp(*param, 0, 16);
    else
        return word == u"rtf" || word == u"ansicpg";
    return true;
}

bool RtfReader::fontTableWord(QStringView word, Param param)
{
    if (word == u"f" && param) {
        m_tableFont = *param;
        m_tableCharset = 0;
        m_fontName.clear();
    } else if (word == u"fcharset" && param) {
        m_tableCharset = *param;
    } else {
        // Font family words (\fswiss, \fnil ...) and pitch say nothing we keep;
        // \uN and the like still build the name.
        return word != u"u";
    }
    return true;
}

bool RtfReader::colorTableWord(QStringView word, Param param)
{
    const int component = word == u"red" ? 0 : word == u"green" ? 1 : word == u"blue" ? 2 : -1;
    if (component < 0)
        return false;
    m_rgb[component] = std::clamp(param.value_or(0), 0, 255);
    m_rgbSet = true;
    return true;
}

bool RtfReader::characterWord(QStringView word, Param param)
{
    CharState &chars = m_state.chars;
    // \b and \b1 switch on, \b0 off; \fs is in half points, clamped to 2..3276 with \fs0 ignored,
    // and a negative \cf becomes 0, a colour that format never applies.
    const bool on = !param || *param != 0;
    if (word == u"plain")
        chars = CharState{};
    else if (word == u"b")
        chars.bold = on;
    else if (word == u"i")
        chars.italic = on;
    else if (word == u"ulnone")
        chars.underline = false;
    else if (word == u"ul" || word == u"uld" || word == u"uldb" || word == u"ulw" || word == u"ulth"
             || word == u"uldash" || word == u"ulwave")
        chars.underline = on;
    else if (word == u"fs" && param && *param > 0)
        chars.halfPoints = std::clamp(*param, 2, 3276);
    else if (word == u"f" && param)
        chars.font = *param;
    else if (word == u"cf" && param)
        chars.color = std::max(*param, 0);
    else
        return word == u"pard"; // no paragraph attributes are kept
    return true;
}

void RtfReader::textWord(QStringView word, Param param)
{
    static const QHash<QString, QChar> characters{
        {u"tab"_s, u'\t'},           {u"line"_s, QChar::LineSeparator},
        {u"emdash"_s, QChar(0x2014)}, {u"endash"_s, QChar(0x2013)},
        {u"bullet"_s, QChar(0x2022)}, {u"lquote"_s, QChar(0x2018)},
        {u"rquote"_s, QChar(0x2019)}, {u"ldblquote"_s, QChar(0x201C)},
        {u"rdblquote"_s, QChar(0x201D)}, {u"emspace"_s, QChar(0x2003)},
        {u"enspace"_s, QChar(0x2002)}};
    if (word == u"par") {
        endParagraph();
    } else if (word == u"u" && param) {
        const QChar c(char16_t(*param & 0xFFFF)); // negative values count from 65536
        addText(QStringView(&c, 1));
        // The next N characters, \'xx escapes, control symbols or control words are the fallback
        // for readers without Unicode and are dropped; a brace resets the count.
        m_skip = m_state.unicodeSkip;
    } else if (const auto it = characters.constFind(word.toString()); it != characters.constEnd()) {
        addText(QStringView(&*it, 1));
    }
}

void RtfReader::addText(QStringView text)
{
    switch (m_state.destination) {
    case Destination::Skip:
        return;
    case Destination::FontTable:
        // Characters before ';' form the font name, at most 256 of them; each ';' commits the
        // entry and starts a new name.
        for (QChar c : text) {
            if (c == u';')
                commitFont();
            else if (m_fontName.size() < kMaxFontName)
                m_fontName.append(c);
        }
        return;
    case Destination::ColorTable:
        for (QChar c : text)
            if (c == u';')
                commitColor();
        return;
    case Destination::Text:
        break;
    }
    // Text waiting with other attributes is inserted first, so each run keeps the format it was
    // read under.
    if (m_state.chars != m_textState) {
        flushText();
        m_textState = m_state.chars;
    }
    for (QChar c : text) {
        // Control characters other than the tab have no place in a text.
        if (c.unicode() >= 0x20 || c == u'\t')
            m_text.append(c);
    }
}

void RtfReader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString text = Iconv::ToUnicode(m_bytes, currentCharset());
    m_bytes.clear();
    addText(text);
}

void RtfReader::flushText()
{
    if (m_text.isEmpty())
        return;
    m_cursor.insertText(m_text, format(m_textState));
    m_text.clear();
}

void RtfReader::endParagraph()
{
    if (m_state.destination != Destination::Text)
        return;
    flushText();
    m_cursor.insertBlock(QTextBlockFormat(), format(m_state.chars));
}

void RtfReader::commitFont()
{
    // Once 4096 fonts are stored, only existing numbers can be redefined; new ones are dropped.
    if (m_fonts.size() < kMaxTableEntries || m_fonts.contains(m_tableFont))
        m_fonts.insert(m_tableFont, Font{m_fontName.trimmed(), m_tableCharset});
    m_fontName.clear();
}

void RtfReader::commitColor()
{
    if (m_colors.size() < kMaxTableEntries)
        m_colors.append(m_rgbSet ? QColor(m_rgb[0], m_rgb[1], m_rgb[2]) : QColor());
    m_rgb[0] = m_rgb[1] = m_rgb[2] = 0;
    m_rgbSet = false;
}

QByteArray RtfReader::currentCharset() const
{
    int charset = m_tableCharset;
    if (m_state.destination != Destination::FontTable) {
        const int font = m_state.chars.font >= 0 ? m_state.chars.font : m_defaultFont;
        charset = m_fonts.value(font).charset;
    }
    const int codePage = codePageOfCharset(charset);
    // Example: a font with \fcharset238 decodes with code page 1250; charset 0 or one not listed
    // uses the \ansi, \mac, \pc, \pca or \ansicpg choice.
    return codePage > 0 ? Iconv::CodePageName(codePage) : m_codePage;
}

QTextCharFormat RtfReader::format(const CharState &state) const
{
    QTextCharFormat format;
    const int font = state.font >= 0 ? state.font : m_defaultFont;
    const auto it = m_fonts.constFind(font);
    if (it != m_fonts.constEnd() && !it->name.isEmpty())
        format.setFontFamilies(QStringList{it->name});
    // \fs24 gives 12 points.
    format.setFontPointSize(state.halfPoints / 2.0);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontUnderline(state.underline);
    // Index 0 and indexes past the table keep the default colour, as do entries without
    // components.
    if (state.color > 0 && state.color < m_colors.size() && m_colors.at(state.color).isValid())
        format.setForeground(m_colors.at(state.color));
    return format;
}
