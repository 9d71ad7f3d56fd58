/*
 * The constructor walks the document once and turns each block into a paragraph of runs. While
 * doing so it builds the font and colour tables as new families and colours appear. write() then
 * only serialises that snapshot: the tables first, then the runs, writing attributes only where a
 * run differs from the one before it. Font 0 is always the document's default family, which
 * matches the \deff0 in the header.
 */
#include "RtfWriter.h"

#include "Iconv.h"

#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Fonts with no family of their own get this one, the classic default of
// the notes written by older versions.
const QString kFallbackFamily = u"Helvetica"_s;

// Windows-1252 bytes of the characters above ASCII that the code page has.
const QHash<char16_t, uchar> &windows1252()
{
    static const QHash<char16_t, uchar> table = [] {
        QHash<char16_t, uchar> bytes;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const QString c = Iconv::ToUnicode(QByteArray(1, char(b)), "CP1252");
            if (c.size() == 1 && c.at(0) != QChar::ReplacementCharacter)
                bytes.insert(c.at(0).unicode(), uchar(b));
        }
        return bytes;
    }();
    return table;
}

} // namespace

// Compares everything except the text; write() relies on this to leave out attribute groups that
// would repeat.
bool RtfWriter::Run::sameAttributes(const Run &other) const
{
    return font == other.font && halfPoints == other.halfPoints && bold == other.bold
           && italic == other.italic && underline == other.underline && color == other.color;
}

RtfWriter::RtfWriter(const QTextDocument &document)
{
    const QFont defaultFont = document.defaultFont();
    m_defaultFamily = defaultFont.family().isEmpty() ? kFallbackFamily : defaultFont.family();
    // A font sized in pixels reports a point size of -1, so the 12-point default stays.
    if (defaultFont.pointSizeF() > 0)
        m_defaultPointSize = defaultFont.pointSizeF();
    // Registered first so that it gets index 0, the font \deff0 names.
    m_fonts.append(m_defaultFamily);

    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        Paragraph paragraph;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                paragraph.append(makeRun(fragment.charFormat(), fragment.text()));
        }
        m_paragraphs.append(paragraph);
    }
}

RtfWriter::Run RtfWriter::makeRun(const QTextCharFormat &format, const QString &text)
{
    Run run;
    run.text = text;
    const QStringList families = format.fontFamilies().toStringList();
    run.font = fontIndex(families.isEmpty() || families.first().isEmpty() ? m_defaultFamily
                                                                          : families.first());
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : m_defaultPointSize;
    // Half-points, rounded: 10.5 pt gives 21 and 10.3 pt gives 21. The floor of 1 keeps \fs0 out
    // of the output.
    run.halfPoints = std::max(1, int(std::lround(points * 2)));
    // Weights above Medium, such as DemiBold or Bold, count as bold.
    run.bold = format.fontWeight() > QFont::Medium;
    run.italic = format.fontItalic();
    run.underline = format.fontUnderline();
    // Only an explicit brush gets a table entry; without one the colour stays 0, the automatic
    // colour.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        run.color = colorIndex(format.foreground().color());
    return run;
}

int RtfWriter::fontIndex(const QString &family)
{
    const qsizetype index = m_fonts.indexOf(family);
    if (index >= 0)
        return int(index);
    m_fonts.append(family);
    return int(m_fonts.size() - 1);
}

int RtfWriter::colorIndex(const QColor &color)
{
    const QColor rgb = color.toRgb();
    // Matching uses rgb(), which leaves out alpha, so colours that differ only in transparency
    // share one entry. The first colour added returns 1.
    for (qsizetype i = 0; i < m_colors.size(); ++i)
        if (m_colors.at(i).rgb() == rgb.rgb())
            return int(i + 1);
    m_colors.append(rgb);
    return int(m_colors.size()); // entry 0 of the table is the automatic colour
}

QString RtfWriter::write() const
{
    QString out = u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"_s;
    writeTables(out);
    out += u"\\pard"_s;
    // Kept across paragraphs, because character formatting survives \par; a run after a break
    // repeats no attributes unless they change.
    const Run *previous = nullptr;
    for (qsizetype p = 0; p < m_paragraphs.size(); ++p) {
        // \par goes only between paragraphs, so the output never ends with an empty paragraph.
        if (p > 0)
            out += u"\\par\n"_s;
        for (const Run &run : m_paragraphs.at(p)) {
            if (!previous || !run.sameAttributes(*previous))
                writeAttributes(out, run);
            writeText(out, run.text);
            previous = &run;
        }
    }
    out += u"}"_s;
    return out;
}

void RtfWriter::writeTables(QString &out) const
{
    out += u"{\\fonttbl"_s;
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        // Every font is declared with charset 0, which fits the Windows-1252 bytes that writeText
        // emits.
        out += u"{\\f%1\\fnil\\fcharset0 "_s.arg(i);
        writeText(out, m_fonts.at(i));
        out += u";}"_s;
    }
    out += u"}\n"_s;
    // With no coloured run, no \cf is ever written, so the table can be left out.
    if (m_colors.isEmpty())
        return;
    // The bare ";" is entry 0, the automatic colour, so index i of m_colors is written as colour
    // i+1.
    out += u"{\\colortbl;"_s;
    for (const QColor &color : m_colors)
        out += u"\\red%1\\green%2\\blue%3;"_s.arg(color.red()).arg(color.green()).arg(color.blue());
    out += u"}\n"_s;
}

void RtfWriter::writeAttributes(QString &out, const Run &run)
{
    // \plain resets every attribute, so only those that are set need writing. The trailing space
    // ends the last control word, and readers drop it.
    out += u"\\plain\\f%1\\fs%2"_s.arg(run.font).arg(run.halfPoints);
    if (run.bold)
        out += u"\\b"_s;
    if (run.italic)
        out += u"\\i"_s;
    if (run.underline)
        out += u"\\ul"_s;
    if (run.color > 0)
        out += u"\\cf%1"_s.arg(run.color);
    out += u' ';
}

void RtfWriter::writeText(QString &out, QStringView text)
{
    const auto &bytes = windows1252();
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += u'\\';
            out += c;
        } else if (u == u'\t') {
            out += u"\\tab "_s;
        } else if (c == QChar::LineSeparator) {
            out += u"\\line "_s;
        } else if (u == 0xA0) {
            out += u"\\~"_s;
        } else if (u < 0x20 || c == QChar::ObjectReplacementCharacter) {
            continue; // no text: control characters, embedded objects
        } else if (u < 0x80) {
            out += c;
        } else if (const auto it = bytes.constFind(u); it != bytes.constEnd()) {
            // Lower-case hex padded to two digits, so byte 0x0A would be written as \'0a.
            out += u"\\'"_s + QString::number(*it, 16).rightJustified(2, u'0');
        } else {
            out += u"\\u%1?"_s.arg(int(qint16(u))); // \uN is a signed 16-bit number
        }
    }
}
