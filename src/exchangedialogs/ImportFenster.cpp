#include "ImportFenster.h"

#include "ImportDialogClipboard.h"
#include "ImportDialogDatei.h"
#include "ImportDialogExcel.h"
#include "ImportDialogXML.h"

#include "exchange/TabellenImport.h"
#include "widgets/DialogDienst.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace ImportFenster {

void Zeige(const QString &art, const std::function<void()> &nachImport, QWidget *parent)
{
    if (art == u"XML"_s) {
        auto fenster = std::make_unique<ImportDialogXML>(parent);
        fenster->SetzeNachImport(nachImport);
        fenster->Oeffne();
        fenster->exec();
        return;
    }
    std::unique_ptr<ImportTabellenFenster> fenster;
    if (art == u"Datei"_s)
        fenster = std::make_unique<ImportDialogDatei>(parent);
    else if (art == u"Excel"_s)
        fenster = std::make_unique<ImportDialogExcel>(parent);
    else if (art == u"Clipboard"_s)
        fenster = std::make_unique<ImportDialogClipboard>(parent);
    else
        return;
    fenster->SetzeNachImport(nachImport);
    fenster->Oeffne();
    fenster->exec();
}

void Beende(QDialog *fenster, const ImportBericht &bericht, const std::function<void()> &nachImport)
{
    if (!bericht.fehler.isEmpty() || !bericht.festgeschrieben)
        WidgetDienste::Dialoge()->Meldung(fenster, QMessageBox::Warning, fenster->windowTitle(),
                                          bericht.fehler.isEmpty() ? TabellenImport::ResNichtGespeichert()
                                                                   : bericht.fehler.join(u'\n'),
                                          QMessageBox::Ok);
    if (nachImport)
        nachImport();
    fenster->accept();
}

} // namespace ImportFenster
