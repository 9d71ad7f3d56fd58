/*
 * Shows the shared-file mode's messages through the callback given at construction, and asks
 * confirmation in a modal warning box over the active window, with OK as the default button.
 */
#include "AnwendungsHost.h"

#include "core/QuitRequest.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

AnwendungsHost::AnwendungsHost(std::function<void(const QString &)> meldung)
    : m_meldung(std::move(meldung))
{
}

void AnwendungsHost::showMessage(const QString &text)
{
    m_meldung(text);
}

bool AnwendungsHost::confirm(const QString &text, const QString &title, const QString &okCaption,
                             const QString &cancelCaption)
{
    QString zeilen = text;
    // A "\r" in the text breaks the line; "\r\n" becomes two breaks.
    zeilen.replace(u'\r', u'\n');
    QMessageBox box(QMessageBox::Warning, title, zeilen, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *ok = box.addButton(okCaption, QMessageBox::AcceptRole);
    box.addButton(cancelCaption, QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.exec();
    // A quit requested while the box was open is acted on before any answer returns.
    Quit::ThrowIfRequested();
    return box.clickedButton() == ok;
}
