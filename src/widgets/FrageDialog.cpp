/*
 * Builds the fixed-size modal frame shared by the question dialogs and wires up their buttons.
 * Subclasses call the constructor and add buttons through NeuerKnopf. A subclass may name one
 * button as the cancel button, so that Escape runs that button's answer instead of a plain reject.
 */
#include "FrageDialog.h"

#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterMenue.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

// A customized frame with only the title hint shows a title bar without the system buttons, so the
// dialog's own buttons are the way out.
FrageDialog::FrageDialog(QWidget *parent, QSize size, const QString &title, const QRect &textArea,
                         const QString &text, bool multiLine)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setModal(true);
    setWindowTitle(title);
    setFixedSize(size);
    setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Icon"));
    icon->setGeometry(20, 20, 32, 32);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icon->setFocusPolicy(Qt::NoFocus);

    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("Meldungstext"));
    m_text->setGeometry(textArea);
    m_text->setWordWrap(multiLine);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);
}

void FrageDialog::reject()
{
    // Escape goes through the cancel button's click, so its answer, the hide and the menu refresh
    // run just as they do for a mouse click; without a cancel button it falls back to the plain
    // reject.
    if (m_abbrechen)
        m_abbrechen->click();
    else
        QDialog::reject();
}

QPushButton *FrageDialog::NeuerKnopf(const QString &caption, int left, int top, std::function<void()> answer)
{
    auto *button = new QPushButton(caption, this);
    button->setGeometry(left, top, 90, 20);
    // With auto-default off, Enter presses only a button that a subclass marks with setDefault,
    // not whichever button has focus.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, answer = std::move(answer)] {
        answer();
        hide();
        WidgetDienste::Menue()->AktualisiereMenues();
        // Every button ends with Accepted, Cancel included, so the result code tells nothing; the
        // answer callback is what records the outcome.
        done(QDialog::Accepted);
    });
    return button;
}
