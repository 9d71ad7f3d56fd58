/*
 * Carries out the nine text functions of the header through one routine, PrintString, which the
 * macro below wraps three times per alignment. Each call sets bold on the page graphics and copies
 * that font onto the PDF document when one is given. It then shortens and measures the text on the
 * page graphics and writes or draws it. Finally it sets bold back to plain and copies that too, so
 * every call leaves the font plain.
 */
#include "SeitenText.h"

#include "PageGraphics.h"
#include "PdfDocument.h"

#include "core/StringUtils.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace StringUtils {

namespace {

enum class Ausrichtung { Links, Mitte, Rechts };

// maxWidth is read only when kuerzen is true; the width-less forms pass 0, which is never used.
void PrintString(Ausrichtung ausrichtung, PageGraphics &g, PdfDocument *pdf, const QString &text, int x, int y,
                 int maxWidth, bool kuerzen, bool bold)
{
    g.SetBold(bold);
    // The document gets the font before pdf->Text below, so the text is written in the same
    // family, style and size it is measured in on the page graphics.
    if (pdf)
        SetzePDFSchriftart(*pdf, g);
    // The shortener is given widths rounded to whole units, the same rounding used for alignment
    // below.
    const QString gezeigt = kuerzen
        ? TextKuerzen([&g](const QString &t) { return int(std::lround(g.StringWidth(t))); }, text, maxWidth)
        : text;
    double start = x;
    if (ausrichtung != Ausrichtung::Links) {
        const int w = int(std::lround(g.StringWidth(gezeigt)));
        if (ausrichtung == Ausrichtung::Rechts)
            start = x - w;
        else
            start = pdf ? x - w / 2.0 : double(x - w / 2);
    }
    if (pdf)
        pdf->Text(start, y, gezeigt);
    else
        g.DrawString(gezeigt, start, y);
    g.SetBold(false);
    if (pdf)
        SetzePDFSchriftart(*pdf, g);
}

} // namespace

// The three forms of each alignment: without a width, shortened to a width,
// and shortened when asked.
#define MQ_DRUCKE_TEXT(Name, ausrichtung)                                                                          \
    void Name(PageGraphics &g, PdfDocument *pdf, const QString &text, int x, int y, bool bold)                   \
    {                                                                                                            \
        PrintString(ausrichtung, g, pdf, text, x, y, 0, false, bold);                                            \
    }                                                                                                            \
    void Name(PageGraphics &g, PdfDocument *pdf, const QString &text, int x, int y, int maxWidth, bool bold)     \
    {                                                                                                            \
        PrintString(ausrichtung, g, pdf, text, x, y, maxWidth, true, bold);                                      \
    }                                                                                                            \
    void Name(PageGraphics &g, PdfDocument *pdf, const QString &text, int x, int y, int maxWidth, bool kuerzen,  \
              bool bold)                                                                                         \
    {                                                                                                            \
        PrintString(ausrichtung, g, pdf, text, x, y, maxWidth, kuerzen, bold);                                   \
    }
MQ_DRUCKE_TEXT(PrintStringLeft, Ausrichtung::Links)
MQ_DRUCKE_TEXT(PrintStringCenter, Ausrichtung::Mitte)
MQ_DRUCKE_TEXT(PrintStringRight, Ausrichtung::Rechts)
#undef MQ_DRUCKE_TEXT

void SetzePDFSchriftart(PdfDocument &pdf, const PageGraphics &g)
{
    pdf.SetFont(g.TextFont(), g.Bold() ? u"B"_s : QString(), int(g.TextSize()));
}

} // namespace StringUtils
