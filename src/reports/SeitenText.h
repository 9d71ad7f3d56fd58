// Texts on a page: left-aligned, centred or right-aligned at a baseline,
// bold or plain, optionally shortened with "..." to a width, drawn on the
// page graphics or, when a PDF document is given, written into it. Every
// width is measured on the page graphics, which carry the same font and
// size as the document.
#pragma once

#include <QString>

class PageGraphics;
class PdfDocument;

namespace StringUtils {

void PrintStringLeft(PageGraphics &g, PdfDocument *pdf, const QString &text, int x, int y, bool bold);
void PrintStringLeft(PageGraphics &g, PdfDocument *pdf, const QString &text, int x, int y, int maxWidth, bool bold);
void PrintStringLeft(PageGraphics &g, PdfDocument *pdf, const QString &text, int x, int y, int maxWidth,
                     bool kuerzen, bool bold);

void PrintStringCenter(PageGraphics &g, PdfDocument *pdf, const QString &text, int x, int y, bool bold);
void PrintStringCenter(PageGraphics &g, PdfDocument *pdf, const QString &text, int x, int y, int maxWidth,
                       bool bold);
void PrintStringCenter(PageGraphics &g, PdfDocument *pdf, const QString &text, int x, int y, int maxWidth,
                       bool kuerzen, bool bold);

void PrintStringRight(PageGraphics &g, PdfDocument *pdf, const QString &text, int x, int y, bool bold);
void PrintStringRight(PageGraphics &g, PdfDocument *pdf, const QString &text, int x, int y, int maxWidth,
                      bool bold);
void PrintStringRight(PageGraphics &g, PdfDocument *pdf, const QString &text, int x, int y, int maxWidth,
                      bool kuerzen, bool bold);

// The document's font from the page graphics: its family, "B" when bold,
// its size as a whole number.
void SetzePDFSchriftart(PdfDocument &pdf, const PageGraphics &g);

} // namespace StringUtils
