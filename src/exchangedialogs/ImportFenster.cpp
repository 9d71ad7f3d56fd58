/*
 * The way into the import windows, and what they share at the end. Zeige creates a fresh window
 * for each call according to the kind, passes nachImport on, lets Oeffne restore its settings and
 * runs it modally. The unique_ptr destroys the window when exec returns. Beende, FehlerMeldung and
 * SetzeListenSchrift serve both the XML window and the tabular windows.
 */
#include "ImportFenster.h"

#include "ImportDialogClipboard.h"
#include "ImportDialogDatei.h"
#include "ImportDialogExcel.h"
#include "ImportDialogXML.h"

#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "exchange/TabellenImport.h"
#include "modellist/ModellListeEinstellungen.h"
#include "widgets/DialogDienst.h"

#include <QHeaderView>
#include <QTableView>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace ImportFenster {

namespace {
// How many reasons are listed before the rest are only counted.
constexpr int GezeigteFehler = 50;
}

void Zeige(const QString &art, const std::function<void()> &nachImport, QWidget *parent)
{
    // The XML window is not an ImportTabellenFenster, so it has its own branch.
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

QString ResWeitereFehler()
{
    return Lokalisiert("ImportFenster.ResWeitereFehler", u"^1 more were not imported."_s);
}

QString FehlerMeldung(const QStringList &fehler)
{
    if (fehler.size() <= GezeigteFehler)
        return fehler.join(u'\n');
    // For example, 73 reasons give the first 50 lines, a blank line and "23 more were not
    // imported.".
    return fehler.first(GezeigteFehler).join(u'\n') + u"\n\n"_s
           + StringUtils::ErsetzeText(ResWeitereFehler(), QString::number(fehler.size() - GezeigteFehler));
}

void Beende(QDialog *fenster, const ImportBericht &bericht, const std::function<void()> &nachImport)
{
    // A warning appears when rows were refused or nothing was committed. With no refusals, its
    // text is ResNichtGespeichert. nachImport runs even after a warning, before the window is
    // accepted.
    if (!bericht.fehler.isEmpty() || !bericht.festgeschrieben)
        WidgetDienste::Dialoge()->Meldung(fenster, QMessageBox::Warning, fenster->windowTitle(),
                                          bericht.fehler.isEmpty() ? TabellenImport::ResNichtGespeichert()
                                                                   : FehlerMeldung(bericht.fehler),
                                          QMessageBox::Ok);
    if (nachImport)
        nachImport();
    fenster->accept();
}

void SetzeListenSchrift(QTableView *liste)
{
    const QFont schrift = ModellListeEinstellungen::ListenSchrift();
    liste->setFont(schrift);
    // Rows are the font's height plus 4 pixels.
    liste->verticalHeader()->setDefaultSectionSize(QFontMetrics(schrift).height() + 4);
}

} // namespace ImportFenster
