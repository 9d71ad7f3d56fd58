/*
 * Writes a list export as an .xlsx sheet by passing cells straight to XlsxSheetWriter: the
 * headings in row 1, then one sheet row for each row the ListenLeser yields, column by column.
 * SchreibeZelle uses the column's kind to decide whether a text becomes a number with a format. It
 * falls back to plain text whenever the text does not read back exactly as that kind. run drives
 * the progress display, and a failed close becomes the export's error.
 */
#include "SpreadsheetExport.h"

#include "ExportDatei.h"
#include "ExportTexte.h"
#include "ListenLeser.h"
#include "XlsxSheetWriter.h"

#include "core/DoEvents.h"
#include "core/FormatEinstellungen.h"
#include "core/StringUtils.h"
#include "core/ZeitUtils.h"
#include "db/Arbeitsanzeige.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The day a spreadsheet counts dates from; it counts 29 February 1900,
// which never was, so only later dates have the right number.
const QDate Nullpunkt(1899, 12, 30);
// Nullpunkt.daysTo(ErsterTag) is 2 + 31 + 28 = 61, the serial spreadsheets give 1 March 1900.
// Dates before it are written as text, because their serial would be off by one.
const QDate ErsterTag(1900, 3, 1);

// The preferences' date order as a number format.
QString DatumsFormat()
{
    const QString muster = FormatEinstellungen::DatumMuster(Formate().GetDatumFormat());
    // An unknown date setting gives an empty pattern, and pattern 0 is used then.
    return muster.isEmpty() ? FormatEinstellungen::DatumMuster(0) : muster;
}

// Grouped thousands and the currency's decimals.
QString BetragsFormat(int nachstellen)
{
    // Example: 2 decimals give "#,##0.00"; 0 decimals give "#,##0".
    return nachstellen > 0 ? u"#,##0."_s + QString(nachstellen, u'0') : u"#,##0"_s;
}

} // namespace

QString SpreadsheetExport::name() const
{
    return u"Excel"_s;
}

QString SpreadsheetExport::dateiTyp() const
{
    return u"Tabelle"_s;
}

QString SpreadsheetExport::vorschlag() const
{
    return Export::ResExportDateiExcel();
}

void SpreadsheetExport::SchreibeZelle(XlsxSheetWriter &blatt, CellPosition position, const QString &text,
                                      ExportSpaltenArt art)
{
    // An empty text leaves the cell unwritten rather than storing an empty string.
    if (text.isEmpty())
        return;
    switch (art) {
    case ExportSpaltenArt::Zahl:
        if (StringUtils::IstFlieskomma(text))
            return blatt.number(position, StringUtils::Text2Double(text));
        break;
    case ExportSpaltenArt::Betrag:
        if (StringUtils::IstBetrag(text, true, false)) {
            // The clamp keeps both the divisor and the format between 0 and 6 decimals.
            // Text2Betrag's whole number is divided down, so 1250 with 2 decimals becomes 12.5.
            const int nachstellen = std::clamp(Formate().GetWaehrungNachstellen(), 0, 6);
            const double wert = double(StringUtils::Text2Betrag(text)) / std::pow(10.0, nachstellen);
            return blatt.number(position, wert, BetragsFormat(nachstellen));
        }
        break;
    case ExportSpaltenArt::Datum: {
        QDate datum;
        // A date stays text unless Date2Text writes it back exactly as the list showed it, so the
        // value never shows a different text than the list.
        if (ZeitUtils::ParseDatum(text, datum) && StringUtils::Date2Text(datum) == text && datum >= ErsterTag)
            return blatt.number(position, double(Nullpunkt.daysTo(datum)), DatumsFormat());
        break;
    }
    case ExportSpaltenArt::Text:
        break;
    }
    blatt.text(position, text);
}

bool SpreadsheetExport::run(const ExportQuelle &quelle, const QString &ziel, Arbeitsanzeige &anzeige)
{
    KeinFehler();
    anzeige.Start(Export::ResExportiere(), 0);
    const ListenLeser leser(quelle);
    XlsxSheetWriter blatt(ziel);
    const int spalten = leser.Spalten();
    for (int spalte = 0; spalte < spalten; ++spalte)
        blatt.text({1, spalte + 1}, leser.Titel(spalte), true);
    // Sheet rows count the exported rows, not the list's.
    int k = 1;
    for (const int zeile : leser.Zeilen()) {
        ++k;
        for (int spalte = 0; spalte < spalten; ++spalte)
            SchreibeZelle(blatt, {k, spalte + 1}, leser.Zelle(zeile, spalte),
                          quelle.spaltenArten.value(spalte, ExportSpaltenArt::Text));
        // Runs once for each row, so a long export keeps the interface responsive and the progress
        // display moving.
        DoEvents();
        anzeige.Weiter();
    }
    QString fehler;
    // Fehler is reached only when close fails, and its result then becomes the answer.
    const bool ok = blatt.close(&fehler) || Fehler(ExportDatei::SchreibFehler(ziel, fehler));
    anzeige.Ende();
    return ok;
}
