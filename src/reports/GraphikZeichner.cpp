/*
 * Paints one bar chart onto a QPainter in chart units. Zeichnung wraps the painter, the offset and
 * the scale, and three helpers draw the y axis with its grid lines and labels, the x axis with its
 * period labels, and the bars. ZeichneGraphik computes the scale from the data with KalkWerte and
 * then calls the helpers in that order. The y axis returns the height of the zero line in chart
 * units, which both the x axis and the bars need. The painter state is saved before the drawing
 * and restored after it.
 */
#include "GraphikZeichner.h"

#include "core/GlobaleDaten.h"
#include "core/Hilfsroutinen_Kern.h"
#include "core/StringUtils.h"
#include "db/GraphikTexte.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace Graphik {

namespace {

QColor Farbe(const GlobaleDaten::Farbe &f)
{
    return QColor::fromRgb(f.rgb());
}

// One drawing: the painter, the offsets (chart units) and the scale.
class Zeichnung
{
public:
    // The offsets are stored negated, so X(c) is (c - x) * skalier; for example, x 100 and skalier
    // 2 turn X(166) into 132.
    Zeichnung(QPainter &p, int x, int y, double skalier)
        : m_p(p), m_xStart(-x), m_yStart(-y), m_skalier(skalier), m_metrik(p.font(), p.device())
    {
    }

    // Painted pixel of a layout position whose offset is already in it.
    int Px(double c) const { return int(c * m_skalier); }
    int X(double c) const { return Px(c + m_xStart); }
    int Y(double c) const { return Px(c + m_yStart); }
    int TextHoehe() const { return m_metrik.height(); }

    void Linie(const QColor &farbe, int x1, int y1, int x2, int y2)
    {
        m_p.setPen(QPen(farbe, 0));
        m_p.drawLine(x1, y1, x2, y2);
    }
    void Dreieck(const QPolygon &ecken)
    {
        m_p.setPen(QPen(Farbe(GlobaleDaten::Schwarz), 0));
        m_p.setBrush(Farbe(GlobaleDaten::Schwarz));
        m_p.drawPolygon(ecken);
        m_p.setBrush(Qt::NoBrush);
    }
    // Shortened to the width, then aligned: 0 right end at x, 1 centred on x.
    void Text(const QString &text, int x, int y, int breite, bool zentriert)
    {
        const QString kurz = StringUtils::TextKuerzen(
            [this](const QString &t) { return int(m_metrik.horizontalAdvance(t)); }, text, breite);
        if (kurz.isEmpty())
            return;
        const int w = m_metrik.horizontalAdvance(kurz);
        m_p.setPen(QPen(Farbe(GlobaleDaten::Schwarz), 0));
        // With zentriert the text is centred on x; otherwise its right end lies at x.
        m_p.drawText(zentriert ? x - w / 2 : x - w, y, kurz);
    }
    void Balken(const QColor &farbe, int x, int y, int w, int h)
    {
        // A bar of zero or negative width or height draws nothing, not even its outline.
        if (w <= 0 || h <= 0)
            return;
        m_p.fillRect(x, y, w, h, farbe);
        m_p.setPen(QPen(Farbe(GlobaleDaten::Schwarz), 0));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(x, y, w - 1, h - 1); // the outline lies inside the filled area
    }

    int xStart() const { return m_xStart; }
    int yStart() const { return m_yStart; }
    double skalier() const { return m_skalier; }

private:
    QPainter &m_p;
    int m_xStart;
    int m_yStart;
    double m_skalier;
    QFontMetrics m_metrik;
};

int ZeichneYAchse(Zeichnung &z, const Skala &s)
{
    const QColor schwarz = Farbe(GlobaleDaten::Schwarz), grau = Farbe(GlobaleDaten::HellGrau);
    z.Linie(schwarz, z.X(66), z.Y(3), z.X(66), z.Y(297));
    z.Dreieck(QPolygon({{z.X(66), z.Y(3)}, {z.X(63), z.Y(9)}, {z.X(69), z.Y(9)}}));
    // n and m come from the digit counts of maxY and minY, and t and u are the highest and lowest
    // grid values derived from them; k runs from t down to u, one grid line per value.
    const int n = Hilfsroutinen::Absstellen(qint32(s.maxY));
    const int m = Hilfsroutinen::Absstellen(qint32(s.minY));
    const int t = int(s.maxY / Hilfsroutinen::Faktorisieren(n - 1));
    const int u = int(s.minY / Hilfsroutinen::Faktorisieren(m - 1));
    // Each step drops its fraction: with 7 steps the lowest line lies at 13 + 259.
    const int schritt = int(double(SkalaHoehe) / (t - u));
    const int breite = z.X(60);
    int nullHoehe = 0;
    // y is kept in chart units with the offset already in it, so Px alone converts it to pixels.
    int y = z.yStart() + 13;
    for (int k = t; k >= u; --k) {
        const int py = z.Px(y);
        z.Linie(grau, z.X(63), py, z.X(69 + s.nettoBreite), py);
        z.Linie(schwarz, z.X(63), py, z.X(69), py);
        // The line where k is 0 gets no label and becomes the zero line; if no k is 0, the zero
        // height stays 0.
        if (k == 0)
            nullHoehe = y;
        else
            z.Text(WertText(k, n), z.X(60), z.Px(int(y + z.TextHoehe() / 3.0)), breite, false);
        y += schritt;
    }
    return nullHoehe;
}

void ZeichneXAchse(Zeichnung &z, const GraphikDaten &daten, const Skala &s, int nullHoehe)
{
    const int w = s.nettoBreite;
    z.Linie(Farbe(GlobaleDaten::Schwarz), z.X(63), z.Px(nullHoehe), z.X(66 + w), z.Px(nullHoehe));
    z.Dreieck(QPolygon({{z.X(66 + w), z.Px(nullHoehe - 3)},
                        {z.X(72 + w), z.Px(nullHoehe)},
                        {z.X(66 + w), z.Px(nullHoehe + 3)}}));
    const int th = z.TextHoehe();
    for (int i = 1; i <= daten.anzahl; ++i) {
        // For a value of 0 or more, the label goes below the zero line (1.1 text heights down),
        // because the bar rises above it; for a negative value it goes a third of a text height
        // above, because the bar hangs below.
        const double grund = daten.werte[size_t(i - 1)] >= 0 ? nullHoehe + 1.1 * th : nullHoehe - th / 3.0;
        z.Text(ZeitText(daten, i), z.X(93 + BalkenRaster * (i - 1)), z.Px(int(grund)), int(40 * z.skalier()),
               true);
    }
}

void ZeichneWerte(Zeichnung &z, const GraphikDaten &daten, const Skala &s, int nullHoehe, const QColor &farbe)
{
    for (int i = 1; i <= daten.anzahl; ++i) {
        const int x = z.xStart() + 73 + BalkenRaster * (i - 1);
        // A positive h rises above the zero line and a negative one hangs below it.
        const int h = int(double(Begrenzt(daten.werte[size_t(i - 1)])) * s.ySchrittweite);
        // A value that rounds to zero pixels draws no bar.
        if (h == 0)
            continue;
        // The +1 makes a rising bar end on the zero line: with nullHoehe 200 and h 50, it covers
        // rows 151 to 200, while a falling bar starts at row 200.
        const int oben = h > 0 ? nullHoehe - h + 1 : nullHoehe;
        z.Balken(farbe, z.Px(x), z.Px(oben), int(40 * z.skalier()), int(std::abs(h) * z.skalier()));
    }
}

} // namespace

Gezeichnet ZeichneGraphik(QPainter &p, const GraphikDaten &daten, const QColor &farbe, int x, int y,
                          double skalier)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    Zeichnung z(p, x, y, skalier);
    Gezeichnet ergebnis;
    // The scale and the zero height go back to the caller along with the drawing.
    ergebnis.skala = KalkWerte(daten.Balken());
    ergebnis.nullHoehe = ZeichneYAchse(z, ergebnis.skala);
    ZeichneXAchse(z, daten, ergebnis.skala, ergebnis.nullHoehe);
    ZeichneWerte(z, daten, ergebnis.skala, ergebnis.nullHoehe, farbe);
    p.restore();
    return ergebnis;
}

} // namespace Graphik
