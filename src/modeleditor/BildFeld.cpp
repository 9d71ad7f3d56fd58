#include "BildFeld.h"

#include <QPaintEvent>
#include <QPainter>

BildFeld::BildFeld(QWidget *parent)
    : QWidget(parent)
{
    // The background is erased before each paint.
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void BildFeld::paintEvent(QPaintEvent *event)
{
    if (!m_maler)
        return;
    QPainter painter(this);
    m_maler(painter, event->rect());
}
