#include "DialogDienst.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>

DialogDienst::~DialogDienst() = default;

QMessageBox::StandardButton QtDialogDienst::Meldung(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                                    const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

QString QtDialogDienst::DateiOeffnen(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QString QtDialogDienst::DateiSichern(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, dir, filter);
}

QString QtDialogDienst::OrdnerWaehlen(QWidget *parent, const QString &title, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, title, dir);
}

std::optional<QColor> QtDialogDienst::FarbeWaehlen(QWidget *parent, const QColor &start, const QString &prompt)
{
    const QColor colour = QColorDialog::getColor(start, parent, prompt);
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
