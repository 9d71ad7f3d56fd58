/*
 * Reads an .xlsx or .ods file for the tabular import window. LeseQuelle opens the file through
 * SpreadsheetBridge and lets SpreadsheetImport::LeseZeilen collect the mapped columns up to
 * LetzteZeile, reading each cell through the callback. NachLesen then converts the filled preview
 * with SpreadsheetImport::WandleUm.
 */
#include "ImportDialogExcel.h"

#include "core/Lokalisierung.h"
#include "exchange/SpreadsheetBridge.h"
#include "exchange/SpreadsheetImport.h"
#include "widgets/DialogDienst.h"

using namespace Qt::Literals::StringLiterals;

ImportDialogExcel::ImportDialogExcel(QWidget *parent)
    : ImportTabellenFenster(u"ExcelImport"_s, ResFensterTitel(), parent)
{
    BaueDateiZeile(u"Spreadsheet (*.xlsx *.ods)"_s);
}

QString ImportDialogExcel::ResFensterTitel()
{
    return Lokalisiert("ImportDialogExcel.ResFensterTitel", u"Import from Excel"_s);
}

bool ImportDialogExcel::LeseQuelle(const QList<int> &spaltenZuordnung, QList<std::pair<int, QStringList>> &saetze)
{
    if (Datei().isEmpty())
        return false;
    QString fehler;
    // If the file cannot be opened, a warning names the file and the reason, and false leaves the
    // preview empty.
    if (!SpreadsheetBridge::openForImport(Datei(), &fehler)) {
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, windowTitle(), Datei() + u"\n\n"_s + fehler,
                                          QMessageBox::Ok);
        return false;
    }
    saetze = SpreadsheetImport::LeseZeilen(SpreadsheetBridge::LetzteZeile(), spaltenZuordnung,
                                           [](const QString &zelle) { return SpreadsheetBridge::LeseExcelWert({zelle}); });
    return true;
}

// Called by ErstelleVorschau after Vorschau::Fuelle and before the preview model takes the data.
void ImportDialogExcel::NachLesen(::Vorschau &vorschau)
{
    SpreadsheetImport::WandleUm(vorschau);
}
