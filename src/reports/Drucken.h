// The three output targets of lists, fact sheets and charts (printer, PDF
// file, page pictures for a command-line print spooler), the page frame
// (title on page 1, footer on every page), the spooler hand-over and list
// printing. The target is chosen once per run and travels in Ausgabe.
#pragma once

#include <QString>

class PageGraphics;
class PdfDocument;
class QAbstractItemView;
class QImage;
class QPrinter;
class QWidget;

namespace Drucken {

enum class Ziel { Drucker, Pdf, Spooler };

// The output context of one run.
struct Ausgabe {
    Ziel ziel = Ziel::Drucker;
    PageGraphics *grafik = nullptr; // always: measures, and draws on printer and spooler pages
    PdfDocument *pdf = nullptr;     // the PDF target only
    QImage *seitenBild = nullptr;   // the spooler target only
    QPrinter *drucker = nullptr;    // the printer target only
    QString papier;                 // the PDF paper format or the spooler's paper name
    // Set when the user stopped the run or a spooler page failed; nothing
    // more is output then.
    bool abgebrochen = false;
};

QString ResErstellt(); // "Created by "
QString ResSeite();    // "Page:"
QString ResDruckFehler(); // a spooler page that failed
QString ResPdfFehler();  // a PDF file that cannot be written

// The PDF preference, or the force flag (File > Export > PDF).
bool IsDruckenPDF(bool force = false);
// The spooler preference.
bool IsDruckenCUPS();
// PDF, else spooler, else printer.
Ziel WaehleZiel(bool force);
// Whether the page is drawn: always on PDF and spooler, on the printer when
// it lies in the page range.
// Nothing is drawn once the run was stopped by a failure.
bool IsDrucken(const Ausgabe &ausgabe, int seite);

// The document information; author and keywords stay empty.
void SetzeInfoPDF(PdfDocument &pdf, const QString &titel);

// The frame of a page: the title on page 1, and the date, the creator line
// and "Page:" with the number in the footer. Leaves the page graphics' size
// as found and bold off.
void DruckeRahmen(int seite, const QString &titel, PageGraphics &g, PdfDocument *pdf, int linkerRand, int rand);
void DruckeTitel(int seite, const QString &titel, PageGraphics &g, PdfDocument *pdf, int linkerRand, int rand);
// The baseline of the first line under the frame's top.
int CalcTitelZeilPos(const PageGraphics &g, int seite, int rand);

// Writes the page picture into a new file of the private temporary folder,
// clears the picture, runs the print command and the delete command, and
// removes the file. False with the reason when any step failed.
bool DruckeSeiteCUPS(const QString &papier, QImage &bild, QString *fehler = nullptr);

QString ResSeitenBildFehler();
// A white page picture of the spooler's size and resolution; a size that
// cannot be made is reported and gives a null picture.
QImage NeuesSeitenBild(int breite, int hoehe, int dpi);

// Ends the current page and begins the next one of the run's target; a
// spooler page that fails is reported once and stops the run.
void NeueSeite(Ausgabe &ausgabe);
// The spooler's last page at the end of a run.
void BeendeSpooler(Ausgabe &ausgabe);

// The printer set-up: the stored page setup (or the page-setup dialog the
// first time, when a printer is installed), at most 600 dpi, then the print
// dialog. False when cancelled.
bool RichteDruckerEin(QPrinter &drucker, QWidget *parent);
// Device units per point of the printer: its resolution / 72, whole.
int AufloesungsFaktor(const QPrinter &drucker);
// The written PDF file, opened in the desktop's viewer; a file that cannot
// be written is reported.
void SchreibePdf(PdfDocument &pdf, QWidget *parent);

// Only one print, PDF or fact-sheet run at a time: a second would overwrite
// the state of the first.
bool Laeuft();
class LaufSperre
{
public:
    LaufSperre();
    ~LaufSperre();
    LaufSperre(const LaufSperre &) = delete;
    LaufSperre &operator=(const LaufSperre &) = delete;
    bool frei() const { return m_frei; }

private:
    bool m_frei;
};

// File > Print and File > Export > PDF of a list window.
void DruckeListe(QAbstractItemView *liste, bool span, const QString &titel);
void ExportiereListePDF(QAbstractItemView *liste, bool span, const QString &titel);
void DruckeListePDF(QAbstractItemView *liste, const QString &titel, bool force);

} // namespace Drucken
