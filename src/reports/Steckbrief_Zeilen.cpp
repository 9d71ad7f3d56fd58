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
    if (wert.isEmpty())
        return;
    const double s = std::trunc(m_g.TextSize());
    const int u = m_g.TextHeight();
    int h = u;
    if (titel) {
        m_g.SetTextSize(s * 2);
        h = m_g.TextHeight();
        m_g.SetTextSize(s);
    }
    Seitenvorschub(u, h);
    if (Drucken::IsDrucken(m_ausgabe, AktSeite)) {
        if (titel) {
            m_g.SetTextSize(s * 2);
            StringUtils::PrintStringCenter(m_g, m_pdf, wert, (m_g.Width() - DruckRandSkaliert) / 2,
                                           ZeilPos + int(s), true);
        } else {
            StringUtils::PrintStringLeft(m_g, m_pdf, caption + u':', LinkerRandSkaliert, ZeilPos, true);
            StringUtils::PrintStringLeft(m_g, m_pdf, wert, WertSpalteStart, ZeilPos, false);
        }
    }
    ZeilPos += h;
    m_g.SetTextSize(s);
    if (m_pdf)
        StringUtils::SetzePDFSchriftart(*m_pdf, m_g);
}

void SteckbriefLauf::DruckeZeileBoolean(bool titel, const QString &caption, bool wert)
{
    DruckeZeileText(titel, caption, wert ? u"X"_s : u" "_s);
}

void SteckbriefLauf::DruckeZeileUeberschrift(const QString &text)
{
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
    if (Seitenvorschub(u, u))
        return;
    ZeilPos += u;
    const double y = ZeilPos - 1.5 * u;
    if (!Drucken::IsDrucken(m_ausgabe, AktSeite))
        return;
    if (m_pdf)
        m_pdf->Line(LinkerRandSkaliert, y, m_g.Width(), y);
    else
        m_g.DrawLine(LinkerRandSkaliert, std::trunc(y), m_g.Width(), std::trunc(y));
}

void SteckbriefLauf::DruckeZeileBild(bool titel, const QString &caption, const RecordSet &zeile,
                                     const QString &bild)
{
    DruckeZeileBild(titel, caption, Hilfsroutinen::BildLaden(zeile, bild, false));
}

void SteckbriefLauf::DruckeZeileBild(bool titel, const QString &caption, const QImage &bild)
{
    if (bild.isNull() || bild.height() <= 0)
        return;
    const int u = m_g.TextHeight();
    Voreinstellungen *vorEin = GlobaleDaten::VorEin.get();
    const int kleinste = (vorEin ? vorEin->GetSteckbriefBildGroesseVon() : 3) * u;
    const int groesste = (vorEin ? vorEin->GetSteckbriefBildGroesseBis() : 3) * u;
    int h = bild.height();
    if (h < kleinste)
        h = kleinste;
    else if (h > groesste)
        h = groesste;
    const int w = int(bild.width() / (double(bild.height()) / h));
    const int n = std::max(u, h);
    Seitenvorschub(m_g.TextHeight(), n);
    if (Drucken::IsDrucken(m_ausgabe, AktSeite)) {
        const double y = ZeilPos - 0.7 * m_g.TextSize();
        int x = WertSpalteStart;
        if (titel)
            x = (m_g.Width() - w - 2 * DruckRandSkaliert) / 2;
        else
            StringUtils::PrintStringLeft(m_g, m_pdf, caption + u':', LinkerRandSkaliert, ZeilPos, true);
        if (m_pdf)
            m_pdf->Image(bild, x, y, w, h);
        else
            m_g.DrawPicture(bild, x, int(y), w, h);
    }
    ZeilPos = int(ZeilPos + n + 0.7 * m_g.TextSize());
}

} // namespace Steckbrief
