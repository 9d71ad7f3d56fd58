// Fact sheets: the caption/value line with its centred title form, the
// yes/no line, the section heading, the separator line and the picture line.
#include "Steckbrief.h"

#include "PageGraphics.h"
#include "PdfDocument.h"
#include "SeitenText.h"

#include "core/GlobaleDaten.h"
#include "db/BildSpeicher.h"
#include "db/Voreinstellungen.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Steckbrief {

void SteckbriefLauf::DruckeZeileText(bool titel, const QString &caption, const QString &wert)
{
    // An empty value prints nothing, not even its caption, and does not move the line.
    if (wert.isEmpty())
        return;
    // The base size is kept whole and set back at the end, so a title's double size never carries
    // over to the next line. The taller height is measured before the page check.
    const double s = std::trunc(m_g.TextSize());
    const int u = m_g.TextHeight();
    int h = u;
    if (titel) {
        m_g.SetTextSize(s * 2);
        h = m_g.TextHeight();
        m_g.SetTextSize(s);
    }
    // The page break is decided with the normal height as a and the real line height as b, before
    // anything is drawn.
    Seitenvorschub(u, h);
    if (Drucken::IsDrucken(m_ausgabe, AktSeite)) {
        if (titel) {
            m_g.SetTextSize(s * 2);
            // A title is centred on half of the width less the right margin and shifted down by
            // the base size.
            StringUtils::PrintStringCenter(m_g, m_pdf, wert, (m_g.Width() - DruckRandSkaliert) / 2,
                                           ZeilPos + int(s), true);
        } else {
            StringUtils::PrintStringLeft(m_g, m_pdf, caption + u':', LinkerRandSkaliert, ZeilPos, true);
            StringUtils::PrintStringLeft(m_g, m_pdf, wert, WertSpalteStart, ZeilPos, false);
        }
    }
    // ZeilPos advances even on pages that are not output, keeping page counting consistent.
    ZeilPos += h;
    m_g.SetTextSize(s);
    // Brings the PDF font back in line with the restored graphics style.
    if (m_pdf)
        StringUtils::SetzePDFSchriftart(*m_pdf, m_g);
}

void SteckbriefLauf::DruckeZeileBoolean(bool titel, const QString &caption, bool wert)
{
    // A clear flag prints a blank, which is not empty, so the line and its caption always appear.
    DruckeZeileText(titel, caption, wert ? u"X"_s : u" "_s);
}

void SteckbriefLauf::DruckeZeileUeberschrift(const QString &text)
{
    // Headings print at 1.2 times the base size, at the left margin.
    const double s = std::trunc(m_g.TextSize());
    const int u = m_g.TextHeight();
    m_g.SetTextSize(s * 1.2);
    const int h = m_g.TextHeight();
    m_g.SetTextSize(s);
    Seitenvorschub(u, h);
    if (Drucken::IsDrucken(m_ausgabe, AktSeite)) {
        m_g.SetTextSize(s * 1.2);
        StringUtils::PrintStringLeft(m_g, m_pdf, text, LinkerRandSkaliert, ZeilPos, true);
    }
    ZeilPos += h;
    m_g.SetTextSize(s);
    if (m_pdf)
        StringUtils::SetzePDFSchriftart(*m_pdf, m_g);
}

void SteckbriefLauf::DruckeZeilenTrennlinie()
{
    const int u = m_g.TextHeight();
    // A separator that would start a new page is dropped, since the break already begins a fresh
    // page.
    if (Seitenvorschub(u, u))
        return;
    ZeilPos += u;
    // The line sits half a line above the previous position. For example, ZeilPos 200 with u 20
    // becomes 220, and y = 220 − 30 = 190.
    const double y = ZeilPos - 1.5 * u;
    if (!Drucken::IsDrucken(m_ausgabe, AktSeite))
        return;
    if (m_pdf)
        m_pdf->Line(LinkerRandSkaliert, y, m_g.Width(), y);
    else
        m_g.DrawLine(LinkerRandSkaliert, std::trunc(y), m_g.Width(), std::trunc(y));
}

// Clamps the height into kleinste..groesste and scales the width by the same factor, keeping the
// aspect ratio. For example, with limits 50..100, a 400×200 picture becomes 200×100 and a 40×20
// picture becomes 100×50. The picture must have a positive height.
QSize BildGroesse(QSize bild, int kleinste, int groesste)
{
    int h = bild.height();
    if (h < kleinste)
        h = kleinste;
    else if (h > groesste)
        h = groesste;
    return {int(bild.width() / (double(bild.height()) / h)), h};
}

std::pair<int, int> SteckbriefLauf::BildGrenzen() const
{
    const int u = m_g.TextHeight();
    const Einstellungen einstellung = Einstellung();
    // The limits are settings counted in text lines, so they follow the current text height; for
    // example, 2..6 at a height of 20 gives 40..120.
    return {einstellung.bildVon * u, einstellung.bildBis * u};
}

QSize SteckbriefLauf::BildGroesse(QSize bild) const
{
    const auto [kleinste, groesste] = BildGrenzen();
    return Steckbrief::BildGroesse(bild, kleinste, groesste);
}

void SteckbriefLauf::DruckeZeileBild(bool titel, const QString &caption, const RecordSet &zeile,
                                     const QString &bild)
{
    // A read-ahead picture is used only when this very record object was the one read ahead;
    // otherwise the picture is loaded now.
    const auto voraus = &zeile == m_bilderZeile ? m_bilder.find(bild) : m_bilder.end();
    if (voraus == m_bilder.end()) {
        DruckeZeileBild(titel, caption, Hilfsroutinen::BildLaden(zeile, bild, false));
        return;
    }
    VorausBild gelesen = voraus->second.get();
    // Each read-ahead entry is removed when taken, so it serves one line only.
    m_bilder.erase(voraus);
    // Without a picture in the first column the others are tried here.
    if (gelesen.voll.isNull())
        gelesen.voll = Hilfsroutinen::BildLaden(zeile, bild, false);
    // The prepared file version is used only if it was made for the size this sheet now computes;
    // otherwise the full picture also goes to the file.
    const bool passend = !gelesen.voll.isNull() && gelesen.gezeichnet == BildGroesse(gelesen.voll.size());
    DruckeZeileBild(titel, caption, gelesen.voll, passend ? gelesen.fuerDatei : gelesen.voll);
}

void SteckbriefLauf::DruckeZeileBild(bool titel, const QString &caption, const QImage &bild)
{
    // Screen, printer and file all get the same picture.
    DruckeZeileBild(titel, caption, bild, bild);
}

void SteckbriefLauf::DruckeZeileBild(bool titel, const QString &caption, const QImage &bild,
                                     const QImage &fuerDatei)
{
    // A null or zero-height picture prints nothing and does not move the line.
    if (bild.isNull() || bild.height() <= 0)
        return;
    const int u = m_g.TextHeight();
    const QSize groesse = BildGroesse(bild.size());
    const int w = groesse.width();
    const int h = groesse.height();
    // The row is at least one text line tall, even for a very small picture.
    const int n = std::max(u, h);
    Seitenvorschub(m_g.TextHeight(), n);
    if (Drucken::IsDrucken(m_ausgabe, AktSeite)) {
        // The picture top sits 0.7 of the text size above ZeilPos; ZeilPos later advances by the
        // row height plus the same amount.
        const double y = ZeilPos - 0.7 * m_g.TextSize();
        int x = WertSpalteStart;
        if (titel)
            x = (m_g.Width() - w - 2 * DruckRandSkaliert) / 2;
        else
            StringUtils::PrintStringLeft(m_g, m_pdf, caption + u':', LinkerRandSkaliert, ZeilPos, true);
        if (m_pdf)
            m_pdf->Image(fuerDatei, x, y, w, h);
        else
            m_g.DrawPicture(bild, x, int(y), w, h);
    }
    ZeilPos = int(ZeilPos + n + 0.7 * m_g.TextSize());
}

} // namespace Steckbrief
