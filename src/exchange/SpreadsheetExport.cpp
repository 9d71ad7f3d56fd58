#include "SpreadsheetExport.h"

#include "ListenLeser.h"
#include "SpreadsheetBridge.h"

#include "core/StringUtils.h"

using namespace Qt::Literals::StringLiterals;

QString SpreadsheetExport::name() const
{
    return u"Excel"_s;
}

void SpreadsheetExport::FuelleTabelle(const ExportQuelle &quelle)
{
    const ListenLeser leser(quelle);
    SpreadsheetBridge::ErstelleExcelTabelle({});
    const int spalten = leser.Spalten();
    int k = 0;
    for (const int zeile : leser.Zeilen()) {
        // Sheet rows count the exported rows, not the list's.
        ++k;
        for (int spalte = 0; spalte < spalten; ++spalte)
            SpreadsheetBridge::SetzeExcelWert(QVariantList{
                QString(StringUtils::GetSpaltenName(spalte + 1) + QString::number(k)), leser.Zelle(zeile, spalte)});
    }
}

bool SpreadsheetExport::run(const ExportQuelle &quelle, const QString &, Arbeitsanzeige &)
{
    KeinFehler();
    FuelleTabelle(quelle);
    QString fehler;
    if (SpreadsheetBridge::finishExport(&fehler).isEmpty())
        return Fehler(fehler);
    return true;
}
