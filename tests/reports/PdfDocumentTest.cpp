// The PDF document alone: texts in alternating fonts keep their places and
// pages, and a picture covers the texts drawn before it, not those after.
#include "DruckHilfen.h"

#include "reports/PdfDocument.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Page n of the PDF rendered at 72 dpi: one pixel per point.
QImage Gerendert(const QString &pfad, int seite)
{
    const QString stamm = pfad + u"-bild"_s;
    QProcess::execute(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-f"_s, QString::number(seite), u"-l"_s,
                                      QString::number(seite), u"-singlefile"_s, u"-png"_s, pfad, stamm});
    return QImage(stamm + u".png"_s);
}

int DunklePunkte(const QImage &bild, const QRect &bereich)
{
    int n = 0;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            n += qGray(bild.pixel(x, y)) < 128;
    return n;
}

TEST(PdfDocumentTest, TextsInTwoFontsKeepTheirPlacesAndAPictureCoversOnlyEarlierTexts)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(u"d.pdf"_s);
    PdfDocument pdf(u"p"_s, u"a4"_s);
    pdf.AddPage();
    // Caption and value lines, bold and plain by turns.
    for (int i = 0; i < 6; ++i) {
        pdf.SetFont(u"Helvetica"_s, i % 2 ? QString() : u"B"_s, 10);
        pdf.Text(i % 2 ? 150 : 50, 100 + 20 * (i / 2), u"w%1"_s.arg(i));
    }
    pdf.SetFont(u"Helvetica"_s, u"B"_s, 40);
    pdf.Text(50, 290, u"XXXX"_s); // under the picture
    QImage weiss(40, 10, QImage::Format_RGB32);
    weiss.fill(Qt::white);
    pdf.Image(weiss, 40, 250, 400, 100);
    pdf.SetFont(u"Helvetica"_s, QString(), 40);
    pdf.Text(250, 340, u"OOOO"_s); // over it
    pdf.AddPage();
    pdf.SetFont(u"Helvetica"_s, u"B"_s, 10);
    pdf.Text(50, 100, u"second"_s);
    ASSERT_TRUE(pdf.Output(pfad));

    const QList<PdfWort> woerter = PdfLesen::Woerter(pfad);
    const auto wort = [&](const QString &text) {
        for (const PdfWort &w : woerter)
            if (w.text == text)
                return w;
        return PdfWort{0, text, -1, -1, -1, -1};
    };
    for (int i = 0; i < 6; ++i) {
        const PdfWort w = wort(u"w%1"_s.arg(i));
        EXPECT_EQ(w.seite, 1) << i;
        EXPECT_NEAR(w.xMin, i % 2 ? 150 : 50, 1) << i;
        EXPECT_NEAR(w.yMax, 100 + 20 * (i / 2), 4) << i;
    }
    EXPECT_EQ(wort(u"second"_s).seite, 2);

    const QImage seite = Gerendert(pfad, 1);
    ASSERT_FALSE(seite.isNull());
    EXPECT_EQ(DunklePunkte(seite, QRect(45, 255, 180, 40)), 0) << "a text drawn before the picture shows through";
    EXPECT_GT(DunklePunkte(seite, QRect(245, 305, 160, 40)), 100) << "a text drawn after the picture is hidden";
}

} // namespace
