// A PDF document in points, built whole in memory and written only by
// Output: paper "a3", "a4", "a5", "letter" or "legal" in portrait ("p") or
// landscape ("l"); text in the six base families; lines and pictures; title
// and creator. Everything is black.
#pragma once

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <memory>
#include <vector>

class QImage;
class QPainter;
class QPdfWriter;

class PdfDocument
{
public:
    // An unknown paper gives a document that is not valid.
    PdfDocument(const QString &orientation, const QString &format);
    ~PdfDocument();
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    bool IsValid() const { return m_writer != nullptr; }

    // Family (one of the six, ignoring case; another gives Helvetica),
    // style letters "B", "I", "U" in any combination, size in points.
    void SetFont(const QString &family, const QString &style, int size);
    QString FontFamily() const { return m_familie; }
    QString FontStyle() const { return m_stil; }
    int FontSize() const { return m_groesse; }
    void SetTitle(const QString &title);
    void SetCreator(const QString &creator);

    // The first call begins page 1, every further call the next page.
    void AddPage();
    int PageCount() const { return m_seiten; }
    // The page in whole points for the document's orientation.
    int GetWidth() const;
    int GetHeight() const;

    // Text with its baseline at y; coordinates from the top-left corner.
    void Text(double x, double y, const QString &text);
    void Line(double x1, double y1, double x2, double y2);
    // The picture with its top-left corner at x, y, scaled to w by h; a zero
    // w or h follows from the other and the picture's aspect ratio. The
    // picture is scaled to twice its drawn size before it enters the file.
    void Image(const QImage &picture, double x, double y, double w, double h);
    // The picture as Image puts it into the file for a drawn size of w by h:
    // scaled down to twice that size when it is larger.
    static QImage FuerDatei(const QImage &picture, double w, double h);
    double GetStringWidth(const QString &text) const;

    // Ends the last page and writes the document to the file; false when it
    // cannot be written. The caller opens the file.
    bool Output(const QString &path);

    // The font text is written in (for measuring beside the document).
    const QFont &Font() const;

private:
    // A font of the document with its metrics, made once per family, style and size.
    struct Schrift {
        QString familie, stil;
        int groesse;
        QFont font;
        QFontMetricsF metrik;
    };

    // A text waiting for the font's next turn on the page.
    struct Ausstehend {
        double x, y;
        QString text;
    };

    QPainter *Painter();
    const Schrift &AktSchrift() const;
    // Draws the waiting texts, one font after the other.
    void ZeichneAusstehende();

    QBuffer m_puffer;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    QString m_familie = QStringLiteral("Helvetica");
    QString m_stil;
    int m_groesse = 12;
    int m_seiten = 0;
    bool m_fertig = false;
    // Every line switches between bold captions and plain values: the fonts are kept.
    mutable std::vector<std::unique_ptr<const Schrift>> m_schriften;
    mutable const Schrift *m_schrift = nullptr; // the current one, once asked for
    const Schrift *m_painterSchrift = nullptr;  // the one the painter holds
    // Texts wait by font until the page ends or a picture is drawn: the
    // painter then changes its font once per font and page, not twice a
    // line. Everything is black, so only a picture can cover a text.
    std::vector<std::pair<const Schrift *, std::vector<Ausstehend>>> m_ausstehend;
};
