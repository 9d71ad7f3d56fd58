/*
 * Draws twelve spokes round the centre and shifts which one is darkest every 80 ms. The timer runs
 * only between show and hide, so a hidden wheel causes no repaints. Each tick advances m_schritt
 * by one and asks for a repaint.
 */
#include "FortschrittsRad.h"

#include <QPainter>

namespace {
constexpr int Speichen = 12;
}

FortschrittsRad::FortschrittsRad(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Clicks pass through the wheel to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_takt.setInterval(80);
    connect(&m_takt, &QTimer::timeout, this, [this] {
        m_schritt = (m_schritt + 1) % Speichen;
        update();
    });
}

void FortschrittsRad::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    const qreal radius = std::min(width(), height()) / 2.0;
    QColor farbe = palette().color(QPalette::WindowText);
    for (int i = 0; i < Speichen; ++i) {
        // Opacity rises from 0.15 to 1.0 along the spokes. With m_schritt 3, spoke 3 gets
        // (3+12-3)%12 = 0 and so 0.15, while spoke 2 gets 11 and so 1.0.
        farbe.setAlphaF(0.15 + 0.85 * ((i + Speichen - m_schritt) % Speichen) / (Speichen - 1.0));
        p.setPen(QPen(farbe, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.95));
        p.rotate(360.0 / Speichen);
    }
}

void FortschrittsRad::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_takt.start();
}

void FortschrittsRad::hideEvent(QHideEvent *event)
{
    m_takt.stop();
    QWidget::hideEvent(event);
}
