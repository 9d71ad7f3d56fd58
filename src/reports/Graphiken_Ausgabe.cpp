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

// The frame, then the chart lowered by that many text lines; the painter
// of the page graphics draws both, so a printer page stays one job.
double ZeichneSeite(PageGraphics &g, const Graphiken &fenster, int zeilenFrei, int zeilenTiefer, int links,
                    int rand, double skalierFuerRahmen)
{
    const int t = g.TextHeight();
    const double skala = Graphiken::DruckSkala(g.Width(), g.Height(), t, fenster.GraphikBreite(), zeilenFrei);
    const double r = skalierFuerRahmen > 0 ? skala : 1.0;
    Drucken::DruckeRahmen(1, fenster.windowTitle(), g, nullptr, int(links * r), int(rand * r));
    if (skala <= 0)
        return 0;
    QPainter *p = g.Maler();
    p->save();
    p->setFont(g.Font());
    Graphik::ZeichneGraphik(*p, fenster.Daten(), fenster.ZeichenFarbe(), 0, int(-zeilenTiefer * t / skala), skala);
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
    const double skala = ZeichneSeite(g, *this, 10, 3, 5, 5, 0);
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
    {
        PageGraphics g(&bild);
        g.SetTextFont(DruckSchrift());
        g.SetTextSize(DruckGroesse() * faktor);
        ZeichneSeite(g, *this, 10, 2, 5, 5, 0);
    }
    QString fehler;
    if (!Drucken::DruckeSeiteCUPS(papier, bild, &fehler))
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, GlobaleDaten::ProgName(),
                                          StringUtils::ErsetzeText(Drucken::ResDruckFehler(), fehler),
                                          QMessageBox::Ok);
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
        ZeichneSeite(g, *this, 12, 6, 90, 5, 1);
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
