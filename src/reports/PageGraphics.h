// The graphics of one page on which every printed text is measured and, for
// the printer and the spooler's page picture, drawn. Sizes are device units:
// a text size is set as a pixel size of the device, so nothing is scaled twice.
// The six PDF base families are drawn and measured with metric-compatible
// faces, the same here and in the PDF document.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class QImage;
class QPaintDevice;
class QPainter;
class QPrinter;

class PageGraphics
{
public:
    // Over a picture or another device the caller keeps alive.
    explicit PageGraphics(QPaintDevice *device);
    // Over the printer's pages: the print job begins with the first drawing.
    explicit PageGraphics(QPrinter *printer);
    ~PageGraphics();
    PageGraphics(const PageGraphics &) = delete;
    PageGraphics &operator=(const PageGraphics &) = delete;

    QString TextFont() const { return m_font; }
    void SetTextFont(const QString &name);
    double TextSize() const { return m_size; }
    void SetTextSize(double size);
    bool Bold() const { return m_bold; }
    void SetBold(bool bold);
    bool Italic() const { return m_italic; }
    void SetItalic(bool italic);
    bool Underline() const { return m_underline; }
    void SetUnderline(bool underline);
    QColor ForeColor() const { return m_farbe; }
    void SetForeColor(const QColor &colour) { m_farbe = colour; }

    // Line height and text width in the current font.
    int TextHeight() const;
    double StringWidth(const QString &text) const;
    int Width() const;
    int Height() const;
    // The print dialog's page range, both ends included; all pages elsewhere.
    int FirstPage() const;
    int LastPage() const;

    // Text with its baseline at y, no wrapping.
    void DrawString(const QString &text, double x, double y);
    void DrawLine(double x1, double y1, double x2, double y2);
    // The whole picture scaled into the rectangle.
    void DrawPicture(const QImage &picture, int x, int y, int w, int h);
    // The printer's next sheet.
    void NextPage();
    // Ends the drawing (and the print job); the device is then complete.
    void End();

    // The font the current state stands for.
    const QFont &Font() const;
    // The painter of the page, for drawings beyond text and lines (the
    // charts); a caller that changes its state restores it.
    QPainter *Maler() { return Painter(); }
    // The face drawn for a font name: the six PDF base families map to
    // metric-compatible faces, "System" to the application's family.
    static QString Familie(const QString &name);
    // The font of that name at a pixel size, unhinted so that widths measured
    // on a picture equal those written into a PDF.
    static QFont Schrift(const QString &name, double size, bool bold = false, bool italic = false,
                         bool underline = false);

private:
    // A font with its metrics on the device, made once per text style of a run.
    struct Stil {
        QString font;
        double size;
        bool bold, italic, underline;
        QFont schrift;
        QFontMetricsF metrik;
        // Widths measured in this style: list columns and notes measure
        // the same texts again and again.
        mutable QHash<QString, double> breiten;
    };

    QPainter *Painter();
    const Stil &AktStil() const;
    const QFontMetricsF &Metrik() const { return AktStil().metrik; }
    void Geaendert()
    {
        m_stil = nullptr;
        m_painterSchrift = false;
    }

    QPaintDevice *m_device;
    QPrinter *m_printer = nullptr;
    std::unique_ptr<QPainter> m_painter;
    QString m_font = QStringLiteral("System");
    double m_size = 12;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    QColor m_farbe = Qt::black;
    // Captions, values and notes switch between a few styles on every line:
    // each style's font and metrics are kept, so a switch makes neither anew.
    mutable std::vector<std::unique_ptr<const Stil>> m_stile;
    mutable const Stil *m_stil = nullptr; // the current state's, once asked for
    bool m_painterSchrift = false;        // the painter holds the current font
};
