/*
 * Implements the dialog interface with Qt's standard dialogs and keeps the process-wide choice of
 * which implementation answers. Most methods forward to a static Qt dialog, where cancelling gives
 * an empty string, no colour or false. Saving uses a QFileDialog subclass that takes a typed name
 * containing double quotes as one literal name, adds the extension of the filter's first pattern
 * and asks before replacing a file. Dialoge hands out the object given to SetzeDialoge, or else
 * the built-in Qt one.
 */
#include "DialogDienst.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPageSetupDialog>
#include <QPrintDialog>

DialogDienst::~DialogDienst() = default;

QMessageBox::StandardButton QtDialogDienst::Meldung(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                                    const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // With standard buttons, exec returns the clicked button as an int, so the cast yields that
    // button.
    return QMessageBox::StandardButton(box.exec());
}

QString QtDialogDienst::DateiOeffnen(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

namespace {

// The save dialog takes the typed name as it stands: Qt's own dialog reads
// double quotes as a list of several names and would save under the last
// quoted one ("Bob's \"DB\"" as "DB").
class SpeichernDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    // m_wortlaut is set only on the quoted-name path; otherwise Qt's own selection holds the
    // chosen file.
    QString Gewaehlt() const { return m_wortlaut.isEmpty() ? selectedFiles().value(0) : m_wortlaut; }

    void accept() override
    {
        // Without this named line edit the text stays empty, and the dialog accepts in Qt's usual
        // way.
        const QLineEdit *feld = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString text = feld ? feld->text().trimmed() : QString();
        if (!text.contains(u'"')) {
            QFileDialog::accept();
            return;
        }
        // QDir::filePath leaves an absolute typed path unchanged and joins a relative one to the
        // shown folder.
        QString pfad = QDir(directory()).filePath(text);
        if (!defaultSuffix().isEmpty() && QFileInfo(text).suffix().isEmpty())
            pfad += u'.' + defaultSuffix();
        // Returning without accepting keeps the dialog open, both here on a folder and below on a
        // declined replace.
        if (QFileInfo(pfad).isDir())
            return;
        if (QFileInfo::exists(pfad)
            && QMessageBox::warning(this, windowTitle(),
                                    QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                        .arg(QFileInfo(pfad).fileName()),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes)
            return;
        m_wortlaut = pfad;
        // QDialog::accept closes the dialog without QFileDialog's own parsing of the quoted text.
        QDialog::accept();
    }

private:
    QString m_wortlaut;
};

// The extension of the filter's first pattern ("Database (*.rsd)" gives "rsd").
QString ErsteEndung(const QString &filter)
{
    static const QRegularExpression muster(QStringLiteral("\\*\\.(\\w+)"));
    return muster.match(filter).captured(1);
}

} // namespace

QString QtDialogDienst::DateiSichern(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    SpeichernDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // dir may name a folder or a proposed file; a file such as Archiv/Daten.rsd opens its absolute
    // folder with Daten.rsd preselected.
    const QFileInfo vorschlag(dir);
    if (vorschlag.isDir()) {
        dialog.setDirectory(dir);
    } else {
        dialog.setDirectory(vorschlag.absolutePath());
        dialog.selectFile(vorschlag.fileName());
    }
    // A name typed without the extension gets it before the dialog asks about
    // replacing, so the file shows in the open dialog's filter afterwards.
    dialog.setDefaultSuffix(ErsteEndung(filter));
    return dialog.exec() == QDialog::Accepted ? dialog.Gewaehlt() : QString();
}

QString QtDialogDienst::OrdnerWaehlen(QWidget *parent, const QString &title, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, title, dir);
}

std::optional<QColor> QtDialogDienst::FarbeWaehlen(QWidget *parent, const QColor &start, const QString &prompt)
{
    const QColor colour = QColorDialog::getColor(start, parent, prompt);
    // getColor returns an invalid colour when the user cancels.
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

bool QtDialogDienst::SeiteEinrichten(QWidget *parent, QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogDienst::Drucken(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    return dialog.exec() == QDialog::Accepted;
}

namespace WidgetDienste {

namespace {
QtDialogDienst g_qtDialoge;
// Not owned: the service that is set must outlive its use, and resetting it to null falls back to
// g_qtDialoge.
DialogDienst *g_dialoge = nullptr;
} // namespace

DialogDienst *Dialoge()
{
    return g_dialoge ? g_dialoge : &g_qtDialoge;
}

void SetzeDialoge(DialogDienst *dialogs)
{
    g_dialoge = dialogs;
}

} // namespace WidgetDienste
