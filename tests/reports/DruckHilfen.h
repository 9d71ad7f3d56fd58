// Shared fixture of the printing tests: an open collection of either kind
// with dialogs that never block, a list view of made-up rows, answers to
// the two settings dialogs, and a written PDF read back from outside.
#pragma once

#include "OffeneSammlung.h"
#include "WidgetTestHilfen.h"

#include "core/FormatEinstellungen.h"
#include "reports/Drucken.h"
#include "reports/PageGraphics.h"
#include "reports/PdfDocument.h"
#include "widgets/ListenModell.h"

#include <QStringList>
#include <QTableView>

#include <functional>
#include <memory>

// One word of a PDF page and its box in points (pdftotext -bbox).
struct PdfWort {
    int seite; // from 1
    QString text;
    double xMin, yMin, xMax, yMax;
};

struct PdfLesen {
    static QMap<QString, QString> Info(const QString &pfad);      // pdfinfo
    static QString Text(const QString &pfad, int seite = 0);      // pdftotext -layout; 0: all pages
    static QList<PdfWort> Woerter(const QString &pfad);           // every word of every page
    static int Seiten(const QString &pfad) { return Info(pfad).value(QStringLiteral("Pages")).toInt(); }
};

// An A4 portrait PDF with its measuring page in 10 point Helvetica, as the
// PDF target sets them up.
struct PdfSeite {
    PdfDocument pdf{QStringLiteral("p"), QStringLiteral("a4")};
    QImage mass{pdf.GetWidth(), pdf.GetHeight(), QImage::Format_RGB32};
    PageGraphics g{&mass};
    Drucken::Ausgabe ausgabe{Drucken::Ziel::Pdf, &g, &pdf, nullptr, nullptr, QStringLiteral("a4")};
    PdfSeite()
    {
        pdf.AddPage();
        g.SetTextFont(QStringLiteral("Helvetica"));
        g.SetTextSize(10);
    }
};

class DruckTest : public OffeneSammlung
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The PDF settings dialog's answer: rows of paper, orientation, font and
    // size and the two margin texts, then OK (or Cancel).
    struct PdfWahl {
        int papier = 1, ausrichtung = 0, schrift = 2, groesse = 1;
        QString rand = QStringLiteral("20"), links = QStringLiteral("50");
        bool ok = true;
    };
    static void AntwortePdf(const PdfWahl &wahl);
    // The spooler dialog's answer: paper and resolution rows, then OK.
    static void AntworteSpooler(int papier, int aufloesung, bool ok = true);

    // A list of n rows and the given column titles; cell (r, c) holds "r.c".
    QTableView *Liste(int zeilen, const QStringList &spalten, int breite = 80);
    // The PDF file the save dialog answers with.
    QString PdfPfad(const QString &name) const { return m_ordner.filePath(name); }

    StandardFormate formate;
    DialogAttrappe dialoge;
    QStringList geoeffnet; // the PDFs handed to the viewer
    std::unique_ptr<QTableView> m_liste;
    ListenModell m_modell;
};
