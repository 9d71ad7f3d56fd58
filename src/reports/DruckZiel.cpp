/*
 * Sets up one run's output target and owns everything that is drawn on. Erstelle creates the
 * object, runs the set-up for the chosen target, and only on success points ausgabe.grafik at the
 * page graphics. Beende later closes that target in its own way. PDF and spooler runs draw through
 * PageGraphics on the picture m_bild, printer runs on the QPrinter.
 */
#include "DruckZiel.h"

#include "DruckCUPS.h"
#include "DruckPDF.h"
#include "PageGraphics.h"
#include "PdfDocument.h"

#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"

#include <QPrinter>

using namespace Qt::Literals::StringLiterals;

namespace Drucken {

namespace {

QString DruckSchrift()
{
    // Without preferences, "System" at 10 points is used.
    return GlobaleDaten::VorEin ? GlobaleDaten::VorEin->GetSchriftArtDrucker() : u"System"_s;
}

int DruckGroesse()
{
    return GlobaleDaten::VorEin ? GlobaleDaten::VorEin->GetSchriftGroesseDrucker() : 10;
}

} // namespace

DruckZiel::~DruckZiel()
{
    // The page graphics let go of the printer or picture before they go.
    m_grafik.reset();
}

std::unique_ptr<DruckZiel> DruckZiel::Erstelle(Ziel ziel, QWidget *parent, const QString &titel)
{
    // The constructor is private, so make_unique cannot be used here.
    std::unique_ptr<DruckZiel> z(new DruckZiel);
    z->m_parent = parent;
    z->ausgabe.ziel = ziel;
    bool ok = false;
    switch (ziel) {
    case Ziel::Pdf:
        ok = z->RichtePdfEin(titel);
        break;
    case Ziel::Spooler:
        ok = z->RichteSpoolerEin();
        break;
    case Ziel::Drucker:
        ok = z->RichteDruckerEin();
        break;
    }
    if (!ok)
        return nullptr;
    // Set only now because each set-up creates m_grafik at its end.
    z->ausgabe.grafik = z->m_grafik.get();
    return z;
}

bool DruckZiel::RichtePdfEin(const QString &titel)
{
    DruckPDF dialog(m_parent);
    // The result of exec is not needed: GetWerte's return value tells OK from cancel.
    dialog.exec();
    QString format, ausrichtung;
    if (!dialog.GetWerte(format, ausrichtung, pdfSchrift, schriftGroesse, linkerRand, rand))
        return false;
    m_pdf = std::make_unique<PdfDocument>(ausrichtung, format);
    if (!m_pdf->IsValid())
        return false;
    m_pdf->SetFont(pdfSchrift, QString(), schriftGroesse);
    SetzeInfoPDF(*m_pdf, titel);
    m_pdf->AddPage();
    // The page graphics only measure: a picture of the page in points.
    m_bild = QImage(m_pdf->GetWidth(), m_pdf->GetHeight(), QImage::Format_RGB32);
    m_grafik = std::make_unique<PageGraphics>(&m_bild);
    m_grafik->SetTextFont(pdfSchrift);
    m_grafik->SetTextSize(schriftGroesse);
    ausgabe.pdf = m_pdf.get();
    ausgabe.papier = format;
    return true;
}

bool DruckZiel::RichteSpoolerEin()
{
    DruckCUPS dialog(m_parent);
    dialog.exec();
    int dpi = 0, breite = 0, hoehe = 0;
    if (!dialog.GetWerte(ausgabe.papier, faktor, dpi, breite, hoehe, linkerRand, rand))
        return false;
    // A size that cannot be made has already been reported by NeuesSeitenBild.
    m_bild = NeuesSeitenBild(breite, hoehe, dpi);
    if (m_bild.isNull())
        return false;
    schriftGroesse = DruckGroesse();
    m_grafik = std::make_unique<PageGraphics>(&m_bild);
    m_grafik->SetTextFont(DruckSchrift());
    // The text size is scaled into device units, for example 10 points at factor 4 gives 40; the
    // PDF set-up keeps points.
    m_grafik->SetTextSize(schriftGroesse * faktor);
    ausgabe.seitenBild = &m_bild;
    return true;
}

bool DruckZiel::RichteDruckerEin()
{
    m_drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!Drucken::RichteDruckerEin(*m_drucker, m_parent))
        return false;
    faktor = AufloesungsFaktor(*m_drucker);
    schriftGroesse = DruckGroesse();
    // Fixed margins of 90 and 5 points in device units: at factor 8 they become 720 and 40.
    linkerRand = 90 * faktor;
    rand = 5 * faktor;
    m_grafik = std::make_unique<PageGraphics>(m_drucker.get());
    m_grafik->SetTextFont(DruckSchrift());
    m_grafik->SetTextSize(schriftGroesse * faktor);
    ausgabe.drucker = m_drucker.get();
    return true;
}

void DruckZiel::Beende()
{
    switch (ausgabe.ziel) {
    case Ziel::Pdf:
        // Erstelle returns an object only after a successful set-up, so m_pdf exists on this
        // branch.
        SchreibePdf(*m_pdf, m_parent);
        break;
    case Ziel::Spooler:
        BeendeSpooler(ausgabe);
        break;
    case Ziel::Drucker:
        m_grafik->End();
        break;
    }
}

} // namespace Drucken
