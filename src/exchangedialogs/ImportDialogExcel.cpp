#include "ImportDialogExcel.h"

#include "core/Lokalisierung.h"
#include "exchange/SpreadsheetBridge.h"
#include "exchange/SpreadsheetImport.h"
#include "widgets/DialogDienst.h"

using namespace Qt::Literals::StringLiterals;

ImportDialogExcel::ImportDialogExcel(QWidget *parent)
    : ImportTabellenFenster(u"ExcelImport"_s, ResFensterTitel(), parent)
{
}

QString ImportDialogExcel::ResFensterTitel()
{
    return Lokalisiert("ImportDialogExcel.ResFensterTitel", u"Import from Excel"_s);
}

bool ImportDialogExcel::LeseQuelle(const QList<int> &spaltenZuordnung, QList<std::pair<int, QStringList>> &saetze)
{
    if (m_datei.isEmpty())
        m_datei = WidgetDienste::Dialoge()->DateiOeffnen(this, ResFensterTitel(), QString(),
                                                         u"Spreadsheet (*.xlsx *.ods)"_s);
    if (m_datei.isEmpty())
        return false;
    QString fehler;
    if (!SpreadsheetBridge::openForImport(m_datei, &fehler)) {
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, windowTitle(), m_datei + u"\n\n"_s + fehler,
                                          QMessageBox::Ok);
        m_datei.clear();
        return false;
    }
    saetze = SpreadsheetImport::LeseZeilen(SpreadsheetBridge::LetzteZeile(), spaltenZuordnung,
                                           [](const QString &zelle) { return SpreadsheetBridge::LeseExcelWert({zelle}); });
    return true;
}

void ImportDialogExcel::NachLesen(::Vorschau &vorschau)
{
    SpreadsheetImport::WandleUm(vorschau);
}
