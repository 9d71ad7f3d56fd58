/*
 * Wraps a paint device, or a printer, with a text state made of font name, size, bold, italic,
 * underline and colour. Each setter that changes the state drops the cached style pointer; AktStil
 * then finds or builds a style holding the font and its metrics on the device. Measuring needs no
 * painter. The painter is opened lazily on the first drawing, which on a printer starts the job,
 * and End closes it, also from the destructor. Widths are cached per style for texts measured
 * again and again.
 */
#include "PageGraphics.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <climits>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

struct BasisSchrift {
    QLatin1StringView name;
    QLatin1StringView familie;
};

// The PDF base families and the faces that stand in for them.
constexpr BasisSchrift BasisSchriften[] = {
    {"Arial"_L1, "Nimbus Sans"_L1},
    {"Helvetica"_L1, "Nimbus Sans"_L1},
    {"Courier"_L1, "Nimbus Mono PS"_L1},
    {"Times"_L1, "Nimbus Roman"_L1},
    {"Symbol"_L1, "Standard Symbols PS"_L1},
    {"ZapfDingbats"_L1, "D050000L"_L1},
};

// Widths kept per style; a long list starts afresh past this many texts.
constexpr qsizetype MaxGemesseneBreiten = 2048;

} // namespace

PageGraphics::PageGraphics(QPaintDevice *device)
    : m_device(device)
{
}

PageGraphics::PageGraphics(QPrinter *printer)
    : m_device(printer)
    , m_printer(printer)
{
}

PageGraphics::~PageGraphics()
{
    End();
}

QString PageGraphics::Familie(const QString &name)
{
    // Matched case-insensitively. An empty name or "System" gives the application font's family,
    // and any other name passes through unchanged.
    for (const BasisSchrift &basis : BasisSchriften)
        if (name.compare(basis.name, Qt::CaseInsensitive) == 0)
            return basis.familie;
    if (name.isEmpty() || name.compare(u"System"_s, Qt::CaseInsensitive) == 0)
        return QGuiApplication::font().family();
    return name;
}

QFont PageGraphics::Schrift(const QString &name, double size, bool bold, bool italic, bool underline)
{
    QFont schrift(Familie(name));
    // The size is rounded to whole pixels, with a minimum of 1: 10.4 gives 10, and 0.3 gives 1.
    schrift.setPixelSize(std::max(1, int(std::lround(size))));
    schrift.setBold(bold);
    schrift.setItalic(italic);
    schrift.setUnderline(underline);
    // PdfDocument builds its fonts through this same function, so both measure the same face,
    // unhinted and without kerning.
    schrift.setHintingPreference(QFont::PreferNoHinting);
    schrift.setKerning(false);
    return schrift;
}

const QFont &PageGraphics::Font() const
{
    return AktStil().schrift;
}

const PageGraphics::Stil &PageGraphics::AktStil() const
{
    // Styles are searched linearly on all five state values, and a new one is appended when none
    // matches. The unique_ptr entries keep every Stil address stable for m_stil.
    if (m_stil)
        return *m_stil;
    for (const auto &stil : m_stile)
        if (stil->size == m_size && stil->bold == m_bold && stil->italic == m_italic
            && stil->underline == m_underline && stil->font == m_font)
            return *(m_stil = stil.get());
    const QFont schrift = Schrift(m_font, m_size, m_bold, m_italic, m_underline);
    m_stile.push_back(std::make_unique<const Stil>(
        Stil{m_font, m_size, m_bold, m_italic, m_underline, schrift, QFontMetricsF(schrift, m_device)}));
    return *(m_stil = m_stile.back().get());
}

void PageGraphics::SetTextFont(const QString &name)
{
    // Invalidates only on a real change, so repeated identical calls keep both the cached style
    // and the painter's font.
    if (name != m_font) {
        m_font = name;
        Geaendert();
    }
}

void PageGraphics::SetTextSize(double size)
{
    if (size != m_size) {
        m_size = size;
        Geaendert();
    }
}

void PageGraphics::SetBold(bool bold)
{
    if (bold != m_bold) {
        m_bold = bold;
        Geaendert();
    }
}

void PageGraphics::SetItalic(bool italic)
{
    if (italic != m_italic) {
        m_italic = italic;
        Geaendert();
    }
}

void PageGraphics::SetUnderline(bool underline)
{
    if (underline != m_underline) {
        m_underline = underline;
        Geaendert();
    }
}

int PageGraphics::TextHeight() const
{
    return int(std::lround(Metrik().height()));
}

double PageGraphics::StringWidth(const QString &text) const
{
    const Stil &stil = AktStil();
    if (const auto it = stil.breiten.constFind(text); it != stil.breiten.cend())
        return *it;
    // capacity() is 0 only before the first insert, which reserves the table. Once 2048 texts are
    // held, the table is emptied entirely and refilled.
    if (stil.breiten.size() >= MaxGemesseneBreiten || stil.breiten.capacity() == 0) {
        stil.breiten.clear();
        stil.breiten.reserve(MaxGemesseneBreiten);
    }
    const double breite = stil.metrik.horizontalAdvance(text);
    stil.breiten.insert(text, breite);
    return breite;
}

int PageGraphics::Width() const
{
    return m_device->width();
}

int PageGraphics::Height() const
{
    return m_device->height();
}

int PageGraphics::FirstPage() const
{
    // Only an explicit page range with positive ends narrows the pages; otherwise they run from 1
    // to INT_MAX.
    if (m_printer && m_printer->printRange() == QPrinter::PageRange && m_printer->fromPage() > 0)
        return m_printer->fromPage();
    return 1;
}

int PageGraphics::LastPage() const
{
    if (m_printer && m_printer->printRange() == QPrinter::PageRange && m_printer->toPage() > 0)
        return m_printer->toPage();
    return INT_MAX;
}

QPainter *PageGraphics::Painter()
{
    // Opening the painter on a QPrinter begins the print job. The font flag is reset so that the
    // next text sets the font on this painter.
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(m_device);
        m_painter->setRenderHint(QPainter::TextAntialiasing);
        m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
        m_painterSchrift = false;
    }
    return m_painter.get();
}

void PageGraphics::DrawString(const QString &text, double x, double y)
{
    if (text.isEmpty())
        return;
    QPainter *p = Painter();
    // The font is set once per style change. The pen is set on every call because SetForeColor
    // does not mark anything as changed.
    if (!m_painterSchrift) {
        p->setFont(Font());
        m_painterSchrift = true;
    }
    p->setPen(m_farbe);
    p->drawText(QPointF(x, y), text);
}

void PageGraphics::DrawLine(double x1, double y1, double x2, double y2)
{
    QPainter *p = Painter();
    p->setPen(m_farbe);
    p->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PageGraphics::DrawPicture(const QImage &picture, int x, int y, int w, int h)
{
    if (picture.isNull() || w <= 0 || h <= 0)
        return;
    Painter()->drawImage(QRect(x, y, w, h), picture);
}

void PageGraphics::NextPage()
{
    // Before the first drawing there is no painter, and no sheet is fed.
    if (m_printer && m_painter)
        m_printer->newPage();
}

void PageGraphics::End()
{
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}
