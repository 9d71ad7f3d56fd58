// Qt's standard dialogs (messages, file choice, colour picker) behind one
// small interface, so that tests can answer them without a blocking window.
#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>

#include <optional>

class QPrinter;
class QWidget;

class DialogDienst
{
public:
    virtual ~DialogDienst();

    virtual QMessageBox::StandardButton Meldung(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                                const QString &text, QMessageBox::StandardButtons buttons) = 0;
    // Empty text when the user cancels. DateiSichern gives the name as typed,
    // with the extension of the filter's first pattern when none was typed.
    virtual QString DateiOeffnen(QWidget *parent, const QString &title, const QString &dir, const QString &filter) = 0;
    virtual QString DateiSichern(QWidget *parent, const QString &title, const QString &dir, const QString &filter) = 0;
    virtual QString OrdnerWaehlen(QWidget *parent, const QString &title, const QString &dir) = 0;
    // Nothing when the user cancels.
    virtual std::optional<QColor> FarbeWaehlen(QWidget *parent, const QColor &start, const QString &prompt) = 0;
    // The page-setup and print dialogs on the printer; false when cancelled.
    virtual bool SeiteEinrichten(QWidget *parent, QPrinter &printer) = 0;
    virtual bool Drucken(QWidget *parent, QPrinter &printer) = 0;
};

// The real dialogs.
class QtDialogDienst : public DialogDienst
{
public:
    QMessageBox::StandardButton Meldung(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons) override;
    QString DateiOeffnen(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override;
    QString DateiSichern(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override;
    QString OrdnerWaehlen(QWidget *parent, const QString &title, const QString &dir) override;
    std::optional<QColor> FarbeWaehlen(QWidget *parent, const QColor &start, const QString &prompt) override;
    bool SeiteEinrichten(QWidget *parent, QPrinter &printer) override;
    bool Drucken(QWidget *parent, QPrinter &printer) override;
};

namespace WidgetDienste {

DialogDienst *Dialoge(); // never null: the real dialogs until another is set
void SetzeDialoge(DialogDienst *dialogs);

} // namespace WidgetDienste
