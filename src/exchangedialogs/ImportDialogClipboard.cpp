/*
 * Supplies the rows of the tabular import window from the clipboard's text. LeseQuelle splits that
 * text with TextQuelle::ZerlegeClipboard and ignores the column mapping it is given.
 */
#include "ImportDialogClipboard.h"

#include "core/Lokalisierung.h"
#include "exchange/TextQuelle.h"
#include "widgets/DialogDienst.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace Qt::Literals::StringLiterals;

ImportDialogClipboard::ImportDialogClipboard(QWidget *parent)
    : ImportTabellenFenster(u"ClipboardImport"_s, ResFensterTitel(), parent)
{
}

QString ImportDialogClipboard::ResFensterTitel()
{
    return Lokalisiert("ImportDialogClipboard.ResFensterTitel", u"Import from file"_s);
}

// Returns false with no message when the clipboard holds no data or no text. A split error is
// shown as a warning and also returns false.
bool ImportDialogClipboard::LeseQuelle(const QList<int> &, QList<std::pair<int, QStringList>> &saetze)
{
    const QMimeData *daten = QGuiApplication::clipboard()->mimeData();
    if (!daten || !daten->hasText())
        return false;
    QString fehler;
    saetze = TextQuelle::ZerlegeClipboard(daten->text(), &fehler);
    if (!fehler.isEmpty())
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, windowTitle(), fehler, QMessageBox::Ok);
    return fehler.isEmpty();
}
