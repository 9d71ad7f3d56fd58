// Fact sheets: styled notes, printed run by run, cut into lines at line ends
// and into words at blanks, wrapped within the value column across pages.
#include "Steckbrief.h"

#include "PageGraphics.h"
#include "PdfDocument.h"
#include "SeitenText.h"

#include "core/RtfCodec.h"
#include "core/StringUtils.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Steckbrief {

namespace {

constexpr QLatin1StringView PdfSchriften[] = {"Arial"_L1,  "Courier"_L1, "Helvetica"_L1,
                                              "Times"_L1, "Symbol"_L1,  "ZapfDingbats"_L1};

// Sizes of runs without a size of their own.
constexpr int StandardPunkte = 12;

bool IstZeilenEnde(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

TextStil StilVon(const QTextCharFormat &format, const TextStil &standard)
{
    TextStil stil;
    const QFont schrift = format.font();
    stil.font = format.hasProperty(QTextFormat::FontFamilies) ? schrift.family() : standard.font;
    stil.size = format.fontPointSize() > 0 ? int(std::lround(format.fontPointSize())) : StandardPunkte;
    stil.bold = format.fontWeight() >= QFont::Bold;
    stil.italic = format.fontItalic();
    stil.underline = format.fontUnderline();
    stil.farbe = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : standard.farbe;
    return stil;
}

QString PDFOptions(const PageGraphics &g)
{
    QString stil;
    if (g.Bold())
        stil += u'B';
    if (g.Italic())
        stil += u'I';
    if (g.Underline())
        stil += u'U';
    return stil;
}

} // namespace

QString PDFTextFont(const QString &font, const QString &fallback)
{
    for (QLatin1StringView basis : PdfSchriften)
        if (font.compare(basis, Qt::CaseInsensitive) == 0)
            return font;
    return fallback;
}

std::vector<Lauf> LeseLaeufe(const QString &plain, const QString &styled, const TextStil &standard)
{
    std::vector<Lauf> laeufe;
    if (styled.isEmpty()) {
        if (!plain.isEmpty())
            laeufe.push_back({plain, standard});
        return laeufe;
    }
    QTextDocument dokument;
    RtfCodec::fromRtf(StringUtils::KorrLinuxToRTF(styled), &dokument);
    for (QTextBlock block = dokument.begin(); block.isValid(); block = block.next()) {
        if (block != dokument.begin()) {
            // A paragraph end ends the line in the style the text had there.
            if (laeufe.empty())
                laeufe.push_back({QString(), StilVon(block.charFormat(), standard)});
            laeufe.back().text += u'\r';
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment stueck = it.fragment();
            if (stueck.isValid() && !stueck.text().isEmpty())
                laeufe.push_back({stueck.text(), StilVon(stueck.charFormat(), standard)});
        }
    }
    // A document that is only empty paragraphs prints nothing; blanks are
    // text, as they are in a plain note, and keep the caption.
    const bool text = std::any_of(laeufe.begin(), laeufe.end(), [](const Lauf &lauf) {
        return std::any_of(lauf.text.begin(), lauf.text.end(), [](QChar c) { return c != u'\r'; });
    });
    if (!text)
        laeufe.clear();
    return laeufe;
}

void SteckbriefLauf::DruckeZeileStyled(bool titel, const QString &caption, const QString &plain,
                                       const QString &styled)
{
    // A plain note takes the sheet's own font at its size in points.
    TextStil standard = TempTextStyleSave();
    standard.bold = false;
    standard.size = std::max(1, int(std::lround(m_g.TextSize() / m_skala)));
    const std::vector<Lauf> laeufe = LeseLaeufe(plain, styled, standard);
    if (laeufe.empty())
        return;
    if (Drucken::IsDrucken(m_ausgabe, AktSeite) && !titel)
        StringUtils::PrintStringLeft(m_g, m_pdf, caption + u':', LinkerRandSkaliert, ZeilPos, true);
    StandardTextStyleSave();
    const int basis = m_g.TextHeight();
    int x = 0;
    int zeilenHoehe = 0;
    for (const Lauf &lauf : laeufe) {
        m_g.SetBold(lauf.stil.bold);
        m_g.SetTextFont(lauf.stil.font);
        m_g.SetItalic(lauf.stil.italic);
        m_g.SetForeColor(lauf.stil.farbe);
        m_g.SetUnderline(lauf.stil.underline);
        // Run sizes are points: device units on the printer and the spooler.
        m_g.SetTextSize(lauf.stil.size * m_skala);
        DruckeStyle(x, zeilenHoehe, basis, lauf.text);
        if (m_ausgabe.abgebrochen)
            break;
    }
    ZeilPos += zeilenHoehe;
    StandardTextStyleRestore();
    if (m_pdf)
        StringUtils::SetzePDFSchriftart(*m_pdf, m_g);
}

void SteckbriefLauf::ZeilenEnde(int zeilenHoehe, int basis)
{
    // Page breaks and their frames run in the standard style.
    const TextStil lauf = TempTextStyleSave();
    StandardTextStyleRestore();
    Seitenvorschub(std::max(basis, zeilenHoehe), zeilenHoehe);
    TempTextStyleRestore(lauf);
}

void SteckbriefLauf::DruckeStyle(int &x, int &zeilenHoehe, int basis, const QString &text)
{
    QString zeile;
    QChar vorher;
    for (const QChar c : text) {
        if (c == u'\n' && vorher == u'\r') {
            vorher = c;
            continue; // CR LF ends one line
        }
        vorher = c;
        if (!IstZeilenEnde(c)) {
            zeile += c;
            continue;
        }
        ZeilenEnde(zeilenHoehe, basis);
        DruckeStyleZeile(x, zeilenHoehe, basis, zeile);
        ZeilPos += zeilenHoehe;
        zeilenHoehe = 0;
        x = 0;
        zeile.clear();
    }
    if (!zeile.isEmpty())
        DruckeStyleZeile(x, zeilenHoehe, basis, zeile);
}

void SteckbriefLauf::DruckeStyleZeile(int &x, int &zeilenHoehe, int basis, const QString &stueck)
{
    // Every part but the last keeps its blank; an empty piece is one empty word.
    qsizetype start = 0;
    while (true) {
        const qsizetype blank = stueck.indexOf(u' ', start);
        if (blank < 0) {
            DruckeStyleWort(x, zeilenHoehe, basis, stueck.mid(start));
            return;
        }
        DruckeStyleWort(x, zeilenHoehe, basis, stueck.mid(start, blank - start + 1));
        start = blank + 1;
    }
}

void SteckbriefLauf::DruckeStyleWort(int &x, int &zeilenHoehe, int basis, const QString &wort)
{
    const int w = int(std::lround(m_g.StringWidth(wort)));
    const int platz = WertSpalteBreite - x;
    zeilenHoehe = std::max(zeilenHoehe, m_g.TextHeight());
    if (platz < w) {
        ZeilenEnde(zeilenHoehe, basis);
        x = 0;
        ZeilPos += zeilenHoehe;
        zeilenHoehe = m_g.TextHeight();
    }
    const int y = ZeilPos - basis + m_g.TextHeight();
    if (Drucken::IsDrucken(m_ausgabe, AktSeite)) {
        if (m_pdf) {
            if (!wort.isEmpty()) {
                m_pdf->SetFont(PDFTextFont(m_g.TextFont(), m_pdfSchrift), PDFOptions(m_g), int(m_g.TextSize()));
                m_pdf->Text(WertSpalteStart + x, y, wort);
            }
        } else {
            m_g.DrawString(wort, WertSpalteStart + x, y);
        }
    }
    x += w;
}

} // namespace Steckbrief
