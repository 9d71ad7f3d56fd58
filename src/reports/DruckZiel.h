// The set-up of one run's target, shared by lists and fact sheets: the PDF
// settings dialog and an in-memory document measured on a picture of its
// page size, the spooler settings dialog and a page picture, or the
// printer's page setup and print dialog. Owns what the run draws on.
#pragma once

#include "Drucken.h"

#include <QImage>

#include <memory>

class QPrinter;

namespace Drucken {

class DruckZiel
{
public:
    // Shows the target's dialogs; nothing when the user cancelled or no
    // page picture could be made. The printer and spooler take the
    // printing font of the preferences.
    static std::unique_ptr<DruckZiel> Erstelle(Ziel ziel, QWidget *parent, const QString &titel);
    ~DruckZiel();

    // Ends the output: the spooler's last page, the printer job, or the
    // PDF's save dialog and the written file opened.
    void Beende();

    Ausgabe ausgabe;
    int faktor = 1;           // device units per point
    int linkerRand = 0;       // device units
    int rand = 0;
    int schriftGroesse = 10;  // points, unscaled
    QString pdfSchrift;       // the PDF's font, empty on other targets

private:
    DruckZiel() = default;
    bool RichtePdfEin(const QString &titel);
    bool RichteSpoolerEin();
    bool RichteDruckerEin();

    QWidget *m_parent = nullptr;
    std::unique_ptr<PdfDocument> m_pdf;
    std::unique_ptr<QPrinter> m_drucker;
    QImage m_bild;
    std::unique_ptr<PageGraphics> m_grafik;
};

} // namespace Drucken
