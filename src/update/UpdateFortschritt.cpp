/*
 * Runs the progress window of an update download as a single window reachable through a guarded
 * pointer. Instanz builds it and shows it at once. Only Schliesse sets the flag that lets
 * closeEvent and reject really close it, so neither the user nor Escape can close the window. The
 * cancel button runs the action given by SetzeWarten, or else asks the global download to stop. A
 * timer advances the wait cursor from construction until the close.
 */
#include "UpdateFortschritt.h"

#include "UpdateLaden.h"

#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace {

// QPointer reads null once the window deletes itself on close.
QPointer<UpdateFortschritt> &Fenster()
{
    static QPointer<UpdateFortschritt> fenster;
    return fenster;
}

} // namespace

QString UpdateFortschritt::ResHinweis()
{
    return Lokalisiert("UpdateFortschritt.ResHinweis", u"Loading program..."_s);
}

UpdateFortschritt *UpdateFortschritt::Instanz()
{
    if (!Fenster()) {
        Fenster() = new UpdateFortschritt;
        Fenster()->show();
    }
    return Fenster();
}

UpdateFortschritt *UpdateFortschritt::Offen()
{
    return Fenster();
}

void UpdateFortschritt::Schliesse()
{
    if (UpdateFortschritt *fenster = Fenster()) {
        // The flag is set before close so that closeEvent lets the close through; the pointer is
        // cleared at once, so Offen returns nullptr right away.
        fenster->m_schliessen = true;
        fenster->close();
        Fenster() = nullptr;
    }
}

UpdateFortschritt::UpdateFortschritt()
    : QDialog(QApplication::activeWindow(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(GlobaleDaten::ProgName());
    setFixedSize(348, 135);
    setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));

    m_balken = new QProgressBar(this);
    m_balken->setObjectName(u"FortschrittBalken"_s);
    m_balken->setGeometry(20, 51, 308, 24);
    m_balken->setTextVisible(false);
    // A range of 0 to 0 shows a busy bar until SetzeStart gives a real maximum.
    m_balken->setRange(0, 0);
    m_hinweis = new QLabel(ResHinweis(), this);
    m_hinweis->setObjectName(u"Hinweis"_s);
    m_hinweis->setGeometry(20, 20, 308, 16);
    // German in every language, as the window has always said it.
    m_abbrechen = new QPushButton(u"Abbrechen"_s, this);
    m_abbrechen->setObjectName(u"Abbrechen"_s);
    m_abbrechen->setGeometry(238, 95, 90, 20);
    // Without auto-default, pressing Enter does not trigger the cancel button.
    m_abbrechen->setAutoDefault(false);
    connect(m_abbrechen, &QPushButton::clicked, this, &UpdateFortschritt::Abbrechen_Action);

    // The parent is whatever window was active at construction; without one the window is not
    // moved.
    if (QWidget *vorne = parentWidget())
        move(vorne->screen()->availableGeometry().center() - rect().center());

    // Every 500 ms the next wait cursor is set; closeEvent resets the cursor with the same timer.
    m_warteCursorTimer.setInterval(500);
    connect(&m_warteCursorTimer, &QTimer::timeout, this,
            [] { DialogHilfsroutinen::SetzeAppCursor(DialogHilfsroutinen::WarteCursorNext()); });
    DialogHilfsroutinen::DialogPrepare(this);
    DialogHilfsroutinen::SetzeAppCursor(DialogHilfsroutinen::WarteCursorSet(m_warteCursorTimer));
}

void UpdateFortschritt::SetzeStart(int maximum)
{
    // A negative maximum is clamped to 0, which gives the busy bar again: SetzeStart(-5) sets the
    // range 0 to 0.
    m_balken->setRange(0, std::max(0, maximum));
    m_balken->setValue(0);
    repaint();
}

void UpdateFortschritt::SetzeAktWert(int wert)
{
    DialogHilfsroutinen::SetzeAppCursor(DialogHilfsroutinen::WarteCursorNext());
    m_balken->setValue(wert);
}

void UpdateFortschritt::SetzeWarten(const QString &hinweis, std::function<void()> abbrechen)
{
    m_hinweis->setText(hinweis);
    m_abbrechenAktion = std::move(abbrechen);
}

void UpdateFortschritt::Abbrechen_Action()
{
    // An action from SetzeWarten takes precedence over stopping the download.
    if (m_abbrechenAktion) {
        m_abbrechenAktion();
        return;
    }
    // The window stays until the download ends.
    if (UpdateLaden *laden = GlobaleDaten::UpdateVerfuegbar)
        laden->Abbrechen();
}

void UpdateFortschritt::reject()
{
    // Escape and any other rejection cancel until Schliesse has set the flag.
    if (m_schliessen)
        QDialog::reject();
    else
        Abbrechen_Action();
}

void UpdateFortschritt::closeEvent(QCloseEvent *event)
{
    // An ignored close event keeps the window open.
    if (!m_schliessen) {
        event->ignore();
        return;
    }
    DialogHilfsroutinen::SetzeAppCursor(DialogHilfsroutinen::WarteCursorReset(m_warteCursorTimer));
    QDialog::closeEvent(event);
}
