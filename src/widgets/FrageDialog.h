// Common frame of the question dialogs: the caution icon at the top left, the
// message beside it and a row of push buttons, each of which stores its
// answer, hides the dialog, has the menus re-evaluated and closes it.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

class FrageDialog : public QDialog
{
    Q_OBJECT
protected:
    // The window at its designed size; the message in its designed area.
    FrageDialog(QWidget *parent, QSize size, const QString &title, const QRect &textArea, const QString &text,
                bool multiLine);

    // A 90 x 20 push button at (left, top); a click runs the answer and closes.
    QPushButton *NeuerKnopf(const QString &caption, int left, int top, std::function<void()> answer);

    QLabel *Meldungstext() const { return m_text; }
    // Escape presses this button.
    void SetzeAbbrechenKnopf(QPushButton *button) { m_abbrechen = button; }
    void reject() override;

private:
    QLabel *m_text;
    QPushButton *m_abbrechen = nullptr;
};
