/*
 * Keeps one shared progress dialog that is application-modal and has no close box. Fenster creates
 * and shows it on first use and returns the same window until the window closes itself. SetzeStart
 * sets the hint and the range, Weiter and SetzeAktWert move the bar, Bewege repaints only every so
 * many calls, and ZeigeAbbrechen enlarges the window once for a Cancel button. While the window
 * exists a 500 ms timer sets the next wait cursor, and a close by the program restores the cursor
 * and clears the shared pointer.
 */
#include "Fortschritt.h"

#include "core/GlobaleDaten.h"
#include "core/Resourcen.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

// QPointer becomes null when the window is deleted on close, so the next Fenster call creates a
// new one.
QPointer<Fortschritt> Fortschritt::s_fenster;

Fortschritt *Fortschritt::Fenster()
{
    if (!s_fenster) {
        s_fenster = new Fortschritt;
        s_fenster->show();
    }
    return s_fenster;
}

Fortschritt::Fortschritt()
    : QDialog(QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(GlobaleDaten::ProgName());
    setFixedSize(348, 95);
    setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));

    m_hinweis = new QLabel(this);
    m_hinweis->setObjectName(QStringLiteral("Hinweis"));
    m_hinweis->setGeometry(20, 18, 308, 18);
    m_balken = new QProgressBar(this);
    m_balken->setObjectName(QStringLiteral("FortschrittBalken"));
    m_balken->setGeometry(20, 46, 308, 24);
    m_balken->setTextVisible(false);
    // A 0 to 0 range shows a busy bar until SetzeStart gives a maximum.
    m_balken->setRange(0, 0);
    m_balken->setValue(0);

    if (QWidget *front = QApplication::activeWindow()) {
        const QRect area = front->screen()->availableGeometry();
        // The window is centred on the screen of the window in front. Without one, it keeps its
        // default position.
        move(area.center() - rect().center());
    }

    m_warteCursorTimer.setInterval(500);
    connect(&m_warteCursorTimer, &QTimer::timeout, this,
            [] { DialogHilfsroutinen::SetzeAppCursor(DialogHilfsroutinen::WarteCursorNext()); });
    DialogHilfsroutinen::DialogPrepare(this);
    DialogHilfsroutinen::SetzeAppCursor(DialogHilfsroutinen::WarteCursorSet(m_warteCursorTimer));
}

void Fortschritt::ZeichneNeu()
{
    ++m_neuzeichnungen;
    // repaint draws at once, without waiting for the event loop to turn.
    repaint();
}

void Fortschritt::SetzeStart(const QString &hint, int maximum)
{
    m_hinweis->setText(hint);
    // A negative maximum becomes 0, which shows the busy bar.
    m_balken->setRange(0, std::max(0, maximum));
    m_balken->setValue(0);
    m_refreshRate = 500;
    ZeichneNeu();
}

void Fortschritt::Weiter()
{
    // The bar stops at its maximum, and further calls neither move nor redraw it.
    if (m_balken->value() >= m_balken->maximum())
        return;
    m_balken->setValue(m_balken->value() + 1);
    ZeichneNeu();
}

void Fortschritt::Bewege()
{
    // Example with a rate of 500: the 501st call repaints and the count starts again.
    if (++m_refreshValue > m_refreshRate) {
        ZeichneNeu();
        m_refreshValue = 0;
    }
}

void Fortschritt::SetzeRefreshRate(int rate)
{
    m_refreshRate = rate;
}

void Fortschritt::SetzeAktWert(int value)
{
    DialogHilfsroutinen::SetzeAppCursor(DialogHilfsroutinen::WarteCursorNext());
    m_balken->setValue(value);
}

QPushButton *Fortschritt::ZeigeAbbrechen()
{
    if (!m_abbrechen) {
        // Laid out as the update's progress window, which has always had one.
        setFixedSize(348, 135);
        m_abbrechen = new QPushButton(Resourcen::ResAbbrechen(), this);
        m_abbrechen->setObjectName(QStringLiteral("Abbrechen"));
        m_abbrechen->setGeometry(238, 95, 90, 20);
        m_abbrechen->setAutoDefault(false);
        m_abbrechen->show();
        ZeichneNeu();
    }
    return m_abbrechen;
}

QString Fortschritt::Hinweis() const
{
    return m_hinweis->text();
}

int Fortschritt::Wert() const
{
    return m_balken->value();
}

int Fortschritt::Maximum() const
{
    return m_balken->maximum();
}

void Fortschritt::closeEvent(QCloseEvent *event)
{
    // The window has no close box; only the program's close() ends it.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    DialogHilfsroutinen::SetzeAppCursor(DialogHilfsroutinen::WarteCursorReset(m_warteCursorTimer));
    // Only the shared window clears the pointer.
    if (s_fenster == this)
        s_fenster = nullptr; // the next use opens a new window
    // QDialog would ask reject(), which does nothing here, and stay open.
    event->accept();
}

// An empty reject stops Escape from closing the window.
void Fortschritt::reject() {}
