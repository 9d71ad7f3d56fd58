// The File menu of a chart window: print (printer, PDF or spooler page as
// the preferences choose), export as PDF, export as a picture, close. Output
// draws the bars of the last computation with the screen's drawing, scaled
// to the page under the page frame of the list printing.
#include "Graphiken.h"

#include "DruckCUPS.h"
#include "DruckPDF.h"
#include "Drucken.h"
#include "GraphikZeichner.h"
#include "PageGraphics.h"
#include "PdfDocument.h"

#include "core/FileTypes.h"
#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "db/Voreinstellungen.h"
#include "menus/HauptMenue.h"
#include "widgets/DialogDienst.h"

#include <QAction>
#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

QString ResBildFehler()
{
    return Lokalisiert("Graphiken.ResBildFehler", u"The picture could not be written:\n^1"_s);
}

QString DruckSchrift()
{
    return GlobaleDaten::VorEin ? GlobaleDaten::VorEin->GetSchriftArtDrucker() : u"System"_s;
}

int DruckGroesse()
{
    return GlobaleDaten::VorEin ? GlobaleDaten::VorEin->GetSchriftGroesseDrucker() : 10;
}

// The first extension of a file type that this system can write; empty
// when it writes none of them.
QString Schreibbar(const QString &art)
{
    const QList<QByteArray> schreibbar = QImageWriter::supportedImageFormats();
    for (const QString &endung : FileTypes::Extensions(art))
        if (schreibbar.contains(endung.mid(1).toLatin1()))
            return endung;
    return {};
}

// The picture kinds among the file types that this system can write.
QStringList BildArten()
{
    QStringList arten;
    for (const FileTypes::FileType &typ : FileTypes::All()) {
        const QString name = QString::fromUtf16(typ.name);
        if (name.startsWith(u"Bild"_s) && !Schreibbar(name).isEmpty())
            arten.append(name);
    }
    return arten;
}

// Where a target puts the chart under its page frame: the text lines kept
// free for the scale, how far the chart is lowered, and the frame's margins.
struct SeitenAufbau {
    int zeilenFrei;
    int zeilenTiefer;
    // The spooler lowers the chart by its text lines in chart units, so the
    // drop grows with the scale; printer and PDF lower it by page units.
    bool tieferInGraphik;
    int links;
    int rand;
    bool rahmenSkaliert; // the PDF's frame margins grow with the chart
};

constexpr SeitenAufbau DruckerSeite{10, 3, false, 5, 5, false};
constexpr SeitenAufbau PdfSeite{12, 6, false, 90, 5, true};
constexpr SeitenAufbau SpoolerSeite{10, 2, true, 5, 5, false};

// The frame, then the chart lowered as the target wants it; the painter of
// the page graphics draws both, so a printer page stays one job.
double ZeichneSeite(PageGraphics &g, const Graphiken &fenster, const SeitenAufbau &aufbau)
{
    const int t = g.TextHeight();
    double skala = Graphiken::DruckSkala(g.Width(), g.Height(), t, fenster.GraphikBreite(), aufbau.zeilenFrei);
    if (aufbau.tieferInGraphik && skala > 0) {
        // The drop grows with the scale, so the scale is capped: the chart's
        // foot stays where a drop in page units leaves it, as many text lines
        // above the page's bottom as are kept free less the lines lowered.
        // The cap binds whenever the height sets the scale, also where the
        // lowered chart would still clear the footer line.
        const int unten = g.Height() - (aufbau.zeilenFrei - aufbau.zeilenTiefer) * t;
        skala = std::min(skala, double(unten) / (Graphik::Hoehe + aufbau.zeilenTiefer * t));
    }
    const double r = aufbau.rahmenSkaliert ? skala : 1.0;
    Drucken::DruckeRahmen(1, fenster.windowTitle(), g, nullptr, int(aufbau.links * r), int(aufbau.rand * r));
    if (skala <= 0)
        return 0;
    const int y = aufbau.tieferInGraphik ? -aufbau.zeilenTiefer * t : int(-aufbau.zeilenTiefer * t / skala);
    QPainter *p = g.Maler();
    p->save();
    p->setFont(g.Font());
    Graphik::ZeichneGraphik(*p, fenster.Daten(), fenster.ZeichenFarbe(), 0, y, skala);
    p->restore();
    return skala;
}

} // namespace

void Graphiken::AddMenuHandlers()
{
    m_menue = {
        {u"AblageDrucken"_s, [this] { Drucken(); return false; }},
        {u"AblageSchliessen"_s, [this] { close(); return false; }},
        {u"ExportierenDatei"_s, [this] { ExportiereBild(); return false; }},
        {u"ExportierenPDF"_s, [this] { DruckePDF(); return false; }},
    };
}

bool Graphiken::MenueBefehl(const QString &name, int)
{
    const auto handler = m_menue.find(name);
    if (handler == m_menue.end())
        return false;
    // One print or PDF run at a time.
    if (name != u"AblageSchliessen"_s && Drucken::Laeuft())
        return true;
    handler->second();
    return true;
}

void Graphiken::MenueAktivieren(HauptMenue &menu)
{
    // Print, picture and PDF export stay on with the chart in front; Close
    // is the menu bar's own rule.
    for (const char *name : {"AblageDrucken", "ExportierenDatei", "ExportierenPDF"})
        if (QAction *punkt = menu.Punkt(QString::fromLatin1(name)))
            punkt->setEnabled(!Drucken::Laeuft());
}

double Graphiken::DruckSkala(int w, int h, int textHoehe, int graphikBreite, int zeilen)
{
    if (graphikBreite <= 0)
        return 0;
    return std::min(double(w) / graphikBreite, double(h - zeilen * textHoehe) / Graphik::Hoehe);
}

void Graphiken::Drucken()
{
    const Drucken::LaufSperre sperre;
    if (!sperre.frei())
        return;
    switch (Drucken::WaehleZiel(false)) {
    case Drucken::Ziel::Pdf:
        DruckePDF();
        break;
    case Drucken::Ziel::Spooler:
        DruckeSpooler();
        break;
    case Drucken::Ziel::Drucker:
        DruckeDrucker();
        break;
    }
    Zeichnen(false, true);
}

void Graphiken::DruckeDrucker()
{
    QPrinter drucker(QPrinter::HighResolution);
    if (!Drucken::RichteDruckerEin(drucker, this))
        return;
    DruckeSeite(drucker);
}

double Graphiken::DruckeSeite(QPrinter &drucker)
{
    // The chart's units are points of the page, its lines one point wide.
    drucker.setResolution(72);
    PageGraphics g(&drucker);
    g.SetTextFont(DruckSchrift());
    g.SetTextSize(DruckGroesse());
    const double skala = ZeichneSeite(g, *this, DruckerSeite);
    g.End();
    return skala;
}

void Graphiken::DruckeSpooler()
{
    DruckCUPS dialog(this);
    dialog.exec();
    QString papier;
    int faktor = 1, dpi = 72, breite = 0, hoehe = 0, links = 0, rand = 0;
    if (!dialog.GetWerte(papier, faktor, dpi, breite, hoehe, links, rand))
        return;
    QImage bild = Drucken::NeuesSeitenBild(breite, hoehe, dpi);
    if (bild.isNull())
        return;
    ZeichneSpoolerSeite(bild, faktor);
    QString fehler;
    if (!Drucken::DruckeSeiteCUPS(papier, bild, &fehler))
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, GlobaleDaten::ProgName(),
                                          StringUtils::ErsetzeText(Drucken::ResDruckFehler(), fehler),
                                          QMessageBox::Ok);
}

double Graphiken::ZeichneSpoolerSeite(QImage &bild, int faktor)
{
    PageGraphics g(&bild);
    g.SetTextFont(DruckSchrift());
    g.SetTextSize(DruckGroesse() * faktor);
    return ZeichneSeite(g, *this, SpoolerSeite);
}

void Graphiken::DruckePDF()
{
    DruckPDF dialog(this);
    dialog.DisableBorder();
    dialog.exec();
    QString format, ausrichtung, schrift;
    int groesse = 10, links = 0, rand = 0;
    if (!dialog.GetWerte(format, ausrichtung, schrift, groesse, links, rand))
        return;
    PdfDocument pdf(ausrichtung, format);
    if (!pdf.IsValid())
        return;
    pdf.SetFont(schrift, QString(), groesse);
    Drucken::SetzeInfoPDF(pdf, windowTitle());
    pdf.AddPage();
    // The whole page is one picture in points: frame and chart.
    QImage seite(pdf.GetWidth(), pdf.GetHeight(), QImage::Format_RGB32);
    seite.fill(Qt::white);
    {
        PageGraphics g(&seite);
        g.SetTextFont(schrift);
        g.SetTextSize(groesse);
        ZeichneSeite(g, *this, PdfSeite);
    }
    pdf.Image(seite, 0, 0, pdf.GetWidth(), 0);
    Drucken::SchreibePdf(pdf, this);
}

QImage Graphiken::Bild() const
{
    QImage bild(GraphikBreite(), Graphik::Hoehe, QImage::Format_RGB32);
    bild.fill(QColor::fromRgb(GlobaleDaten::Weiss.rgb()));
    QPainter p(&bild);
    p.setFont(m_anzeige->font());
    Graphik::ZeichneGraphik(p, m_daten, ZeichenFarbe(), 0, 0, 1.0);
    return bild;
}

void Graphiken::ExportiereBild()
{
    const QStringList arten = BildArten();
    const QString filter = FileTypes::NameFilters(arten.join(u';')).join(u";;"_s);
    const QString vorschlag = QDir::home().filePath(windowTitle() + Schreibbar(arten.value(0)));
    const QString pfad = WidgetDienste::Dialoge()->DateiSichern(this, QString(), vorschlag, filter);
    if (pfad.isEmpty())
        return;
    // The kind follows the name's extension; another extension gets the first kind.
    QString endung = Schreibbar(arten.value(0));
    for (const QString &art : arten)
        if (FileTypes::Matches(art, pfad))
            endung = Schreibbar(art);
    const QByteArray format = endung.mid(1).toLatin1();
    QImageWriter schreiber(pfad, format);
    if (!schreiber.write(Bild()))
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, GlobaleDaten::ProgName(),
                                          StringUtils::ErsetzeText(ResBildFehler(), pfad + u"\n"_s
                                                                                        + schreiber.errorString()),
                                          QMessageBox::Ok);
}
