// The targets, the page frame, the spooler hand-over and the printer set-up.
#include "Drucken.h"

#include "DruckCUPS.h"
#include "PageGraphics.h"
#include "PdfDocument.h"
#include "SeitenText.h"
#include "StopTasten.h"

#include "core/FileTypes.h"
#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/Plattform.h"
#include "core/StringUtils.h"
#include "db/Voreinstellungen.h"
#include "menus/AppBefehle.h"
#include "widgets/DialogDienst.h"
#include "widgets/LinkOeffner.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryFile>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Drucken {

namespace {

// The flag behind LaufSperre and Laeuft, shared by every run in the process.
bool g_laeuft = false;

// A spooler command that hangs must not hold the program for ever.
constexpr int BefehlZeitMs = 120000;

// Runs a stored command without a shell: split into arguments first, then
// the placeholders are filled inside single arguments, so a paper name or
// path can never become a second argument or a command.
bool FuehreAus(const QString &befehl, const QString &a1, const QString &a2, QString *fehler)
{
    // splitCommand honours quotes. A command that is blank or only spaces yields no parts and
    // counts as success.
    QStringList teile = QProcess::splitCommand(befehl);
    if (teile.isEmpty())
        return true; // an emptied command does nothing
    for (QString &teil : teile)
        teil = StringUtils::ErsetzeText(teil, a1, a2);
    QProcess prozess;
    // Merged channels let readAll collect both output streams for the message.
    prozess.setProcessChannelMode(QProcess::MergedChannels);
    prozess.start(teile.first(), teile.mid(1));
    // A program that cannot be started fails here.
    bool ok = prozess.waitForStarted();
    if (ok && !prozess.waitForFinished(BefehlZeitMs)) {
        prozess.kill();
        // Waits after kill so the process has ended before the QProcess object goes.
        prozess.waitForFinished();
        ok = false;
    }
    // A crash or a non-zero exit code also counts as failure.
    ok = ok && prozess.exitStatus() == QProcess::NormalExit && prozess.exitCode() == 0;
    if (!ok && fehler)
        *fehler = teile.join(u' ') + u"\n"_s + QString::fromLocal8Bit(prozess.readAll()).trimmed()
            + (prozess.error() == QProcess::FailedToStart ? prozess.errorString() : QString());
    return ok;
}

QString Befehl(QString (Voreinstellungen::*get)(), const QString &standard)
{
    // Calls the getter through a pointer to member; the built-in command is used only when no
    // preferences exist.
    return GlobaleDaten::VorEin ? (GlobaleDaten::VorEin.get()->*get)() : standard;
}

} // namespace

QString ResErstellt()
{
    return Lokalisiert("Drucken.ResErstellt", u"Created by "_s);
}

QString ResSeite()
{
    return Lokalisiert("Drucken.ResSeite", u"Page:"_s);
}

QString ResDruckFehler()
{
    return Lokalisiert("Drucken.ResDruckFehler", u"The page could not be handed to the printer:\n^1"_s);
}

QString ResPdfFehler()
{
    return Lokalisiert("Drucken.ResPdfFehler", u"The PDF file could not be written:\n^1"_s);
}

bool IsDruckenPDF(bool force)
{
    return force || (GlobaleDaten::VorEin && GlobaleDaten::VorEin->GetDruckenPDF());
}

bool IsDruckenCUPS()
{
    return GlobaleDaten::VorEin && GlobaleDaten::VorEin->GetDruckenCUPS();
}

Ziel WaehleZiel(bool force)
{
    // PDF takes precedence over the spooler, and the spooler over the printer.
    if (IsDruckenPDF(force))
        return Ziel::Pdf;
    return IsDruckenCUPS() ? Ziel::Spooler : Ziel::Drucker;
}

bool IsDrucken(const Ausgabe &ausgabe, int seite)
{
    if (ausgabe.abgebrochen)
        return false;
    // PDF and spooler draw every page; only the printer filters by its page range.
    if (ausgabe.ziel != Ziel::Drucker)
        return true;
    // Without page graphics no printer page is drawn.
    return ausgabe.grafik && seite >= ausgabe.grafik->FirstPage() && seite <= ausgabe.grafik->LastPage();
}

void SetzeInfoPDF(PdfDocument &pdf, const QString &titel)
{
    pdf.SetCreator(GlobaleDaten::ProgName());
    pdf.SetTitle(titel);
}

void DruckeTitel(int seite, const QString &titel, PageGraphics &g, PdfDocument *pdf, int linkerRand, int rand)
{
    if (seite != 1)
        return;
    const double groesse = g.TextSize();
    g.SetTextSize(groesse * 2);
    // Middle between the margins: width 4960, left 720 and margin 40 give 720 + 4200 / 2 = 2820.
    const int mitte = linkerRand + (g.Width() - rand - linkerRand) / 2;
    // The baseline is one line height of the doubled size.
    StringUtils::PrintStringCenter(g, pdf, titel, mitte, g.TextHeight(), true);
    g.SetTextSize(groesse);
    if (pdf)
        StringUtils::SetzePDFSchriftart(*pdf, g);
}

void DruckeRahmen(int seite, const QString &titel, PageGraphics &g, PdfDocument *pdf, int linkerRand, int rand)
{
    DruckeTitel(seite, titel, g, pdf, linkerRand, rand);
    // The footer baseline lies one margin above the page's bottom.
    const int unten = g.Height() - rand;
    StringUtils::PrintStringLeft(g, pdf, StringUtils::Date2Text(QDate::currentDate()), linkerRand, unten, false);
    StringUtils::PrintStringCenter(g, pdf, ResErstellt() + GlobaleDaten::ProgName(),
                                   linkerRand + (g.Width() - rand - linkerRand) / 2, unten, false);
    StringUtils::PrintStringRight(g, pdf, ResSeite() + QString::number(seite), g.Width() - rand, unten, false);
}

int CalcTitelZeilPos(const PageGraphics &g, int seite, int rand)
{
    // Page 1 leaves four line heights for the title: with a line height of 50 and a margin of 40,
    // 240 on page 1 and 90 after.
    return (seite == 1 ? 4 : 1) * g.TextHeight() + rand;
}

bool DruckeSeiteCUPS(const QString &papier, QImage &bild, QString *fehler)
{
    QTemporaryFile datei(QDir(Hilfsroutinen::PrivaterTempOrdner()).filePath(u"SeiteXXXXXX.jpg"_s));
    // The file has to survive close so the commands can reach it; it is removed explicitly below.
    datei.setAutoRemove(false);
    const bool angelegt = datei.open();
    const QString pfad = datei.fileName();
    // Closed so the picture is written to it by path.
    datei.close();
    const bool gesichert = angelegt && bild.save(pfad, "JPEG", 95);
    // The next page starts blank whatever became of this one.
    bild.fill(Qt::white);
    if (!gesichert) {
        // Only a file that was actually created is removed.
        if (angelegt)
            QFile::remove(pfad);
        if (fehler)
            *fehler = pfad;
        return false;
    }
    // The delete command runs only after the print command succeeded.
    const bool ok = FuehreAus(Befehl(&Voreinstellungen::GetCUPSDrucken, u"lpr -o media=^1 ^2"_s), papier, pfad, fehler)
        && FuehreAus(Befehl(&Voreinstellungen::GetCUPSLoeschen, u"rm ^1"_s), pfad, QString(), fehler);
    // Removed whatever the commands did; a file already deleted just makes remove return false.
    QFile::remove(pfad);
    return ok;
}

namespace {

void SpoolerSeite(Ausgabe &ausgabe)
{
    // After a failure the later pages are skipped without further messages.
    if (ausgabe.abgebrochen || !ausgabe.seitenBild)
        return;
    // The page picture is drawn through the page graphics' painter, which
    // must let go of it before the picture is written.
    ausgabe.grafik->End();
    QString fehler;
    if (!DruckeSeiteCUPS(ausgabe.papier, *ausgabe.seitenBild, &fehler)) {
        ausgabe.abgebrochen = true;
        StopTasten::Pause meldung;
        WidgetDienste::Dialoge()->Meldung(nullptr, QMessageBox::Warning, GlobaleDaten::ProgName(),
                                          StringUtils::ErsetzeText(ResDruckFehler(), fehler), QMessageBox::Ok);
    }
}

} // namespace

QString ResSeitenBildFehler()
{
    return Lokalisiert("Drucken.ResSeitenBildFehler", u"A page of ^1 by ^2 pixels cannot be made."_s);
}

QImage NeuesSeitenBild(int breite, int hoehe, int dpi)
{
    QImage bild;
    // Sizes outside 1..MaxGroesse give a null picture without attempting the allocation; a failed
    // allocation also gives null.
    if (breite > 0 && hoehe > 0 && breite <= DruckCUPS::MaxGroesse && hoehe <= DruckCUPS::MaxGroesse)
        bild = QImage(breite, hoehe, QImage::Format_RGB32);
    if (bild.isNull()) {
        WidgetDienste::Dialoge()->Meldung(nullptr, QMessageBox::Warning, GlobaleDaten::ProgName(),
                                          StringUtils::ErsetzeText(ResSeitenBildFehler(), QString::number(breite),
                                                                   QString::number(hoehe)),
                                          QMessageBox::Ok);
        return bild;
    }
    // Dots per inch to dots per metre: 300 / 0.0254 gives 11811.
    const int proMeter = int(std::lround(dpi / 0.0254));
    bild.setDotsPerMeterX(proMeter);
    bild.setDotsPerMeterY(proMeter);
    bild.fill(Qt::white);
    return bild;
}

void NeueSeite(Ausgabe &ausgabe)
{
    switch (ausgabe.ziel) {
    case Ziel::Pdf:
        ausgabe.pdf->AddPage();
        break;
    case Ziel::Spooler:
        SpoolerSeite(ausgabe);
        break;
    case Ziel::Drucker:
        ausgabe.grafik->NextPage();
        break;
    }
}

void BeendeSpooler(Ausgabe &ausgabe)
{
    // Only the spooler needs a last page here; the other targets finish in DruckZiel::Beende.
    if (ausgabe.ziel == Ziel::Spooler)
        SpoolerSeite(ausgabe);
}

bool RichteDruckerEin(QPrinter &drucker, QWidget *parent)
{
    Voreinstellungen *vorEin = GlobaleDaten::VorEin.get();
    const QString gespeichert = vorEin ? vorEin->GetPapierformat() : QString();
    QPageLayout layout = drucker.pageLayout();
    // A stored page setup that can be read is applied without any dialog.
    if (!gespeichert.isEmpty() && AppBefehle::LeseSeitenEinrichtung(gespeichert, layout)) {
        drucker.setPageLayout(layout);
    } else if (drucker.outputFormat() == QPrinter::NativeFormat) {
        // Without an installed printer the page-setup dialog refuses to
        // open; the print dialog still prints into a PDF file with page
        // settings of its own, so it comes at once.
        if (!WidgetDienste::Dialoge()->SeiteEinrichten(parent, drucker))
            return false;
        if (vorEin)
            vorEin->SetPapierformat(AppBefehle::SeitenEinrichtungText(drucker.pageLayout()));
    }
    // HighResolution can report more than 600 dpi; the cap keeps the factor, and with it the
    // drawing, in bounds.
    if (drucker.resolution() > 600)
        drucker.setResolution(600);
    return WidgetDienste::Dialoge()->Drucken(parent, drucker);
}

int AufloesungsFaktor(const QPrinter &drucker)
{
    // Example: 600 dpi gives 8; below 72 dpi the result stays 1.
    return std::max(1, std::max(drucker.logicalDpiX(), drucker.logicalDpiY()) / 72);
}

void SchreibePdf(PdfDocument &pdf, QWidget *parent)
{
    QString pfad = WidgetDienste::Dialoge()->DateiSichern(parent, QString(),
                                                          QDir::home().filePath(GlobaleDaten::ProgName() + u".pdf"_s),
                                                          FileTypes::NameFilters(u"PDF-Datei"_s).join(u";;"_s));
    if (pfad.isEmpty())
        return;
    // A name that does not match the PDF type gets ".pdf" appended.
    if (!FileTypes::Matches(u"PDF-Datei"_s, pfad))
        pfad += u".pdf"_s;
    if (!pdf.Output(pfad)) {
        WidgetDienste::Dialoge()->Meldung(parent, QMessageBox::Warning, GlobaleDaten::ProgName(),
                                          StringUtils::ErsetzeText(ResPdfFehler(), pfad), QMessageBox::Ok);
        return;
    }
    LinkOeffner::OeffneDatei(pfad, parent);
}

bool Laeuft()
{
    return g_laeuft;
}

LaufSperre::LaufSperre()
    : m_frei(!g_laeuft)
{
    g_laeuft = true;
}

LaufSperre::~LaufSperre()
{
    // Only the lock that took the flag clears it, so a refused second lock leaves the first run
    // marked.
    if (m_frei)
        g_laeuft = false;
}

} // namespace Drucken
