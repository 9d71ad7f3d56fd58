// Pictures with their thumbnails, note pages and styled text of the HTML site.
#include "HtmlExport.h"

#include "ExportTexte.h"

#include "core/GlobaleDaten.h"
#include "core/Resourcen.h"
#include "core/RtfCodec.h"
#include "core/StringUtils.h"
#include "db/Voreinstellungen.h"

#include <QDir>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

QString X(const QString &text)
{
    return HtmlExport::HtmlText(text);
}

// The largest size in points of each HTML font size 1 to 6; above: 7.
constexpr int HtmlGroessen[] = {12, 15, 17, 21, 26, 38};

struct Lauf {
    QString text;
    QTextCharFormat format;
};

// The runs of the styled text; a paragraph end ends the run before it.
std::vector<Lauf> Laeufe(const QString &styled)
{
    std::vector<Lauf> laeufe;
    QTextDocument dokument;
    RtfCodec::fromRtf(StringUtils::KorrLinuxToRTF(styled), &dokument);
    bool text = false;
    for (QTextBlock block = dokument.begin(); block.isValid(); block = block.next()) {
        if (block != dokument.begin()) {
            if (laeufe.empty())
                laeufe.push_back({QString(), block.charFormat()});
            laeufe.back().text += u'\r';
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment stueck = it.fragment();
            if (stueck.isValid() && !stueck.text().isEmpty()) {
                laeufe.push_back({stueck.text(), stueck.charFormat()});
                text = true;
            }
        }
    }
    if (!text)
        laeufe.clear();
    return laeufe;
}

QString FontTag(const QTextCharFormat &format)
{
    QString attribute;
    const QStringList familien = format.fontFamilies().toStringList();
    const QString font = familien.isEmpty() ? QString() : familien.first();
    if (!font.isEmpty())
        attribute += u" face='"_s + X(font).replace(u'\'', u"&#39;"_s) + u'\'';
    // A run without a size of its own has the default 12 points.
    const double punkte = format.fontPointSize() > 0 ? format.fontPointSize() : 12.0;
    if (punkte != 12.0 && punkte != 13.0)
        attribute += u" size='"_s + QString::number(HtmlExport::PointsToHTMLSize(int(punkte))) + u'\'';
    const QColor farbe = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : format.foreground().color();
    if (farbe.red() != 0 || farbe.green() != 0 || farbe.blue() != 0)
        attribute += u" color='#"_s + StringUtils::Integer2Hex(farbe.red()) + StringUtils::Integer2Hex(farbe.green()) +
                     StringUtils::Integer2Hex(farbe.blue()) + u'\'';
    return attribute.isEmpty() ? QString() : u"<font"_s + attribute + u'>';
}

// The thumbnail: a few pixels high, a small part of the picture. A smooth
// scale reads every pixel of the picture, several times the cost of encoding
// the thumbnail; sampled first to four times the thumbnail's size, the
// smooth scale then averages 16 samples per thumbnail pixel at a fraction of
// the cost, and a thumbnail shows no difference.
QImage Vorschau(const QImage &bild, const QSize &groesse)
{
    const QSize zwischen(std::min(bild.width(), 4 * groesse.width()), std::min(bild.height(), 4 * groesse.height()));
    const QImage probe = zwischen == bild.size() ? bild : bild.scaled(zwischen, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return probe.convertToFormat(QImage::Format_RGB32).scaled(groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int HtmlExport::PointsToHTMLSize(int punkte)
{
    int groesse = 1;
    for (const int grenze : HtmlGroessen) {
        if (punkte <= grenze)
            return groesse;
        ++groesse;
    }
    return groesse;
}

QSize HtmlExport::VorschauGroesse(const QSize &bild, int hoehe)
{
    if (bild.width() <= 0 || bild.height() <= 0 || hoehe <= 0)
        return {};
    double breite = bild.width() / (bild.height() / double(hoehe));
    double hoch = hoehe;
    const double faktor = std::min({1.0, VorschauGrenze / breite, VorschauGrenze / hoch});
    breite *= faktor;
    hoch *= faktor;
    return {std::max(1, int(breite)), std::max(1, int(hoch))};
}

QString HtmlExport::HTMLStyledSchreiben(const QString &plain, const QString &styled)
{
    const std::vector<Lauf> laeufe = styled.isEmpty() ? std::vector<Lauf>() : Laeufe(styled);
    // No styled text, or one without text: the plain text rather than an empty page.
    if (laeufe.empty())
        return X(plain);
    QString aus;
    for (const Lauf &lauf : laeufe) {
        const bool fett = lauf.format.fontWeight() >= QFont::Bold;
        const bool kursiv = lauf.format.fontItalic();
        const bool unterstrichen = lauf.format.fontUnderline();
        if (fett)
            aus += u"<B>"_s;
        if (kursiv)
            aus += u"<I>"_s;
        if (unterstrichen)
            aus += u"<U>"_s;
        const QString font = FontTag(lauf.format);
        aus += font + X(lauf.text);
        if (!font.isEmpty())
            aus += u"</font>"_s;
        if (unterstrichen)
            aus += u"</U>"_s;
        if (kursiv)
            aus += u"</I>"_s;
        if (fett)
            aus += u"</B>"_s;
    }
    return aus;
}

QString HtmlExport::HTMLSchreibeBild(const QString &nameKey, const QImage &bild)
{
    // A picture of no size has no thumbnail either: nothing is written.
    if (bild.isNull() || bild.width() <= 0 || bild.height() <= 0 || Gestoppt())
        return {};
    const QString stamm = ExportDatei::Name(Export::BildSeite(), {}, {});
    const QString name = m_dateien.Frei(ExportDatei::Name(Export::BildSeite(), nameKey, u".jpg"_s));
    if (!m_schreiber->SchreibeJpeg(QDir(m_ordner).filePath(name), bild)) {
        m_schreiber->Warte(&m_fehler);
        return {};
    }
    const QString vorschauName = m_dateien.Frei(ExportDatei::Name(Export::VorschauSeite(), {}, {}) + name.mid(stamm.size()));
    const QImage vorschau = Vorschau(bild, VorschauGroesse(bild.size(), m_vorschauHoehe));
    if (vorschau.isNull()) {
        // Out of memory: said, not a full picture left behind without a link.
        m_fehler = ExportDatei::SchreibFehler(QDir(m_ordner).filePath(vorschauName), QString());
        return {};
    }
    if (!m_schreiber->SchreibeJpeg(QDir(m_ordner).filePath(vorschauName), vorschau)) {
        m_schreiber->Warte(&m_fehler);
        return {};
    }
    return u"<A href=\""_s + Link(name) + u"\"><IMG src=\""_s + Link(vorschauName) + u"\" border=0></A>"_s;
}

QString HtmlExport::HTMLSchreibeNotiz(const QString &id, const QString &plain, const QString &styled)
{
    if ((plain.isEmpty() && styled.isEmpty()) || Gestoppt())
        return {};
    const QString name = m_dateien.Frei(ExportDatei::Name(Export::NotizSeite(), id, u".html"_s));
    TextAusgabe aus(QDir(m_ordner).filePath(name), *m_schreiber);
    HTMLKopfZeile(aus);
    aus.Zeile(u"<h1><DIV align=center>"_s + m_texte.notiz + u"</DIV></h1>"_s);
    aus.Schreibe(HTMLStyledSchreiben(plain, styled));
    aus.Schreibe(u"<br><br><A href=\""_s + Link(m_index) + u"\">"_s + m_texte.zurueck + u"</A><br>"_s);
    HTMLFussZeile(aus);
    if (!Schliesse(aus))
        return {};
    return u"<A href=\""_s + Link(name) + u"\">"_s + m_texte.detail + u"</A>"_s;
}
