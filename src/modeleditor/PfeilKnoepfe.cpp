/*
 * Paints up and down arrows in one rounded box split by a horizontal line. A left press becomes
 * Hoch or Runter by the half it lands in. The pressed half is remembered until release, so
 * paintEvent draws that arrow in the highlight colour.
 */
#include "PfeilKnoepfe.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

PfeilKnoepfe::PfeilKnoepfe(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PfeilKnoepfe::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on pixel centres under antialiasing.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal mitte = r.center().y();
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Button));
    p.drawRoundedRect(r, 3, 3);
    p.drawLine(QPointF(r.left(), mitte), QPointF(r.right(), mitte));
    auto dreieck = [&](qreal spitze, qreal basis, bool gedrueckt) {
        QPainterPath pfad;
        pfad.moveTo(r.center().x(), spitze);
        pfad.lineTo(r.center().x() - 3.5, basis);
        pfad.lineTo(r.center().x() + 3.5, basis);
        pfad.closeSubpath();
        p.fillPath(pfad, gedrueckt ? palette().color(QPalette::Highlight) : palette().color(QPalette::ButtonText));
    };
    // The upper arrow's tip lies 7 px above the middle and its base 3 px above. The lower arrow
    // mirrors it.
    dreieck(mitte - 7, mitte - 3, m_gedrueckt == 1);
    dreieck(mitte + 7, mitte + 3, m_gedrueckt == -1);
}

void PfeilKnoepfe::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // A press exactly on the middle line counts as the lower half.
    m_gedrueckt = event->position().y() < height() / 2.0 ? 1 : -1;
    update();
    if (m_gedrueckt == 1)
        Q_EMIT Hoch();
    else
        Q_EMIT Runter();
}

void PfeilKnoepfe::mouseReleaseEvent(QMouseEvent *)
{
    m_gedrueckt = 0;
    update();
}
