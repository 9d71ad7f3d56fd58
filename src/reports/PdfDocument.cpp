/*
 * Builds a PDF in memory: QPdfWriter writes into m_puffer at 72 dpi, so every coordinate and font
 * size is in points. Fonts are named by base family and style letters and kept as cached Schrift
 * entries made with PageGraphics::Schrift. Texts are not drawn at once but queued per font. The
 * queue is flushed at a page change, before an image and at Output, so each font is set once per
 * page. Output ends the painter and writes the buffer to a file. With an unknown paper format
 * there is no writer: every call does nothing, sizes are 0 and Output returns false.
 */
#include "PdfDocument.h"

#include "PageGraphics.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Papier {
    QLatin1StringView name;
    QPageSize::PageSizeId id;
};

constexpr Papier Papiere[] = {
    {"a3"_L1, QPageSize::A3},         {"a4"_L1, QPageSize::A4},       {"a5"_L1, QPageSize::A5},
    {"letter"_L1, QPageSize::Letter}, {"legal"_L1, QPageSize::Legal},
};

constexpr QLatin1StringView BasisFamilien[] = {"Arial"_L1,  "Courier"_L1, "Helvetica"_L1,
                                               "Times"_L1, "Symbol"_L1,  "ZapfDingbats"_L1};

// Points are the document's units: one device unit per point.
constexpr int Aufloesung = 72;

} // namespace

PdfDocument::PdfDocument(const QString &orientation, const QString &format)
{
    const Papier *papier = nullptr;
    // Names compare case-insensitively; a format not in the table leaves the document without a
    // writer.
    for (const Papier &p : Papiere)
        if (format.compare(p.name, Qt::CaseInsensitive) == 0)
            papier = &p;
    if (!papier)
        return;
    m_puffer.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(&m_puffer);
    m_writer->setResolution(Aufloesung);
    // Only "l", in either case, gives landscape. Zero margins put 0,0 at the corner of the sheet.
    const bool quer = orientation.compare(u"l"_s, Qt::CaseInsensitive) == 0;
    m_writer->setPageLayout(QPageLayout(QPageSize(papier->id), quer ? QPageLayout::Landscape : QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

PdfDocument::~PdfDocument()
{
    if (m_painter)
        m_painter->end();
}

void PdfDocument::SetFont(const QString &family, const QString &style, int size)
{
    // Every text sets the font: the same one again changes nothing.
    if (size == m_groesse && style == m_stil && family == m_familie)
        return;
    // Families outside the six base names fall back to Helvetica. The check below repeats the
    // comparison on the normalised values, so "arial"/"b" matches a stored "Arial"/"B".
    QString familie = u"Helvetica"_s;
    for (QLatin1StringView basis : BasisFamilien)
        if (family.compare(basis, Qt::CaseInsensitive) == 0)
            familie = basis;
    const QString stil = style.toUpper();
    if (familie == m_familie && stil == m_stil && size == m_groesse)
        return;
    m_familie = familie;
    m_stil = stil;
    m_groesse = size;
    m_schrift = nullptr;
}

const PdfDocument::Schrift &PdfDocument::AktSchrift() const
{
    if (m_schrift)
        return *m_schrift;
    for (const auto &schrift : m_schriften)
        if (schrift->groesse == m_groesse && schrift->familie == m_familie && schrift->stil == m_stil)
            return *(m_schrift = schrift.get());
    // Style letters may appear anywhere: "BI" is bold italic. The size in points is the pixel size
    // at this resolution.
    const QFont font = PageGraphics::Schrift(m_familie, m_groesse, m_stil.contains(u'B'), m_stil.contains(u'I'),
                                             m_stil.contains(u'U'));
    m_schriften.push_back(std::make_unique<const Schrift>(
        Schrift{m_familie, m_stil, m_groesse, font, QFontMetricsF(font, m_writer.get())}));
    return *(m_schrift = m_schriften.back().get());
}

const QFont &PdfDocument::Font() const
{
    return AktSchrift().font;
}

void PdfDocument::SetTitle(const QString &title)
{
    if (m_writer)
        m_writer->setTitle(title);
}

void PdfDocument::SetCreator(const QString &creator)
{
    if (m_writer)
        m_writer->setCreator(creator);
}

QPainter *PdfDocument::Painter()
{
    // Created lazily and never after Output. Opening the painter starts the first page, hence
    // m_seiten is at least 1.
    if (!m_painter && m_writer && !m_fertig) {
        m_painter = std::make_unique<QPainter>(m_writer.get());
        m_painter->setPen(Qt::black);
        m_painterSchrift = nullptr;
        m_seiten = std::max(m_seiten, 1);
    }
    return m_painter.get();
}

void PdfDocument::AddPage()
{
    if (!m_writer || m_fertig)
        return;
    // The first AddPage only opens page 1. Later calls flush the queued texts before newPage, so
    // they land on the page they were written for.
    if (m_seiten == 0) {
        Painter();
        return;
    }
    ZeichneAusstehende();
    Painter();
    m_writer->newPage();
    ++m_seiten;
}

int PdfDocument::GetWidth() const
{
    return m_writer ? m_writer->width() : 0;
}

int PdfDocument::GetHeight() const
{
    return m_writer ? m_writer->height() : 0;
}

void PdfDocument::Text(double x, double y, const QString &text)
{
    if (!Painter() || text.isEmpty())
        return;
    // Groups are keyed by the Schrift's address, which stays valid since entries are never
    // removed; groups are drawn in the order each font was first used.
    const Schrift *schrift = &AktSchrift();
    auto it = std::find_if(m_ausstehend.begin(), m_ausstehend.end(),
                           [schrift](const auto &gruppe) { return gruppe.first == schrift; });
    if (it == m_ausstehend.end())
        it = m_ausstehend.insert(m_ausstehend.end(), {schrift, {}});
    it->second.push_back({x, y, text});
}

void PdfDocument::ZeichneAusstehende()
{
    QPainter *p = m_painter.get();
    if (!p)
        return; // texts wait only while the painter is open
    for (auto &[schrift, texte] : m_ausstehend) {
        if (texte.empty())
            continue;
        // The font is set only when a group's font differs from the one the painter last received.
        if (m_painterSchrift != schrift) {
            p->setFont(schrift->font);
            m_painterSchrift = schrift;
        }
        for (const Ausstehend &t : texte)
            p->drawText(QPointF(t.x, t.y), t.text);
        texte.clear(); // keeps its storage for the next page
    }
}

void PdfDocument::Line(double x1, double y1, double x2, double y2)
{
    if (QPainter *p = Painter()) {
        // Lines are drawn at once, while texts wait, so on a shared page a text lies above any
        // line.
        p->drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
}

void PdfDocument::Image(const QImage &picture, double x, double y, double w, double h)
{
    QPainter *p = Painter();
    if (!p || picture.isNull() || picture.height() <= 0 || picture.width() <= 0)
        return;
    // Both sizes missing → the picture's pixel size in points. One size missing keeps the aspect
    // ratio: a 400×300 picture with w 80 gets h 60.
    if (w <= 0 && h <= 0) {
        w = picture.width();
        h = picture.height();
    } else if (w <= 0) {
        w = h * picture.width() / picture.height();
    } else if (h <= 0) {
        h = w * picture.height() / picture.width();
    }
    // The queued texts are drawn first, so texts written before the image lie beneath it, as in
    // call order.
    ZeichneAusstehende();
    p->drawImage(QRectF(x, y, w, h), FuerDatei(picture, w, h));
}

QImage PdfDocument::FuerDatei(const QImage &picture, double w, double h)
{
    // A camera picture drawn a few lines high would otherwise enter the file
    // at its full size, once per fact sheet.
    const QSize ziel(std::max(1, int(std::lround(w * 2))), std::max(1, int(std::lround(h * 2))));
    return picture.width() > ziel.width() || picture.height() > ziel.height()
        ? picture.scaled(ziel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        : picture;
}

double PdfDocument::GetStringWidth(const QString &text) const
{
    // Measured on the writer's metrics, without a painter.
    return AktSchrift().metrik.horizontalAdvance(text);
}

bool PdfDocument::Output(const QString &path)
{
    if (!m_writer)
        return false;
    if (!m_fertig) {
        Painter(); // an empty document still has its one page
        ZeichneAusstehende();
        m_painter->end();
        m_painter.reset();
        m_fertig = true;
    }
    // QSaveFile replaces the target only on commit; a failed open or commit returns false. Output
    // can be called again and writes the same finished document.
    QSaveFile datei(path);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    datei.write(m_puffer.data());
    return datei.commit();
}
